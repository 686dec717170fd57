// The season pass window's level-up production: when the window opens on steps reached but not shown yet, the
// level number sends a particle to the progress line, the unlock overlay shows up, the line withdraws from its old
// row, each pending step's row opens in turn with the list scrolling along, and the line settles under the last
// reached row while a light sweeps across it. The window's buttons and its rows' get buttons wait until then.
//
// Two variants: A, the window opened by itself right after the first step of a new term was reached (the lobby has
// already marked that step done); B, an ordinary opening that found pending steps. Whatever row is missing, the
// sequence ends with the buttons working again.
#include "app/factories/game_image_mgr.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "core/game_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/action.h"
#include "engine/particles/particle_system.h"
#include "popups/game_popup_magic_pass.h"
#include "popups/game_popup_magic_pass_item.h"

namespace dorvy {
namespace {
constexpr float kFlightTime = 0.6f;
constexpr float kVariantAPause = 0.1f;
constexpr float kUnlockDelay = 1.0f;
constexpr float kScrollToPending = 0.5f;
constexpr float kScrollToBoundary = 0.3f;
}  // namespace

void GamePopupMagicPass::endProduction() { setLevelUpPD(false); }

void GamePopupMagicPass::CBProductionStart() {
  if (GameCalls* game = dorvy::game()) game->sounds().PlaySound_Effect_Sound("sound/Stage_Change");
  GameData* data = GameData::getShareGameData();
  if (!data) return;
  GamePopupMagicPassItem* target = nullptr;
  if (firstOpen()) {
    tagMAGIC_PASS_REWARD* cur = currentStep();
    if (cur) showStep(*cur);
    setLevelUpPD(true);
    if (cur) {
      const bool done = data->fnMagicPassLastIndexCheck();
      target = rowOf(done ? cur->order - 1 : cur->order - 2);
    }
  } else {
    setLevelUpPD(true);
    if (tagMAGIC_PASS_REWARD* last = data->fnLastRewardMagicPassInfo()) target = rowOf(last->order);
  }
  if (!target) {
    CBProductionStep2();
    return;
  }
  levelUpFlight(target, firstOpen() ? kVariantAPause : 0);
}

void GamePopupMagicPass::levelUpFlight(GamePopupMagicPassItem* target, float extraDelay) {
  const engine::Vec2 to = target->lineLockWorld();
  const engine::Vec2 from = levelText() ? levelText()->worldPosition() : engine::Vec2{};
  if (engine::Sprite* badge = levelBadge_.get()) {
    badge->run(engine::sequence(engine::scaleTo(0.1f, 1.3f), engine::scaleTo(0.3f, 1)));
  }
  if (engine::Sprite* glow = badgeGlow_.get()) {
    glow->stopAllActions();
    glow->setVisible(true);
    glow->setOpacity(0);
    glow->run(engine::sequence(engine::fadeIn(0.1f), engine::fadeOut(0.3f), engine::hide()));
  }
  GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr();
  const float unlock = productions ? productions->fnGameProductionUnLock(kUnlockDelay, false) : 0;
  const float wait = unlock - kUnlockDelay + 0.5f;
  // The particle's script: (A: a pause,) show, fly, hide, burst at the lock, wait for the overlay, withdraw the line.
  const float length = extraDelay + kFlightTime + std::max(wait, 0.f);
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  std::unique_ptr<engine::ParticleSystem> particle;
  if (images && !levelUpParticle_.empty()) {
    particle = images->fnParticleCreateImgAtValueMap(levelUpParticle_, engine::PositionType::Free);
  }
  if (particle) {
    engine::Handle<GamePopupMagicPassItem> row(target);
    particle->setPosition(convertToNodeSpace(from));
    particle->setVisible(false);
    std::vector<engine::Action> script;
    if (extraDelay > 0) script.push_back(engine::delay(extraDelay));
    script.push_back(engine::show());
    script.push_back(engine::moveTo(kFlightTime, convertToNodeSpace(to)));
    script.push_back(engine::hide());
    script.push_back(engine::call([this, to] { CBLineLockEffect(to); }));
    script.push_back(engine::delay(std::max(wait, 0.f)));
    script.push_back(engine::call([row] {
      if (GamePopupMagicPassItem* r = row.get()) r->fnOpenGoldLineAction();
    }));
    script.push_back(engine::removeSelf());
    engine::ParticleSystem* p = addChild(std::move(particle), 20);
    p->run(engine::sequence(std::move(script)));
  }
  run(engine::sequence(engine::delay(length + (firstOpen() ? 1.f : 0.f)),
                       engine::call([this] { CBProductionStep2(); })));
}

void GamePopupMagicPass::CBLineLockEffect(engine::Vec2 world) {
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  auto burst = images ? images->fnParticleCreateImg("Particles/line_lock.plist", engine::PositionType::Free) : nullptr;
  if (!burst) return;
  burst->setPosition(convertToNodeSpace(world));
  burst->setGlobalZOrder(10);
  burst->setAutoRemoveOnFinish(true);
  addChild(std::move(burst), 21);
}

void GamePopupMagicPass::CBProductionStep2() {
  GameData* data = GameData::getShareGameData();
  tagMAGIC_PASS_REWARD* q = currentStep();
  if (!data || !q) {
    endProduction();
    return;
  }
  if (firstOpen()) {
    const bool done = data->fnMagicPassLastIndexCheck();
    GamePopupMagicPassItem* boundary = rowOf(done ? q->order : q->order - 1);
    if (!boundary) {
      endProduction();
      return;
    }
    boundary->fnCloseGoldLineAction();
    return;
  }
  tagMAGIC_PASS_REWARD* p = data->fnCurrentMagicPassInfoPD();
  if (p && (p->order != q->order || q->state == kMagicPassReached)) {
    GamePopupMagicPassItem* row = rowOf(p->order);
    data->fnMagicPassRewardStageUpdate(p->order, kMagicPassDone);
    data->fnMagicPassSave();
    if (!row) {
      endProduction();
      return;
    }
    const float d = row->fnRewardPDAction();
    run(engine::sequence(engine::delay(d), engine::call([this] { CBProductionStep3(); })));
    return;
  }
  const bool all = data->fnMagicPassAllRewardCheck();
  GamePopupMagicPassItem* boundary = rowOf(all ? q->order : q->order - 1);
  if (!boundary) {
    endProduction();
    return;
  }
  boundary->fnCloseGoldLineAction();
  centreRow(q->order - 1, kScrollToBoundary);
}

void GamePopupMagicPass::CBProductionStep3() {
  GameData* data = GameData::getShareGameData();
  if (tagMAGIC_PASS_REWARD* p = data ? data->fnCurrentMagicPassInfoPD() : nullptr) {
    centreRow(p->order, kScrollToPending);
  }
  run(engine::sequence(engine::delay(kScrollToPending), engine::call([this] { CBProductionStep2(); })));
}

}  // namespace dorvy

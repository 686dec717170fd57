/*
 * Runs two chains of timed lobby animations, whose later steps start from callbacks in action
 * sequences. The first chain shows a propeller token when there is progress, hands over to the HUD
 * gauge, then flies a star, and its fnFinish picks the season-pass step or popup that follows. The
 * second flies a key token to its button and ends in the HUD's gauge or by starting the first
 * chain. Tokens and targets are kept in handles that are read again at each step, and a null one
 * moves the chain on instead of stopping it.
 */
#include "effects/productions/game_production_home_get_star.h"

#include <algorithm>

#include "app/game_calls.h"
#include "core/game_data.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "effects/productions/production_kit.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {
constexpr float kTokenSide = 150;
// Seconds the production stays visible when there is no star to fly. It delays only the hiding,
// since the rest of fnFinish runs at once.
constexpr float kFinishWithoutStar = 2;
constexpr int kAdsEventFrom = 22, kPiggyFrom = 15, kButlerFrom = 31;
constexpr int kPiggyFull = 7000, kPiggyHalf = 3000;

GameProductionMgr* manager() { return GameProductionMgr::getShareGameProductionMgr(); }

// A button's pulse when a token lands on it.
void pulse(engine::Node* button, float rest) {
  // The pulse ends at `rest`, so a caller must pass the scale the button is to keep. It lasts
  // 0.075 + 0.1 = 0.175 s, the wait used in CBCeilingConditionArrive.
  button->run(engine::sequence(engine::easeSineOut(engine::scaleTo(0.075f, rest * 1.3f)),
                               engine::easeSineIn(engine::scaleTo(0.1f, rest))));
}

// A 150 x 150 token at design (360, 400): the icon fitted in its middle and a "+n" count at its foot.
std::unique_ptr<engine::Node> makeToken(const std::string& iconFrame, int count, float s, engine::Vec2 shadow) {
  auto token = engine::Node::create();
  token->setContentSize({kTokenSide, kTokenSide});
  token->setAnchorPoint({0.5f, 0.5f});
  token->setPosition(production::design(360, 400));
  token->setScale(s);
  // Hidden until the caller has set the scale to 0, so the token does not appear at full size
  // before its delay is over.
  token->setVisible(false);
  if (auto icon = production::sprite(iconFrame)) {
    const engine::Size is = icon->contentSize();
    // The smaller ratio keeps the proportions: a 300 x 200 icon gets min(0.5, 0.75) = 0.5 and
    // becomes 150 x 100.
    if (is.width > 0 && is.height > 0) icon->setScale(std::min(kTokenSide / is.width, kTokenSide / is.height));
    icon->setPosition(kTokenSide / 2, kTokenSide / 2);
    token->addChild(std::move(icon), 0);
  }
  if (auto label = production::plusLabel(count, 44, shadow)) {
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(kTokenSide / 2, 0);
    const float w = label->contentSize().width;
    // Only shrinks: a label 200 wide is scaled to 0.75, one 100 wide stays at 1.
    if (w > 0) label->setScale(std::min(kTokenSide / w, 1.0f));
    token->addChild(std::move(label), 1);
  }
  return token;
}
}  // namespace

// ---- Stars and propeller tokens -----------------------------------------------------------------------------------

void GameProductionHomeGetStar::fnImgSetting() {
  // Replaces the width-based scale set by the base constructor; the key production below keeps
  // that one.
  if (GameMath* math = GameMath::getShareGameMath()) setProductionScale(math->fnScreenViewSizeScale());
  const float s = productionScale();
  if (auto star = production::sprite("home_result_star.png")) {
    star->setScale(s);
    star->setVisible(false);
    if (auto glow = production::sprite("home_result_eff.png")) {
      glow->setPosition(star->contentSize().width / 2, star->contentSize().height / 2);
      // As a child of the star, the glow moves, scales and hides with it.
      glow_ = star->addChild(std::move(glow), -1);
    }
    star_ = addChild(std::move(star), 1);
  }
  burst_ = production::readDescription("Particles/home_result.plist");
  // With the flag off, the manager hides this production at its end instead of removing it, so the
  // star, the particle description and the targets set from outside last into the next run.
  setProductionRelease(false);
}

float GameProductionHomeGetStar::fnActionStart(float delay) {
  setVisible(true);
  // The star waits while a propeller token is shown: that path reaches it through the HUD's
  // restart, or directly when the token, the target or the HUD is missing.
  if (!fnPropellerActionStart(delay)) fnStarActionStart(delay, kFinishWithoutStar);
  return 0;
}

bool GameProductionHomeGetStar::fnPropellerActionStart(float delay) {
  // A restart can come while an older token is still there, so that one goes first and two are
  // never shown.
  if (propellerToken_) propellerToken_->removeFromParent();
  propellerToken_ = nullptr;
  GameData* data = GameData::getShareGameData();
  const tagPROPELLERREWARDDATA* tier = data ? data->fnGetCurrentPropellerRewardInfo() : nullptr;
  const tagPROPELLERUSERDATA* day = data ? data->propellerDay() : nullptr;
  // lastAdded is only read here. While it is nonzero and a tier is found, a further start shows
  // the token again and does not reach the star.
  if (!tier || !day || day->lastAdded == 0) return false;
  const float s = productionScale();
  auto made = makeToken(GameData::fnGetCurrentPropellerEventConditionImgFileName(tier->conditionType), day->lastAdded,
                        s, {0, 0});
  engine::Node* token = addChild(std::move(made), 2);
  propellerToken_ = token;
  token->setScale(0);
  token->setVisible(true);
  // The token pops 0.5 s after the delay and its burst comes 0.18 s into the pop. The 0.52 s rest
  // counts from the end of the whole spawn, not from the burst.
  token->run(engine::sequence(
      engine::delay(delay + 0.5f),
      engine::spawn(production::tokenPop(s),
                    engine::sequence(engine::delay(0.18f), engine::call([this, token] { fnStarEffect(token); }))),
      engine::delay(0.52f), engine::call([this] { fnPropellerMove(); })));
  return true;
}

void GameProductionHomeGetStar::fnPropellerMove() {
  engine::Node* token = propellerToken_.get();
  engine::Node* target = propellerTarget_.get();
  // Without a target the flight is skipped, but the star must still get its turn, or the run would
  // never reach fnFinish and the touch lock would stay.
  if (!token || !target) {
    if (token) token->removeFromParent();
    propellerToken_ = nullptr;
    fnStarActionStart(0, kFinishWithoutStar);
    return;
  }
  const float s = productionScale();
  const engine::Vec2 to = convertToNodeSpace(production::worldOf(target));
  // The scaling takes 0.6 s, up to 1.6 times the normal size and then down to 0.1; the sound comes
  // at 0.4 s, shortly before the landing.
  token->run(engine::sequence(
      engine::spawn(production::tokenFlight(token->position(), to),
                    engine::sequence(engine::delay(0.4f), engine::call([] { production::sound("sound/Star_Get"); })),
                    engine::sequence(engine::scaleTo(0.3f, s * 1.6f), engine::scaleTo(0.3f, 0.1f))),
      engine::call([this] { CBPropellerArrive(); })));
}

void GameProductionHomeGetStar::CBPropellerArrive() {
  if (engine::Node* button = propellerTarget_.get()) {
    const engine::Size size = button->contentSize();
    if (engine::Node* b = production::burst(button, burst_.get(), {size.width / 2, size.height / 2}, 0)) {
      b->setGlobalZOrder(1);
    }
    GameMath* math = GameMath::getShareGameMath();
    pulse(button, math ? math->fnScreenViewSizeScale() : 1);
  }
  // The token is cleared before the HUD is called, because the HUD may start this production
  // again.
  if (propellerToken_) propellerToken_->removeFromParent();
  propellerToken_ = nullptr;
  // The HUD runs its gauge and always starts this production again (or opens the propeller popup first).
  if (UIManager* ui = UIManager::_sm_SharedUIManager) {
    ui->fnHomeUIPropellerGageUpdate();
  } else {
    // With no HUD there is nobody to restart the production, so the star is started from here.
    fnStarActionStart(0, kFinishWithoutStar);
  }
}

void GameProductionHomeGetStar::fnStarActionStart(float delay, float finishDelay) {
  GameData* data = GameData::getShareGameData();
  GameCalls* gm = game();
  const bool term = data && data->fnGetMagicPassCurrentTermInfo(false);
  engine::Sprite* star = star_.get();
  // A star flies only with a current season-pass term and at least one star waiting. Otherwise it
  // is hidden and the run goes straight to fnFinish with the caller's delay.
  if (!term || !gm || gm->getTempStarCount() < 1 || !star) {
    if (star) star->setVisible(false);
    fnFinish(finishDelay);
    return;
  }
  const float s = productionScale();
  if (glow_) glow_->setVisible(false);
  // The last flight left the star small, turned and at its target, so scale, rotation and position
  // are all set again.
  star->setScale(0);
  star->setRotation(0);
  star->setPosition(production::design(360, 400));
  star->setVisible(true);
  auto after = [](float t, std::function<void()> fn) {
    return engine::sequence(engine::delay(t), engine::call(std::move(fn)));
  };
  // Sound, burst and glow all come 0.18 s into the pop. starTarget_ is read when the last callback
  // runs, so a target set during the pop is still used.
  star->run(engine::sequence(
      engine::delay(delay),
      engine::spawn(production::tokenPop(s), after(0.18f, [] { production::sound("sound/Star 3"); }),
                    after(0.18f, [this] { fnStarEffect(star_.get()); }), after(0.18f, [this] { CBStarBackLight(); })),
      engine::delay(0.52f), engine::call([this] { CBStarMove(starTarget_.get()); })));
}

void GameProductionHomeGetStar::fnStarEffect(engine::Node* node) {
  if (!node) return;
  const engine::Size size = node->contentSize();
  production::burst(node, burst_.get(), {size.width / 2, size.height / 2}, 1);
}

void GameProductionHomeGetStar::CBStarBackLight() {
  engine::Sprite* glow = glow_.get();
  if (!glow) return;
  // The glow may still be fading from an earlier run, and a finished one is left at scale 0 and
  // opacity 0. Stopping it and restoring both makes each run look the same.
  glow->stopAllActions();
  glow->setVisible(true);
  glow->setScale(1.3f);
  glow->setOpacity(255);
  // Holds for 0.4 s, then shrinks for 0.4 s; the fade fills the last 0.12 s of that (0.28 + 0.12),
  // so the glow is gone at 0.8 s.
  glow->run(engine::sequence(
      engine::delay(0.4f),
      engine::spawn(engine::scaleTo(0.4f, 0), engine::sequence(engine::delay(0.28f), engine::fadeOut(0.12f)))));
}

void GameProductionHomeGetStar::CBStarMove(engine::Node* target) {
  engine::Sprite* star = star_.get();
  if (!star) return fnFinish(0);
  if (!target) {
    star->setVisible(false);
    fnFinish(0);
    return;
  }
  const float s = productionScale();
  const engine::Vec2 to = convertToNodeSpace(production::worldOf(target));
  // The target is read again from the handle at the landing; CBStarArrive accepts null and then
  // skips the burst and the pulse.
  engine::Handle<engine::Node> aim(target);
  // Three turns of 130 degrees make 390, so the star ends 30 degrees off upright; CBStarArrive
  // sets the rotation back.
  star->run(engine::sequence(
      engine::spawn(engine::easeSineOut(engine::sequence(engine::rotateBy(0.2f, 130), engine::rotateBy(0.2f, 130),
                                                         engine::rotateBy(0.2f, 130))),
                    engine::sequence(engine::delay(0.4f), engine::call([] { production::sound("sound/Star_Get"); })),
                    production::tokenFlight(star->position(), to),
                    engine::sequence(engine::scaleTo(0.3f, s * 1.6f), engine::scaleTo(0.3f, 0.1f))),
      engine::call([this, aim] { CBStarArrive(aim.get()); })));
}

void GameProductionHomeGetStar::CBStarArrive(engine::Node* target) {
  if (target) {
    const engine::Size size = target->contentSize();
    if (engine::Node* b = production::burst(target, burst_.get(), {size.width / 2, size.height / 2}, 0)) {
      b->setGlobalZOrder(1);
    }
    pulse(target, 1);
  }
  if (engine::Sprite* star = star_.get()) {
    star->setVisible(false);
    star->setRotation(0);
  }
  // Marks the waiting stars as shown. Without this, the next start would fly the star again.
  if (GameCalls* gm = game()) gm->setTempStarCount(0);
  UIManager* ui = UIManager::_sm_SharedUIManager;
  const float t = ui ? ui->fnHomeUIMagicPassGageUpdate() : 0;
  // Waits for the gauge plus 0.1 s, so a popup opened by fnFinish does not cover it. The wait runs
  // on the production itself, so the stopAllActions of a restart cancels it and the new run has to
  // reach fnFinish.
  run(engine::sequence(engine::delay(t + 0.1f), engine::call([this] { fnFinish(0); })));
}

// Everything but the hiding happens at once, whatever the delay. A season-pass step that is due
// comes first and shuts out the other popups for this run.
void GameProductionHomeGetStar::fnFinish(float delay) {
  ++finishCount_;
  UserSaveData* save = UserSaveData::getInstance();
  GameData* data = GameData::getShareGameData();
  GameCalls* gm = game();
  UIManager* ui = UIManager::_sm_SharedUIManager;
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  // Released before any test, so the lock goes even when the data, the HUD or the popups are
  // missing.
  if (save) save->setMagicPassTouchLock(false);
  tagMAGIC_PASS_PERIOD* term = data ? data->fnGetMagicPassCurrentTermInfo(false) : nullptr;
  tagMAGIC_PASS_REWARD* step = term ? data->fnCurrentMagicPassInfo() : nullptr;
  // The step moves on only when the running term is the one noted in the save and its state is
  // reached. On the first open it is also marked done and the popup is shown; otherwise only the
  // following step becomes current.
  if (save && step && static_cast<unsigned short>(term->index) == save->getMagicPassFewTimes() &&
      step->state == kMagicPassReached) {
    if (gm && gm->getMagicPassFirstOpen()) {
      if (popups) popups->setRewardPass(true);
      data->fnMagicPassRewardStageUpdate(step->order, kMagicPassDone);
      data->fnMagicPassRewardStageUpdate(step->order + 1, kMagicPassCurrent);
      // Saved before the popup opens, so the popup comes up with the stages already moved on.
      data->fnMagicPassSave();
      if (ui) ui->fnGamePopupMagicPass(true);
      gm->setMagicPassFirstOpen(false);
    } else {
      data->fnMagicPassRewardStageUpdate(step->order + 1, kMagicPassCurrent);
      data->fnMagicPassSave();
    }
    if (ui) ui->fnHomeUIMagicPassGageUpdate();
  } else if (save && popups) {
    const int i = save->Find_Now_MapIndex();
    const int coins = save->getPiggyBankCoin(), before = save->getPrePiggyBankCoin();
    // The order of the tests is the priority, and at most one popup opens per run. Comparing the
    // old and new coin counts catches only the moment a limit is passed: 2900 to 3100 meets the
    // 3000 rule, 3100 to 3300 does not.
    if (i >= kAdsEventFrom &&
        (!save->getADSEventWatchOpen() || (!save->getADSEventWatchDailyOpen() && save->getPlayGameDaily()))) {
      popups->fnGamePopupADSEvent(true);
    } else if ((i >= kPiggyFrom && !save->getPiggyBankOpen()) || (coins >= kPiggyFull && before < kPiggyFull) ||
               (coins >= kPiggyHalf && before < kPiggyHalf)) {
      popups->fnGamePopupPiggyBank(true);
    } else if (i >= kButlerFrom && !save->getButlerTutorial()) {
      popups->fnGamePopupButlerExplicate(true);
    }
  }
  fnReleaseAction(delay);
}

// ---- The endless-mode key -----------------------------------------------------------------------------------------

void GameProductionHomeGetCeilingCondition::fnImgSetting() { setProductionRelease(false); }

float GameProductionHomeGetCeilingCondition::fnActionStart(float delay) {
  setVisible(true);
  if (keyToken_) keyToken_->removeFromParent();
  keyToken_ = nullptr;
  UserSaveData* save = UserSaveData::getInstance();
  const int pending = save ? save->CeilingPendingClear : 0;
  // With no key to show, this production hides itself and passes the turn to the star run.
  if (pending == 0) {
    fnFinish(0, true);
    return 0;
  }
  const float s = productionScale();
  engine::Node* token = addChild(makeToken("sub_ex_key.png", pending, s, {1, -2}), 2);
  keyToken_ = token;
  token->setScale(0);
  token->setVisible(true);
  token->run(engine::sequence(engine::delay(delay + 2), production::tokenPop(s), engine::delay(0.25f),
                              engine::call([this] { fnCeilingConditionMove(); })));
  return delay + 2.83f;
}

void GameProductionHomeGetCeilingCondition::fnCeilingConditionMove() {
  engine::Node* token = keyToken_.get();
  engine::Node* button = target();
  // The token is not removed on this path: it is hidden together with the production, and the next
  // start removes it.
  if (!token || !button) return fnFinish(0, true);
  const float s = productionScale();
  // Unlike the star, the key shrinks only to 0.9 of its normal size, so it is still visible on
  // landing and has to be removed there.
  token->run(engine::sequence(
      engine::spawn(production::tokenFlight(token->position(), convertToNodeSpace(production::worldOf(button))),
                    engine::sequence(engine::delay(0.4f), engine::call([] { production::sound("sound/Star_Get"); })),
                    engine::sequence(engine::scaleTo(0.3f, s * 1.6f), engine::scaleTo(0.3f, s * 0.9f))),
      engine::call([this] { CBCeilingConditionArrive(); })));
}

void GameProductionHomeGetCeilingCondition::CBCeilingConditionArrive() {
  float wait = 0;
  if (engine::Node* button = target()) {
    const engine::Size size = button->contentSize();
    if (engine::Node* b =
            production::burst(button, "Particles/home_result.plist", {size.width / 2, size.height / 2}, 0)) {
      b->setGlobalZOrder(1);
    }
    GameMath* math = GameMath::getShareGameMath();
    pulse(button, math ? math->fnScreenViewWidthSizeScale() : 1);
    // The length of the pulse, so the button is back at rest before the gauge is set. Without a
    // button there is nothing to wait for.
    wait = 0.175f;
  }
  if (engine::Node* token = keyToken_.get()) {
    token->stopAllActions();
    token->removeFromParent();
  }
  keyToken_ = nullptr;
  // Runs on the production because the token, which carried the earlier steps, has just been
  // removed.
  run(engine::sequence(engine::delay(wait), engine::call([this] { fnFinish(0, false); })));
}

// The delay is ignored and the release is queued at once. When the HUD is missing, the star run
// starts even with startStars false, so the chain does not end here.
void GameProductionHomeGetCeilingCondition::fnFinish(float, bool startStars) {
  fnReleaseAction(0);
  if (startStars) {
    if (GameProductionMgr* mgr = manager()) mgr->fnGameProductionHomeGetStar(true);
  } else if (UIManager* ui = UIManager::_sm_SharedUIManager) {
    ui->fnHomeUICeilingGageSetting(true);
  } else if (GameProductionMgr* mgr = manager()) {
    mgr->fnGameProductionHomeGetStar(true);
  }
}

}  // namespace dorvy

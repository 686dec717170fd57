// What the lobby does with its feature buttons once they exist: the season-pass, propeller and endless-mode gauges
// that animate when progress arrives, the daily-video gauge, and the first appearance of a feature's button.
//
// The gauges are steps of the lobby chain that follows a won stage. Each always hands over to the next step (the
// lobby star production or a popup), whatever button, gauge or table is missing: only the animation is skipped.
#include <algorithm>
#include <cmath>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "core/game_data.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "popups/game_popup_mgr.h"
#include "ui/text_format.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {
// Seconds. It is both the length of the fill and the value fnMagicPassGageUpdate returns, so a
// caller can wait exactly as long as the gauge moves.
constexpr float kMagicPassGaugeTime = 1;
// Compared with a strict "greater than": index 35 does not open the popup yet, 36 does.
// kButlerFrom is tested the same way.
constexpr int kPropellerPopupFrom = 35;
constexpr int kButlerFrom = 30;
// The label text in fnADSEventWatchUpdate carries its own 3, so a new value here needs that text
// changed too.
constexpr int kAdsEventVideos = 3;

GameData* data() { return GameData::getShareGameData(); }
void sound(const char* name) {
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound(name);
}
void starsNow() {
  if (GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr()) {
    productions->fnGameProductionHomeGetStar(true);
  }
}
// Maps a point of the 720 x 1280 layout onto the visible size, so (360, 640) stands for the
// middle. Without the math object the point comes back unscaled.
engine::Vec2 designPoint(float x, float y) {
  GameMath* math = GameMath::getShareGameMath();
  const engine::Size v = engine::Director::get().visibleSize();
  return math ? math->fnDisPlaySizeToPos(v, {x, y}, {720, 1280}) : engine::Vec2{x, y};
}
}  // namespace

// The usable part of the ring runs from 16 to 84 percent, so an empty gauge reads 16 and a full
// one 68 + 16 = 84. With 3 of 10 the share is 20.4, cut to 20, which gives 36. A need of zero or
// less counts as empty and avoids the division.
float UIMainHud::ceilingGaugePercent(int have, int need) {
  if (need <= 0) return 16;
  return std::trunc(static_cast<float>(have) / static_cast<float>(need) * 68) + 16;
}

// ---- Season pass ---------------------------------------------------------------------------------------------------

float UIMainHud::fnMagicPassGageUpdate() {
  // Returns the seconds the gauge will move, or 0 when there is nothing to wait for.
  GameData* d = data();
  engine::ui::Button* button = magicPass_.button.get();
  if (!d) return 0;
  if (d->fnGetMagicPassAllReward(true)) {
    if (button) button->setVisible(false);
    fnHomeBtnPositionSetting();
    return 0;
  }
  tagMAGIC_PASS_REWARD* step = d->fnCurrentMagicPassInfo();
  if (!step || !button) return 0;
  // Stars counted as temporary are taken off again, so gauge and label show the state without
  // them. With progress 12, 3 pending and a condition of 20 the gauge goes to 45 and the label
  // reads 9/20. A finished step shows its progress unreduced.
  const int pending = step->state == kMagicPassDone ? 0 : (game() ? game()->getTempStarCount() : 0);
  button->setVisible(true);
  float length = 0;
  if (engine::ProgressTimer* gauge = magicPass_.gauge.get()) {
    const float p = step->condition > 0 ? static_cast<float>(step->progress - pending) / step->condition * 100 : 0;
    // Only growth is animated. An equal or lower value, such as that of a new step that starts
    // near zero, is set at once, so the gauge does not run backwards.
    if (p > gauge->percentage()) {
      gauge->run(engine::sequence(engine::progressTo(kMagicPassGaugeTime, p),
                                  engine::call([this] { fnMagicPassGageFullParticle(); })));
      length = kMagicPassGaugeTime;
    } else {
      gauge->setPercentage(p);
      magicPass_.fnUpdate(d->fnMagicPassRewardPDYetCount());
    }
  }
  if (magicPass_.progress)
    magicPass_.progress->setString(fillIntegers("%d/%d", {step->progress - pending, step->condition}));
  if (magicPass_.step) magicPass_.step->setString(std::to_string(step->order));
  return length;
}

// Called at the end of every animated fill, so it has to check for itself that the gauge really
// reached 100. Without a gauge that check is passed over and the burst is shown.
void UIMainHud::fnMagicPassGageFullParticle() {
  engine::Sprite* star = magicPass_.starIcon.get();
  if (!star) return;
  if (magicPass_.gauge && magicPass_.gauge->percentage() < 100) return;
  if (auto p = engine::ParticleSystem::create("Particles/HomeUiLvUpEffect.plist")) {
    p->setAutoRemoveOnFinish(true);
    p->setPosition(star->contentSize().width / 2, star->contentSize().height / 2);
    star->addChild(std::move(p), 5);
  }
}

// ---- Propeller -----------------------------------------------------------------------------------------------------

void UIMainHud::fnPropellerGageUpdateStart() {
  // Fills the gauge for one reward tier and then calls fnPropellerGageUpdateFinish, which calls
  // back here while part of the gain is still to be shown. One gain that passes a tier is
  // therefore played as several fills.
  GameData* d = data();
  tagPROPELLER_BUTTON* info = propellerInfo_.get();
  tagPROPELLERUSERDATA* day = d ? d->propellerDay() : nullptr;
  const tagPROPELLERREWARDDATA* tier = d ? d->fnGetCurrentPropellerRewardInfo() : nullptr;
  // Nothing to animate: the run goes on to its end, which hands over to the next step.
  if (!info || !day || !tier || d->fnPropellerEventAllClear()) return fnPropellerGageUpdateFinish();
  const int target = tier->conditionCount;
  // The count as it stood before the latest gain: 12 now with 5 just added means 7 before.
  const int before = day->haveCount - day->lastAdded;
  propellerFilledPart_ = 0;
  const int total = day->haveCount;
  engine::ProgressTimer* gauge = info->gauge.get();
  sound("sound/Confirm Bubbles");
  if (total < target) {
    // The whole gain fits into this tier, so nothing may remain; a rest would make the finish step
    // start another run.
    day->lastAdded = 0;
    if (!gauge || target <= 0) return fnPropellerGageUpdateFinish();
    const float p = static_cast<float>(total) / target * 100;
    // The speed is fixed at 100 percent a second: from 20 to 70 takes 0.5 seconds. The lower bound
    // of 0 keeps the duration from turning negative when the gauge already stands beyond its goal.
    gauge->run(engine::sequence(engine::progressTo(std::max(0.0f, (p - gauge->percentage()) / 100), p),
                                engine::call([this] { fnPropellerGageUpdateFinish(); })));
    return;
  }
  // The part of the gain this tier uses up. With a target of 10 and 7 before, 3 of the 5 added are
  // spent here and the finish step keeps 2 for the next run.
  propellerFilledPart_ = target - before;
  auto full = [this] {
    sound("sound/EFF_spec_bl_get");
    if (propellerInfo_) propellerInfo_->fnUpdate(1);
    fnPropellerGageUpdateFinish();
  };
  // With no gauge to carry the action, the end of the fill is played at once, so the chain still
  // moves on.
  if (!gauge) return full();
  gauge->run(
      engine::sequence(engine::progressTo(std::max(0.0f, (100 - gauge->percentage()) / 100), 100), engine::call(full)));
}

void UIMainHud::fnPropellerGageUpdateFinish() {
  GameData* d = data();
  tagPROPELLERUSERDATA* day = d ? d->propellerDay() : nullptr;
  if (!propellerInfo_ || !day) {
    // The star production is still on screen waiting for this step: it starts again at once.
    starsNow();
    return;
  }
  // Takes off what the last fill has shown; a cleared event drops the rest, which ends the
  // repetition. This must come before propellerFilledPart_ is reset in the next step.
  day->lastAdded = d->fnPropellerEventAllClear() ? 0 : std::max(0, day->lastAdded - propellerFilledPart_);
  propellerFilledPart_ = 0;
  fnPropellerEventUIUpdate();
  // The UI has been refreshed just before, so the next run reads the tier and the gauge as they
  // are after the refresh. The popup and the stars wait until no rest is left.
  if (day->lastAdded > 0 && propellerInfo_) return fnPropellerGageUpdateStart();
  UserSaveData* save = UserSaveData::getInstance();
  if (save && !save->getPropellerOpenPopup() && save->Find_Now_MapIndex() > kPropellerPopupFrom) {
    GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
    if (popups) popups->fnGamePopupPropeller(true, false, true);
    // The popup's close brings the button in and starts the stars; without it the chain goes on here.
    if (popups && popups->isOpen(GamePopupMgr::kPopupPropeller)) return;
  }
  starsNow();
}

void UIMainHud::fnPerpellerOpenPopup() {
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  if (propellerInfo_ && popups) {
    popups->fnGamePopupPropeller(true, true, false);
  } else {
    fnPropellerGageUpdateFinish();
  }
}

// ---- Endless mode
// ----------------------------------------------------------------------------------------------------

void UIMainHud::fnCeilingGageSetting(bool animate) {
  GameData* d = data();
  UserSaveData* save = UserSaveData::getInstance();
  GameCalls* gm = game();
  tagCEILINGREWARDDATA* row = d ? d->fnCurrentCeilingRewardData(true) : nullptr;
  if (!row || !save) {
    // Without a reward table there is no gauge; only a run that was asked for moves the chain on, so the refresh
    // that the next step makes cannot call back here for ever.
    if (animate && gm) gm->fnCeilingNextStep();
    return;
  }
  const int have = save->nConditionHaveClearCount;
  const int need = row->conditionStageCount;
  engine::ProgressTimer* gauge = ceiling_.gauge.get();
  // Placed at the saved count first, so every animation below starts from the state before the
  // pending clears.
  if (gauge) gauge->setPercentage(ceilingGaugePercent(have, need));
  if (!animate) {
    ceiling_.fnUpdate(save->fnCeilingSystemRewardNumber());
    return;
  }
  const int pending = save->CeilingPendingClear;
  // No new clears, so there is nothing to show and the chain goes on at once.
  if (pending < 1) {
    if (gm) gm->fnCeilingNextStep();
    return;
  }
  auto next = [] {
    if (GameCalls* manager = game()) manager->fnCeilingNextStep();
  };
  // The pending clears complete the row. The chain waits for the fill and a short pause, 0.7
  // seconds in all, and the reward update runs before the next step, so that step finds the user
  // data already updated.
  if (have + pending >= need) {
    auto earn = [next] {
      if (UserSaveData* s = UserSaveData::getInstance()) s->fnCeilingUserDataLastRewardUpdate();
      next();
    };
    if (!gauge) return earn();
    gauge->run(engine::sequence(engine::progressTo(0.5f, 84), engine::delay(0.2f), engine::call(earn)));
    return;
  }
  // Kept without the offset of 16, which is why 16 is subtracted once more in the duration. From
  // 36 to 50 this gives 50 - 20 - 16 = 14, so 0.14 seconds.
  const float old = ceilingGaugePercent(have, need) - 16;
  save->fnCeilingUserDataConditionUpdate();
  // Reads the count from the save again, because the local copy was taken before the update.
  const float now = ceilingGaugePercent(save->nConditionHaveClearCount, need);
  if (gauge) gauge->run(engine::progressTo(std::max(0.0f, (now - old - 16) / 100), now));
  // Unlike the completed row, a partial fill does not hold up the chain: the next step starts
  // while the gauge is still moving.
  next();
}

// ---- Daily video event
// -----------------------------------------------------------------------------------------------

void UIMainHud::fnADSEventWatchUpdate() {
  UserSaveData* save = UserSaveData::getInstance();
  const int watched = save ? save->getDailyADSEventWatchCount() : 0;
  // Cut to whole percent: one video gives 33, two give 66, three give 100.
  if (adsEventGauge_) adsEventGauge_->setPercentage(std::trunc(static_cast<float>(watched) / kAdsEventVideos * 100));
  if (adsEventLabel_) adsEventLabel_->setString(fillIntegers("%d/3", {watched}));
}

// ---- Introductions
// ---------------------------------------------------------------------------------------------------

void UIMainHud::introduce(engine::Node* button, std::function<void()> followUp) {
  // Shows a button in the middle of the screen, lets it pop up, bursts particles and flies it to
  // its place, then runs followUp. The whole sequence takes 1.75 seconds.
  if (!button) return;
  busy_ = true;
  // The resting place has to be read before the button is moved to the centre, as it is the end of
  // the flight. It is combined with a point in HUD space, so the button's parent must share that
  // space.
  const engine::Vec2 target = button->position();
  const engine::Vec2 centre = convertToNodeSpace(designPoint(360, 640));
  const engine::Vec2 d = target - centre;
  // An action still running could otherwise move or scale the button against this sequence.
  button->stopAllActions();
  button->setVisible(true);
  button->setPosition(centre);
  button->setScale(0);
  engine::Handle<engine::Node> self(button);
  button->run(engine::sequence(
      engine::delay(0.3f), engine::easeBackOut(engine::scaleTo(0.25f, widthScale_)), engine::delay(0.1f),
      engine::call([this, self] { CBBtnParticle(self.get()); }), engine::delay(0.6f),
      engine::easeSineOut(engine::bezierTo(
          0.5f, {centre + engine::Vec2{-0.1f * d.x, 0.8f * d.y}, centre + engine::Vec2{0.9f * d.x, d.y}, target})),
      engine::call(std::move(followUp))));
}

void UIMainHud::CBBtnParticle(engine::Node* button) {
  // Cleared before the null test, so a button that has gone meanwhile cannot leave the HUD busy.
  // This happens 0.65 seconds into the introduction, before the flight to the button's place.
  busy_ = false;
  if (!button) return;
  if (auto p = engine::ParticleSystem::create("Particles/result_action.plist")) {
    p->setAutoRemoveOnFinish(true);
    p->setPosition(button->contentSize().width / 2, button->contentSize().height / 2);
    button->addChild(std::move(p), 10);
  }
}

void UIMainHud::fnPropellerBtnAction() {
  introduce(propeller_.get(), [this] { run(engine::sequence(engine::delay(0.3f), engine::call(starsNow))); });
}

void UIMainHud::fnPiggyBtnAction() {
  introduce(piggyBank_.get(), [this] {
    run(engine::sequence(engine::delay(0.3f), engine::call([] {
                           if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->fnShowStartinfoByForce();
                         })));
  });
}

// After the introduction the chain goes to fnADSEventAfter, which decides whether the butler's
// explanation follows.
void UIMainHud::fnADSEventBtnAction() {
  introduce(adsEvent_.get(),
            [this] { run(engine::sequence(engine::delay(0.3f), engine::call([this] { fnADSEventAfter(); }))); });
}

void UIMainHud::fnButlerBtnAction() {
  // An empty lambda, not an empty std::function, since calling the latter would throw.
  introduce(butler_.button.get(), [] {});
}

void UIMainHud::fnMagicPassBtnAction() {
  engine::ui::Button* banner = magicPass_.button.get();
  if (!banner) return;
  busy_ = true;
  GameMath* math = GameMath::getShareGameMath();
  // The banner grows where it stands, without the flight of introduce, and busy_ stays set until
  // it has its full size.
  banner->run(
      engine::sequence(engine::easeBackOut(engine::scaleTo(0.5f, math ? math->fnScreenViewWidthSizeScale() : 1)),
                       engine::call([this] { CBMagicPassBtnActionFinish(); })));
}

void UIMainHud::CBMagicPassBtnActionFinish() {
  busy_ = false;
  starsNow();
}

void UIMainHud::fnADSEventAfter() {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save || save->Find_Now_MapIndex() <= kButlerFrom || save->getButlerTutorial()) return;
  if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupButlerExplicate(true);
}

void UIMainHud::fnButlerTutorialBtnCheck(engine::Vec2 world) {
  engine::ui::Button* b = butler_.button.get();
  if (!b || !butler_.check) return;
  // boundingBox is in the parent's space, so the touch is converted to that space first. A touch
  // beside the button leaves the check armed for the next one.
  if (!b->boundingBox().contains(b->parent()->convertToNodeSpace(world))) return;
  touchEvent(b, engine::ui::TouchEventType::Ended);
  // Disarmed only after touchEvent has returned, so the handler still finds the check set.
  butler_.check = false;
}

// ---- Forwarders of the window manager
// ---------------------------------------------------------------------------------

float UIManager::fnHomeUIMagicPassGageUpdate() {
  UIMainHud* hud = getUIMainHudWnd();
  return hud ? hud->fnMagicPassGageUpdate() : 0;
}

void UIManager::fnHomeUIPropellerGageUpdate() {
  if (UIMainHud* hud = getUIMainHudWnd()) {
    hud->fnPropellerGageUpdateStart();
  } else {
    // Without a HUD no gauge can report its end, so the stars are started from here.
    starsNow();
  }
}

void UIManager::fnGamePopupMagicPass(bool show) {
  if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupMagicPass(show);
}

}  // namespace dorvy

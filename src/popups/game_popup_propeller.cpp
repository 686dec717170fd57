/*
 * fnInit builds the fixed plates, gauge, texts and buttons; setVisible(true) then reads the day's
 * row and record from GameData and fills them, returning early when either is null. The row, the
 * record, the target and the day's end stay in members that the setters and fnTick share. The
 * setters have to run before fnOpenAction, which slides in the picture they have just created. In
 * the claim view the gauge's own action ends in fnRewardAction, which closes the popup through the
 * manager. Until then fnTick keeps the countdown, the glow and the claim's count moving, and
 * closes the popup when its day is over.
 */
#include "popups/game_popup_propeller.h"

#include <algorithm>
#include <cmath>

#include "app/game_calls.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "popups/event_layout.h"
#include "popups/event_reward.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr engine::Vec2 kTitlePlate{360, 1054}, kClose{608, 1039}, kTimerPlate{360, 984}, kBigIcon{360, 749},
    kGaugeFrame{360, 482}, kDescription{360, 360}, kPlay{360, 210};
constexpr float kGlowTurn = 60;         // seconds a turn
constexpr float kGaugeIconWidth = 100;  // the condition's icon at the gauge's left end
constexpr float kTimerWidth = 80;       // the countdown shrinks to this width
constexpr engine::Size kBigArea{297, 244};

// What a condition shows: the large picture, the icon on the gauge, the large picture's factor and the icon's turn.
struct ConditionLook {
  std::string picture, icon;
  float factor = 1;
  float iconAngle = 0;
};

// Conditions 1 to 6 build their frame name from the number, so 3 gives block_basic0003.png for
// both picture and icon at factor 0.75. A condition without a case returns an empty picture name,
// which fnBigIconImgChange takes as nothing to draw.
ConditionLook conditionLook(int condition) {
  if (condition >= 1 && condition <= 6) {
    const std::string block = "block_basic000" + std::to_string(condition) + ".png";
    return {block, block, 0.75f, 0};
  }
  switch (condition) {
    case kPropellerLine:
      return {"propeller_01.png", "propeller_01.png"};
    case kPropellerBomb:
      return {"propeller_02.png", "propeller_02.png"};
    case kPropellerColourBomb:
      return {"propeller_03.png", "propeller_03.png"};
    case kPropellerFish:
      // The one condition whose gauge icon differs from its large picture; it also gets the moving
      // light from buildShine.
      return {"sub_b_imege.png", "block_rocket0000.png", 1, 22.5f};
    case kPropellerBubbleShot:
      return {"gauge_05.png", "gauge_05.png"};
    case kPropellerStageClear:
      return {"sub_ex_key.png", "sub_ex_key.png"};
    default:
      return {};
  }
}

GameData* data() { return GameData::getShareGameData(); }

// Looked up afresh on each call and null without GameData or a current tier, so every caller tests
// the result.
const tagPROPELLERREWARDDATA* tier() {
  GameData* d = data();
  return d ? d->fnGetCurrentPropellerRewardInfo() : nullptr;
}

UIManager* ui() { return UIManager::_sm_SharedUIManager; }

UIMainHud* hud() {
  UIManager* u = ui();
  return u ? u->getUIMainHudWnd() : nullptr;
}

void sizeForLanguage(engine::Label* label) {
  if (!label) return;
  const std::string lang = event::language();
  if (lang == "de") label->setFontSize(25);
  if (lang == "ru") label->setFontSize(30);
}
}  // namespace

GamePopupPropeller::GamePopupPropeller() = default;

void GamePopupPropeller::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  // The handler passes Ended itself, so a tap arriving this way gets past the type check in
  // CBBtnEvent.
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  auto place = [this](std::unique_ptr<engine::Sprite> s, engine::Vec2 at, int z) {
    return event::placeAt(this, std::move(s), at, screenScale_, z);
  };
  if (engine::Sprite* plate = place(kit::frame("sub_all_title.png"), kTitlePlate, 2)) {
    titlePlate_ = plate;
    const engine::Size size = plate->contentSize();
    if (auto t = kit::label(kit::text(kTitleText), 38)) {
      t->setPosition(size.width * 0.5f, size.height * 0.7f);
      sizeForLanguage(t.get());
      title_ = plate->addChild(std::move(t), 1);
    }
  }
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(event::designPoint(kClose));
  close->setScale(screenScale_);
  setCloseBtn(addChild(std::move(close), 3));
  if (engine::Sprite* plate = place(kit::frame("sub_all_timer.png"), kTimerPlate, 2)) {
    timerPlate_ = plate;
    const engine::Size size = plate->contentSize();
    // Holds the label's place until setVisible calls fnTick, which writes the real countdown.
    if (auto t = kit::label("99d:99h", 24)) {
      t->setPosition(size.width * 0.625f, size.height * 0.5f);
      timer_ = plate->addChild(std::move(t), 1);
    }
  }
  if (engine::Sprite* frame = place(kit::frame("sub_all_gage02.png"), kGaugeFrame, 2)) {
    gaugeFrame_ = frame;
    const kit::ProgressBar bar = kit::progressBar(frame, engine::Sprite::createWithFrame("sub_all_gage01.png"),
                                                  kit::label("10/10", 28), {.percent = 100});
    gauge_ = bar.bar;
    count_ = bar.count;
  }
  description_ = event::addText(this, kit::text(kDescriptionText), 30, kDescription, screenScale_, 2);
  auto play = kit::captionButton("guide_butten.png", kPlayText, 50, handler);
  play->setPosition(event::designPoint(kPlay));
  play->setScale(screenScale_);
  if (engine::Label* caption = play->titleRenderer()) caption->enableShadow({0, 90, 24, 255}, {0, 0});
  buttons_[0] = addChild(std::move(play), 3);
}

void GamePopupPropeller::setVisible(bool show, bool claim, bool noPlay) {
  if (!show) {
    setCloseActionUse(0);
    UserSaveData* save = UserSaveData::getInstance();
    // Only a hide gets here, and only while the save's open-popup flag is unset and the map index
    // has reached kPropellerGate. Below the gate the flag is left alone, so a later hide can still
    // come through.
    if (save && !save->getPropellerOpenPopup() && save->Find_Now_MapIndex() >= GameData::kPropellerGate) {
      save->fnPropellerEventShowPopup();
      if (UIMainHud* h = hud()) h->fnPropellerBtnAction();
    }
    GamePopupBase::setVisible(false);
    return;
  }
  GameData* d = data();
  // Both pointers refer to records owned elsewhere and are fetched again on every show; the
  // setters below read through them.
  row_ = d ? d->fnGetCurrentPropellerEventData() : nullptr;
  day_ = d ? d->propellerDay() : nullptr;
  glowAngle_ = 0;
  if (!row_ || !day_) return;  // no event today: nothing is shown
  // Copied by value because the record behind day_ can move on to the next day while the popup is
  // open. fnTick and fnRewardAction compare the live record with this copy to notice that.
  dayEnd_ = day_->endTime;
  // A reward can be claimed once, and only with the gauge full: a claim asked for in any other case (the HUD still
  // showing a full gauge just after the payment) opens the normal view.
  const tagPROPELLERREWARDDATA* t = tier();
  claim_ = claim && t && !day_->rewardTaken && day_->haveCount >= t->conditionCount;
  // A refused claim falls back to the full normal view, so the play button appears even if the
  // caller asked for it to be left out.
  if (claim && !claim_) noPlay = false;
  if (engine::Node* play = playButton()) play->setVisible(!claim_ && !noPlay);
  if (engine::Node* close = getCloseBtn()) close->setVisible(!claim_);
  fnBigIconImgChange();
  fnRewardSetting();
  fnLabelSetting();
  // Takes the checked claim_, not the caller's claim, since a true value starts the run that ends
  // in the payment.
  fnGageSetting(claim_);
  fnOpenAction();
  setOpenActionUse(kSlideTime);
  GamePopupBase::setVisible(true);
  // Must follow the base call, because fnTick returns at once while the popup is hidden. It puts
  // the current countdown in place without waiting for the next tick.
  fnTick(0);
}

void GamePopupPropeller::fnBigIconImgChange() {
  // The glow and the shine are children of the large picture, so they leave the popup with it.
  if (engine::Sprite* old = bigIcon_.get()) old->removeFromParent();
  if (engine::Sprite* old = gaugeIcon_.get()) old->removeFromParent();
  const tagPROPELLERREWARDDATA* t = tier();
  if (!t) return;
  const ConditionLook look = conditionLook(t->conditionType);
  if (look.picture.empty()) return;
  if (auto picture = kit::frame(look.picture)) {
    const engine::Size size = picture->contentSize();
    // The larger ratio is used, so the picture covers the area on both axes and may spill over on
    // one. A 99 by 122 picture gives 297/99 = 3 and 244/122 = 2, so it is drawn at 3 before the
    // factor and the screen scale.
    const float fit =
        size.width > 0 && size.height > 0 ? std::max(kBigArea.width / size.width, kBigArea.height / size.height) : 1;
    const float scale = look.factor * fit * screenScale_;
    picture->setScale(scale);
    picture->setPosition(event::designPoint(kBigIcon));
    if (auto light = kit::frame("unlock_light_l.png")) {
      light->setPosition(size.width * 0.5f, size.height * 0.5f);
      // Cancels the parent's scale so the light keeps its own size whatever the picture: under a
      // picture scaled to 2 it gets 0.5. A zero scale would divide by zero, hence the fallback to
      // 1.
      light->setScale(scale > 0 ? 1 / scale : 1);
      light->run(engine::repeatForever(engine::rotateBy(kGlowTurn, 360)));
      glow_ = picture->addChild(std::move(light), -1);
    }
    bigIcon_ = addChild(std::move(picture), 1);
    if (t->conditionType == kPropellerFish) buildShine(bigIcon_.get());
  }
  engine::Node* frame = gaugeFrame_.get();
  if (!frame) return;
  if (auto icon = kit::frame(look.icon)) {
    const float w = icon->contentSize().width;
    // Brings icons of different widths to the same width on the gauge: one 50 wide is doubled. An
    // icon without a width keeps its scale.
    if (w > 0) icon->setScale(kGaugeIconWidth / w);
    icon->setRotation(look.iconAngle);
    icon->setPosition(0, frame->contentSize().height * 0.5f);
    gaugeIcon_ = frame->addChild(std::move(icon), 4);
  }
}

void GamePopupPropeller::buildShine(engine::Sprite* picture) {
  auto light = kit::frame("sub_b_light01.png");
  if (!picture || !light) return;
  // Anchored at the middle of its left edge, so the turn pivots about that end and the light's
  // origin stays on the given point of the picture.
  light->setAnchorPoint({0, 0.5f});
  light->setPosition(254, 156);
  light->setRotation(-19.8f);
  shine_ = picture->addChild(std::move(light), 1);
  for (int i = 0; i < 3; ++i) {
    auto streak = kit::frame("sub_b_light02.png");
    if (!streak) continue;
    engine::Sprite* s = shine_->addChild(std::move(streak), 1);
    // The streaks start 0, 0.4 and 0.8 seconds after the build, so they don't set off together.
    runStreak(s, static_cast<float>(i) * 0.4f, true);
  }
}

// One pass of a streak along the light: it flashes up and dies away while it runs to the far end.
void GamePopupPropeller::runStreak(engine::Sprite* streak, float wait, bool first) {
  engine::Sprite* light = shine_.get();
  if (!streak || !light) return;
  const engine::Size size = light->contentSize();
  const engine::Vec2 start{0, size.height * 0.5f}, end{size.width, size.height * 0.5f};
  // Each pass begins with a full reset, since the previous one can leave the streak at the far
  // end, shrunk and transparent.
  streak->setPosition(start);
  streak->setScale(0);
  streak->setOpacity(0);
  // The flash lasts 0.1 + 0.7 = 0.8 seconds, longer than the travel, which takes 0.6 or, on the
  // first pass, 0.7. The spawn ends with its longest part, so a pass takes 0.8 seconds after its
  // wait.
  engine::Action flash = engine::sequence(
      engine::spawn(engine::scaleTo(0.1f, 1), engine::fadeIn(0.1f)),
      engine::spawn(engine::scaleTo(0.7f, 0), engine::sequence(engine::delay(0.5f), engine::fadeOut(0.2f))));
  engine::Action travel = first ? engine::sequence(engine::moveTo(0.6f, end), engine::delay(0.1f), engine::place(start))
                                : engine::moveTo(0.6f, end);
  engine::Handle<engine::Sprite> self(streak);
  // The callback goes through fnBigIconEffect back into runStreak with no wait, which makes the
  // loop. It carries a handle, not a bare pointer, and runStreak stops the loop when the streak or
  // the light is null.
  streak->run(engine::sequence(engine::delay(wait), engine::spawn(std::move(flash), std::move(travel)),
                               engine::call([this, self] { fnBigIconEffect(self.get()); })));
}

void GamePopupPropeller::fnBigIconEffect(engine::Sprite* streak) { runStreak(streak, 0, false); }

int GamePopupPropeller::shineStreaks() const {
  const engine::Sprite* light = shine_.get();
  return light ? static_cast<int>(light->childCount()) : 0;
}

void GamePopupPropeller::fnRewardSetting() {
  // Removed before the checks, so a reward from an earlier show doesn't stay on the gauge when
  // there is no tier now.
  if (engine::Sprite* old = reward_.get()) old->removeFromParent();
  const tagPROPELLERREWARDDATA* t = tier();
  engine::Node* frame = gaugeFrame_.get();
  if (!t || !frame) return;
  if (auto picture = reward::makePicture(t->rewardType, t->rewardCount)) {
    const engine::Size size = frame->contentSize();
    picture->setPosition(size.width, size.height * 0.55f);
    reward_ = frame->addChild(std::move(picture), 4);
  }
}

void GamePopupPropeller::fnLabelSetting() {
  if (!row_) return;
  if (engine::Label* t = title_.get()) t->setString(kit::text(row_->title));
  if (engine::Label* d = description_.get()) d->setString(kit::text(row_->text));
}

void GamePopupPropeller::fnGageSetting(bool claim) {
  if (!day_) return;
  const tagPROPELLERREWARDDATA* t = tier();
  if (!t || t->conditionCount < 1) return;  // a tier without a target never loads; nothing to show for it
  target_ = t->conditionCount;
  // Shows the count as it stood before the last addition: with 8 collected, 3 of them just added
  // and a target of 10, the gauge reads 5/10. The clamp keeps a surplus from showing more than the
  // target and a larger addition from going below 0.
  const int shown = std::clamp(day_->haveCount - day_->lastAdded, 0, target_);
  engine::ProgressTimer* bar = gauge_.get();
  if (bar) bar->setPercentage(static_cast<float>(shown) / static_cast<float>(target_) * 100);
  if (engine::Label* count = count_.get()) count->setString(kit::fill("%d/%d", {shown, target_}));
  if (!claim) return;
  const float from = bar ? bar->percentage() : 100;
  // Payment hangs on the end of the animation. Starting at 50 percent, the fill takes 50 * 0.02 =
  // 1 second and the hold another, so fnRewardAction runs after 2 seconds.
  auto pay = engine::sequence(engine::delay(kClaimHold), engine::call([this] { fnRewardAction(); }));
  if (bar) {
    bar->run(engine::sequence(engine::progressTo((100 - from) * kClaimSecondsPerPercent, 100), std::move(pay)));
  } else {
    // Without a bar the popup runs the hold itself, so the claim still pays and closes.
    run(pay);
  }
}

// Title, timer text, gauge bar and reward are children of the listed plates and travel with them.
// The casts give the braced list one element type, which the loop needs to deduce it.
void GamePopupPropeller::fnOpenAction() {
  for (engine::Node* n :
       {titlePlate_.get(), getCloseBtn(), timerPlate_.get(), gaugeFrame_.get(),
        static_cast<engine::Node*>(description_.get()), playButton(), static_cast<engine::Node*>(bigIcon_.get())}) {
    event::slideInFromRight(n, kSlideTime);
  }
}

void GamePopupPropeller::fnRewardAction() {
  GameData* d = data();
  const tagPROPELLERREWARDDATA* t = tier();
  // Paid once a day: a claim that finds the reward taken (a second claim view) or the day gone pays nothing.
  const tagPROPELLERUSERDATA* day = d ? d->propellerDay() : nullptr;
  if (d && t && day && day->endTime == dayEnd_ && !d->fnPropellerEventAllClear()) {
    reward::pay(t->rewardType, t->rewardCount);
    d->fnPropellerGetRewardCheck();
  }
  // Reached whether or not anything was paid; the claim view has no visible button, so it has to
  // close itself.
  close();
}

void GamePopupPropeller::close() {
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) manager->fnClosePopup(getPopupNumber());
}

void GamePopupPropeller::fnTick(float) {
  // The second test keeps a popup that is already closing from asking the manager to close it
  // again on every tick.
  if (!isVisible() || getCloseAction()) return;
  GameData* d = data();
  const tagPROPELLERUSERDATA* day = d ? d->propellerDay() : nullptr;
  if (!day) return close();
  // The day shown ends at its midnight, also when the game has already moved its record on to the next day.
  const std::int64_t remaining = static_cast<std::int64_t>(dayEnd_) - engine::Clock::get().now();
  if (remaining <= 0 || day->endTime != dayEnd_) return close();
  if (engine::Label* timer = timer_.get()) {
    timer->setString(UIMainHud::propellerCountdownText(remaining));
    const float w = timer->contentSize().width;
    // Only ever shrinks: a text 160 wide gets 0.5, one 64 wide stays at 1.
    timer->setScale(w > 0 ? std::min(kTimerWidth / w, 1.0f) : 1);
  }
  glowAngle_ %= 360;
  if (engine::Sprite* light = glow_.get()) {
    constexpr double kPi = 3.14159265358979323846;
    // The sine swings the opacity between about 170 and 211 around 191, well inside the byte it is
    // cast to.
    light->setOpacity(static_cast<std::uint8_t>(std::sin(glowAngle_ * kPi / 180) * 20.4 + 191.25));
  }
  // Near the brightest point (90 degrees) and the dimmest (270) the angle advances by 1 a tick
  // instead of 2, so the pulse lingers there. The step counts ticks and takes no account of
  // elapsed time.
  const bool slow = (glowAngle_ >= 71 && glowAngle_ <= 109) || (glowAngle_ >= 251 && glowAngle_ <= 289);
  glowAngle_ += slow ? 1 : 2;
  if (claim_ && target_ > 0) {
    if (engine::ProgressTimer* bar = gauge_.get()) {
      if (engine::Label* count = count_.get()) {
        // Follows the running bar; the cast drops the fraction, so 75 percent of 10 reads 7/10 and
        // the full count appears only at 100 percent.
        count->setString(kit::fill("%d/%d", {static_cast<int>(bar->percentage() / 100 * target_), target_}));
      }
    }
  }
}

void GamePopupPropeller::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  auto* s = static_cast<engine::Node*>(sender);
  if (s != getCloseBtn() && s != playButton()) return;
  kit::tapSound();
  const bool play = s == playButton();
  // Both buttons close the popup, and play goes on from there. If the start window can't be opened
  // below, the popup is closed all the same.
  close();
  if (!play) return;
  UIManager* u = ui();
  if (!u || u->getPossible_ChildUIOpen()) return;
  if (UIMainHud* h = hud()) h->setting_Mode(UIMainHud::kModeWindowOverLobby);
  UserSaveData* save = UserSaveData::getInstance();
  // Opens the stage after the save's map index: index 41 gives 42, and without a save it is 1.
  u->setShow_StartInfoUI(true, (save ? save->Find_Now_MapIndex() : 0) + 1, 1);
}

}  // namespace dorvy

/*
 * Shows the daily video event and pays each finished video. fnInit builds the widgets,
 * setVisible(true) takes the day's deadline, slides them in and fills them from the stored count,
 * and fnTick counts down and closes the popup when the day changes. A tap on the watch button
 * orders a video; fnCompleteWatchRewardADS handles its completion by paying first and then running
 * a timed show. Labels, gauge and check marks follow the count in UserSaveData, and flown_ limits
 * the flight to one per video.
 */
#include "popups/game_popup_ads_event.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/factories/game_label_mgr.h"
#include "app/game_ads.h"
#include "app/game_calls.h"
#include "app/game_texts.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "popups/event_reward.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr engine::Size kDesign{720, 1280};
constexpr int kTitleText = 231, kBodyText = 232, kWatchText = 250, kDaysText = 171, kHoursText = 172;
// Design points of the sliding widgets.
constexpr engine::Vec2 kTitleAt{360, 1054}, kCloseAt{608, 1039}, kTimerAt{360, 984}, kPictureAt{360, 749},
    kGaugeAt{360, 482}, kBodyAt{360, 360}, kWatchAt{360, 210};
constexpr float kGaugeScale = 1.25f;
constexpr float kSlide = 720;
// The completion: the bar fills, the labels turn, the popup steps aside for the flight and comes back.
constexpr float kBarTime = 0.5f, kTurnAt = 0.5f, kFlyAfter = 1.0f, kBackAfter = 1.4f, kHideAfter = 1.0f,
                kShowAfter = 0.3f;
constexpr float kTimerWidth = 80;
constexpr engine::Color4B kButtonShadow{0, 90, 24, 255};

engine::Vec2 design(engine::Vec2 p) {
  GameMath* math = GameMath::getShareGameMath();
  return math ? math->fnDisPlaySizeToPos(engine::Director::get().visibleSize(), p, kDesign) : p;
}

UIMainHud* hud() {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  return ui ? ui->getUIMainHudWnd() : nullptr;
}

// An empty code, as without a game object, and any language not listed get base.
float sized(float base, float de, float fr, float it, float ru) {
  GameCalls* game = dorvy::game();
  const std::string code = game ? game->texts().getLanguageCode() : std::string();
  if (code == "de") return de;
  if (code == "fr") return fr;
  if (code == "it") return it;
  if (code == "ru") return ru;
  return base;
}

// The clamp is for display: it keeps the labels at 3/3 and the bar at 100 percent at most.
// payCompletedVideo reads the raw count instead.
int watchedToday() {
  UserSaveData* save = UserSaveData::getInstance();
  return save ? std::clamp(save->getDailyADSEventWatchCount(), 0, ads_event::kVideos) : 0;
}

std::string countText(const char* format, int n) { return kit::fill(format, {static_cast<long long>(n)}); }
}  // namespace

// Returns -1 without save data too. After one earlier video today, before is 1: the count is
// raised, stepReward(1) = 5 pays the second start booster, and 200 coins follow. The returned
// count lets the caller fly the same rewards.
int ads_event::payCompletedVideo() {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return -1;
  // The count belongs to the day the video ends on, though the popup may have opened on the one before.
  save->fnDailyADSEventInit();
  const int before = save->getDailyADSEventWatchCount();
  if (before < 0 || before >= kVideos) {
    engine::log("daily video event: a completion with {} videos watched today is ignored", before);
    return -1;
  }
  save->fnDailyADSEventUpdate();
  reward::store(stepReward(before), 1);
  reward::store(7, kCoins);
  return before;
}

engine::Label* GamePopupADSEvent::timerLabel() const { return dynamic_cast<engine::Label*>(timer_.get()); }
engine::ProgressTimer* GamePopupADSEvent::gaugeBar() const {
  return dynamic_cast<engine::ProgressTimer*>(gauge_.get());
}

// Builds the widgets at their resting places. A missing frame skips that widget and its children,
// so its handle stays empty and later code tests it. The count and timer texts and the 33 percent
// set here are placeholders until fillFromCount and fnTick write real values.
void GamePopupADSEvent::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  // Hands the node to the popup and returns a borrowed pointer, null for a null node.
  auto place = [this](std::unique_ptr<engine::Node> n, engine::Vec2 at, float scale) -> engine::Node* {
    if (!n) return nullptr;
    n->setPosition(design(at));
    n->setScale(scale);
    return addChild(std::move(n), 1);
  };
  if (engine::Node* plate = place(kit::frame("sub_all_title.png"), kTitleAt, screenScale_)) {
    titlePlate_ = plate;
    if (auto title = kit::label(kit::text(kTitleText), sized(38, 25, 35, 30, 27))) {
      title->setPosition(plate->contentSize().width * 0.5f, plate->contentSize().height * 0.7f);
      nodes_[1] = plate->addChild(std::move(title), 1);
    }
  }
  setCloseBtn(place(kit::button("comm_x.png", handler), kCloseAt, screenScale_));
  if (engine::Node* plate = place(kit::frame("sub_all_timer.png"), kTimerAt, screenScale_)) {
    timerPlate_ = plate;
    if (auto t = kit::label("99d:99h", 24)) {
      t->setPosition(plate->contentSize().width * 0.625f, plate->contentSize().height * 0.5f);
      timer_ = plate->addChild(std::move(t), 1);
    }
  }
  if (engine::Node* pic = place(kit::frame("sub_e_imege03.png"), kPictureAt, screenScale_)) {
    picture_ = pic;
    if (auto ribbon = kit::frame("ui_3_free.png")) {
      ribbon->setPosition(pic->contentSize().width * 0.85f, pic->contentSize().height * 0.15f);
      ribbon->setRotation(-22.5f);
      ribbon->setScale(1.3f);
      pic->addChild(std::move(ribbon), 1);
    }
  }
  if (engine::Node* frame = place(kit::frame("sub_all_gage02.png"), kGaugeAt, screenScale_ * kGaugeScale)) {
    gaugeFrame_ = frame;
    const engine::Size fs = frame->contentSize();
    gauge_ = kit::progressBar(frame, kit::frame("sub_all_gage01.png"), nullptr, {.percent = 33}).bar;
    for (int i = 1; i <= 2; ++i) {
      if (auto divider = kit::frame("sub_e_gage.png")) {
        divider->setPosition(fs.width * static_cast<float>(i) / 3, fs.height * 0.5f);
        frame->addChild(std::move(divider), 2);
      }
    }
    for (int i = 0; i < ads_event::kVideos; ++i) {
      auto box = kit::frame("sub_b_icon01.png");
      if (!box) continue;
      box->setAnchorPoint({0.5f, 0});
      // The box stands where the bar ends after its video: on a frame 300 wide, at 100, 200 and
      // 300. The dividers above mark only the two inner steps.
      box->setPosition(fs.width * static_cast<float>(i + 1) / 3, fs.height * 1.14f);
      const engine::Size bs = box->contentSize();
      float iconWidth = 0;
      // Icons item_01 to item_03 follow stepReward, kinds 4 to 6, so a changed reward needs a
      // changed name here.
      if (auto icon = kit::frame("item_0" + std::to_string(i + 1) + ".png")) {
        iconWidth = icon->contentSize().width;
        icon->setPosition(bs.width / 2, bs.height / 2);
        icon->setScale(0.6f);
        box->addChild(std::move(icon), 1);
      }
      if (auto plate = kit::frame("sub_e_black.png")) {
        // iconWidth is the unscaled width: inside the box an icon 100 wide is drawn 60 wide and
        // its plate 120. Without an icon it is 0 and the plate keeps its own scale.
        if (plate->contentSize().width > 0 && iconWidth > 0) {
          plate->setScale(iconWidth * 1.2f / plate->contentSize().width);
        }
        plate->setPosition(bs.width * 0.5f, 0);
        if (auto amount = kit::label("X1", 30)) {
          amount->setPosition(plate->contentSize().width * 0.5f, plate->contentSize().height * 0.4f);
          plate->addChild(std::move(amount), 1);
        }
        box->addChild(std::move(plate), 2);
      }
      if (auto check = kit::frame("main_mini_check.png")) {
        check->setAnchorPoint({0.5f, 0});
        check->setPosition(bs.width * 0.9f, bs.height * 0.7f);
        check->setVisible(false);
        checks_[i] = box->addChild(std::move(check), 3);
      }
      frame->addChild(std::move(box), 3);
    }
    if (auto count = kit::label("10/10", 28)) {
      count->setPosition(fs.width / 2, fs.height / 2);
      gaugeCount_ = frame->addChild(std::move(count), 4);
    }
  }
  if (auto body = kit::label(kit::text(kBodyText), 30)) description_ = place(std::move(body), kBodyAt, screenScale_);
  auto watch = kit::button("bt_play_ad.png", handler);
  const engine::Size ws = watch->contentSize();
  GameLabelMgr* labels = GameLabelMgr::getShareGameLabelMgr();
  if (auto caption = kit::label(kit::text(kWatchText), sized(40, 20, 28, 20, 18))) {
    caption->setPosition(ws.width * 0.6f, ws.height * 0.62f);
    if (labels) labels->fnCreateShadow(caption.get(), kButtonShadow, {0, 0});
    watch->addChild(std::move(caption), 2);
  }
  if (auto count = kit::label("(3/3)", sized(30, 20, 25, 20, 20))) {
    count->setPosition(ws.width * 0.6f, ws.height * 0.37f);
    if (labels) labels->fnCreateShadow(count.get(), kButtonShadow, {0, 0});
    buttonCount_ = watch->addChild(std::move(count), 2);
  }
  if (auto ribbon = kit::frame("ui_3_free.png")) {
    ribbon->setPosition(ws.width * 0.2f, ws.height * 0.5f);
    ribbon->setRotation(-22.5f);
    ribbon->setScale(0.8f);
    watch->addChild(std::move(ribbon), 3);
  }
  // Children go on before this line, since the move empties watch. Slot 3 is the one watchButton()
  // reads.
  buttons_[3] = place(std::move(watch), kWatchAt, screenScale_);
}

// Rest positions come from the design points, not from where the nodes stand, so a second call
// during a slide still ends in place. The points must match those fnInit uses. The time returned
// goes to setOpenActionUse.
float GamePopupADSEvent::fnOpenAction() {
  const std::pair<engine::Node*, engine::Vec2> sliding[] = {
      {titlePlate_.get(), kTitleAt}, {getCloseBtn(), kCloseAt},     {timerPlate_.get(), kTimerAt},
      {picture_.get(), kPictureAt},  {gaugeFrame_.get(), kGaugeAt}, {description_.get(), kBodyAt},
      {watchButton(), kWatchAt}};
  for (const auto& [node, at] : sliding) {
    if (!node) continue;
    const engine::Vec2 rest = design(at);
    node->stopAllActions();
    node->setPosition(rest.x + kSlide, rest.y);
    node->run(engine::easeBackOut(engine::moveTo(kOpenTime, rest)));
  }
  return kOpenTime;
}

// Redraws from the stored count. withBar is false after a completed video, when progressTo has
// already moved the bar.
void GamePopupADSEvent::fillFromCount(bool withBar) {
  const int n = watchedToday();
  if (auto* l = dynamic_cast<engine::Label*>(buttonCount_.get())) l->setString(countText("(%d/3)", n));
  if (auto* l = dynamic_cast<engine::Label*>(gaugeCount_.get())) l->setString(countText("%d/3", n));
  if (withBar) {
    if (engine::ProgressTimer* bar = gaugeBar()) {
      // Truncated to whole percents: 1, 2 and 3 videos give 33, 66 and 100, the same targets
      // fnCompleteWatchRewardADS animates to.
      bar->setPercentage(std::trunc(static_cast<float>(n) / ads_event::kVideos * 100));
    }
  }
  for (int i = 0; i < ads_event::kVideos; ++i) {
    if (checks_[i]) checks_[i]->setVisible(n > i);
  }
}

void GamePopupADSEvent::setVisible(bool show) {
  if (!show) {
    if (getCloseAction()) return;
    setCloseActionUse(0);
    UserSaveData* save = UserSaveData::getInstance();
    if (save && !save->getADSEventWatchDailyOpen()) save->fnSaveAdsEventDailyOpen(true);
    // A close that finds this flag unset sets it and runs fnADSEventBtnAction on the HUD; later
    // closes run fnADSEventAfter.
    if (save && save->getADSEventWatchOpen()) {
      if (UIMainHud* bar = hud()) bar->fnADSEventAfter();
    } else {
      if (save) save->fnSaveAdsEventOpen(true);
      if (UIMainHud* bar = hud()) bar->fnADSEventBtnAction();
    }
    GamePopupBase::setVisible(false);
    return;
  }
  // Must be set before ticks arrive: deadline_ starts at 0, which fnTick takes as a day already
  // over.
  if (UserSaveData* save = UserSaveData::getInstance()) deadline_ = save->getDailyADSEventTimer();
  setOpenActionUse(fnOpenAction());
  fillFromCount(true);
  GamePopupBase::setVisible(true);
}

void GamePopupADSEvent::fnTick(float) {
  UserSaveData* save = UserSaveData::getInstance();
  const std::int64_t remaining = deadline_ - engine::Clock::get().now();
  // Midnight has come, or the day was started anew under the popup (the clock moved): its count is stale.
  if (remaining <= 0 || (save && save->getDailyADSEventTimer() != deadline_)) {
    // The reset runs before the close and the HUD update, so both come after the count has been
    // renewed.
    if (save) save->fnDailyADSEventInit();
    if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) {
      manager->fnClosePopup(GamePopupMgr::kPopupADSEvent);
    }
    if (UIMainHud* bar = hud()) bar->fnADSEventWatchUpdate();
    return;
  }
  engine::Label* label = timerLabel();
  if (!label) return;
  // Example: 90061 seconds left give 1 day, rest 3661 and 1 hour; 3661 seconds left give 0 days
  // and show 1, 1 and 1 for hours, minutes and seconds.
  const long long days = remaining / 86400, rest = remaining - days * 86400, hours = rest / 3600;
  if (days >= 1) {
    label->setString(kit::fill(kit::text(kDaysText), {days, hours}));
  } else {
    label->setString(kit::fill(kit::text(kHoursText), {hours, (rest - hours * 3600) / 60, remaining % 60}));
  }
  const float width = label->contentSize().width;
  // Shrinks only: text 100 wide gets 0.8, text 60 wide stays at 1.
  label->setScale(width > 0 ? std::min(kTimerWidth / width, 1.0f) : 1.0f);
}

void GamePopupADSEvent::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive() || getNodeVisible()) return;
  // Covers the half second in which the bar fills; after that getNodeVisible(), tested above,
  // blocks taps while the popup steps aside.
  if (engine::Node* bar = gauge_.get(); bar && bar->runningActionCount() > 0) return;
  kit::tapSound();
  if (sender == getCloseBtn()) {
    if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) {
      manager->fnClosePopup(GamePopupMgr::kPopupADSEvent);
      UserSaveData* save = UserSaveData::getInstance();
      const int coins = save ? save->getPiggyBankCoin() : 0, shown = save ? save->getPrePiggyBankCoin() : 0;
      GameCalls* game = dorvy::game();
      // Opens the piggy bank when the coins have passed 3000 or 7000 since the amount in shown:
      // 3200 against 2900 does, 3200 against 3100 does not. The start info is tried only if this
      // fails.
      if ((coins >= 7000 && shown <= 6999) || (coins >= 3000 && shown <= 2999)) {
        manager->fnGamePopupPiggyBank(true);
      } else if (game && game->getGetMagicPassShowStartInfo()) {
        if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->fnShowStartinfoByForce();
      }
    }
  } else if (sender == watchButton()) {
    if (watchedToday() >= ads_event::kVideos) return;
    kit::orderVideo(7, "13");
  }
}

// Pays at once, then plays the show. Times from the report: the bar fills until 0.5 s, labels and
// checks turn at 0.5, rewards fly at 1.5, and the layer returns at 2.9 + 0.3 = 3.2. After the
// day's last video the popup closes at 1.5 instead. A result of -1 stops it before anything is
// shown.
void GamePopupADSEvent::fnCompleteWatchRewardADS() {
  const int before = ads_event::payCompletedVideo();
  if (before < 0) return;
  // Rearmed for each paid video; without it flyRewards would skip the second flight.
  flown_ = false;
  if (UIMainHud* bar = hud()) bar->fnADSEventWatchUpdate();
  if (engine::ProgressTimer* bar = gaugeBar()) {
    bar->run(engine::progressTo(kBarTime, std::trunc(static_cast<float>(before + 1) / ads_event::kVideos * 100)));
  }
  run(engine::sequence(engine::delay(kTurnAt), engine::call([this] {
                         setNodeVisible(true);
                         CBGetItemPD(false);
                       }),
                       engine::delay(kFlyAfter), engine::call([this, before] { flyRewards(before); }),
                       engine::delay(kBackAfter), engine::call([this] {
                         setNodeVisible(false);
                         CBGetItemPD(true);
                       })));
}

// The popup steps aside and back through the layer itself: the popup's own show and hide open and close it.
void GamePopupADSEvent::CBGetItemPD(bool show) {
  if (show) {
    run(engine::sequence(engine::delay(kShowAfter), engine::call([this] {
                           // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the popup's own show
                           engine::Layer::setVisible(true);
                         })));
    return;
  }
  fillFromCount(false);
  // The count already includes this video, so the one before it is less by 1: a count of 3 gives
  // 2, whose step reward is kind 6.
  const int before = watchedToday() - 1;
  if (before + 1 >= ads_event::kVideos) {
    // The last video ends in a close at 1.5 s, before the sequence in fnCompleteWatchRewardADS
    // would drop the flag, so it is dropped here.
    setNodeVisible(false);
    run(engine::sequence(engine::delay(kHideAfter), engine::call([this, before] {
                           // The last video's rewards fly before the popup goes.
                           flyRewards(before);
                           if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) {
                             manager->fnClosePopup(GamePopupMgr::kPopupADSEvent);
                           }
                         })));
  } else {
    run(engine::sequence(engine::delay(kHideAfter), engine::call([this] {
                           // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the popup's own hide
                           if (getNodeVisible()) engine::Layer::setVisible(false);
                         })));
  }
}

void GamePopupADSEvent::fnCompleteWithoutPopup() {
  GameCalls* game = dorvy::game();
  if (!game || !game->ads().isRewardVideoOutstanding()) return;
  const int before = ads_event::payCompletedVideo();
  if (before < 0) return;
  engine::log("daily video event: video {} of the day paid after its popup closed", before + 1);
  if (UIMainHud* bar = hud()) bar->fnADSEventWatchUpdate();
  // No popup is needed: payment and flight go through free functions, and fly is enough because
  // payCompletedVideo has already stored both rewards.
  reward::fly(ads_event::stepReward(before), 1);
  reward::fly(7, ads_event::kCoins);
}

void GamePopupADSEvent::flyRewards(int before) {
  // On the last video both the sequence and CBGetItemPD call this at about 1.5 s; the first call
  // flies and the second returns here.
  if (flown_) return;
  flown_ = true;
  fnRewardPD(ads_event::stepReward(before), 1);
  fnRewardPD(7, ads_event::kCoins);
}

void GamePopupMgr::fnGamePopupADSEvent(bool) {
  openPopup<GamePopupADSEvent>(kPopupADSEvent, [](GamePopupADSEvent& p) { p.setVisible(true); });
}

// Uses fly, not pay: the stock was written by payCompletedVideo, and pay would add it again.
void GamePopupADSEvent::fnRewardPD(int type, int count) { reward::fly(type, count); }

}  // namespace dorvy

/*
 * Sells one heart for coins or a video and shows the time to the next free one.
 * setShow_NeedHeartUI builds the window once, slides it in or out and keeps the caller's context,
 * which afterBoughtHeart reads to decide where a coin purchase leads. update() rewrites the timer
 * from the saved heart stamp while the window is visible. opening_ blocks taps until the slide-in
 * has ended.
 */
#include "ui/windows/ui_need_heart.h"

#include <cstdio>

#include "app/game_calls.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/settings.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_play_mission_wnd.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_shop.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr int kTitleText = 108, kWatchText = 109;
constexpr engine::Color4B kBrown{110, 60, 40, 255};
// The panel slides in from the left and back out in this time.
constexpr engine::Seconds kSlideTime = 0.5f;
}  // namespace

// With a period of 1800 s, 100 s elapsed leaves 1700 and reads "28:20"; 0 elapsed reads "30:00"
// and 1799 reads "01". The rest runs from 1 to the full period, so a zero is never shown.
std::string UINeedHeart::timerText(std::int64_t elapsed) {
  if (elapsed >= UserSaveData::kHeartFull) return "Full!";
  const int period = UserSaveData::kHeartSeconds;
  // The second modulo keeps the result in range for a stamp that lies in the future: elapsed -10
  // becomes 1790, which leaves 10 s.
  const int r = period - static_cast<int>(((elapsed % period) + period) % period);
  char text[16];
  if (r < 60) {
    std::snprintf(text, sizeof text, "%02d", r);
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d", r / 60, r % 60);
  }
  return text;
}

void UINeedHeart::initUI() {
  built_ = true;
  if (auto dim = kit::dim(160)) dim_ = addChild(std::move(dim));
  auto panel = kit::frame("popup_heart_back_a.png");
  // The buttons, the title and the timer hang on the panel, so it must exist even without its
  // picture.
  if (!panel) panel = engine::Sprite::create();
  panel->setPosition(look::visibleCentre());
  panel->setScale(look::fitScale(50, 100));
  engine::Sprite* p = addChild(std::move(panel), 1);
  panel_ = p;
  const engine::Size size = p->contentSize();
  const engine::Vec2 mid{size.width / 2, size.height / 2};
  auto listener = [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); };
  // side is -1 or 1 and puts the button half its width plus 10 from the middle, which leaves a gap
  // of 20 between the two: buttons 200 wide stand 110 to either side.
  auto offer = [&](float side, const char* icon, const std::string& caption, engine::Handle<engine::ui::Button>& slot) {
    auto b = look::button("popup_btn_back_a.png", listener);
    const engine::Size bs = b->contentSize();
    b->setPosition(mid.x + side * (bs.width / 2 + 10), 95);
    if (auto i = kit::frame(icon)) {
      i->setPosition(48, bs.height / 2 + 2);
      b->addChild(std::move(i), 1);
    }
    if (auto l = look::label(caption, 30, {bs.width - 100, 60})) {
      l->setOverflow(engine::LabelOverflow::Shrink);
      l->enableOutline({40, 90, 20, 255}, 2);
      l->setPosition(bs.width / 2 + 30, bs.height / 2 + 2);
      b->addChild(std::move(l), 2);
    }
    slot = p->addChild(std::move(b), 2);
  };
  offer(-1, "stage_icon_coin_a.png", std::to_string(kHeartPrice), coinButton_);
  offer(1, "stage_icon_adv_a.png", look::text(kWatchText), videoButton_);
  auto close = look::button("popup_btn_close.png", listener);
  close->setPosition(size.width - 30, size.height - 30);
  closeButton_ = p->addChild(std::move(close), 3);
  if (auto t = look::label(look::text(kTitleText), 34, {400, 70})) {
    t->setOverflow(engine::LabelOverflow::Shrink);
    t->setTextColor(kBrown);
    t->setPosition(mid.x, size.height - 55);
    p->addChild(std::move(t), 2);
  }
  if (auto heart = kit::frame("popup_heart_icon_heart_big.png")) {
    heart->setPosition(mid.x - 125, mid.y + 30);
    if (auto plus = kit::frame("popup_heart_icon_heart+1.png")) {
      plus->setPosition(heart->contentSize().width - 10, 20);
      heart->addChild(std::move(plus), 1);
    }
    p->addChild(std::move(heart), 2);
  }
  // The text given here is replaced by the update(0) of the first opening.
  if (auto timer = look::numberLabel("29:59", 70)) {
    timer->enableOutline({120, 40, 60, 255}, 4);
    timer->setPosition(mid.x + 85, mid.y + 30);
    timer_ = p->addChild(std::move(timer), 2);
  }
  scheduleUpdate();
}

void UINeedHeart::setShow_NeedHeartUI(bool show, int context) {
  if (!built_) initUI();
  if (show) {
    opening_ = true;
    // Only an opening stores the context; the argument of a closing call is ignored, so the stored
    // value outlives the close.
    context_ = context;
    kit::slideInFromLeft(panel_.get(), kSlideTime, [this] { opening_ = false; });
    // Without a panel there is no slide to wait for, and a raised flag would keep the buttons
    // dead.
    if (!panel_) opening_ = false;
    setVisible(true);
    // Comes after setVisible because update() returns early while hidden; it puts the right time
    // on the label before the next frame.
    update(0);
    return;
  }
  opening_ = false;
  stopAllActions();
  // The window stays visible until the slide has ended, so isVisible() is still true during the
  // way out.
  kit::slideOutToLeft(panel_.get(), kSlideTime, [this] { setVisible(false); });
  if (!panel_) setVisible(false);
}

void UINeedHeart::update(engine::Seconds) {
  if (!isVisible()) return;
  const UserSaveData* save = UserSaveData::getInstance();
  engine::Label* t = timer_.get();
  if (!save || !t) return;
  const std::string text = timerText(engine::Clock::get().now() - save->HeartTime);
  // Called every frame, but the text changes once a second at most, so the label is touched only
  // on a change.
  if (t->string() != text) t->setString(text);
}

void UINeedHeart::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || opening_ || !sender) return;
  kit::tapSound();
  UserSaveData* save = UserSaveData::getInstance();
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (sender == coinButton_.get()) {
    if (!save) return;
    // With 199 coins the shop opens and this window stays up behind the decision; with exactly 200
    // the purchase goes through and leaves 0.
    if (save->UserCoinData < kHeartPrice) {
      if (UIBase* shop = ui ? ui->windowByClass("UIShop") : nullptr) shop->setShow(true);
      return;
    }
    // The coins and the heart reach the store in one flush.
    save->SaveUserData_UserCoinCount(-kHeartPrice);
    save->setting_UserHeart(1);
    engine::Settings::get().flush();
    // Closes first, so that whatever afterBoughtHeart opens does not compete with this window;
    // context_ is still valid there.
    setShow_NeedHeartUI(false, context_);
    afterBoughtHeart();
  } else if (sender == videoButton_.get()) {
    // Only orders the video. No heart is added and nothing closes here; End_Show_ADs does the
    // closing later.
    kit::orderVideo(kVideoRewardType, "5");
  } else if (sender == closeButton_.get()) {
    setShow_NeedHeartUI(false, context_);
  }
}

// Retry and start both start the board's current map again, and retry also takes down the fail
// window. A context such as 3 matches none of the constants and leads to the mission window.
void UINeedHeart::afterBoughtHeart() {
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (context_ == kContextNone) return;
  if (context_ == kContextRetry || context_ == kContextStart) {
    if (board) board->Start_SelectStage(board->getMapIndex());
    if (context_ == kContextRetry) {
      if (UIResultWnd* result = ui ? ui->getUIResult() : nullptr) result->setShow_ResultUI_Fail(false);
    }
    return;
  }
  if (UIPlayMissionWnd* missions = ui ? ui->getUIPlayMissionWnd() : nullptr) missions->setShow_MissionPlayUI(true);
}

void UINeedHeart::End_Show_ADs() {
  // The player may have closed the window before the video reported, and a second close would play
  // the slide-out again. Unlike the coin purchase, this path does not go on to afterBoughtHeart.
  if (isVisible()) setShow_NeedHeartUI(false, context_);
}

}  // namespace dorvy

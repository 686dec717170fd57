/*
 * Asks whether to give up the stage and, on confirmation, either restarts it or returns to the
 * lobby. The widgets are built on the first call of setShow_AskLeaveGameUI, which also records the
 * mode in retry_. Touches count only once the slide-in has cleared opening_. A tap on either
 * button closes the window, and the confirm button first runs confirm(), which reports to
 * analytics and starts the screen change.
 */
#include "ui/windows/ui_ask_leave_game.h"

#include <algorithm>

#include "app/game_analytics.h"
#include "app/game_calls.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr int kTitleText = 136, kCancelText = 90, kConfirmText = 91;
constexpr engine::Color4B kTitleColour{65, 72, 91, 255};
constexpr engine::Color3B kLobbyColour{75, 49, 100};
// The panel slides in from the left, and drops out of the screen when it closes.
constexpr engine::Seconds kSlideInTime = 0.5f, kDropTime = 0.3f;

// Packs two numbers into one analytics value: pair(12, 100) gives "12_100".
std::string pair(int a, int b) { return std::to_string(a) + "_" + std::to_string(b); }
}  // namespace

void UIAskLeaveGame::initUI() {
  built_ = true;
  if (auto dim = kit::dim(150, 13)) dim_ = addChild(std::move(dim));
  auto panel = kit::frame("popup_heart_back_b.png");
  // An empty sprite stands in for a missing frame, so the buttons and labels still have a parent.
  if (!panel) panel = engine::Sprite::create();
  panel->setPosition(look::visibleCentre());
  engine::Sprite* p = addChild(std::move(panel), 1);
  panel_ = p;
  const engine::Size size = p->contentSize();
  auto listener = [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); };
  // `side` is -1 for left and 1 for right. A button 200 wide is centred 108 from the panel's
  // middle, which leaves a gap of 16 between the two. The position is returned so that the heart
  // icon can be placed relative to its button.
  auto answer = [&](int side, int text, engine::Handle<engine::ui::Button>& slot, float captionShift) {
    auto b = look::button(side < 0 ? "popup_btn_back_c.png" : "popup_btn_back_a.png", listener);
    const float bw = b->contentSize().width;
    const engine::Vec2 at{size.width / 2 + side * (bw / 2 + 8), size.height / 2 - 200};
    b->setPosition(at);
    slot = p->addChild(std::move(b), 2);
    if (auto l = look::label(look::text(text), 30, {bw - 70, 60})) {
      l->setOverflow(engine::LabelOverflow::Shrink);
      l->enableOutline({60, 60, 80, 255}, 2);
      l->setPosition(at + engine::Vec2{captionShift, 0});
      p->addChild(std::move(l), 3);
    }
    return at;
  };
  answer(-1, kCancelText, cancelButton_, 0);
  // The caption moves 30 to the right to make room for the broken heart, which is placed 50 left
  // of the button's centre.
  const engine::Vec2 confirmAt = answer(1, kConfirmText, confirmButton_, 30);
  if (auto t = look::label(look::text(kTitleText), 32, {450, 80})) {
    t->setOverflow(engine::LabelOverflow::Shrink);
    t->setTextColor(kTitleColour);
    t->setPosition(size.width / 2, size.height - 100);
    p->addChild(std::move(t), 2);
  }
  if (auto c = kit::frame("popup_heart_char_heartlose.png")) {
    c->setPosition(size.width / 2, size.height - 270);
    p->addChild(std::move(c), 2);
  }
  if (auto heart = kit::frame("popup_heart_icon_heartbreak.png")) {
    heart->setPosition(confirmAt + engine::Vec2{-50, 0});
    p->addChild(std::move(heart), 3);
  }
}

void UIAskLeaveGame::setShow_AskLeaveGameUI(bool show, bool retry) {
  if (!built_) initUI();
  const engine::Director& d = engine::Director::get();
  engine::Sprite* p = panel_.get();
  if (show) {
    if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->AllVisibleControll_PopupUIs(this);
    opening_ = true;
    retry_ = retry;
    if (p) p->setPosition(look::visibleCentre());
    kit::slideInFromLeft(p, kSlideInTime, [this] { opening_ = false; });
    // With no panel there is nothing to slide, so the flag is cleared here; left set, it would
    // block every touch.
    if (!p) opening_ = false;
    setVisible(true);
    return;
  }
  // Cleared by hand because stopping the panel's actions below can cut off the slide-in before its
  // callback does so.
  opening_ = false;
  stopAllActions();
  if (!p) {
    setVisible(false);
    return;
  }
  p->stopAllActions();
  // The panel's centre ends half a screen below the visible bottom: with the origin at 0 and a
  // height of 1280, at y = -640. The window is hidden only after the drop, so the movement is
  // seen.
  p->run(engine::sequence(engine::moveTo(kDropTime, {p->positionX(), d.visibleOrigin().y - d.visibleSize().height / 2}),
                          engine::call([this] { setVisible(false); })));
}

void UIAskLeaveGame::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || opening_ || !sender) return;
  if (sender != cancelButton_.get() && sender != confirmButton_.get()) return;
  // confirm() runs before the window closes. If it returns early for want of a game or board, the
  // window closes all the same.
  if (sender == confirmButton_.get()) confirm();
  kit::tapSound();
  setShow_AskLeaveGameUI(false, retry_);
}

void UIAskLeaveGame::confirm() {
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  if (!gm || !board) return;
  // Read before either branch clears the map, as both analytics reports carry the stage index.
  const int s = board->getMapIndex();
  UserSaveData* save = UserSaveData::getInstance();
  const bool starred = save && save->getMapClearData_at_MapIndex(s) > 0;
  // Giving up stage 12 in retry mode sends "12_100" and "12_2" if it already has stars; leaving it
  // without stars sends "12_0" and "12_3".
  gm->analytics().FirebaseAnalytics_SendLog("Fail_stage1", "first_or_renewal", pair(s, starred ? 100 : 0), "when",
                                            pair(s, retry_ ? 2 : 3), "Empty", "Empty");
  if (retry_) {
    if (save) save->setting_UserHeart(0);
    // The same stage again from its first area, once the screen is covered.
    engine::Handle<PuzzlePlay> target(board);
    // The callback runs later, so it holds a handle and tests it, in case the board has gone by
    // then.
    gm->MoveScreen_Action(kLobbyColour, kLobbyColour, engine::call([target] {
                            if (!target) return;
                            target->ClearMap();
                            target->Remake_Game_Reset();
                          }),
                          2);
  } else {
    UIManager* ui = UIManager::_sm_SharedUIManager;
    UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
    if (hud) hud->setting_Mode(UIMainHud::kModeBackToLobby);
    board->ClearMap();
    // The map is cleared at once, but the board node itself hides only after a second, while the
    // screen change is under way.
    board->run(engine::sequence(engine::delay(1), engine::hide()));
    engine::Handle<UIMainHud> target(hud);
    gm->MoveScreen_Action(kLobbyColour, kLobbyColour, engine::call([target] {
                            if (target) target->run_Go_StageUI();
                          }),
                          1);
  }
  // The first three counts are added and capped at 5, so 3 + 2 + 1 is sent as 5. The fourth is
  // reported only as used (1) or not (0).
  const int items = std::min(5, board->getUseItemCount_1() + board->getUseItemCount_2() + board->getUseItemCount_3());
  gm->analytics().FirebaseAnalytics_SendLog("use_item1", "item_count", pair(s, items), "move_count",
                                            pair(s, board->getUseItemCount_4() > 0 ? 1 : 0), "Empty", "Empty");
}

}  // namespace dorvy

/*
 * Builds and runs three popups of one shape: fnInit lays a curtain, a board and the board's
 * children, and the button handlers ask GamePopupMgr to close the popup by its id. What must
 * follow a closing sits in the hide half of setVisible, behind a guard that lets one closing run
 * it once. fnInit has to come first, since it fills board_ and the button slots that the taps are
 * compared with. Two popups hand over zero open and close times, while the notice slides its board
 * and makes the next screen wait for the slide.
 */
#include "popups/startup_popups.h"

#include "app/game_calls.h"
#include "app/game_texts.h"
#include "engine/action.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "popups/event_layout.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
// The boards' sizes, for laying out when their pictures are missing.
constexpr engine::Size kGuideBoardSize{620, 760};
constexpr engine::Size kPromptBoardSize{620, 560};
constexpr engine::Vec2 kUpdatePoint{360, 700};
// Also the resting place of the notice's slide: fnOpenAction and fnCloseAction read it again, so
// moving the board means changing only this value.
constexpr engine::Vec2 kNoticePoint{360, 653};
constexpr engine::Vec2 kPassStartPoint{365, 641};
// These are indexes for kit::text, not sizes or counts. kOkText captions the main button of all
// three boards.
constexpr int kPassStartTitle = 173, kPassStartBody = 179;
constexpr int kTitleText = 23, kUpdateBodyText = 24, kOkText = 91, kNoticeLine1 = 198, kNoticeLine2 = 199;
// The notice headline: a deep amber that stands out on the cream board.
constexpr engine::Color3B kNoticeGold{222, 118, 18};

// The title of both popups: smaller in the languages whose words run long.
std::unique_ptr<engine::Label> title(engine::Size boardSize) {
  auto label = kit::label(kit::text(kTitleText), 46, {boardSize.width * 0.75f, 0});
  // The label may be null; both callers test the result before they add it, and the board then
  // simply has no title.
  if (!label) return label;
  label->setPosition(boardSize.width * 0.5f, boardSize.height * 0.9f);
  const GameCalls* game = dorvy::game();
  const std::string lang = game ? game->texts().getLanguageCode() : "";
  // The scale shrinks the finished label, wrap width included: on a board 620 wide the 465 units
  // of text width come out as about 326.
  if (lang == "ru" || lang == "es" || lang == "pt" || lang == "fr" || lang == "it") label->setScale(0.7f);
  return label;
}
}  // namespace

// ---- Season pass start --------------------------------------------------------------------------------------------

void GamePopupMagicPassStart::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  // The kit's handler passes only the widget, so the Ended type is filled in here; CBBtnEvent
  // turns down every other type.
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  addBoard("guide_board.png", kGuideBoardSize, kPassStartPoint);
  // Read after addBoard, which sets board_. The places below are mostly fractions of this size, so
  // they follow the board: at 620 by 760 the ticket's centre is (310, 440.8).
  const engine::Size size = board_->contentSize();
  if (auto t = kit::label(kit::text(kPassStartTitle), 34, {size.width * 0.7f, 0})) {
    t->setPosition(size.width * 0.5f, size.height - 50);
    t->setColor({193, 31, 97});
    board_->addChild(std::move(t), 3);
  }
  // The light and the ticket share this point; z 1 against z 2 keeps the turning light behind the
  // ticket.
  const engine::Vec2 centre{size.width * 0.5f, size.height * 0.58f};
  if (auto light = kit::frame("guide_item_light.png")) {
    light->setPosition(centre);
    light->setScale(1.3f);
    // One full turn takes 10 seconds and repeats for as long as the light exists.
    light->run(engine::repeatForever(engine::rotateBy(10, 360)));
    board_->addChild(std::move(light), 1);
  }
  if (auto ticket = kit::frame("guide_item02.png")) {
    ticket->setPosition(centre);
    board_->addChild(std::move(ticket), 2);
  }
  if (auto body = kit::label(kit::text(kPassStartBody), 32, {size.width * 0.8f, size.height * 0.16f})) {
    body->setPosition(size.width * 0.5f, size.height * 0.3f);
    body->setColor({155, 64, 41});
    board_->addChild(std::move(body), 3);
  }
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(size.width - 40, size.height - 50);
  // The board takes ownership of the button. What addChild hands back is kept as the close button,
  // and CBBtnEvent compares the sender with it.
  setCloseBtn(board_->addChild(std::move(close), 4));
  auto ok = kit::captionButton("exit_bt_02.png", kOkText, 40, handler);
  ok->setPosition(size.width * 0.5f, 70);
  // Slot 3 is the one okButton() reads, so the index here and in the header must stay the same.
  buttons_[3] = board_->addChild(std::move(ok), 4);
}

// Showing withdraws the game's request for this popup; hiding starts the lobby button's action.
// Both halves also work without a game, they then only change the visibility.
void GamePopupMagicPassStart::setVisible(bool show) {
  GameCalls* game = dorvy::game();
  if (show) {
    setOpenActionUse(0);
    if (game) game->setMagicPassInitPopup(false);
    GamePopupBase::setVisible(true);
    return;
  }
  // A popup that is hidden or already closing stops here, so a repeated hide can't start the lobby
  // button's action again.
  if (!isVisible() || getCloseAction()) return;
  setCloseActionUse(0);
  UIManager* ui = game ? game->getUIManager() : nullptr;
  // Each link may be null, the game, its UI manager or the lobby's HUD; the action is then skipped
  // and the popup still hides.
  if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->fnMagicPassBtnAction();
  GamePopupBase::setVisible(false);
}

// Both buttons mean the same here. The tap only asks for the closing; the lobby button's action is
// left to setVisible, so it doesn't depend on which button was used.
void GamePopupMagicPassStart::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  if (sender != getCloseBtn() && sender != okButton()) return;
  kit::tapSound();
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) {
    manager->fnClosePopup(GamePopupMgr::kPopupMagicPassStart);
  }
}

// ---- Update prompt -------------------------------------------------------------------------------------------------

void GamePopupAppUpdate::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  addBoard("popup_bg.png", kPromptBoardSize, kUpdatePoint);
  const engine::Size size = board_->contentSize();
  // The title is kept in nodes_[1] only when a label was made; otherwise the slot stays as it was.
  if (auto t = title(size)) nodes_[1] = board_->addChild(std::move(t), 2);
  if (auto body = kit::label(kit::text(kUpdateBodyText), 36, {size.width * 0.78f, size.height * 0.4f})) {
    body->setPosition(size.width * 0.5f, size.height * 0.5f);
    body->setColor({155, 64, 41});
    board_->addChild(std::move(body), 2);
  }
  auto update = kit::captionButton("popup_bt.png", kOkText, 46, handler);
  update->setPosition(size.width * 0.5f, size.height * 0.15f);
  // updateButton() reads slot 3, and CBBtnEvent tells an update from a plain close by it.
  buttons_[3] = board_->addChild(std::move(update), 2);
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(size.width * 0.95f, size.height * 0.88f);
  setCloseBtn(board_->addChild(std::move(close), 3));
}

void GamePopupAppUpdate::setVisible(bool show) {
  if (show) {
    setOpenActionUse(0);
    GamePopupBase::setVisible(true);
    return;
  }
  // A second hide (a tap and the back key at once) must not run the start-up twice.
  if (!isVisible() || getCloseAction()) return;
  // The close time is set and the popup hidden before the start-up is told to go on, so that call
  // comes after this popup's own closing steps.
  setCloseActionUse(0);
  GamePopupBase::setVisible(false);
  if (GameCalls* manager = game()) manager->Title_Loading_PlayPush();
}

// Either button closes the prompt; the update button then also opens the store page.
void GamePopupAppUpdate::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  // The choice is held in a local, so nothing of this popup is read after the close has been asked
  // for.
  const bool update = sender == updateButton();
  if (!update && sender != getCloseBtn()) return;
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr())
    manager->fnClosePopup(GamePopupMgr::kPopupAppUpdate);
  if (update) {
    if (GameCalls* game = dorvy::game()) game->fnAppUpdateGoMarket();
  }
}

// ---- Notice --------------------------------------------------------------------------------------------------------

void GamePopupNotic::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  addBoard("popup_bg.png", kPromptBoardSize, kNoticePoint);
  const engine::Size size = board_->contentSize();
  if (auto t = title(size)) nodes_[1] = board_->addChild(std::move(t), 2);
  if (auto picture = kit::frame("main_gold.png")) {
    picture->setPosition(size.width * 0.5f, size.height * 0.66f);
    board_->addChild(std::move(picture), 2);
  }
  if (auto line = kit::label(kit::text(kNoticeLine1), 34, {size.width * 0.8f, 0})) {
    line->setPosition(size.width * 0.5f, size.height * 0.47f);
    line->setColor(kNoticeGold);
    board_->addChild(std::move(line), 2);
  }
  if (auto line = kit::label(kit::text(kNoticeLine2), 24, {size.width * 0.8f, size.height * 0.14f})) {
    line->setPosition(size.width * 0.5f, size.height * 0.36f);
    line->setColor({155, 64, 41});
    board_->addChild(std::move(line), 2);
  }
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(size.width * 0.95f, size.height * 0.88f);
  setCloseBtn(board_->addChild(std::move(close), 3));
  auto ok = kit::captionButton("bt_play.png", kOkText, 46, handler);
  ok->setPosition(size.width * 0.5f, size.height * 0.14f);
  buttons_[3] = board_->addChild(std::move(ok), 3);
}

// The view type counts only when showing: it is stored then and used at the hide, where the
// argument is ignored.
void GamePopupNotic::setVisible(bool show, int viewType) {
  if (show) {
    viewType_ = viewType;
    // The slide is set up before the popup becomes visible, so the board is already off to the
    // side when it first shows. The 0.4 s that fnOpenAction returns is handed on as the opening
    // time.
    setOpenActionUse(fnOpenAction());
    GamePopupBase::setVisible(true);
    return;
  }
  // Closing already: a second back or tap during the slide-out would open the screen behind twice.
  if (!isVisible() || getCloseAction()) return;
  // This starts the slide-out and stores its length, which the delay below reads back; the order
  // of the two matters.
  setCloseActionUse(fnCloseAction());
  GameCalls* game = dorvy::game();
  if (UIManager* ui = game ? game->getUIManager() : nullptr) {
    // The view is copied because the sequence runs on the UI manager, not on this popup. The
    // callback holds no pointer to the popup and so doesn't need it to be there when the delay
    // ends.
    const int view = viewType_;
    ui->run(engine::sequence(engine::delay(getCloseActionUse()),
                             engine::call([ui, view] { ui->First_View_Setting(view); })));
  }
  GamePopupBase::setVisible(false);
}

// Starts the board one content width to the right of its rest and slides it in, while the curtain
// fades up in the first half of that time. Returns the slide's length even when there is no board.
float GamePopupNotic::fnOpenAction() {
  if (engine::Node* b = board_.get()) {
    const engine::Vec2 rest = event::designPoint(kNoticePoint);
    // A slide still running would go on moving the board against the new one.
    b->stopAllActions();
    b->setPosition(rest.x + contentSize().width, rest.y);
    // The back-out easing carries the board a little past its rest before it settles there.
    b->run(engine::easeBackOut(engine::moveTo(kSlideTime, rest)));
  }
  if (engine::Sprite* c = curtain()) {
    c->setOpacity(0);
    c->run(engine::fadeTo(0.2f, kCurtainOpacity));
  }
  return kSlideTime;
}

// Mirrors the opening: the board leaves to the right by the same width, and the returned time
// tells setVisible how long to hold back the next screen.
float GamePopupNotic::fnCloseAction() {
  if (engine::Node* b = board_.get()) {
    const engine::Vec2 rest = event::designPoint(kNoticePoint);
    b->stopAllActions();
    // The slide-out starts from the rest even if the opening was cut short, so its path is the
    // same each time.
    b->setPosition(rest);
    b->run(engine::easeBackOut(engine::moveTo(kSlideTime, {rest.x + contentSize().width, rest.y})));
  }
  // The curtain waits 0.2 s and fades for 0.2 s, so it is gone just as the 0.4 s slide ends. A
  // change to kSlideTime needs these two changed with it.
  if (engine::Sprite* c = curtain()) c->run(engine::sequence(engine::delay(0.2f), engine::fadeTo(0.2f, 0)));
  return kSlideTime;
}

// Both buttons only ask for the closing; opening the next screen belongs to setVisible.
void GamePopupNotic::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  if (sender != getCloseBtn() && sender != okButton()) return;
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) manager->fnClosePopup(GamePopupMgr::kPopupNotic);
}

// The back key asks the manager for the same closing as the buttons, unless one is already
// running.
void GamePopupNotic::fnBackKeyPress() {
  if (getCloseAction()) return;
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) manager->fnClosePopup(GamePopupMgr::kPopupNotic);
}

}  // namespace dorvy

/*
 * Lays out a fixed board with a title, two picture and text pairs and two buttons, and closes
 * itself on a tap. The close button and the OK button share one handler, which passes the tap to
 * CBBtnEvent as a finished touch; that method checks the sender and asks the popup manager to
 * close the popup.
 */
#include "popups/game_popup_magic_pass_guide.h"

#include "app/factories/game_button_mgr.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "popups/game_popup_mgr.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
// The board's size, for laying out when its picture is missing.
constexpr engine::Size kBoardSize{620, 760};
constexpr engine::Vec2 kBoardPoint{365, 641};
constexpr int kTitleText = 175, kLine1Text = 176, kLine2Text = 177, kOkText = 91;
constexpr engine::Color3B kTitleColor{193, 31, 97};
constexpr engine::Color3B kLineColor{155, 64, 41};
}  // namespace

void GamePopupMagicPassGuide::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  engine::Node* board = addBoard("guide_board.png", kBoardSize, kBoardPoint);
  const engine::Size size = board->contentSize();
  // A picture or label that cannot be made drops only its own piece, and the rest of the board is
  // still built.
  if (auto panel = kit::frame("guide_board02.png")) {
    panel->setAnchorPoint({0, 0});
    panel->setPosition(68, 608);
    board->addChild(std::move(panel), 1);
  }
  if (auto title = kit::label(kit::text(kTitleText), 34, {size.width * 0.7f, 0})) {
    title->setPosition(size.width * 0.5f, size.height - 50);
    title->setColor(kTitleColor);
    board->addChild(std::move(title), 3);
  }
  // The column is placed by shares of the board's height. At 760 units the item picture sits at
  // 547.2, its line at 433.2, the gold picture at 319.2 and its line at 205.2.
  const float x = size.width * 0.5f;
  if (auto item = kit::frame("guide_item.png")) {
    item->setPosition(x, size.height * 0.72f);
    board->addChild(std::move(item), 2);
  }
  if (auto line = kit::label(kit::text(kLine1Text), 34, {size.width * 0.9f, 0})) {
    line->setPosition(x, size.height * 0.57f);
    line->setColor(kLineColor);
    board->addChild(std::move(line), 3);
  }
  if (auto gold = kit::frame("main_gold.png")) {
    gold->setPosition(x, size.height * 0.42f);
    board->addChild(std::move(gold), 2);
  }
  if (auto line = kit::label(kit::text(kLine2Text), 34, {size.width * 0.9f, 0})) {
    line->setPosition(x, size.height * 0.27f);
    line->setColor(kLineColor);
    board->addChild(std::move(line), 3);
  }
  auto close = kit::button("comm_x.png", handler);
  // Right of the title ribbon, on the board's corner.
  close->setPosition(size.width - 30, size.height - 40);
  setCloseBtn(board->addChild(std::move(close), 4));
  auto ok = kit::captionButton("exit_bt_02.png", kOkText, 46, handler);
  ok->setPosition(x, 62);
  // okButton() reads slot 3, and CBBtnEvent accepts the OK tap by comparing with it.
  buttons_[3] = board->addChild(std::move(ok), 4);
  if (GameButtonMgr* wobble = GameButtonMgr::getShareGameButtonMgr()) {
    wobble->fnBlingBlingBtnAdd(getCloseBtn());
    wobble->fnBlingBlingBtnAdd(buttons_[3].get());
  }
}

void GamePopupMagicPassGuide::setVisible(bool show) { showAtOnce(show); }

void GamePopupMagicPassGuide::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  if (sender != getCloseBtn() && sender != okButton()) return;
  kit::tapSound();
  // Closing stays the last step, so no member is used once the manager has taken the popup down.
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) {
    manager->fnClosePopup(GamePopupMgr::kPopupMagicPassGuide);
  }
}

}  // namespace dorvy

/*
 * A shared board with picture, text and two buttons serves two popups, which differ in what they
 * show and in what giving up leads to. A tap closes the popup through the manager, and the give-up
 * button then calls giveUp. The propeller popup stands first in the chain: when it has no open
 * reward to show, or the player gives up there, it hands over to the butler popup if the butler
 * step is above 0. The failure result is opened from giveUp alone, by whichever popup ends the
 * chain.
 */
#include "popups/game_popup_stage_loss.h"

#include <algorithm>

#include "app/game_ads.h"
#include "app/game_calls.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/text/label.h"
#include "popups/event_layout.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr engine::Vec2 kPanelPoint{360, 700};
// The picture stands this far left of the panel's middle; the text fills the inset to its right, from this gap
// after the picture to this margin before the panel's right edge.
constexpr float kPictureOffset = -170;
constexpr float kPictureGap = 15;
constexpr float kInsetMargin = 45;
constexpr float kTextHeight = 160;
constexpr float kTextSize = 34;

// The languages whose texts run long on this board.
float languageScale() {
  // Used as a node scale on the title and the description; a language not listed keeps full size.
  const std::string lang = event::language();
  return lang == "ru" || lang == "es" || lang == "pt" || lang == "fr" || lang == "it" ? 0.7f : 1.0f;
}

GamePopupMgr* popups() { return GamePopupMgr::getShareGamePopupMgr(); }

void showFailure() {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIResultWnd* result = ui ? ui->getUIResult() : nullptr) result->setShow_ResultUI_Fail(true);
}

// Without a save the step is 0, which the callers take as no streak to lose.
int butlerStep() {
  UserSaveData* save = UserSaveData::getInstance();
  return save ? save->getButlerStep() : 0;
}
}  // namespace

void GamePopupStageLoss::buildPanel(int descriptionText) {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  auto board = kit::frame("popup_bg.png");
  if (!board) {
    // An empty sprite with a size stands in when the frame can't be made. Everything below is
    // placed by fractions of the board's size, so the buttons still land apart and can be used.
    board = std::make_unique<engine::Sprite>();
    board->setContentSize({600, 560});
  }
  board->setPosition(event::designPoint(kPanelPoint));
  // Scaling the board is enough: the title, texts, buttons and picture are its children and take
  // the scale from it.
  board->setScale(screenScale_);
  panel_ = addChild(std::move(board), 1);
  const engine::Size size = panel_->contentSize();
  const float textScale = languageScale();
  if (auto title = kit::label(kit::text(kTitleText), 46)) {
    title->setPosition(size.width * 0.5f, size.height * 0.92f);
    title->enableOutline({216, 130, 71, 255}, 2);
    title->setScale(textScale);
    nodes_[1] = panel_->addChild(std::move(title), 2);
  }
  auto keep = kit::captionButton("popup_bt.png", kKeepText, 46, handler);
  keep->setPosition(size.width * 0.5f, size.height * 0.15f);
  buttons_[0] = panel_->addChild(std::move(keep), 2);
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(size.width * 0.98f, size.height * 0.88f);
  setCloseBtn(panel_->addChild(std::move(close), 3));
  // The text keeps to the inset right of the picture, so a long line never runs into it.
  const float textLeft = size.width * 0.5f + kPictureOffset + kPictureSide / 2 + kPictureGap;
  const float textRight = size.width - kInsetMargin;
  if (auto description = kit::label(kit::text(descriptionText), kTextSize, {textRight - textLeft, kTextHeight})) {
    // A text too long for the box gets a smaller font instead of being cut off; the language scale
    // then applies on top of that.
    description->setOverflow(engine::LabelOverflow::Shrink);
    description->setPosition((textLeft + textRight) / 2, size.height * 0.475f);
    description->setScale(textScale);
    description->setColor({155, 64, 41});  // dark on the board's tan inset
    nodes_[0] = panel_->addChild(std::move(description), 2);
  }
}

void GamePopupStageLoss::setPicture(const std::string& frameName) {
  // The old picture goes before the name is looked at, so an empty name clears the board.
  if (engine::Sprite* old = picture_.get()) old->removeFromParent();
  engine::Node* board = panel_.get();
  if (!board || frameName.empty()) return;
  auto picture = kit::frame(frameName);
  if (!picture) return;
  const engine::Size size = picture->contentSize();
  // The smaller ratio fits the whole picture into the square: one twice as wide as kPictureSide,
  // and no taller than wide, is halved.
  if (size.width > 0 && size.height > 0)
    picture->setScale(std::min(kPictureSide / size.width, kPictureSide / size.height));
  picture->setPosition(board->contentSize().width * 0.5f + kPictureOffset, board->contentSize().height * 0.475f);
  picture_ = board->addChild(std::move(picture), 2);
}

void GamePopupStageLoss::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  auto* s = static_cast<engine::Node*>(sender);
  if (s != keepButton() && s != giveUpButton()) return;
  kit::tapSound();
  // Read before the close: the popup's widgets leave with it.
  const bool quit = s == giveUpButton();
  // The close is requested before giveUp, which may bring up the butler popup or the failure
  // result.
  if (GamePopupMgr* manager = popups()) manager->fnClosePopup(getPopupNumber());
  if (quit) giveUp();
}

// ---- Today's propeller reward --------------------------------------------------------------------------------------

void GamePopupPropellerFail::setVisible(bool show) {
  if (!show) return showAtOnce(false);
  setOpenActionUse(0);
  setPicture({});
  GameData* data = GameData::getShareGameData();
  const tagPROPELLERREWARDDATA* tier = data ? data->fnGetCurrentPropellerRewardInfo() : nullptr;
  // A tier can only come from a non-null data, so the second test may use data without checking it
  // again.
  if (!tier || data->fnPropellerEventAllClear()) {
    if (butlerStep() > 0) {
      // The butler popup takes this one's place; here the base show is never called.
      if (GamePopupMgr* manager = popups()) manager->fnGamePopupButlerFail(true);
    }
    return;
  }
  setPicture(GameData::fnGetCurrentPropellerEventConditionImgFileName(tier->conditionType));
  GamePopupBase::setVisible(true);
}

void GamePopupPropellerFail::giveUp() {
  // What the stage collected stays pending here; only the butler's give-up drops it.
  if (butlerStep() > 0) {
    // The failure result waits: the butler popup opens it if the player gives up there too.
    if (GamePopupMgr* manager = popups()) manager->fnGamePopupButlerFail(true);
    return;
  }
  showFailure();
}

// ---- The butler's streak -------------------------------------------------------------------------------------------

std::string GamePopupButlerFail::stepPicture(int step) {
  // Step 2 gives petbasket_pillar_02_02.png. Any step outside 1 to 3 gives an empty name, and
  // setPicture then leaves the board without a picture.
  if (step < 1 || step > 3) return {};
  return "petbasket_pillar_0" + std::to_string(step) + "_02.png";
}

void GamePopupButlerFail::setVisible(bool show) {
  if (!show) return showAtOnce(false);
  setOpenActionUse(0);
  setPicture(stepPicture(butlerStep()));
  GamePopupBase::setVisible(true);
}

void GamePopupButlerFail::giveUp() {
  // Each object is tested on its own, so a missing one skips its own step and the failure result
  // is still requested.
  if (GameData* data = GameData::getShareGameData()) data->setPropellerUpdataCount(0);
  if (UserSaveData* save = UserSaveData::getInstance()) save->fnButlerStepUpdate(true);
  showFailure();
  // The call needs its qualifier because the new variable already hides the function of the same
  // name inside its own initialiser.
  if (GameCalls* game = dorvy::game()) game->ads().ShowAd_TimeCheck(1);
}

}  // namespace dorvy

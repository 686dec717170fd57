/*
 * Runs the gauge that fills with cleared stages and pays a reward, and the guide that introduces
 * it. On each show the gauge asks the save for waiting rewards, picks the table row to display and
 * sets the main button to claim or play. A claim pays out, hides the popup without taking it off
 * the stack, and shows it again after the reward's flight, which picks the row afresh. The guide
 * is a plain board whose two buttons both lead to the next stage's start window; on hiding it may
 * also have to restore the lobby's HUD.
 */
#include "popups/game_popup_ceiling.h"

#include <algorithm>

#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/ui/button.h"
#include "popups/event_layout.h"
#include "popups/event_reward.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_base.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr engine::Vec2 kTitlePlate{360, 1054}, kClose{615, 1131}, kPicture{360, 727}, kGaugeFrame{360, 482},
    kDescription{360, 360}, kMain{360, 210};
constexpr float kTitleWidth = 252;
constexpr engine::Color4B kShadow{51, 51, 51, 255};
constexpr engine::Vec2 kShadowOffset{1, -2};

void openNextStage() {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  UserSaveData* save = UserSaveData::getInstance();
  // The start window is asked for the stage after the saved map index; without save data that is
  // stage 1.
  if (ui) ui->setShow_StartInfoUI(true, (save ? save->Find_Now_MapIndex() : 0) + 1, 1);
}

// The stages counted toward a row's reward as a percentage; a row that needs none is full.
int percentOf(int count, int need) {
  if (need < 1) return 100;
  // The cast drops the fraction, so 1 of 3 gives 33. The clamp holds 12 of 10 at 100 instead of
  // 120.
  return std::clamp(static_cast<int>(static_cast<float>(count) / static_cast<float>(need) * 100), 0, 100);
}
}  // namespace

// ---- The gauge -----------------------------------------------------------------------------------------------------

void GamePopupCeiling::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  auto place = [this](std::unique_ptr<engine::Sprite> s, engine::Vec2 at, int z) {
    return event::placeAt(this, std::move(s), at, screenScale_, z);
  };
  GameLabelMgr* labels = GameLabelMgr::getShareGameLabelMgr();
  if (engine::Sprite* plate = place(kit::frame("sub_all_title.png"), kTitlePlate, 2)) {
    titlePlate_ = plate;
    if (auto title = kit::label(kit::text(kTitleText), 38)) {
      title->setPosition(plate->contentSize().width * 0.5f, plate->contentSize().height * 0.7f);
      // The fit to the width is worked out at font size 38; German and Russian then get a smaller
      // font on top of it.
      labels->fnLabelRangeScale(title.get(), kTitleWidth);
      const std::string lang = event::language();
      if (lang == "de") title->setFontSize(25);
      if (lang == "ru") title->setFontSize(30);
      plate->addChild(std::move(title), 1);
    }
  }
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(event::designPoint(kClose));
  close->setScale(screenScale_);
  setCloseBtn(addChild(std::move(close), 3));
  picture_ = place(kit::frame("sub_ex_imege_01.png"), kPicture, 1);
  if (engine::Sprite* frame = place(kit::frame("sub_all_gage02.png"), kGaugeFrame, 2)) {
    gaugeFrame_ = frame;
    const engine::Size size = frame->contentSize();
    // The full bar and the 10/10 are just what the widgets are built with; fnGageAndRewardSetting
    // writes the real values on each show that finds a row.
    const kit::ProgressBar bar = kit::progressBar(frame, engine::Sprite::createWithFrame("sub_all_gage01.png"),
                                                  labels->fnLabelCreateTTF("10/10", {}, 28), {.percent = 100});
    gauge_ = bar.bar;
    count_ = bar.count;
    if (auto key = kit::frame("sub_ex_key.png")) {
      key->setPosition(size.width * 0.09f, size.height * 0.77f);
      frame->addChild(std::move(key), 4);
    }
  }
  description_ = event::addText(this, kit::text(kDescriptionText), 30, kDescription, screenScale_, 2);
  auto main = kit::captionButton("guide_butten.png", kPlayText, 50, handler);
  main->setPosition(event::designPoint(kMain));
  main->setScale(screenScale_);
  if (engine::Label* caption = main->titleRenderer()) caption->enableShadow(kShadow, kShadowOffset);
  buttons_[0] = addChild(std::move(main), 3);
}

void GamePopupCeiling::setVisible(bool show) {
  if (!show) {
    setCloseActionUse(0);
    GamePopupBase::setVisible(false);
    return;
  }
  // A claim leaves this flag on. It must be cleared before the base is called, or the base would
  // merely switch drawing and skip the open delay on a show and the hand-over on a hide.
  setNodeVisible(false);
  UserSaveData* save = UserSaveData::getInstance();
  GameData* data = GameData::getShareGameData();
  // Decides both the row and the button: with a reward waiting the main button claims, otherwise
  // it plays.
  waiting_ = save ? save->fnCeilingSystemRewardNumber() : 0;
  row_ = data ? data->fnCurrentCeilingRewardData(waiting_ == 0) : nullptr;
  if (auto* main = dynamic_cast<engine::ui::Button*>(mainButton())) {
    main->setTitleText(kit::text(waiting_ > 0 ? kClaimText : kPlayText));
  }
  if (!row_) {
    // No reward table: the lobby goes on with what follows the gauge. A popup reopened after a claim is on the
    // stack already and must leave it.
    GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr();
    if (manager && manager->isOpen(getPopupNumber())) GamePopupBase::setVisible(false);
    if (GameCalls* game = dorvy::game()) game->fnCeilingNextStep();
    return;
  }
  fnOpenAction();
  setOpenActionUse(kSlideTime);
  fnGageAndRewardSetting();
  // CBGageUpdateAction hides both buttons while the bar fills, so a show after it has to bring
  // them back.
  if (engine::Node* main = mainButton()) main->setVisible(true);
  if (engine::Node* c = getCloseBtn()) c->setVisible(true);
  GamePopupBase::setVisible(true);
}

void GamePopupCeiling::fnOpenAction() {
  // The cast gives all entries of the braced list one type, without which the loop could not
  // deduce it.
  for (engine::Node* n : {titlePlate_.get(), getCloseBtn(), gaugeFrame_.get(),
                          static_cast<engine::Node*>(description_.get()), mainButton(), picture_.get()}) {
    event::slideInFromRight(n, kSlideTime);
  }
}

void GamePopupCeiling::fnGageAndRewardSetting() {
  if (!row_) return;
  // The popup shows again after each claim, so the previous picture has to go or the new one would
  // be drawn over it.
  if (engine::Sprite* old = reward_.get()) old->removeFromParent();
  UserSaveData* save = UserSaveData::getInstance();
  const int need = row_->conditionStageCount;
  // A waiting reward is shown as a full gauge whatever the save has counted since: with 10 needed
  // it reads 10/10 at 100 percent. With nothing waiting and 4 stages counted it reads 4/10 at 40
  // percent.
  const int count = waiting_ > 0 ? need : (save ? save->nConditionHaveClearCount : 0);
  if (engine::ProgressTimer* bar = gauge_.get()) bar->setPercentage(static_cast<float>(percentOf(count, need)));
  if (engine::Label* label = count_.get()) label->setString(kit::fill("%d/%d", {count, need}));
  engine::Node* frame = gaugeFrame_.get();
  if (!frame) return;
  if (auto picture = reward::makePicture(row_->rewardItemType, row_->rewardItemCount, 36, true)) {
    picture->setPosition(frame->contentSize().width, frame->contentSize().height * 0.55f);
    reward_ = frame->addChild(std::move(picture), 4);
  }
}

// Pays the row on display, so row_ must still be the one the player saw. The payment returns the
// flight time that sets the wait before the popup comes back.
void GamePopupCeiling::CBGageFull() {
  if (!row_) return;
  const float flight = reward::pay(row_->rewardItemType, row_->rewardItemCount);
  UserSaveData* save = UserSaveData::getInstance();
  if (save) save->fnCeilingUserDataRewardUpdate();
  if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->fnHomeUICeilingGageSetting(false);
  // Off screen but still stacked while the reward flies, so nothing else opens in between.
  setNodeVisible(true);
  // With the flag on, the base returns right after switching drawing off: no close delay, no
  // release, and the popup number stays on the stack.
  GamePopupBase::setVisible(false);
  GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr();
  if (!manager) return;
  // The wait runs on the manager and holds a handle instead of a bare pointer, so the callback can
  // notice that the popup has gone and do nothing.
  engine::Handle<GamePopupCeiling> self(this);
  manager->run(engine::sequence(engine::delay(flight + kReopenPause), engine::call([self] {
                                  GamePopupCeiling* p = self.get();
                                  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
                                  if (!p || !popups) return;
                                  // Taken off the stack meanwhile (all popups closed): it must not come back
                                  // where no button of it could act.
                                  if (!popups->isOpen(p->getPopupNumber())) {
                                    // The arguments follow the order used in fnHideAction, so the
                                    // last false says that the popup is not to be kept.
                                    popups->fnReleasePopup(p->getPopupNumber(), false, false);
                                    return;
                                  }
                                  // Goes through the full opening again: it clears the node-only
                                  // mode and reads the waiting rewards and the row anew, so a
                                  // further waiting reward can be claimed next.
                                  p->setVisible(true);
                                })));
}

void GamePopupCeiling::CBGageUpdateAction() {
  UserSaveData* save = UserSaveData::getInstance();
  if (!row_ || !save || save->CeilingPendingClear < 1) return;
  const int need = row_->conditionStageCount;
  // Taken before the update, which may change the count; the bar needs both values to grow from
  // the old level to the new one.
  const int before = save->nConditionHaveClearCount;
  save->fnCeilingUserDataConditionUpdate();
  const int now = save->nConditionHaveClearCount;
  if (engine::ProgressTimer* bar = gauge_.get()) {
    bar->stopAllActions();
    bar->setPercentage(static_cast<float>(percentOf(before, need)));
    bar->run(engine::progressTo(kFillTime, static_cast<float>(percentOf(now, need))));
  }
  run(engine::sequence(engine::delay(kFillTime + kFullPause), engine::call([this] { CBGageFull(); })));
  // The number jumps to the new count at once while the bar is still moving.
  if (engine::Label* label = count_.get()) label->setString(kit::fill("%d/%d", {now, need}));
  // No button can be pressed while the bar fills and the payout is pending.
  if (engine::Node* main = mainButton()) main->setVisible(false);
  if (engine::Node* c = getCloseBtn()) c->setVisible(false);
}

void GamePopupCeiling::close() {
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) manager->fnClosePopup(getPopupNumber());
}

void GamePopupCeiling::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  // The visibility test covers the time a reward is flying. The popup is then still on top of the
  // stack and neither opening, closing nor released, so buttonsLive alone would accept a press and
  // a second claim could start.
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive() || !isVisible()) return;
  auto* s = static_cast<engine::Node*>(sender);
  if (s == getCloseBtn()) return close();
  if (s != mainButton()) return;
  if (waiting_ > 0) return CBGageFull();
  // Reached when no reward is waiting: the main button then acts as Play.
  openNextStage();
  close();
}

// ---- The introduction ----------------------------------------------------------------------------------------------

void GamePopupCeilingGuide::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  // The widgets after the curtain are children of this board: they take its scale and are placed
  // from its lower left corner. On a 600 by 760 board the title sits at 300, 722.
  auto board = event::frameOrBlank("guide_board.png", {600, 760});
  board->setPosition(event::designPoint({365, 641}));
  board->setScale(screenScale_);
  engine::Sprite* b = addChild(std::move(board), 1);
  const engine::Size size = b->contentSize();
  if (auto inner = kit::frame("guide_board02.png")) {
    inner->setAnchorPoint({0, 0});
    inner->setPosition(68, 608);
    b->addChild(std::move(inner), 1);
  }
  if (auto title = kit::label(kit::text(kTitleText), 40)) {
    title->setPosition(size.width * 0.5f, size.height * 0.95f);
    const float w = title->contentSize().width;
    // Shrinks a long title to 240 but never enlarges a short one: a width of 300 gives 0.8, while
    // 200 would give 1.2 and is held at 1. A title without width keeps scale 1, which avoids
    // dividing by zero.
    title->setScale(w > 0 ? std::min(240 / w, 1.0f) : 1);
    const std::string lang = event::language();
    if (lang == "es_419" || lang == "it") title->setFontSize(30);
    if (lang == "pt_BR") title->setFontSize(35);
    title->setColor({90, 42, 138});  // on the board's lavender ribbon
    b->addChild(std::move(title), 3);
  }
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(577, 831);
  setCloseBtn(b->addChild(std::move(close), 4));
  auto play = kit::captionButton("guide_butten.png", kPlayText, 42, handler);
  play->setPosition(size.width * 0.5f, 62);
  if (engine::Label* caption = play->titleRenderer()) caption->enableShadow(kShadow, kShadowOffset);
  buttons_[0] = b->addChild(std::move(play), 4);
  if (auto glow = kit::frame("guide_item_light.png")) {
    glow->setPosition(size.width * 0.5f, size.height * 0.65f);
    // One full turn every 10 s, one layer below the picture.
    glow->run(engine::repeatForever(engine::rotateBy(10, 360)));
    b->addChild(std::move(glow), 2);
  }
  if (auto picture = kit::frame("sub_ex_imege_01.png")) {
    picture->setPosition(size.width * 0.5f, size.height * 0.65f);
    picture->setScale(0.7f);
    b->addChild(std::move(picture), 3);
  }
  if (auto description = kit::label(kit::text(kDescriptionText), 32)) {
    description->setPosition(size.width * 0.5f, size.height * 0.32f);
    GameLabelMgr::getShareGameLabelMgr()->fnLabelRangeScale(description.get(), size.width * 0.8f);
    description->setColor({155, 64, 41});  // the board's cream wants dark text
    b->addChild(std::move(description), 3);
  }
}

void GamePopupCeilingGuide::setVisible(bool show) {
  // A hide has no delay, so the popup is already back with the manager when this returns; the
  // lines after it use none of its members.
  showAtOnce(show);
  if (show) return;
  // The lobby's Play put the HUD in its layout for a window over the lobby. Closed by the back key the guide
  // opens no start window, so the lobby comes back with its buttons.
  UIManager* ui = UIManager::_sm_SharedUIManager;
  const UIBase* start = ui ? ui->windowByClass("UIStartInfo") : nullptr;
  UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  if (hud && !(start && start->isVisible())) hud->setting_Mode(UIMainHud::kModeLobby);
}

void GamePopupCeilingGuide::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  auto* s = static_cast<engine::Node*>(sender);
  if (s != getCloseBtn() && s != playButton()) return;
  // Must come before the close: hiding the guide looks for a visible start window and, finding
  // none, would put the HUD back into its lobby layout. The close button takes this path too, so
  // both buttons lead on to the stage.
  openNextStage();
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) manager->fnClosePopup(getPopupNumber());
}

}  // namespace dorvy

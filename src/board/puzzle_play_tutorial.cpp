// What the stage tutorials call on the board.
#include "app/game_manager.h"
#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {

namespace {

UIMainHud* hud() {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  return ui ? ui->getUIMainHudWnd() : nullptr;
}

}  // namespace

void PuzzlePlay::makeTutorialHooks() {
  BoardTutorialHooks::Hooks hooks;
  hooks.swapAccepted = [this](Cell from, Cell to) { Action_BlockChange(from, to); };
  hooks.fireSpecial = [this](Cell c) { Delay_SpecialCrash_for_UseItem(c.x, c.y); };
  hooks.useItem = [this](int item, Cell cell) {
    if (objects_ && objects_->items) objects_->items->useItem(item, cell);
  };
  hooks.hudItemUsed = [](int item) {
    if (UIMainHud* h = hud()) {
      h->setting_ItemUse(0);
      h->setting_VisibleControl_CountIcon(item, false);
    }
  };
  hooks.changeStock = [](int item, int delta) {
    if (UserSaveData* save = UserSaveData::getInstance()) save->SaveUserData_UserItemCount(item, delta);
  };
  hooks.gaugeSparks = [] {
    UIMainHud* h = hud();
    if (!h) return;
    const engine::Director& d = engine::Director::get();
    const engine::Vec2 centre = d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2};
    h->Make_GetAction_Icon("", centre, h->getUIPosition(7), 13);
  };
  hooks.setItemTarget = [this](Cell c) { tutorialItemTarget_ = c; };
  tutorial_ = std::make_unique<BoardTutorialHooks>(*context_, hooks);
}

bool PuzzlePlay::PlayTutorial_at_MapIndex() {
  // The in-game guide and the focus tutorial answer through the window manager; a board without them plays at
  // once.
  if (!UIManager::_sm_SharedUIManager) return false;
  return tutorialStarter_ && tutorialStarter_(counters_.MapIndex);
}

void PuzzlePlay::setTutorialStarter(std::function<bool(int stage)> starter) { tutorialStarter_ = std::move(starter); }

void PuzzlePlay::setting_tuto_block_bright() {
  if (tutorial_) tutorial_->setting_tuto_block_bright(counters_.MapIndex);
}

void PuzzlePlay::setting_tuto_block_bright_Off() {
  if (tutorial_) tutorial_->setting_tuto_block_bright_Off();
}

void PuzzlePlay::Remove_Arrow_Effect() {
  if (tutorial_) tutorial_->Remove_Arrow_Effect();
}

void PuzzlePlay::Tutorial_MoveBlock(int x1, int y1, int x2, int y2) {
  if (tutorial_) tutorial_->Tutorial_MoveBlock(Cell{x1, y1}, Cell{x2, y2});
}

void PuzzlePlay::fnTutorialDelay_SpecialCrash_for_UseItem(int x, int y) {
  if (tutorial_) tutorial_->fnTutorialDelay_SpecialCrash_for_UseItem(Cell{x, y});
}

void PuzzlePlay::use_tutorial_Item_1(int x, int y) {
  if (tutorial_) tutorial_->use_tutorial_Item(1, Cell{x, y});
}

void PuzzlePlay::use_tutorial_Item_2(int x, int y) {
  if (tutorial_) tutorial_->use_tutorial_Item(2, Cell{x, y});
}

void PuzzlePlay::use_tutorial_Item_3(int x, int y) {
  if (tutorial_) tutorial_->use_tutorial_Item(3, Cell{x, y});
}

void PuzzlePlay::use_tutorial_GageCharge() {
  if (tutorial_) tutorial_->use_tutorial_GageCharge();
}

void PuzzlePlay::PlayTutorial_End() { state_.isPlaying = true; }

// No tutorial overlay is ever made; its hide steps have nothing to hide.
void PuzzlePlay::setting_tutorial_Off() {}

bool PuzzlePlay::Skip_tutorial() {
  if (counters_.TutoIndex < 1) return false;
  counters_.TutoIndex = 0;
  const int stage = counters_.MapIndex;
  const UserSaveData* save = UserSaveData::getInstance();
  const int progress = save ? save->Find_Now_MapIndex() : 0;
  int item = 0;
  if (stage == 9 && progress <= 9) item = 1;
  if (stage == 10 && progress <= 9) item = 2;
  if (stage == 11 && progress <= 10) item = 3;
  if (item == 0) return true;
  engine::Settings& settings = engine::Settings::get();
  const std::string key = "boolItemGive" + std::to_string(item);
  if (settings.getBool(key)) return true;
  if (UserSaveData* s = UserSaveData::getInstance()) s->SaveUserData_UserItemCount(item, 1);
  static const char* const kIcons[] = {"play_item_icon.png", "play_item_icon_2.png", "play_item_icon_3.png"};
  if (UIManager* ui = UIManager::_sm_SharedUIManager) {
    const engine::Director& d = engine::Director::get();
    const engine::Vec2 from = d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2};
    ui->Make_Get_Action(kIcons[item - 1], from, item - 1, 3);
  }
  settings.setBool(key, true);
  settings.flush();
  return true;
}

void PuzzlePlay::setting_tutorial() {}

}  // namespace dorvy

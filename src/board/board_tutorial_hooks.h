// BoardTutorialHooks: what the stage tutorials ask of the board. The in-game guide and the focus tutorial light
// the first stages' tutorial cells, play a scripted swap or tap, spend an item for free (giving the first one of
// each item once per installation), charge the bubble gun for show and hand the board back. The family also keeps
// the highlights and the mission-target arrows, which every press on the board removes.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "board/board_context.h"

namespace dorvy {

class BoardTutorialHooks {
 public:
  struct Hooks {
    std::function<void(Cell from, Cell to)> swapAccepted;  // a swap whose records are already exchanged
    std::function<void(Cell cell)> fireSpecial;            // a special goes off at once
    // Item 1..3 spent on a cell as a player spends it: its show, its effect and the settle after it.
    std::function<void(int item, Cell cell)> useItem;
    std::function<void(int item)> hudItemUsed;  // the HUD's selection off and the item's count icon hidden
    std::function<void(int item, int delta)> changeStock;
    std::function<void()> gaugeSparks;  // sparks fly from the screen's centre to the bubble-gun gauge
    // The tutorial's item target, shared with the items.
    std::function<void(Cell cell)> setItemTarget;
  };

  static constexpr int kGaugeDemoBlocks = 77;

  BoardTutorialHooks(BoardContext& context, Hooks hooks) : ctx_(context), hooks_(std::move(hooks)) {}

  // The tutorial cells of stages 1 to 5, blinking; other stages get none.
  void setting_tuto_block_bright(int stage);
  void setting_tuto_block_bright_Off();
  // An arrow over a mission target; every press removes them all.
  void addArrow(engine::Node* arrow);
  void Remove_Arrow_Effect();
  int arrowStep() const { return arrowStep_; }
  void setArrowStep(int step) { arrowStep_ = step; }

  void Tutorial_MoveBlock(Cell first, Cell second);
  void fnTutorialDelay_SpecialCrash_for_UseItem(Cell cell);
  // A free use of item 1..3 on a cell.
  void use_tutorial_Item(int item, Cell cell);
  void use_tutorial_GageCharge();
  void PlayTutorial_End() { ctx_.state.isPlaying = true; }

  // The cells lit for a stage, in order.
  static std::vector<Cell> tutorialCells(int stage);
  std::size_t highlightCount() const;

 private:
  BoardContext& ctx_;
  Hooks hooks_;
  std::vector<engine::Handle<engine::Node>> highlights_;
  std::vector<engine::Handle<engine::Node>> arrows_;
  int arrowStep_ = 0;
};

}  // namespace dorvy

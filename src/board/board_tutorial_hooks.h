// BoardTutorialHooks: what the stage tutorials ask of the board. The in-game guide and the focus tutorial light
// the first stages' tutorial cells, play a scripted swap or tap, spend an item for free (giving the first one of
// each item once per installation), charge the bubble gun for show and hand the board back. The family also keeps
// the highlights and the mission-target arrows, which every press on the board removes.
#pragma once

#include <array>
#include <vector>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/board_stage.h"

namespace dorvy {

class BoardTutorialHooks {
 public:
  static constexpr int kGaugeDemoBlocks = 77;
  // The lesson that charges the bubble gun fills its gauge with this many sparks at once.
  static constexpr int kGaugeSparks = 13;

  // A lesson's item is spent through the services; its swaps, specials and item target are the stage's; the stock, the
  // HUD's item icons and the gauge's sparks are the host's.
  BoardTutorialHooks(BoardContext& context, SpecialServices& specialOps, BoardStage& stage)
      : ctx_(context), specialOps_(specialOps), stage_(stage) {}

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
  // A skipped lesson of stages 9 to 11 gives its item once per installation; false when no lesson ran.
  bool Skip_tutorial();

  // The cells lit for a stage, in order.
  static std::vector<Cell> tutorialCells(int stage);
  std::size_t highlightCount() const;

 private:
  BoardContext& ctx_;
  SpecialServices& specialOps_;
  BoardStage& stage_;
  std::vector<engine::Handle<engine::Node>> highlights_;
  std::vector<engine::Handle<engine::Node>> arrows_;
  int arrowStep_ = 0;
};

}  // namespace dorvy

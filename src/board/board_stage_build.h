// BoardStageBuild: a chosen stage becomes the board. Every area of the stage is built in turn, the later ones
// parked beside the first, and the board scrolls across them to the first; then play goes to the start items, the
// stage's tutorial or the player. The next area of a stage is built in place with its pictures popping in. The
// family keeps the entry scroll's state and the parked pictures, and works on the board node it belongs to: its
// waits run there, so that the board's emptying drops them.
#pragma once

#include <vector>

#include "board/board_state.h"
#include "engine/node.h"
#include "engine/types.h"

namespace dorvy {

class BoardStage;
class PuzzlePlay;

class BoardStageBuild {
 public:
  // Works on `board` (its state, parts, host and node) and asks `stage` (the same board) for its screen.
  BoardStageBuild(PuzzlePlay& board, BoardStage& stage) : board_(board), stage_(stage) {}

  // The end of the stage-start transition: the board is built.
  void run_Go_InGame();
  // The board is built at once. Nothing calls it.
  void run_Go_InGame_MustStart();

  // Builds every area of the loaded stage (area 0 last, so that its cells are the live ones) and starts the entry
  // scroll; nothing without a mission record or an area. True when it built.
  bool buildStage();
  // The next area of the stage in place of the old one, its pictures popping in, its start board checked.
  void buildNextArea();
  // Draws SelectMissionIndex and starts the HUD gauges over.
  void setting_Mission_Info();
  // The first board of an area holds no ready line and a possible move; true when it did so without a shuffle.
  bool Check_Start_Blocks();
  // Every big-block record leaves the board with its picture.
  void removeBigInfoForClearMap();
  // The parked pictures of the later areas leave the board at once.
  void dropParked();
  // The start-board check counts its shuffles from 0 again.
  void resetShuffleCount() { startShuffleCounter_ = 0; }
  // How many times a stage was built; a double build shows.
  int createCount() const { return createCount_; }

 private:
  // The pictures of a later area, parked beside the first during the entry scroll.
  struct ParkedArea {
    std::vector<engine::Handle<engine::Node>> nodes;
    std::vector<BigBlockInfo> bigBlocks;
  };

  PuzzlePlay& board_;
  BoardStage& stage_;
  int createCount_ = 0;
  std::vector<ParkedArea> parked_;
  engine::Vec2 homePosition_{};
  engine::Vec2 recordedHome_{};
  float homeScale_ = 1;
  int areaCount_ = 1;
  int startShuffleCounter_ = 0;
  bool animatedBuild_ = false;  // the next area is being built with its pictures popping in

  // The entry scroll across the areas, then the hand-off to the start items or to play.
  void CreateAction_Step1();
  void CreateAction2_End();
  void buildArea(bool animated);
  void rebuildBlocks(bool animated);
  void parkArea(int index);
};

}  // namespace dorvy

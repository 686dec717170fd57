// PuzzlePlay: the match board, the face that the rest of the game sees and the owner of the turn. This is the part
// of its surface that the start-up, the touch routing and the stage transition use: its stage index, the build of a
// stage, the touch entry points, the ending and the start-booster hand-over.
#pragma once

#include "engine/node.h"
#include "engine/types.h"

namespace dorvy {

class PuzzlePlay : public engine::Layer {
 public:
  // Child tag of the layer that carries the block sprites.
  static constexpr int kBlockLayerTag = 100;

  // Builds the board's permanent layers and its per-frame ticks; run once after construction.
  void initPuzzle();

  int getMapIndex() const { return MapIndex; }
  void setMapIndex(int stage) { MapIndex = stage; }
  int getMapSubIndex() const { return MapSubIndex; }
  void setMapSubIndex(int area) { MapSubIndex = area; }
  bool getIsEnddingAction() const { return IsEnddingAction; }
  void setIsEnddingAction(bool on) { IsEnddingAction = on; }

  // Starts a stage from the lobby: the stage-change transition whose action builds the board.
  void Start_SelectStage(int stage);
  // Builds the loaded stage's board; counted in createCount() so that a double build shows.
  void CreateAction_Start();
  int createCount() const { return createCount_; }
  void Skip_EndGame();

  bool TouchBegin_CheckPuzzle(engine::Vec2 location);
  void TouchMove_CheckPuzzle(engine::Vec2 location);
  void TouchEnd_CheckPuzzle(engine::Vec2 location);

  void MakeBlockSprite(int column, int row, int colour, engine::Node* parent, bool animate);
  void Switch_Tick_Moving(bool on);
  void Cheat_Make_Block();
  void Cheat_Make_Block(int shape, int column, int row);
  void Serch_CrashBlock_for_BubbleGun();
  engine::Vec2 getWorldPos_at_MapXY(int column, int row) const;

  void fnButlerApply();
  void setting_StartItem_Action();
  bool StartItem_Action_End();

 private:
  int MapIndex = 0;
  int MapSubIndex = 0;
  bool IsEnddingAction = false;
  int createCount_ = 0;
};

}  // namespace dorvy

// TutoAreaBuilder: builds the demonstration board's live area from its tutorial level (only the live area is ever
// built). The shared builder makes the field, its obstacles and objects; the blocks of the block layer are this
// board's own, with the looks of the first build (colours grow from the lower left, objects appear from the top
// right) and of a rebuild (everything pops in).
#pragma once

#include "board/board_types.h"
#include "engine/node.h"

namespace dorvy {

class PuzzlePlaytuto;

namespace tuto {

class TutoAreaBuilder {
 public:
  explicit TutoAreaBuilder(PuzzlePlaytuto& board);

  // Builds the level's first area and opens it for play.
  void CreateAction_Start();
  // What an owner of the board would call once the level is loaded: both build at once. Nothing calls them.
  void run_Go_InGame() { CreateAction_Start(); }
  void run_Go_InGame_MustStart() { CreateAction_Start(); }
  // The level's colour theme and its colours, in the board's records (a theme the mission leaves open is drawn).
  // Nothing calls it.
  void setting_Color();
  // The area's field and directions (kept as the level wrote them) and the colours in play.
  void FirstSetting_UseBlock();
  // Builds the live area with every builder in order; `animated` pops its pictures in (the rebuild).
  void buildArea(bool animated);
  void buildBlocks(bool animated);
  // A bomb's glow blinks on it; a colour bomb's shine fades in and out over it.
  static void addBombGlow(engine::Node* block);
  static void addColourBombShine(engine::Node* block);

 private:
  // How a block of the first build comes in, by its block-layer code.
  void firstBuildLook(Cell c, int code);
  // And of the rebuild, beside the pop-in every block has.
  void reBuildLook(Cell c, int code);
  void clearCellRecords();

  PuzzlePlaytuto& board_;
};

}  // namespace tuto
}  // namespace dorvy

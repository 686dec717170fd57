// The demonstration board's big blocks (strong box, cookie cabinet, bird house, bush, white chocolate and the
// dynamite block): their rule is the main board's, so the board asks the shared big-block and dynamite families,
// which keep the records in the board's BigBlocks list.
#include "board/board_families.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

bool PuzzlePlaytuto::Make_Big_Block(int kind, int x, int y, engine::Node* parent) {
  if (!parts_.bigBlocks || !Cell{x, y}.onBoard()) return false;
  return parts_.bigBlocks->Make_Big_Block(kind, {x, y}, parent ? parent : blockLayer());
}

bool PuzzlePlaytuto::init_Make_Big_Block(tuto::BigBlockInfoTuto& record, int x, int y, int w, int h,
                                         engine::Node* parent) {
  if (!parts_.bigBlocks) return false;
  return parts_.bigBlocks->init_Make_Big_Block(record, {x, y}, w, h, parent ? parent : blockLayer());
}

const tuto::BigBlockInfoTuto* PuzzlePlaytuto::getBigBlockInfo_at_MapPos(int x, int y) const {
  return parts_.bigBlocks && Cell{x, y}.onBoard() ? parts_.bigBlocks->getBigBlockInfo_at_MapPos({x, y}) : nullptr;
}

tuto::BigBlockInfoTuto* PuzzlePlaytuto::getBigBlockInfo_at_MapPos_for_Missile(int x, int y) {
  return parts_.bigBlocks && Cell{x, y}.onBoard() ? parts_.bigBlocks->getBigBlockInfo_at_MapPos_for_Missile({x, y})
                                                  : nullptr;
}

bool PuzzlePlaytuto::IsPossible_CheckHP(int x, int y) const {
  return parts_.bigBlocks && Cell{x, y}.onBoard() && parts_.bigBlocks->IsPossible_CheckHP({x, y});
}

int PuzzlePlaytuto::getBigBoxCount_at_BoxType(int kind) const {
  return parts_.bigBlocks ? parts_.bigBlocks->getBigBoxCount_at_BoxType(kind) : 0;
}

void PuzzlePlaytuto::Make_PinWheel_Wing_setting(engine::Node* pinwheel, int) {
  if (parts_.objects) parts_.objects->missionObjects->Make_PinWheel_Wing_setting(pinwheel);
}

bool PuzzlePlaytuto::setting_Bigbox_Sprite_Changer(std::size_t index, bool, int hitKind) {
  return parts_.bigBlocks && parts_.bigBlocks->setting_Bigbox_Sprite_Changer(index, hitKind);
}

}  // namespace dorvy

// The board's face for the big blocks and the box and web covers.
#include "board/board_families.h"
#include "board/puzzle_play.h"

namespace dorvy {

// While there is no covers family the call is dropped, and the caller gets no sign of it.
void PuzzlePlay::CrashObject_Box(int x, int y) {
  if (parts_->covers) parts_->covers->CrashObject_Box({x, y});
}

void PuzzlePlay::CreateEffect_BoxCrash(engine::Vec2 position, int stage) {
  if (parts_->covers) parts_->covers->CreateEffect_BoxCrash(position, stage);
}

void PuzzlePlay::CreateEffect_LockCrash(engine::Vec2 position) {
  if (parts_->covers) parts_->covers->CreateEffect_LockCrash(position);
}

// Without a big-block family this returns false before anything is made. A null parent falls back
// to the block layer.
bool PuzzlePlay::Make_Big_Block(int kind, int x, int y, engine::Node* parent) {
  return parts_->bigBlocks &&
         parts_->bigBlocks->Make_Big_Block(kind, {x, y}, parent ? parent : childByTag(kBlockLayerTag));
}

void PuzzlePlay::CrashBigBox_at_Point(int kind, int x, int y, int hitColour) {
  if (parts_->bigBlocks) parts_->bigBlocks->CrashBigBox_at_Point(kind, {x, y}, hitColour);
}

// 0 is also the answer while no family exists, so it does not by itself prove that the last block
// is gone.
int PuzzlePlay::getBigBoxCount_at_BoxType(int kind) const {
  return parts_->bigBlocks ? parts_->bigBlocks->getBigBoxCount_at_BoxType(kind) : 0;
}

const BigBlockInfo* PuzzlePlay::getBigBlockInfo_at_MapPos(int x, int y) const {
  // Null when there is no family, so test the result before reading it.
  return parts_->bigBlocks ? parts_->bigBlocks->getBigBlockInfo_at_MapPos({x, y}) : nullptr;
}

int PuzzlePlay::fnGetBigBoxHp(int x, int y) const {
  return parts_->bigBlocks ? parts_->bigBlocks->fnGetBigBoxHp({x, y}) : 0;
}

}  // namespace dorvy

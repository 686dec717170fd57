// The demonstration board's stones, butterfly stones and balloons: the board's names for the shared stone and
// mission-object families, with the board's own hit marks around a matched cell and its reach of a delayed hit.
#include "board/board_removal.h"
#include "board/objects/board_mission_objects.h"
#include "board/objects/board_objects.h"
#include "board/obstacles/board_statues.h"
#include "board/obstacles/board_stones.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

namespace {

Cell cellOfSprite(const BoardState& s, const BlockType& cell) {
  Cell found = kNoCell;
  forEachCell([&](Cell c) {
    if (&s.cells[c] == &cell) found = c;
  });
  return found;
}

}  // namespace

void PuzzlePlaytuto::setting_StoneCrashHistory(int x, int y, bool around) {
  const Cell c{x, y};
  if (!c.onBoard()) return;
  if (!around) {
    state_.boxHitMark[c] = true;
    return;
  }
  for (Cell n : {c, c.offset(-1, 0), c.offset(1, 0), c.offset(0, -1), c.offset(0, 1)}) {
    if (!n.onBoard()) continue;
    state_.stoneHitMark[n] = true;
    state_.boxHitMark[n] = true;
  }
}

void PuzzlePlaytuto::Crash_Stone_Object(tuto::BlockTypeTuto& cell) {
  if (const Cell c = cellOfSprite(state_, cell); c.onBoard() && parts_.stones) parts_.stones->Crash_Stone_Object(c);
}

void PuzzlePlaytuto::Crash_Stone_Object_Delay(int x, int y, int mode, float delay) {
  tutoSpecials_->stoneHits({x, y}, mode, delay);
}

void PuzzlePlaytuto::Delay_Remove_StoneBlock(engine::Node*, int x, int y) {
  if (parts_.stones && Cell{x, y}.onBoard()) parts_.stones->Delay_Remove_StoneBlock({x, y});
}

void PuzzlePlaytuto::CreateEffect_StoneCrash(engine::Vec2 at, int hitsLeft) {
  if (parts_.stones) parts_.stones->CreateEffect_StoneCrash(at, hitsLeft);
}

void PuzzlePlaytuto::CreateEffect_ButterFlyCrash(engine::Vec2 at, int hitsLeft) {
  if (parts_.stones) parts_.stones->CreateEffect_ButterFlyCrash(at, hitsLeft);
}

void PuzzlePlaytuto::Create_Butterfly_Effect(engine::Vec2 at) {
  if (parts_.stones) parts_.stones->Create_Butterfly_Effect(at);
}

void PuzzlePlaytuto::UpCount_BreakButterFly() {
  if (parts_.stones) parts_.stones->UpCount_BreakButterFly();
}

bool PuzzlePlaytuto::ObjectCheck_Stone_1Type() { return parts_.statues && parts_.statues->ObjectCheck_Stone_1Type(); }

void PuzzlePlaytuto::setBlockMoveAction_Lock(int x, int y, bool lock) {
  if (parts_.removal && Cell{x, y}.onBoard()) parts_.removal->setBlockMoveAction_Lock({x, y}, lock);
}

void PuzzlePlaytuto::CrashAction_Balloon(int x, int y) {
  if (parts_.objects) parts_.objects->missionObjects->CrashAction_Balloon(x, y);
}

void PuzzlePlaytuto::Balloon_Crash(int x, int y, int radius, float delay) {
  if (parts_.objects) parts_.objects->missionObjects->Balloon_Crash(x, y, radius, delay);
}

}  // namespace dorvy

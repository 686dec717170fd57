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

void PuzzlePlaytuto::Crash_Stone_Object(tuto::BlockTypeTuto& cell) {
  if (const Cell c = cellOfSprite(state_, cell); c.onBoard() && parts_.stones) parts_.stones->Crash_Stone_Object(c);
}

void PuzzlePlaytuto::Crash_Stone_Object_Delay(int x, int y, int mode, float delay) {
  tutoSpecials_->stoneHits({x, y}, mode, delay);
}

void PuzzlePlaytuto::CrashAction_Balloon(int x, int y) {
  if (parts_.objects) parts_.objects->missionObjects->CrashAction_Balloon(x, y);
}

}  // namespace dorvy

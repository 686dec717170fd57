// The demonstration board's ice, hidden tiles, infection and boxes: the board's names for the shared bottom-layer,
// infection and cover families, with the board's own reach of a hit on the infection areas around a cell.
#include "board/board_removal.h"
#include "board/obstacles/board_bottom_layer.h"
#include "board/obstacles/board_covers.h"
#include "board/obstacles/board_infection.h"
#include "board/rules/missions.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

namespace {

// The cell whose bottom-layer record this is; off the board for a record of no cell.
Cell cellOfRecord(const BoardState& s, const Object_Ice_Type& record) {
  Cell found = kNoCell;
  forEachCell([&](Cell c) {
    if (&s.ice[c] == &record) found = c;
  });
  return found;
}

}  // namespace

void PuzzlePlaytuto::Crash_Ice_Object(Object_Ice_Type& record) {
  if (const Cell c = cellOfRecord(state_, record); c.onBoard() && parts_.bottomLayer)
    parts_.bottomLayer->Crash_Ice_Object(c);
}

// The count of a broken ice; the board's host heard of the break when the ice went.
void PuzzlePlaytuto::UpCount_BreakIceBlock() { ++counters_.BreakIceObject; }

void PuzzlePlaytuto::Crash_Stone_Infection_Object(int x, int y, int mode, float delay) {
  tutoSpecials_->infectionHits({x, y}, mode, delay);
}

void PuzzlePlaytuto::Create_Stone_Infection_Object() {
  if (parts_.infection) parts_.infection->Create_Stone_Infection_Object();
}

void PuzzlePlaytuto::Create_Ice_Infection_Object() {
  if (parts_.infection) parts_.infection->Create_Ice_Infection_Object();
}

void PuzzlePlaytuto::Create_Fill_Infection_Object(int x, int y, int mode) {
  if (parts_.infection) parts_.infection->Create_Fill_Infection_Object({x, y}, mode);
}

}  // namespace dorvy

// The butler's bonus and the end of the pre-play phase as the rest of the game calls them.
#include "board/board_families.h"
#include "board/puzzle_play.h"

namespace dorvy {

namespace {

// A plain block with no special whose colour no mission asks for: where a start bonus may land.
bool freeForBonus(const BoardState& s, const MapDataLight* m, Cell c) {
  const BlockType& b = s.cells[c];
  if (!isColourKind(b.kind) || b.cover != COVER_NONE || b.special != SPECIAL_NONE || s.targetMark[c]) return false;
  if (m)
    for (int type : m->targetTypes)
      if (type == b.kind) return false;
  return true;
}

}  // namespace

bool PuzzlePlay::anyBonusCell() const {
  bool any = false;
  forEachCell([&](Cell c) { any = any || freeForBonus(state_, level_.mission(), c); });
  return any;
}

void PuzzlePlay::deliveryEnded() { StartItem_Action_End(); }

void PuzzlePlay::StartItem_Phase_Begin(int deliveries) {
  state_.prePlayPending = deliveries;
  state_.prePlayCells.clear();
}

bool PuzzlePlay::carryBoosters(std::vector<Cell>& cells) {
  for (Cell c : cells) state_.prePlayCells.push_back(c);
  std::vector<engine::Vec2> stops;
  stops.reserve(cells.size());
  for (Cell c : cells) stops.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
  if (!host().flow.carryStartBoosters(stops)) return false;
  // The otter serves the cells left to right, and the board's arrivals read them in the same order.
  for (std::size_t i = 0; i < cells.size() && i < stops.size(); ++i)
    cells[i] = Cell{static_cast<int>(stops[i].x), static_cast<int>(stops[i].y)};
  return true;
}

void PuzzlePlay::fnButlerApply() {
  if (parts_->butler) parts_->butler->fnButlerApply();
}

bool PuzzlePlay::StartItem_Action_End() {
  // The butler and the start boosters each end their delivery; play starts after the last of them, once.
  if (state_.prePlayPending > 1) {
    --state_.prePlayPending;
    return false;
  }
  state_.prePlayPending = 0;
  state_.prePlayCells.clear();
  host().hud.setBoardActionBusy(false);
  host().hud.setTurnActionBusy(false);
  counters_.ButlerApply = false;
  state_.isPlaying = true;
  if (parts_->hints) parts_->hints->resetTimer();
  if (PlayTutorial_at_MapIndex()) state_.isPlaying = false;
  return true;
}

}  // namespace dorvy

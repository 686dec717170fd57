/*
 * Forwards hat calls to the hats object and mission block calls to missionObjects, and finds the
 * cells for a mission type through the shared rules. The forwards do nothing, or answer 0, without
 * parts_->objects; the cell search does not need it.
 */
#include "board/board_families.h"
#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"
#include "board/rules/mission_cells.h"

namespace dorvy {

// The source is built on each call, so the area follows the current MapSubIndex.
void PuzzlePlay::FindBlockPos_at_MissionType(int type, std::vector<Cell>& list) const {
  const rules::MissionCellSource source{state_, counters_, level_.mission(), level_.area(counters_.MapSubIndex)};
  rules::findMissionCells(source, type, list);
}

void PuzzlePlay::Action_For_MagicHat(int row, int column) {
  if (parts_->objects) parts_->objects->hats->Action_For_MagicHat(row, column);
}

int PuzzlePlay::Get_Block6_Count_For_MagicHat() const {
  return parts_->objects ? parts_->objects->hats->Get_Block6_Count_For_MagicHat() : 0;
}

void PuzzlePlay::Create_Cover_For_MagicHat() {
  if (parts_->objects) parts_->objects->hats->Create_Cover_For_MagicHat();
}

void PuzzlePlay::getBlock_forMission(int x, int y, float delay) {
  if (parts_->objects) parts_->objects->missionObjects->getBlock_forMission(x, y, delay);
}

}  // namespace dorvy

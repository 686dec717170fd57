#include <string>

#include "board/board_families.h"
#include "engine/action.h"
#include "level/map_parser.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

bool PuzzlePlaytuto::loadLevel(int level) {
  if (!levels_ || level < 1) return false;
  if (!levels_->Parser_map_tuto(level) || !mission() || levelSet().areas.empty()) return false;
  counters_.MapIndex = level;
  return true;
}

float PuzzlePlaytuto::popInTime() const { return tuning_.staggerBase + tuning_.popInTime; }

void PuzzlePlaytuto::stopScripts() {
  stopAllActions();
  if (engine::Node* layer = blockLayer()) layer->stopAllActions();
}

void PuzzlePlaytuto::ClearMap() {}
void PuzzlePlaytuto::Remake_Game() {}
void PuzzlePlaytuto::Start_SelectStage(int) {}
void PuzzlePlaytuto::Remake_Game_Reset() {}
void PuzzlePlaytuto::nextArea() {}
bool PuzzlePlaytuto::Skip_tutorial() { return false; }
void PuzzlePlaytuto::resetStageCounters() {}

}  // namespace dorvy

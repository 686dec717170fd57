// The checks a stage must pass before it is written: what the board's rules need of the level data (missions the
// HUD can show, counts the board can reach, cells that are fed, falls that end, objects where they can work) and
// the few numbers of the stage table (moves, colours, star scores, amounts no larger than the field holds).
#pragma once

#include <string>
#include <vector>

#include "generator.h"

namespace stagegen {

// The problems of one stage, each a sentence; empty when the stage is sound.
std::vector<std::string> validateStage(const BuiltStage& stage);

// Mission target types that have a counter and a HUD icon.
bool missionWithIcon(int type);

// A scripted swap of a lesson: from and to cells on the first area.
struct ScriptedSwap {
  int stage = 0;
  dorvy::Cell from;
  dorvy::Cell to;
};
// The swap must be taken by the board and must not meet the missions on its own.
std::vector<std::string> validateScriptedSwap(const BuiltStage& stage, const ScriptedSwap& swap);

}  // namespace stagegen

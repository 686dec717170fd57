// A contact sheet of stages: each stage's first area drawn small (cells coloured by what they hold, spawn points,
// exits and warps marked) with its number, moves and missions, many to a page, as SVG.
#pragma once

#include <string>
#include <vector>

#include "generator.h"

namespace stagegen {

std::string contactSheet(const std::vector<const BuiltStage*>& stages, int columns = 20);

}  // namespace stagegen

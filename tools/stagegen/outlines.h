// The catalogue of board outlines for the generated stages: mirror-symmetric shapes (rectangles, diamonds,
// hourglasses, crosses, rings, towers, pyramids, frames...) grown from a family and a few symmetric cuts. Each
// outline is one connected area in which every cell lies on a run of three, so it can be matched everywhere.
// The catalogue is the same on every machine; `stagegen sheet` draws it.
#pragma once

#include <string>

#include "level/map_data.h"

namespace stagegen {

inline constexpr int kOutlineCount = 200;

// Outline n (0 .. kOutlineCount - 1) as a mask: 1 where a cell is.
const dorvy::MapLayer& outlineMask(int n);
// The family name of outline n ("diamond", "ring"...), for the contact sheet.
std::string outlineFamily(int n);

// Whether a mask can be played: one connected piece of at least 36 cells, every cell on a run of three.
bool playableMask(const dorvy::MapLayer& mask);
int maskCells(const dorvy::MapLayer& mask);

}  // namespace stagegen

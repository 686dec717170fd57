// The plain text of the three level files of a LevelSet, the exact inverse of the readers: what these write, the
// readers read back into equal records. Every line ends with CR LF; grid lines are nine "%d\t" values.
#pragma once

#include <string>
#include <vector>

#include "level/map_data.h"

namespace dorvy {

struct LevelWriteOptions {
  int rows = kMapHeight;   // grid lines per grid (rows - 1 down to 0); the 9 x 9 tool board writes nine
  bool createOdds = true;  // the renumbering output leaves the spawn odds out
};

// One mask rectangle of board cells, inclusive.
struct MaskRect {
  int firstRow = 0;
  int firstCol = 0;
  int lastRow = 0;
  int lastCol = 0;
  bool operator==(const MaskRect&) const = default;
};

// Rectangles that cover every board cell (mask not 0) of the first `rows` rows exactly once, found greedily from the
// bottom row up and left to right, each grown upward as far as its columns stay on the board.
std::vector<MaskRect> maskRectangles(const MapLayer& mask, int rows = kMapHeight);

// The areas written are 0 to min(areaTotal, areas) - 1. A mission record with fewer than three targets writes the
// missing ones as 0.
std::string writeTopText(const LevelSet& set, const LevelWriteOptions& options = {});
std::string writeMidText(const LevelSet& set, const LevelWriteOptions& options = {});
std::string writeBotText(const LevelSet& set, const LevelWriteOptions& options = {});

}  // namespace dorvy

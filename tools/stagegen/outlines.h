// The catalogue of board outlines for the generated stages: mirror-symmetric shapes (rectangles, diamonds,
// hourglasses, crosses, rings, towers, pyramids, frames...) grown from a family and a few symmetric cuts. Each
// outline is one connected area in which every cell lies on a run of three, so it can be matched everywhere.
// The catalogue is the same on every machine; `stagegen sheet` draws it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "level/map_data.h"

namespace stagegen {

inline constexpr int kOutlineCount = 200;

// Outline n (0 .. kOutlineCount - 1) as a mask: 1 where a cell is.
const dorvy::MapLayer& outlineMask(int n);
// The family name of outline n ("diamond", "ring"...), for the contact sheet.
std::string outlineFamily(int n);

// A stage's outline: a catalogue outline as it stands, or varied. Written "oN" in the stage table, followed by
// "|M" to take the right half (the middle column excepted) from outline M, "m" to mirror the whole left to right,
// and "@K" to shift it K rows up (down when K is negative): "o12", "o12|40m", "o7@-1".
struct OutlineVariant {
  int outline = -1;
  int other = -1;  // the outline of the right half, -1 for the same
  bool mirrored = false;
  int shift = 0;
  bool operator==(const OutlineVariant&) const = default;
};
// The variant of a layout, nullopt when it is no "oN..." layout.
std::optional<OutlineVariant> parseLayout(std::string_view layout);
std::string layoutName(const OutlineVariant& v);
// The mask of a variant, for area `area` of a stage (the further areas take outlines further round the
// catalogue); nullopt when the variant leaves the board or cannot be played.
std::optional<dorvy::MapLayer> variantMask(const OutlineVariant& v, int area = 0);

// Whether a mask can be played: one connected piece of at least 36 cells, every cell on a run of three.
bool playableMask(const dorvy::MapLayer& mask);
int maskCells(const dorvy::MapLayer& mask);

}  // namespace stagegen

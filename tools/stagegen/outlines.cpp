/*
 * Grows candidate masks from numbered seeds, keeps the playable and distinct ones as a catalogue,
 * and turns layouts such as "o12|40m" into masks made from it. candidate draws a shape,
 * playableMask filters it, and catalogue() holds the result, built on the first call and shared by
 * the lookups. A layout goes through parseLayout to variantMask, which joins, mirrors and shifts
 * catalogue masks and tests the outcome again. Outline numbers are positions in the catalogue, so
 * changing the draws in candidate or the filter can renumber the outlines that stored layouts
 * refer to.
 */
#include "outlines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <set>
#include <vector>

#include "rng.h"

namespace stagegen {
namespace {

using dorvy::kMapHeight;
using dorvy::kMapWidth;
using dorvy::MapLayer;

// The position is the family number that candidate switches on, so the order must match its cases;
// the last name belongs to the default case.
constexpr const char* kFamilies[] = {"rectangle", "diamond", "hourglass", "cross",   "ring",
                                     "cup",       "towers",  "pyramid",   "rounded", "ladder"};
constexpr int kFamilyCount = 10;

void set(MapLayer& m, int x, int y, bool on) {
  if (x < 0 || x >= kMapWidth || y < 0 || y >= kMapHeight) return;
  m[y][x] = on ? 1 : 0;
  m[y][kMapWidth - 1 - x] = on ? 1 : 0;  // every change is mirrored about the middle column
}

// Row y of height h gets the cells within `half` of the middle column.
void row(MapLayer& m, int y, int half) {
  for (int x = 4 - half; x <= 4; ++x) set(m, x, y, true);
}

MapLayer candidate(int family, Rng& rng) {
  MapLayer m{};
  const int h = rng.range(8, 11);
  const int bottom = h == 11 ? 0 : rng.range(0, std::min(1, 11 - h));
  const int top = bottom + h - 1;
  // Doubled so that an even height, whose middle falls between two rows, stays in whole numbers:
  // rows 1 to 8 give mid2 9, and dist2 is 1 for both row 4 and row 5.
  const int mid2 = bottom + top;                               // twice the middle row
  auto dist2 = [&](int y) { return std::abs(2 * y - mid2); };  // twice the distance from the middle
  switch (family) {
    case 0: {  // rectangle
      int half = rng.range(3, 4);
      for (int y = bottom; y <= top; ++y) row(m, y, half);
      break;
    }
    case 1: {  // diamond
      int slope = rng.range(2, 3);
      for (int y = bottom; y <= top; ++y) row(m, y, std::max(1, 4 - dist2(y) / slope / 2 + rng.range(0, 1) / 2));
      break;
    }
    case 2: {  // hourglass
      int waist = rng.range(1, 2);
      for (int y = bottom; y <= top; ++y) row(m, y, std::min(4, waist + dist2(y) / 3));
      break;
    }
    case 3: {  // cross
      int band = rng.range(1, 2), arm = rng.range(1, 2);
      for (int y = bottom; y <= top; ++y) row(m, y, dist2(y) <= 2 * band + 1 ? 4 : arm);
      break;
    }
    case 4: {  // ring: a rectangle with a hole in the middle
      int half = rng.range(3, 4);
      for (int y = bottom; y <= top; ++y) row(m, y, half);
      int hole = rng.range(0, 1), holeRows = rng.range(1, 2);
      // Rounding mid2 / 2 down at one end and up at the other keeps the hole centred: with
      // holeRows 1, mid2 8 clears row 4 alone and mid2 9 clears rows 4 and 5.
      for (int y = (mid2 / 2) - holeRows + 1; y <= (mid2 + 1) / 2 + holeRows - 1; ++y)
        for (int x = 4 - hole; x <= 4; ++x) set(m, x, y, false);
      break;
    }
    case 5: {  // cup: a rectangle with a notch from the top
      for (int y = bottom; y <= top; ++y) row(m, y, 4);
      int depth = rng.range(2, 4), width = rng.range(0, 1);
      for (int y = top - depth + 1; y <= top; ++y)
        for (int x = 4 - width; x <= 4; ++x) set(m, x, y, false);
      break;
    }
    case 6: {  // towers joined by bands
      int tower = rng.range(2, 3);
      for (int y = bottom; y <= top; ++y)
        for (int x = 0; x < tower; ++x) set(m, x, y, true);
      int bands = rng.range(1, 2);
      for (int b = 0; b < bands; ++b) {
        int y = b == 0 ? bottom + rng.range(0, 2) : top - rng.range(0, 2);
        // The first band is laid upward from near the bottom, the second downward from near the
        // top, hence the 2 taken off. Without a band the two towers would be separate pieces.
        for (int dy = 0; dy < 3; ++dy) row(m, std::min(top, y + dy - (b == 1 ? 2 : 0)), 4);
      }
      break;
    }
    case 7: {  // pyramid, wide at the bottom or at the top
      bool up = rng.chance(50);
      for (int y = bottom; y <= top; ++y) {
        int k = up ? y - bottom : top - y;
        row(m, y, std::clamp(4 - k / 2, 1, 4));
      }
      break;
    }
    case 8: {  // rounded rectangle
      int cut = rng.range(1, 2);
      for (int y = bottom; y <= top; ++y) {
        int edge = std::min(y - bottom, top - y);
        row(m, y, edge >= cut ? 4 : 4 - (cut - edge));
      }
      break;
    }
    default: {  // ladder: two rails and rungs
      int rail = rng.range(2, 3);
      for (int y = bottom; y <= top; ++y) {
        for (int x = 0; x < rail; ++x) set(m, x, y, true);
        if ((y - bottom) % 4 < 2 || y == top) row(m, y, 4);
      }
      break;
    }
  }
  // A few symmetric cuts make each outline its own.
  int cuts = rng.range(0, 3);
  for (int c = 0; c < cuts; ++c) {
    int x = rng.range(0, 4), y = rng.range(bottom, top);
    switch (rng.range(0, 2)) {
      case 0:  // a corner bite
        set(m, x, y, false);
        break;
      case 1:  // a pillar of two cells
        set(m, x, y, false);
        set(m, x, std::min(top, y + 1), false);
        break;
      default:  // a bump on an edge row
        set(m, x, rng.chance(50) ? top : bottom, rng.chance(50));
        break;
    }
  }
  return m;
}

// Tries numbered seeds in turn, cycling through the families, until the catalogue is full or
// 200000 candidates are spent. families gets one entry for each mask kept, at the same index.
std::vector<MapLayer> buildCatalogue(std::vector<int>& families) {
  std::vector<MapLayer> out;
  std::set<MapLayer> seen;
  for (int k = 0; static_cast<int>(out.size()) < kOutlineCount && k < 200000; ++k) {
    Rng rng(static_cast<std::uint64_t>(k) * 7919u + 17u);
    int family = k % kFamilyCount;
    MapLayer m = candidate(family, rng);
    if (!playableMask(m) || !seen.insert(m).second) continue;
    out.push_back(m);
    families.push_back(family);
  }
  return out;
}

struct Catalogue {
  // Must stay declared before masks: members are initialised in declaration order, and the
  // initialiser of masks fills this vector by reference.
  std::vector<int> families;
  std::vector<MapLayer> masks = buildCatalogue(families);
};

const Catalogue& catalogue() {
  static const Catalogue c;
  return c;
}

}  // namespace

int maskCells(const MapLayer& mask) {
  int n = 0;
  for (const auto& r : mask)
    for (auto v : r) n += v ? 1 : 0;
  return n;
}

bool playableMask(const MapLayer& m) {
  auto on = [&](int x, int y) { return x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight && m[y][x]; };
  int cells = maskCells(m);
  if (cells < 36) return false;
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kMapWidth; ++x) {
      if (!on(x, y)) continue;
      // Counts the cells in line with (x, y) both ways, itself included; on is false off the
      // board, which ends the walk. Three in either the row or the column is enough.
      auto run = [&](int dx, int dy) {
        int n = 1;
        for (int k = 1; on(x + k * dx, y + k * dy); ++k) ++n;
        for (int k = 1; on(x - k * dx, y - k * dy); ++k) ++n;
        return n;
      };
      if (run(1, 0) < 3 && run(0, 1) < 3) return false;
    }
  // One connected piece.
  std::vector<std::pair<int, int>> todo;
  std::array<std::array<bool, kMapWidth>, kMapHeight> seen{};
  for (int y = 0; y < kMapHeight && todo.empty(); ++y)
    for (int x = 0; x < kMapWidth && todo.empty(); ++x)
      if (on(x, y)) {
        todo.push_back({x, y});
        seen[y][x] = true;
      }
  int reached = 0;
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    ++reached;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (on(x + dx, y + dy) && !seen[y + dy][x + dx]) {
        seen[y + dy][x + dx] = true;
        todo.push_back({x + dx, y + dy});
      }
  }
  return reached == cells;
}

const MapLayer& outlineMask(int n) {
  const auto& masks = catalogue().masks;
  return masks[static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(masks.size()) - 1))];
}

// Reads left to right with p as the cursor. The parts after the number are optional but their
// order is fixed, so "o12m|40" fails the last test for leftover text, while "o12|40m@-1" gives
// outline 12, other 40, mirrored, shift -1.
std::optional<OutlineVariant> parseLayout(std::string_view layout) {
  if (layout.size() < 2 || layout[0] != 'o') return std::nullopt;
  const char* p = layout.data() + 1;
  const char* end = layout.data() + layout.size();
  // Moves p on only when a number was read. from_chars takes a minus sign but no plus sign, and a
  // number too large for int fails.
  auto number = [&](int& n) {
    auto [next, ec] = std::from_chars(p, end, n);
    if (ec != std::errc()) return false;
    p = next;
    return true;
  };
  OutlineVariant v;
  if (!number(v.outline) || v.outline < 0 || v.outline >= kOutlineCount) return std::nullopt;
  if (p < end && *p == '|') {
    ++p;
    if (!number(v.other) || v.other < 0 || v.other >= kOutlineCount || v.other == v.outline) return std::nullopt;
  }
  if (p < end && *p == 'm') {
    ++p;
    v.mirrored = true;
  }
  if (p < end && *p == '@') {
    ++p;
    if (!number(v.shift) || v.shift == 0) return std::nullopt;
  }
  if (p != end) return std::nullopt;
  return v;
}

std::string layoutName(const OutlineVariant& v) {
  std::string s = "o" + std::to_string(v.outline);
  if (v.other >= 0) s += "|" + std::to_string(v.other);
  if (v.mirrored) s += "m";
  if (v.shift) s += "@" + std::to_string(v.shift);
  return s;
}

std::optional<MapLayer> variantMask(const OutlineVariant& v, int area) {
  // Each further area moves both halves on by 53 and wraps round: outline 180 in area 1 becomes
  // 233 % 200 = 33.
  const MapLayer& left = outlineMask((v.outline + 53 * area) % kOutlineCount);
  MapLayer m = left;
  if (v.other >= 0) {
    const MapLayer& right = outlineMask((v.other + 53 * area) % kOutlineCount);
    for (int y = 0; y < kMapHeight; ++y)
      for (int x = 5; x < kMapWidth; ++x) m[y][x] = right[y][x];
  }
  // Has to follow the join: catalogue outlines are symmetric, so only a joined mask changes when
  // reversed.
  if (v.mirrored)
    for (auto& r : m) std::reverse(r.begin(), r.end());
  if (v.shift) {
    MapLayer shifted{};
    for (int y = 0; y < kMapHeight; ++y)
      for (int x = 0; x < kMapWidth; ++x) {
        if (!m[y][x]) continue;
        const int to = y + v.shift;
        // A cell pushed off the board refuses the whole variant instead of being clipped.
        if (to < 0 || to >= kMapHeight) return std::nullopt;
        shifted[to][x] = 1;
      }
    m = shifted;
  }
  // Joined halves can break runs or come apart at the seam although both source outlines passed,
  // hence this second test.
  if (!playableMask(m)) return std::nullopt;
  return m;
}

std::string outlineFamily(int n) {
  const auto& f = catalogue().families;
  return kFamilies[f[static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(f.size()) - 1))]];
}

}  // namespace stagegen

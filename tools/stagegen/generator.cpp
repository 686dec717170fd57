/*
 * Turns one table row, with its drawing if there is one, into finished areas, spawn points, exits,
 * mission counts and a lesson target. buildStage drives it: a generated area first gets its
 * outline, fall direction and warps, then spawn points, then Placer writes codes into the block,
 * top and bottom layers, and openWalls removes what shuts cells off. A drawn area skips the
 * placing and gets only spawn points and, where needed, exits. One Rng runs through all areas and
 * mechanics, so adding or moving a single draw changes what later steps produce. Missions are
 * counted last, from the layers as they finally stand.
 */
#include "generator.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

#include "level/level_reader.h"

#include "outlines.h"
#include "reach.h"
#include "rng.h"

namespace stagegen {
namespace {

using dorvy::Cell;
using dorvy::kMapHeight;
using dorvy::kMapWidth;
using dorvy::MapData;
using dorvy::MapLayer;

std::uint8_t& at(MapLayer& layer, Cell c) {
  return layer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
}
std::uint8_t at(const MapLayer& layer, Cell c) {
  return layer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
}
// onBoard is tested first because at has no range check; this lets callers ask about neighbours
// beyond the edge of the board.
bool inMask(const MapData& d, Cell c) { return c.onBoard() && at(d.maskLayer, c) != 0; }
// Column 4 is its own mirror, so code that works in pairs treats c.x == 4 apart; column 1 pairs
// with column 7.
Cell mirror(Cell c) { return {kMapWidth - 1 - c.x, c.y}; }

// A cell with nothing on it yet: a random block, no cover, no floor.
bool plainFree(const MapData& d, Cell c) {
  // All three layers have to be empty, so whatever is placed first keeps the cell and a later
  // mechanic, floors included, must go elsewhere.
  return inMask(d, c) && at(d.blockLayer, c) == 0 && at(d.topLayer, c) == 0 && at(d.bottomLayer, c) == 0;
}

// Starts inverted so that min and max settle on the first mask cell. For an empty mask it stays
// inverted, and loops from top down to bottom do not run.
struct Bounds {
  int bottom = kMapHeight, top = -1;
  // Doubling keeps the middle exact in integers: rows 2 to 7 give 9, standing for 4.5.
  int cy2() const { return bottom + top; }  // twice the middle row
};

Bounds bounds(const MapData& d) {
  Bounds b;
  dorvy::forEachCell([&](Cell c) {
    if (!inMask(d, c)) return;
    b.bottom = std::min(b.bottom, c.y);
    b.top = std::max(b.top, c.y);
  });
  return b;
}

// Looks only at the four neighbours, with the board's edge counting as outside; whether c itself
// is in the mask is left to the caller.
bool borderCell(const MapData& d, Cell c) {
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    if (!inMask(d, c.offset(dx, dy))) return true;
  return false;
}

constexpr int kPatternCount = 10;

// The left half (middle column included) of a symmetric pattern, in its own order.
std::vector<Cell> pattern(const MapData& d, int kind, Rng& rng) {
  const Bounds b = bounds(d);
  // Both parameters are drawn whatever the kind, so each call makes the same two draws and the
  // kinds can differ without shifting the random sequence.
  const int p1 = rng.range(0, 3), p2 = rng.range(0, 2);
  std::vector<Cell> out;
  // Rows run from the top down. choose shortens a long list from its end, so this order is what
  // makes the upper rows survive.
  for (int y = b.top; y >= b.bottom; --y)
    for (int x = 0; x <= 4; ++x) {
      Cell c{x, y};
      if (!inMask(d, c)) continue;
      // dy2 is twice the distance to the middle row. For rows 2 to 7, row 7 gives |14 - 9| = 5,
      // and dy2 / 2 rounds that down to 2.
      const int dx = 4 - x, dy2 = std::abs(2 * y - b.cy2());
      bool take = false;
      switch (kind) {
        case 0:
          take = dy2 <= 1 + 2 * (p2 % 2) && (dy2 >= 2 * p2 - 1 || p2 == 0);
          break;  // rows about the middle
        case 1:
          take = borderCell(d, c);
          break;
        case 2:
          // On a field with an odd number of rows, p2 = 0 gives three by three cells once mirrored
          // and p2 = 1 gives five by five.
          take = dx <= 1 + p2 && dy2 <= 2 + 2 * p2;
          break;  // a centre box
        case 3:
          // A chequerboard whose phase follows p1; p2 keeps it to the upper half, the lower half
          // or the whole field.
          take = (dx + y + p1) % 2 == 0 && (p2 == 0 ? 2 * y >= b.cy2() : p2 == 1 ? 2 * y <= b.cy2() : true);
          break;
        case 4:
          take = dx == 1 + p1 || (p2 == 2 && dx == 0);
          break;  // columns
        case 5:
          // With p2 = 1 a second set of arms runs three columns further out; otherwise the second
          // test repeats the first.
          take = dx == dy2 / 2 || dx == dy2 / 2 + p2 % 2 * 3;
          break;  // an X
        case 6:
          take = y >= b.top - 1 - p2 % 2;
          break;  // a top band
        case 7:
          take = y <= b.bottom + 1 + p2 % 2;
          break;  // a bottom band
        case 8:
          // The larger of the column and row distances is fixed at 2 or 3, which makes the ring
          // square.
          take = std::max(dx, dy2 / 2) == 2 + p2 % 2;
          break;  // a ring about the middle
        default:
          take = (dx >= 3 && (y <= b.bottom + 1 || y >= b.top - 1));
          break;  // corners
      }
      if (take) out.push_back(c);
    }
  return out;
}

// Cells whose mirror pair also passes `ok`, taken from one pattern so that about `want` cells are used (pairs
// count two, the middle column one).
std::vector<Cell> choose(const MapData& d, Rng& rng, int want, const std::function<bool(Cell)>& ok) {
  std::vector<Cell> best;
  int bestMiss = 1 << 20;
  for (int attempt = 0; attempt < 12; ++attempt) {
    std::vector<Cell> cells;
    // Testing the mirror cell here too lets callers write both halves without asking again.
    for (Cell c : pattern(d, rng.range(0, kPatternCount - 1), rng))
      if (ok(c) && ok(mirror(c))) cells.push_back(c);
    int total = 0;
    for (Cell c : cells) total += c.x == 4 ? 1 : 2;
    // For want = 10, a pattern of 14 cells misses by 4, while one of 8 misses by 2 + 10 = 12, so
    // the larger one wins and is trimmed below.
    int miss = std::abs(total - want) + (total < want ? want : 0);  // too few is worse than too many
    if (total > 0 && miss < bestMiss) {
      bestMiss = miss;
      best = cells;
    }
    // Close enough to stop early: for want = 10, any total from 10 to 17.
    if (total >= want && total <= want * 3 / 2 + 2) break;
  }
  // Too many: keep the first cells of the pattern; the mirror halves follow.
  std::vector<Cell> out;
  int total = 0;
  for (Cell c : best) {
    // A pair is not split, so the total can end one above want: for want = 5 it may go 2, 4, 6.
    if (total >= want) break;
    out.push_back(c);
    total += c.x == 4 ? 1 : 2;
  }
  std::vector<Cell> withMirrors;
  for (Cell c : out) {
    withMirrors.push_back(c);
    if (c.x != 4) withMirrors.push_back(mirror(c));
  }
  return withMirrors;
}

// The cells a generated area may leave walled off by what stands on it.
constexpr std::size_t kWalledOffLeft = 2;

// Covers the filler parts as well as the anchors, so each of the four cells of a big block is
// recognised.
bool isBigCode(int code) { return (code >= 164 && code <= 167) || (code >= 171 && code <= 174) || code == 178; }

// ---- The mechanics ---------------------------------------------------------------------------------------------

const std::vector<MechanicInfo> kMechanics = {
    {"ice", 20},      {"ice2", 20},       {"ice3", 20},     {"stone", 11},  {"stone2", 11},    {"web", 0},
    {"box", 0},       {"key", 100},       {"drop", 30},     {"drop2", 31},  {"drop3", 32},     {"butterfly", 150},
    {"weeds", 181},   {"badinf", 40},     {"goodinf", 130}, {"area", 90},   {"pinwheel", 161}, {"mailbox", 162},
    {"pig", 163},     {"snack", 160},     {"vase", 180},    {"choco", 169}, {"hat", 6},        {"coin", 177},
    {"balloon", 170}, {"strongbox", 164}, {"cookie", 166},  {"bush", 181},  {"birdhouse", 30}, {"cake", 178},
    {"statue1", 140}, {"statue2", 141},   {"statue3", 142}, {"up", 0},      {"left", 0},       {"right", 0},
    {"warp", 0},      {"areas2", 0},      {"areas3", 0},    {"areas4", 0},  {"gun", 0},        {"item1", 0},
    {"item2", 0},     {"item3", 0},
};

// Works on the area through a reference and keeps no record of its own: the layers of d say what
// is taken. Spawn points must be in d before anything is placed, since the wall checks measure
// reach from them.
struct Placer {
  MapData& d;
  Rng& rng;
  bool hard;
  int area;

  // An amount from the row is used as it is and takes no draw from rng, so writing one into a row
  // also shifts the random choices after it.
  int amount(int given, int lo, int hi) const { return given > 0 ? given : rng.range(lo, hi); }

  // With code2 set, even rows get code2 and odd rows code, which mixes two kinds in stripes.
  // Floors go down without the wall check that placePairs makes.
  void floor(int code, int want, int code2 = 0) {
    for (Cell c : choose(d, rng, want, [&](Cell c) { return plainFree(d, c); })) {
      at(d.bottomLayer, c) = static_cast<std::uint8_t>(code2 && (c.y % 2 == 0) ? code2 : code);
    }
  }
  // Puts a mirror pair at a time, leaving out a pair of objects that do not fall where it would wall cells off.
  // When no pair of the pattern fits, one pair goes wherever it fits.
  void placePairs(const std::vector<Cell>& cells, const std::function<void(Cell)>& put) {
    auto tryPair = [&](Cell c) {
      // The whole area is copied because put may write several layers; restoring the copy undoes
      // all of them at once.
      const MapData before = d;
      put(c);
      if (c.x != 4) put(mirror(c));
      // The limit is on the area's total, not on what this pair adds, so cells walled off earlier
      // use up the same allowance.
      if (walledOffCells(d, area).size() <= kWalledOffLeft) return true;
      d = before;
      return false;
    };
    int placed = 0;
    for (Cell c : cells)
      if (c.x <= 4 && tryPair(c)) ++placed;
    // An empty list means choose found nothing that fits, and then the area goes without this
    // mechanic; the search below is only for pairs refused by the wall check.
    if (placed > 0 || cells.empty()) return;
    std::vector<Cell> anywhere;
    dorvy::forEachCell([&](Cell c) {
      if (c.x <= 4 && plainFree(d, c) && plainFree(d, mirror(c))) anywhere.push_back(c);
    });
    rng.shuffle(anywhere);
    for (Cell c : anywhere)
      if (tryPair(c)) return;
  }
  // With block left at 0 the cover lies over a random block; the key mechanic passes 100 to put a
  // key under the crate.
  void cover(int code, int want, int block = 0) {
    placePairs(choose(d, rng, want, [&](Cell c) { return plainFree(d, c); }), [&](Cell c) {
      at(d.topLayer, c) = static_cast<std::uint8_t>(code);
      at(d.blockLayer, c) = static_cast<std::uint8_t>(block);
    });
  }
  void block(int code, int want, int code2 = 0) {
    placePairs(choose(d, rng, want, [&](Cell c) { return plainFree(d, c); }), [&](Cell c) {
      // The stripes fall the other way round from floor: here code2 goes on odd rows.
      at(d.blockLayer, c) = static_cast<std::uint8_t>(code2 && (c.y % 2 == 1) ? code2 : code);
    });
  }
  // Drop items start near where blocks come in.
  void drops(int code, int want) {
    const Bounds b = bounds(d);
    // Only the top three rows qualify, and the cell below must have field on all four sides, so an
    // item does not start right above the rim.
    auto ok = [&](Cell c) { return plainFree(d, c) && c.y >= b.top - 2 && !borderCell(d, c.offset(0, -1)); };
    std::vector<Cell> cells = choose(d, rng, want, ok);
    // The second try drops the rim condition and allows a fourth row.
    if (cells.empty()) cells = choose(d, rng, want, [&](Cell c) { return plainFree(d, c) && c.y >= b.top - 3; });
    // An outline of two halves may have no mirror pair up there: one item in the highest free cell.
    for (int y = b.top; cells.empty() && y >= b.bottom; --y)
      for (int x = 0; x < kMapWidth && cells.empty(); ++x)
        if (plainFree(d, {x, y})) cells.push_back({x, y});
    for (Cell c : cells) at(d.blockLayer, c) = static_cast<std::uint8_t>(code);
  }
  // 2 x 2 blocks in mirror pairs, anchors in the left three columns.
  int big(int code, int pairs) {
    // Only the anchor carries the block's own code; the other three cells get a part code. Code
    // 178 has no part code of its own and shares 165 with 164.
    int part = code == 166 ? 167 : code == 171 ? 172 : code == 173 ? 174 : 165;
    std::vector<Cell> anchors;
    for (int y = 0; y < kMapHeight - 1; ++y)
      for (int x = 0; x <= 2; ++x) anchors.push_back({x, y});
    rng.shuffle(anchors);
    // Prefer the middle rows: big blocks at the very top would sit on the spawn points.
    const Bounds b = bounds(d);
    // The stable sort keeps the shuffled order among anchors equally far from the middle, so the
    // choice stays random yet comes out alike with every standard library.
    std::stable_sort(anchors.begin(), anchors.end(),
                     [&](Cell a, Cell c) { return std::abs(2 * a.y + 1 - b.cy2()) < std::abs(2 * c.y + 1 - b.cy2()); });
    int placed = 0;
    for (Cell a : anchors) {
      if (placed >= pairs) break;
      bool free = true;
      // Mirroring the lower left corner gives the twin's lower right one, hence the step of one
      // column back: an anchor at 1 has its twin at 6.
      for (Cell k : {a, mirror(a).offset(-1, 0)})
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) free = free && plainFree(d, k.offset(dx, dy));
      // The upper row of the block has to stay below the field's top row.
      if (!free || a.y + 1 >= b.top) continue;
      const MapData before = d;
      for (Cell k : {a, mirror(a).offset(-1, 0)})
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) at(d.blockLayer, k.offset(dx, dy)) = static_cast<std::uint8_t>(part);
      // Runs after the part codes are written, since those fill the anchor cells too.
      for (Cell k : {a, mirror(a).offset(-1, 0)}) at(d.blockLayer, k) = static_cast<std::uint8_t>(code);
      if (walledOffCells(d, area).size() > kWalledOffLeft) {
        d = before;
        continue;
      }
      ++placed;
    }
    // No room for a mirrored pair: one block where it fits.
    for (Cell a : anchors) {
      if (placed > 0) break;
      // Tries the rows in the same order of preference, now over the full width and without
      // symmetry.
      for (int x = 0; x <= 7 && placed == 0; ++x) {
        Cell k{x, a.y};
        bool free = k.y + 1 < b.top;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) free = free && plainFree(d, k.offset(dx, dy));
        if (!free) continue;
        const MapData before = d;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) at(d.blockLayer, k.offset(dx, dy)) = static_cast<std::uint8_t>(part);
        at(d.blockLayer, k) = static_cast<std::uint8_t>(code);
        if (walledOffCells(d, area).size() > kWalledOffLeft) {
          d = before;
          continue;
        }
        ++placed;
      }
    }
    return placed;
  }
  void statues(int top, int want) {
    // Width and height follow from the code: 140 is 1 x 2, 141 is 2 x 2 and 142 is 2 x 3.
    const int w = top == 140 ? 1 : 2, h = top == 142 ? 3 : 2;
    std::vector<Cell> anchors;
    for (int y = 0; y + h <= kMapHeight; ++y)
      for (int x = 0; x + w <= 4; ++x) anchors.push_back({x, y});
    rng.shuffle(anchors);
    int placed = 0;
    for (Cell a : anchors) {
      if (placed >= want) break;
      // For a 2 wide statue at column 1 the twin starts at column 6 and covers 6 and 7, the mirror
      // of 2 and 1.
      Cell m{kMapWidth - a.x - w, a.y};
      bool free = true;
      for (Cell k : {a, m})
        for (int dy = 0; dy < h; ++dy)
          for (int dx = 0; dx < w; ++dx) free = free && plainFree(d, k.offset(dx, dy));
      if (!free) continue;
      for (Cell k : {a, m}) {
        // The statue's whole footprint gets floor 70, with 71 on some cells; the statue code
        // itself goes only on the lower left cell, so counting that code counts statues.
        for (int dy = 0; dy < h; ++dy)
          for (int dx = 0; dx < w; ++dx) at(d.bottomLayer, k.offset(dx, dy)) = (dy + dx) % 3 == 2 ? 71 : 70;
        at(d.topLayer, k) = static_cast<std::uint8_t>(top);
      }
      placed += 2;
    }
    // No pair fitted anywhere: the first free spot, scanning up from the bottom row, takes a
    // single statue.
    for (int y = 0; placed == 0 && y + h <= kMapHeight; ++y)
      for (int x = 0; placed == 0 && x + w <= kMapWidth; ++x) {
        Cell a{x, y};
        bool free = true;
        for (int dy = 0; dy < h; ++dy)
          for (int dx = 0; dx < w; ++dx) free = free && plainFree(d, a.offset(dx, dy));
        if (!free) continue;
        for (int dy = 0; dy < h; ++dy)
          for (int dx = 0; dx < w; ++dx) at(d.bottomLayer, a.offset(dx, dy)) = 70;
        at(d.topLayer, a) = static_cast<std::uint8_t>(top);
        placed = 1;
      }
  }
};

void setGravity(MapData& d, std::uint8_t direction) {
  for (auto& row : d.gravityLayer) row.fill(direction);
}

// A warp: the middle row of the outline is cut away and every column that crosses it is joined by a warp from
// the cell above the cut to the cell below it.
void addWarps(MapData& d, int area) {
  const Bounds b = bounds(d);
  // With an even number of rows this is the lower of the two middle rows: rows 2 to 7 give 9 / 2 =
  // 4, and the warps lead from row 5 to row 3.
  const int cut = b.cy2() / 2;
  std::vector<int> crossing;
  // The crossing columns must be gathered before the mask row is cleared, or none would be found.
  // A column missing one of the three cells gets no warp.
  for (int x = 0; x < kMapWidth; ++x)
    if (inMask(d, {x, cut + 1}) && inMask(d, {x, cut - 1}) && inMask(d, {x, cut})) crossing.push_back(x);
  for (int x = 0; x < kMapWidth; ++x) at(d.maskLayer, Cell{x, cut}) = 0;
  for (int x = 0; x < kMapWidth; ++x)
    at(d.blockLayer, Cell{x, cut}) = at(d.topLayer, Cell{x, cut}) = at(d.bottomLayer, Cell{x, cut}) = 0;
  for (int x : crossing) d.connects.push_back({area, x, cut + 1, area, x, cut - 1});
}

// Exits for drop items: every cell where a block would leave the area, warp entries excepted.
void addExits(MapData& d) {
  dorvy::forEachCell([&](Cell c) {
    if (!inMask(d, c) || downstream(d, c) != dorvy::kNoCell) return;
    // downstream follows only warps within one area, so the entry of a warp to another area still
    // arrives here and is held back by its start cell.
    for (const auto& k : d.connects)
      if (k.startX == c.x && k.startY == c.y) return;
    d.boxes.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
  });
}

// Takes the object in `c` off the board: a 2 x 2 block as a whole, a crate with the key in it, a net, a stone.
void clearObject(MapData& d, Cell c) {
  auto bigAnchor = [](int code) { return code == 164 || code == 166 || code == 171 || code == 173 || code == 178; };
  // The cell may be any of the four in a big block, so the anchor is looked for at c, to the left,
  // below and diagonally below.
  for (Cell a : {c, c.offset(-1, 0), c.offset(0, -1), c.offset(-1, -1)})
    if (inMask(d, a) && bigAnchor(at(d.blockLayer, a))) {
      for (Cell k : {a, a.offset(1, 0), a.offset(0, 1), a.offset(1, 1)})
        if (inMask(d, k)) at(d.blockLayer, k) = 0;
      return;
    }
  // Codes from 140 up are statues and stay. A key, block 100, leaves together with its crate.
  if (at(d.topLayer, c) != 0 && at(d.topLayer, c) < 140) {
    at(d.topLayer, c) = 0;
    if (at(d.blockLayer, c) == 100) at(d.blockLayer, c) = 0;
  }
  if (startsFixed(d, c)) at(d.blockLayer, c) = 0;
}

// The generated boards keep every cell within reach of the spawn points: while objects that do not fall wall more
// than a couple of cells off, the mirror pair of objects whose going opens the most is taken away.
// Big blocks are placed where they wall nothing off and stay.
void openWalls(MapData& d, int area) {
  for (auto walled = walledOffCells(d, area); walled.size() > kWalledOffLeft;) {
    std::optional<MapData> best;
    // Starting one above the present count admits a removal that opens nothing by itself: with 5
    // cells walled off, one that still leaves 5 is taken. A wall two objects thick could not be
    // opened otherwise.
    std::pair<std::size_t, int> bestScore{walled.size() + 1, 0};
    const Cell first = walled.front();
    dorvy::forEachCell([&](Cell c) {
      if (!inMask(d, c) || !startsFixed(d, c) || isBigCode(at(d.blockLayer, c))) return;
      MapData open = d;
      clearObject(open, c);
      if (inMask(open, mirror(c))) clearObject(open, mirror(c));
      // Fewest cells left walled off; of equals, the objects nearest the first of them.
      const std::pair<std::size_t, int> score{walledOffCells(open, area).size(),
                                              std::abs(c.x - first.x) + std::abs(c.y - first.y)};
      if (score < bestScore) {
        bestScore = score;
        best = std::move(open);
      }
    });
    // Nothing removable is left, so the area keeps more walled-off cells than the limit.
    if (!best) break;
    d = std::move(*best);
    walled = walledOffCells(d, area);
  }
}

// Sums over all areas of the set and ignores codes outside the mask. A big block counts once when
// only its anchor code is asked for.
int countCodes(const dorvy::LevelSet& set, const MapLayer MapData::*layer, std::initializer_list<int> codes) {
  int n = 0;
  for (const auto& a : set.areas)
    dorvy::forEachCell([&](Cell c) {
      if (!inMask(a, c)) return;
      int v = at(a.*layer, c);
      for (int code : codes) n += v == code ? 1 : 0;
    });
  return n;
}

}  // namespace

const std::vector<MechanicInfo>& mechanicTable() { return kMechanics; }

std::string mechanicName(const std::string& token) { return token.substr(0, token.find(':')); }

int mechanicAmount(const std::string& token) {
  auto colon = token.find(':');
  if (colon == std::string::npos) return 0;
  // Stays 0 when no number follows the colon or it does not fit an int, which callers read as no
  // amount given.
  int n = 0;
  std::from_chars(token.data() + colon + 1, token.data() + token.size(), n);
  return n;
}

int fieldHolds(const MapData& area, const std::string& mechanic) {
  static const std::set<std::string> kOneCell = {"stone", "stone2", "butterfly", "area",   "pinwheel", "mailbox", "pig",
                                                 "vase",  "choco",  "balloon",   "key",    "web",      "box",     "ice",
                                                 "ice2",  "ice3",   "weeds",     "badinf", "goodinf"};
  static const std::set<std::string> kDropItems = {"snack", "drop", "drop2", "drop3"};
  const bool drop = kDropItems.contains(mechanic);
  if (!drop && !kOneCell.contains(mechanic)) return 0;
  const Bounds b = bounds(area);
  int cells = 0;
  // This counts the bare field and takes no account of what already stands on it, so it is an
  // upper limit.
  dorvy::forEachCell([&](Cell c) { cells += inMask(area, c) && (!drop || c.y >= b.top - 2) ? 1 : 0; });
  return cells;
}

bool knownMechanic(const std::string& name) {
  for (const auto& m : kMechanics)
    if (name == m.name) return true;
  return false;
}

Cell downstream(const MapData& area, Cell c) {
  Cell next = dorvy::fallTarget(c, dorvy::gravityOf(at(area.gravityLayer, c)));
  // A warp inside the area overrides the fall direction. A warp to another area is passed over,
  // and the plain fall target decides.
  for (const auto& k : area.connects)
    if (k.startArea == k.endArea && k.startX == c.x && k.startY == c.y) return {k.endX, k.endY};
  return inMask(area, next) ? next : dorvy::kNoCell;
}

void addSpawnPoints(MapData& d) {
  // The fed cells must be complete before the second walk, because a cell may be fed by one that
  // comes later in the order.
  std::set<int> fed;
  for (const auto& k : d.connects) fed.insert(Cell{k.endX, k.endY}.index());
  dorvy::forEachCell([&](Cell c) {
    if (!inMask(d, c)) return;
    Cell next = dorvy::fallTarget(c, dorvy::gravityOf(at(d.gravityLayer, c)));
    if (inMask(d, next)) fed.insert(next.index());
  });
  dorvy::forEachCell([&](Cell c) {
    if (!inMask(d, c) || fed.count(c.index())) return;
    d.createPoints.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
    // createOdds runs parallel to createPoints, so each point adds an empty entry to keep the
    // indices in step.
    d.createOdds.emplace_back();
  });
}

BuiltStage buildStage(const StageRow& row, const DrawnStage* drawn) {
  BuiltStage out;
  out.stage = row.stage;
  out.hard = row.hard;
  out.lesson = row.lesson;
  out.mechanics = row.mechanics;
  // The stage number is added so that rows sharing a seed still start from different values.
  Rng rng(static_cast<std::uint64_t>(row.seed * 2654435761u) + static_cast<std::uint64_t>(row.stage));
  auto has = [&](const char* name) {
    for (const auto& m : row.mechanics)
      if (mechanicName(m) == name) return true;
    return false;
  };
  auto amountOf = [&](const char* name) {
    for (const auto& m : row.mechanics)
      if (mechanicName(m) == name) return mechanicAmount(m);
    return 0;
  };

  int areaCount = has("areas4") ? 4 : has("areas3") ? 3 : has("areas2") ? 2 : 1;
  // A drawing decides the number of areas by itself; the areas2 to areas4 tokens then have no say.
  if (drawn) {
    areaCount = static_cast<int>(drawn->areas.size());
    for (const auto& a : drawn->areas) {
      MapData d = a.data;
      d.boxes = a.exits;
      out.set.areas.push_back(std::move(d));
    }
    out.preset = drawn->preset;
  } else {
    for (int k = 0; k < areaCount; ++k) {
      MapData d;
      const auto mask = variantMask(parseLayout(row.layout).value_or(OutlineVariant{}), k);
      // Without a layout variant the areas step through the outlines 53 apart: outline 10 is
      // followed by 63 and 116, each taken modulo kOutlineCount.
      d.maskLayer = mask ? *mask : outlineMask((row.outline() + 53 * k) % kOutlineCount);
      out.set.areas.push_back(std::move(d));
    }
  }

  // All areas are in the vector by now, so the reference d stays valid through the pass.
  for (int k = 0; k < areaCount; ++k) {
    MapData& d = out.set.areas[static_cast<std::size_t>(k)];
    if (!drawn) {
      if (has("up")) setGravity(d, 203);
      if (has("left")) setGravity(d, 201);
      if (has("right")) setGravity(d, 202);
      if (has("warp")) addWarps(d, k);
      // The spawn points follow from the outline and the falls alone; the big blocks look at them.
      addSpawnPoints(d);
      Placer p{d, rng, row.hard, k};
      // Big blocks first (they need room), then one-cell objects, covers and floors.
      for (const auto& token : row.mechanics) {
        const std::string m = mechanicName(token);
        const int n = mechanicAmount(token);
        // The amount counts single blocks while big takes pairs: strongbox:4 asks for two pairs,
        // and a plain strongbox for one.
        if (m == "strongbox") p.big(164, std::max(1, n / 2));
        if (m == "cookie") p.big(166, 1);
        if (m == "bush") p.big(171, 1);
        if (m == "birdhouse") p.big(173, 1);
        if (m == "cake") p.big(178, 1);
        if (m == "statue1") p.statues(140, std::max(2, n));
        if (m == "statue2") p.statues(141, std::max(2, n));
        if (m == "statue3") p.statues(142, 2);
      }
      for (const auto& token : row.mechanics) {
        const std::string m = mechanicName(token);
        const int n = mechanicAmount(token);
        if (m == "stone") p.block(10, p.amount(n, 6, 12));
        if (m == "stone2") p.block(11, p.amount(n, 6, 10), 10);
        if (m == "butterfly") p.block(150, p.amount(n, 4, 8), 151);
        if (m == "area") p.block(90, p.amount(n, 2, 6));
        if (m == "pinwheel") p.block(161, p.amount(n, 2, 4));
        if (m == "mailbox") p.block(162, p.amount(n, 2, 4));
        if (m == "pig") p.block(163, p.amount(n, 2, 4));
        if (m == "snack") p.drops(160, p.amount(n, 2, 4));
        if (m == "vase") p.block(180, p.amount(n, 4, 8));
        if (m == "choco") p.block(169, p.amount(n, 4, 10), 175);
        // One or two hats are wanted, but an off-centre cell brings its mirror along, so a request
        // for one can still give two.
        if (m == "hat") p.block(168, 1 + (rng.chance(50) ? 1 : 0));
        if (m == "balloon") p.block(7, p.amount(n, 2, 6));
        if (m == "drop") p.drops(30, p.amount(n, 2, 4));
        if (m == "drop2") p.drops(31, p.amount(n, 2, 4));
        if (m == "drop3") p.drops(32, p.amount(n, 2, 3));
        if (m == "key") p.cover(111, p.amount(n, 2, 6), 100);
      }
      for (const auto& token : row.mechanics) {
        const std::string m = mechanicName(token);
        const int n = mechanicAmount(token);
        if (m == "web") p.cover(120, p.amount(n, 6, 12));
        if (m == "box") p.cover(111, p.amount(n, 6, 12));
        if (m == "ice") p.floor(20, p.amount(n, 12, 24));
        if (m == "ice2") p.floor(21, p.amount(n, 10, 20), 20);
        if (m == "ice3") p.floor(22, p.amount(n, 8, 16), 21);
        if (m == "weeds") p.floor(181, p.amount(n, 4, 8));
        if (m == "badinf") p.floor(40, p.amount(n, 3, 6));
        if (m == "goodinf") p.floor(130, p.amount(n, 1, 2));
      }
      // A bush carries the same mission as weeds, 181, so a row without weeds gets a little of
      // that floor as well.
      if (has("bush") && !has("weeds")) p.floor(181, 2);
    }
    if (drawn) addSpawnPoints(d);
    // Runs after all placing, as objects from different mechanics can wall cells off together.
    // Drawn areas are left as drawn.
    if (!drawn) openWalls(d, k);
    // Exits from a drawing take precedence. The count covers the whole set, so a drawn area
    // without exits gets them even if the drop items stand in another area.
    if (d.boxes.empty() && (countCodes(out.set, &MapData::blockLayer, {30, 31, 32, 173}) > 0)) addExits(d);
  }

  // The mission record: counts that follow from the layout are filled in; the rest stand as the table gives them.
  dorvy::MapDataLight m;
  for (const auto& spec : row.missions) {
    int count = spec.count;
    // Zero in the table asks for a derived count; any other value is kept even if the layout holds
    // a different number.
    if (count == 0) {
      switch (spec.type) {
        case 11:
          count = countCodes(out.set, &MapData::blockLayer, {10, 11, 12, 13});
          break;
        case 30:
          count =
              countCodes(out.set, &MapData::blockLayer, {30}) + 3 * countCodes(out.set, &MapData::blockLayer, {173});
          break;
        case 31:
          count = countCodes(out.set, &MapData::blockLayer, {31});
          break;
        case 32:
          count = countCodes(out.set, &MapData::blockLayer, {32});
          break;
        case 40:
          count = countCodes(out.set, &MapData::bottomLayer, {40});
          break;
        case 90:
          count = countCodes(out.set, &MapData::blockLayer, {90});
          break;
        case 140:
          count = countCodes(out.set, &MapData::topLayer, {140});
          break;
        case 141:
          count = countCodes(out.set, &MapData::topLayer, {141});
          break;
        case 142:
          count = countCodes(out.set, &MapData::topLayer, {142});
          break;
        case 150:
          count = countCodes(out.set, &MapData::blockLayer, {150, 151, 152, 153});
          break;
        case 160:
          count = countCodes(out.set, &MapData::blockLayer, {160});
          break;
        case 161:
          count = countCodes(out.set, &MapData::blockLayer, {161});
          break;
        case 162:
          count = countCodes(out.set, &MapData::blockLayer, {162});
          break;
        case 163:
          count = countCodes(out.set, &MapData::blockLayer, {163});
          break;
        case 164:
          count = countCodes(out.set, &MapData::blockLayer, {164});
          break;
        case 166:
          count = 10 * countCodes(out.set, &MapData::blockLayer, {166});
          break;
        case 169:
          count = countCodes(out.set, &MapData::blockLayer, {169, 175, 176});
          break;
        case 177:
          count = row.moves;
          break;
        case 178:
          count = 8 * countCodes(out.set, &MapData::blockLayer, {178});
          break;
        case 180:
          count = countCodes(out.set, &MapData::blockLayer, {180});
          break;
        default:
          count = 0;
          break;  // 20, 100, 130 and 181 are counted by the recount
      }
    }
    m.targetTypes.push_back(spec.type);
    m.targetCounts.push_back(count);
  }
  // The record is filled up to three targets, with type 0 for an unused one.
  while (m.targetTypes.size() < 3) {
    m.targetTypes.push_back(0);
    m.targetCounts.push_back(0);
  }
  m.blockKindCount = row.colours;
  m.moveCount = row.moves;
  m.rankScore1 = row.stars[0];
  m.rankScore2 = row.stars[1];
  m.rankScore3 = row.stars[2];
  m.areaTotal = areaCount;
  // coin:25 gives 25 percent, a plain coin 10.
  if (has("coin")) m.coinPercent = std::clamp(amountOf("coin"), 0, 100) ? amountOf("coin") : 10;
  if (has("balloon")) m.balloonPercent = 6;
  out.set.mission = m;
  // Needs the mission already stored in the set, since it works on the set alone.
  dorvy::recountTargets(out.set);

  // The lesson points at the first cell of the newest mechanic, or at the board as a whole. Balloons (block 7) are
  // dealt about with the colours when the board starts, so no cell of theirs is known before play.
  if (row.lesson) {
    out.lessonType = 2;
    if (has("gun")) out.lessonType = 50;
    if (has("item1")) out.lessonType = 51;
    if (has("item2")) out.lessonType = 52;
    if (has("item3")) out.lessonType = 53;
    if (out.lessonType == 2 && !out.set.areas.empty()) {
      const MapData& d = out.set.areas.front();
      dorvy::forEachCell([&](Cell c) {
        // The first filled cell in walking order wins; after that the remaining cells return at
        // once. Only the first area is searched.
        if (out.lessonCell != dorvy::kNoCell || !inMask(d, c)) return;
        if (at(d.blockLayer, c) > 7 || at(d.topLayer, c) || at(d.bottomLayer, c)) out.lessonCell = c;
      });
      if (out.lessonCell != dorvy::kNoCell) out.lessonType = 1;
    }
    if (out.lessonType >= 51) out.lessonCell = {4, 4};
  }
  return out;
}

}  // namespace stagegen

/*
 * Answers questions about obstacles without changing the board: the functions read a const
 * BoardState or plain numbers and return cells, sizes or picture names, and the caller carries out
 * the change. The spread and fill functions combine the ice layer with the block records. The
 * big-block functions share one record kind: bigBlockSpec turns a level kind into a spec,
 * bigBlockCells lists the cells it covers, and bigBlockKindOfCell leads from a covered cell back
 * to the kind that bigBlockDebounced and bigBlockFrame are keyed by.
 */
#include "board/rules/obstacles.h"

#include <fmt/format.h>

namespace dorvy::rules {

namespace {

bool holdsGoodInfection(const BoardState& s, Cell c) { return s.ice[c].type == ICE_GOOD_INFECTION; }

bool uncoveredColour(const BlockType& b) { return isColourKind(b.kind) && b.cover == COVER_NONE; }

}  // namespace

// ---- Infection --------------------------------------------------------------------------------------------------

std::vector<Cell> infectionAreaCandidates(const BoardState& s) {
  std::vector<Cell> out;
  forEachCell([&](Cell c) {
    if (s.cells[c].kind != BLOCK_INFECTION_AREA) return;
    for (Cell d : kSpreadOrder) {
      const Cell n = c.offset(d.x, d.y);
      if (!n.onBoard()) continue;
      const BlockType& b = s.cells[n];
      if (uncoveredColour(b) && b.special == SPECIAL_NONE) out.push_back(n);
    }
  });
  return out;
}

int lowKindCount(const BoardState& s) {
  int n = 0;
  forEachCell([&](Cell c) { n += s.cells[c].kind < BLOCK_DROP_1; });
  return n;
}

std::vector<Cell> badInfectionCandidates(const BoardState& s) {
  std::vector<Cell> out;
  forEachCell([&](Cell c) {
    if (s.ice[c].type != ICE_BAD_INFECTION) return;
    for (Cell d : kSpreadOrder) {
      const Cell n = c.offset(d.x, d.y);
      // A neighbour already badly infected is skipped, so a closed patch of tiles yields
      // candidates only along its edge.
      if (!n.onBoard() || s.ice[n].type == ICE_BAD_INFECTION) continue;
      if (uncoveredColour(s.cells[n])) out.push_back(n);
    }
  });
  return out;
}

std::vector<Cell> goodInfectionFill(const BoardState& s, Cell c, int mode) {
  std::vector<Cell> out;
  if (!c.onBoard()) return out;
  // The single cell needs no good infection nearby, unlike the row, column and square modes, which
  // spread what is already there.
  if (mode == kFillCell) {
    if (s.cellMask[c] && !holdsGoodInfection(s, c)) out.push_back(c);
    return out;
  }
  if (mode == kFillRow || mode == kFillColumn) {
    std::vector<Cell> line;
    if (mode == kFillRow)
      for (int x = 0; x < kBoardWidth; ++x) line.push_back({x, c.y});
    else
      for (int y = 0; y < kBoardHeight; ++y) line.push_back({c.x, y});
    // A line fills only from a seed: one infected cell anywhere in it, or the forced flag. The
    // whole line is checked first, so a seed at the far end also counts.
    bool seeded = s.fillInfectionForced;
    for (Cell k : line) seeded = seeded || holdsGoodInfection(s, k);
    if (!seeded) return out;
    for (Cell k : line) {
      const BlockType& b = s.cells[k];
      // Fixed obstacles and covered blocks interrupt nothing: they are left out while the cells
      // behind them still fill.
      const bool fixed = b.kind == BLOCK_STONE || b.kind == BLOCK_BUTTERFLY_STONE || b.kind == BLOCK_INFECTION_AREA;
      if (s.cellMask[k] && !s.goodInfectionMark[k] && !fixed && b.cover == COVER_NONE && !holdsGoodInfection(s, k))
        out.push_back(k);
    }
    return out;
  }
  if (mode < 2 || mode > 99) return out;
  // Mode 2 gives r = 1, a 3 x 3 square around the cell; mode 3 gives r = 2, a 5 x 5 one. The
  // forced flag plays no part here, so without good infection inside the square nothing fills.
  const int r = mode - 1;
  bool seeded = false;
  for (int y = c.y - r; y <= c.y + r; ++y)
    for (int x = c.x - r; x <= c.x + r; ++x)
      if (Cell{x, y}.onBoard() && holdsGoodInfection(s, {x, y})) seeded = true;
  if (!seeded) return out;
  for (int y = c.y - r; y <= c.y + r; ++y)
    for (int x = c.x - r; x <= c.x + r; ++x) {
      const Cell k{x, y};
      // Unlike the line fills, the square also takes cells with covers or fixed obstacles; those
      // outside the board or the play area drop out.
      if (k.onBoard() && s.cellMask[k] && !s.goodInfectionMark[k] && !holdsGoodInfection(s, k)) out.push_back(k);
    }
  return out;
}

// A mode other than row or column gives false. The cell itself is known to be uninfected before
// the loops, so an infection found there belongs to another cell.
bool lineFillTakes(const BoardState& s, Cell c, int mode) {
  if (!s.inUse(c) || holdsGoodInfection(s, c)) return false;
  if (mode == kFillRow) {
    for (int x = 0; x < kBoardWidth; ++x)
      if (holdsGoodInfection(s, {x, c.y})) return true;
  } else if (mode == kFillColumn) {
    for (int y = 0; y < kBoardHeight; ++y)
      if (holdsGoodInfection(s, {c.x, y})) return true;
  }
  return false;
}

// ---- Statues ------------------------------------------------------------------------------------------------------

StatueSize statueSize(int type) {
  switch (type) {
    case 1:
      return {2, 2};
    case 2:
      return {2, 3};
    default:
      return {1, 2};
  }
}

bool statueBlocked(const BoardState& s, const Object_Statue& statue) {
  for (int dy = 0; dy < statue.height; ++dy)
    for (int dx = 0; dx < statue.width; ++dx) {
      const Cell c = statue.anchor.offset(dx, dy);
      // The part of a statue that hangs over the board's edge cannot block it.
      if (!c.onBoard()) continue;
      const BlockType& b = s.cells[c];
      if (s.ice[c].type != ICE_NONE || b.cover != COVER_NONE) return true;
      switch (b.kind) {
        case BLOCK_DROP_1:
        case BLOCK_STONE:
        case BLOCK_BUTTERFLY_STONE:
        case BLOCK_INFECTION_AREA:
        case BLOCK_DROP_2:
        case BLOCK_DROP_3:
          return true;
        default:
          break;
      }
    }
  return false;
}

// ---- Stones -------------------------------------------------------------------------------------------------------

std::string stoneFrame(int hpLeft) {
  if (hpLeft <= 1) return "tile_stone_a0004.png";
  if (hpLeft == 2) return "tile_stone_a0003.png";
  return "tile_stone_a0002.png";
}

// ---- Big blocks ---------------------------------------------------------------------------------------------------

std::optional<BigBlockSpec> bigBlockSpec(int kind) {
  switch (kind) {
    case BLOCK_STRONG_BOX:
      return BigBlockSpec{BLOCK_STRONG_BOX, 2, 5, "block_special_strongbox_01.png", 10, 1.0f};
    case BLOCK_COOKIE_OVEN:
      return BigBlockSpec{BLOCK_COOKIE_OVEN, 2, 11, "block_special_cookieoven_01.png", 10, 1.0f};
    case BLOCK_DOUGHNUT_OVEN:
      return BigBlockSpec{BLOCK_DOUGHNUT_OVEN, 2, 5, "block_special_doughnutoven_01.png", 20, 1.0f};
    case BLOCK_PINK_BOX:
      return BigBlockSpec{BLOCK_PINK_BOX, 2, 5, "block_special_pinkbox_01.png", 10, 1.0f};
    case BLOCK_WHITE_CHOCOLATE_1:
    case BLOCK_WHITE_CHOCOLATE_2:
    case BLOCK_WHITE_CHOCOLATE_3: {
      // Kind 29 gives step 1: 2 hits left and picture 02, the same one bigBlockFrame gives for 2
      // hits (4 - 2).
      const int step = kind - BLOCK_WHITE_CHOCOLATE_1;
      return BigBlockSpec{
          BLOCK_WHITE_CHOCOLATE_1, 1, 3 - step, fmt::format("block_special_whitechoco_{:02d}.png", step + 1), 10, 0.5f};
    }
    case BLOCK_CAKE:
      return BigBlockSpec{BLOCK_CAKE, 2, 8, "block_special_cake.png", 10, 1.0f};
    default:
      return std::nullopt;
  }
}

int bigBlockKindOfCell(int cellKind) {
  switch (cellKind) {
    case BLOCK_STRONG_BOX:
    case BLOCK_STRONG_BOX + 1:
      return BLOCK_STRONG_BOX;
    case BLOCK_COOKIE_OVEN:
    case BLOCK_COOKIE_OVEN + 1:
      return BLOCK_COOKIE_OVEN;
    case BLOCK_DOUGHNUT_OVEN:
    case BLOCK_DOUGHNUT_OVEN + 1:
      return BLOCK_DOUGHNUT_OVEN;
    case BLOCK_PINK_BOX:
    case BLOCK_PINK_BOX + 1:
      return BLOCK_PINK_BOX;
    // Only the first white-chocolate kind is mapped: its block is one cell, so it has no kind + 1
    // part, and bigBlockSpec stores all three level kinds under this one.
    case BLOCK_WHITE_CHOCOLATE_1:
      return BLOCK_WHITE_CHOCOLATE_1;
    case BLOCK_CAKE:
    case BLOCK_CAKE + 1:
      return BLOCK_CAKE;
    default:
      return BLOCK_EMPTY;
  }
}

std::vector<Cell> bigBlockCells(const BoardState& s, const BigBlockSpec& spec, Cell anchor) {
  std::vector<Cell> out;
  for (int dy = 0; dy < spec.size; ++dy)
    for (int dx = 0; dx < spec.size; ++dx) {
      const Cell c = anchor.offset(dx, dy);
      // One unusable cell discards those already gathered, so a caller never gets part of a block.
      if (!s.inUse(c)) return {};
      out.push_back(c);
    }
  return out;
}

bool bigBlockDebounced(int kind, int hp) {
  switch (kind) {
    case BLOCK_STRONG_BOX:
    case BLOCK_DOUGHNUT_OVEN:
    case BLOCK_PINK_BOX:
    case BLOCK_CAKE:
      return true;
    case BLOCK_COOKIE_OVEN:
      return hp >= 10;
    default:
      return false;
  }
}

// The picture number goes up as the hits go down: a strong box starts at 5 hits with picture 01
// and shows 05 with one hit left. The two ovens keep their start picture.
std::string bigBlockFrame(int kind, int hp) {
  switch (kind) {
    case BLOCK_STRONG_BOX:
      return fmt::format("block_special_strongbox_{:02d}.png", 6 - hp);
    case BLOCK_COOKIE_OVEN:
      return "block_special_cookieoven_01.png";
    case BLOCK_DOUGHNUT_OVEN:
      return "block_special_doughnutoven_01.png";
    case BLOCK_PINK_BOX:
      return fmt::format("block_special_pinkbox_{:02d}.png", 6 - hp);
    case BLOCK_WHITE_CHOCOLATE_1:
      return fmt::format("block_special_whitechoco_{:02d}.png", 4 - hp);
    default:
      return {};
  }
}

}  // namespace dorvy::rules

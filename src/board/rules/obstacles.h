// The obstacles' rules that need no node: which cells the two infections may spread to, which cells a good-infection
// fill reaches, when a statue is free, whether a big block fits where the level puts it, and the pictures each
// obstacle shows at each damage stage. The animating families in board/obstacles/ carry these out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/board_types.h"

namespace dorvy::rules {

// ---- Infection --------------------------------------------------------------------------------------------------

// Neighbours looked at by a spread, in this order: down, left, up, right.
inline constexpr Cell kSpreadOrder[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

// Blocks an infection area may turn into one: for every area (scan order), each neighbour holding a colour 1..7
// without cover and special. A block beside two areas is listed twice, so it is twice as likely to be drawn.
std::vector<Cell> infectionAreaCandidates(const BoardState& s);
// Cells whose block kind is below 8, empty cells included: with no candidate and four or fewer of them the board
// reshuffles instead.
int lowKindCount(const BoardState& s);
// Cells bad infection may spread to: for every bad-infection tile, each neighbour without bad infection holding a
// colour 1..7 without cover (specials allowed), once per infected neighbour.
std::vector<Cell> badInfectionCandidates(const BoardState& s);

// Fill modes of the good infection.
inline constexpr int kFillCell = 0;
inline constexpr int kFillRow = 100;
inline constexpr int kFillColumn = 101;

// The cells a good-infection fill of `mode` from `c` fills, in scan order; empty when it fills nothing. The mode is
// 0 (the cell), 100 (its row), 101 (its column) or 2..99 (the square of half-width mode - 1). The caller checks the
// stage's fill flag and that `c` is in the play area.
std::vector<Cell> goodInfectionFill(const BoardState& s, Cell c, int mode);
// The fill of one cell that a line crash passes (mode 100 along rows, 101 along columns): the cell fills when its
// row (or column) already holds good infection and it does not.
bool lineFillTakes(const BoardState& s, Cell c, int mode);

// ---- Statues ------------------------------------------------------------------------------------------------------

// The sizes of the statue types 0 (1 x 2), 1 (2 x 2) and 2 (2 x 3); type 0 for a type out of range.
struct StatueSize {
  int width = 1;
  int height = 2;
};
StatueSize statueSize(int type);
// A statue stays hidden while any of its cells has a bottom-layer object, a cover, or a drop item, stone,
// butterfly stone or infection area on it.
bool statueBlocked(const BoardState& s, const Object_Statue& statue);

// ---- Stones -------------------------------------------------------------------------------------------------------

// The stone's picture with `hpLeft` hits left (1..3 or more).
std::string stoneFrame(int hpLeft);

// ---- Big blocks ---------------------------------------------------------------------------------------------------

struct BigBlockSpec {
  int kind = BLOCK_EMPTY;  // the record's kind: 19, 21, 24, 26, 28 or 32
  int size = 2;            // 2 x 2, or 1 x 1 for the white chocolate
  int hp = 0;
  std::string frame;  // the start picture
  int z = 10;
  float scale = 1.0f;
};
// The big block a block kind makes (the three white-chocolate kinds 28..30 give one kind 28 with 3, 2 or 1 hits).
std::optional<BigBlockSpec> bigBlockSpec(int kind);
// The other cells of a 2 x 2 block carry the kind + 1; the kind a covered cell holds for its record's kind.
constexpr int bigBlockPartKind(int kind) { return kind + 1; }
// The record kind that a cell of this kind belongs to; 0 when the kind is no big-block cell.
int bigBlockKindOfCell(int cellKind);
// The cells a big block of `spec` anchored at `anchor` covers, in claim order (rows upward, columns rightward);
// empty when any of them is off the board or outside the play area, so that nothing is claimed at all.
std::vector<Cell> bigBlockCells(const BoardState& s, const BigBlockSpec& spec, Cell anchor);
// The repeated hits of one blast on a block are taken once: the strong box, the bird house, the bush, the dynamite
// block, and the cookie cabinet while its net is on (10 or 11 hits left).
bool bigBlockDebounced(int kind, int hp);
inline constexpr std::int64_t kBigBlockDebounceMs = 100;
// The picture a big block shows with `hp` hits left after a hit; empty for the kinds whose picture stays.
std::string bigBlockFrame(int kind, int hp);

}  // namespace dorvy::rules

// Two swapped specials (or a colour bomb and a plain block) fire together instead of matching. The pair decides one
// combination from a table: how long after the swap it starts, how long its closing sequence waits, and what it
// destroys. This file holds that table and the rules of the combinations that are not animation: the pair lookup,
// the ripple of the two-colour-bomb wipe, the conversions of a colour bomb with a line, bomb or fish, and the
// payloads of the fish combinations.
#pragma once

#include <string_view>
#include <vector>

#include "board/board_state.h"
#include "board/rules/blasts.h"
#include "engine/random.h"
#include "engine/types.h"

namespace dorvy::rules {

enum class Combination {
  None,
  ColourBombColourBomb,  // the board wipe
  ColourBombPlain,       // every block of the plain block's colour
  ColourBombLine,        // a colour turns into lines that then fire
  ColourBombBomb,        // ... into bombs
  ColourBombFish,        // ... into fish
  LineLine,              // the row and the column of the target cell
  LineBomb,              // three rows and three columns
  BombBomb,              // the 9 x 9 blast
  HorizontalLineFish,    // a missile carrying a horizontal line
  VerticalLineFish,      // a missile carrying a vertical line
  BombFish,              // a missile carrying a bomb
  FishFish,              // three missiles and the 3 x 3 blast
};

// The part a swapped cell plays in a pair. A pair is written with the larger part first: colour bomb, then fish,
// then bomb, then line.
enum class PairRole {
  Line,  // either line
  HorizontalLine,
  VerticalLine,
  Bomb,
  Fish,
  ColourBomb,
  PlainColour,  // a plain block of a colour
};

struct CombinationInfo {
  Combination combination = Combination::None;
  std::string_view name;    // the board operation that runs it
  float startDelay = 0;     // seconds after the swap
  float settleDelay = 0;    // the closing sequence, from the operation's start; negative: the relay or strike closes
  int colourBombCount = 0;  // BreakSpecialFiveCrash added
  int fishCount = 0;        // BreakSpecialFish added
  PairRole first = PairRole::Line;  // the pair that makes it
  PairRole second = PairRole::Line;
  int radius = 0;  // the square blast of a combination that has one
};

// The pairs that combine on a board, one row per combination, and what each does. A board whose pairs or radii
// differ brings a table of its own.
struct CombinationTable {
  std::vector<CombinationInfo> rows;
  // The highest block kind that joins a colour bomb as a plain colour (the balloon's on the play board).
  int plainColourMax = BLOCK_BALLOON;

  // The row of a combination; an empty row (None) when the table has none.
  const CombinationInfo& info(Combination c) const;
  // The combination of two swapped cells, order-free. `kindA`/`kindB` matter only for a colour bomb with a plain
  // colour block. Pairs the table does not name (a plain block with a line, armed bombs, ...) give None.
  Combination of(int specialA, int kindA, int specialB, int kindB) const;
};

// The play board's table: every pair of two specials, and a colour bomb with a plain colour block.
const CombinationTable& playCombinations();

// The play board's rows, one per combination (None excluded), in the order of the enumeration.
const std::vector<CombinationInfo>& combinationTable();
const CombinationInfo& combinationInfo(Combination c);

// The play board's combination of two swapped cells (CombinationTable::of).
Combination combinationOf(int specialA, int kindA, int specialB, int kindB);

// The special each conversion makes, the shape code handed to the special maker and the relay that fires them.
struct Conversion {
  ENUM_SPECIAL_BLOCK_TYPE special = SPECIAL_NONE;
  RelayKind relay = RelayKind::Lines;
  bool randomLine = false;  // a line of random direction per cell
  ShapeCode shape = ShapeCode::Three;
};
Conversion conversionOf(Combination c);

// The colour a colour-bomb conversion turns into specials: a uniform pick of the plain kinds, or, with none on
// the board, the kind of the swapped partner (then nothing is converted).
struct ConversionColour {
  int colour = BLOCK_EMPTY;
  bool convert = false;
};
ConversionColour conversionColour(const BoardState& s, int partnerKind, engine::Random& random);

// The cells a conversion schedules, in scan order: kind equal to the colour, no special, no move lock; the first at
// 0.05 s and each next 0.08 s later.
std::vector<TimedCell> conversionCells(const BoardState& s, int colour);
// The callback that removes the colour bomb and starts the relay runs this long after the combination.
inline constexpr float kConversionCallback = 2.3f;

// The shape for one converted cell: random line direction for the line conversion.
ShapeCode conversionShape(const Conversion& c, engine::Random& random);

// A conversion that comes due: what it does to its cell now.
enum class ConversionStep { Skip, MakeSpecial, TakeWeb, PeelBox };
ConversionStep conversionStep(const BoardState& s, Cell c, int colour);

// The two-colour-bomb wipe: every cell of the grid, in scan order, with its delay (0.1 s per 70 units from the
// target's centre) and its hit. Drop items are left out; the butterfly stone gets a stone hit (StoneHit), other
// blocks are removed, specials included; webs and boxes lose one layer. Move locks are not looked at.
std::vector<std::pair<TimedCell, HitKind>> colourBombWipe(const BoardState& s, Cell target,
                                                          const Grid<engine::Vec2>& centres);
inline constexpr float kWipeStart = 2.2f;   // after the combination started
inline constexpr float kWipeSettle = 1.2f;  // after the wipe started

// What the missile of a fish combination carries (0 plain fish), and how many missiles leave the target cell with
// which delays.
struct FishPayload {
  int carries = 0;  // 1 horizontal line, 2 vertical line, 3 bomb
  std::vector<float> launches;
};
FishPayload fishPayload(Combination c);

}  // namespace dorvy::rules

// Match detection of the demonstration board: lines of three or more, the L, T and cross shapes where two lines
// meet, and 2 x 2 squares with the same-kind blocks touching them, with the shape code each leaves behind. A line
// is found exactly as on the main board; the square and the choice of the special's cell are this board's own.
// Only the state is read (and the swap pairs consumed); the board marks, scores and animates what is found.
#pragma once

#include <optional>
#include <vector>

#include "board/rules/shapes.h"
#include "tutorial_board/tuto_records.h"

namespace dorvy::tuto {

// The shape code of a match: 0 plain, 1 four in a row, 2 four in a column, 3 crossing lines, 4 five or more,
// 5 a 2 x 2 square.
using ENUM_MATCH_SHAPE = ShapeCode;

// One line match that starts at `c`: a run to the right (the row case), else upward (the column case), with the
// lines that cross it. None when the cell holds a box or starts no line of three.
std::optional<rules::Shape> Check_Block(const BoardState& s, Cell c);

// The square whose lower-left cell is `c`, followed by the same-kind cells touching it. A box on the lower-left
// cell makes no square: a boxed block neither moves nor matches.
std::optional<rules::Shape> Check_Block_for_Square(const BoardState& s, Cell c);

// The cell that takes the match's special (also chosen for a plain match). The first entry that is a move cell
// without a special wins and that move cell reads (0, 0) afterwards; otherwise entries are drawn without
// replacement until one is accepted (the row case wants no special and no cover, the column case and a square no
// special), the last drawn standing when none is.
Cell chooseCentre(const BoardState& s, TutoSwapState& swap, const rules::Shape& shape, TutoRandom& random);

// Whether the chosen cell can take the special: in the column case and for squares a special or any cover on it
// ends the check, and the matched blocks go as plain blocks.
bool centreTakesSpecial(const BoardState& s, const rules::Shape& shape, Cell centre);

// One match of a pass: its shape, the cell that takes its special (chosen for a plain match too), and whether a
// special is made there. A shape of four or more whose centre cannot take its special makes none: its marked
// cells then go as plain blocks and hit no neighbour.
struct TutoMatch {
  rules::Shape shape;
  Cell centre;
  bool makesSpecial = false;
};

// The match step of a pass over the whole board: every unmarked plain colour block of the field starts a line
// check, rows from 0 and each row left to right, then every plain colour block a square check (a square may take
// cells a line has marked). Each match marks its cells for removal and for the hits on stones and boxes, chooses
// its centre, and a special's centre is unmarked and given the special at once, so that later checks of the pass
// see it. With `fillInfection`, `infect` gets every cell of each group (a line, a crossing arm or a square) that
// holds a cell of good infection.
std::vector<TutoMatch> findMatches(BoardState& s, TutoSwapState& swap, TutoRandom& random, bool fillInfection,
                                   std::vector<Cell>& infect);

// A plain colour block: kind 1..7, no cover, no special.
bool isPossible_NormalBlock(const BlockTypeTuto& b);
// A block that can join a line: kind 1..7, no cover, not a colour bomb.
bool isPossible_MatchPossibleBlock(const BlockTypeTuto& b);
// True for a block that can be moved (despite the name): on the board, not held for a throw, uncovered, and of a
// kind that swaps.
bool isDontMove_Block(const BoardState& s, Cell c);

}  // namespace dorvy::tuto

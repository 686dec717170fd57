/*
 * Plays out the success ending on the cell records in two stages.
 * Make_SpecialBlock_GameSuccess_Quick seeds line specials on plain blocks; resolve then repeats
 * Skip_BlockCreate until a pass finds nothing to do. Cleared cells drive the next pass, because
 * refill fills them and the new blocks can match. matchMark carries matches from Skip_Check_Block
 * to the removal in Skip_BlockMove, and scoreStep keeps growing from pass to pass, so the order in
 * which cells are cleared changes the score.
 */
#include "tutorial_board/skip_ending.h"

#include <algorithm>

#include "board/rules/line_walk.h"
#include "board/rules/special_creation.h"
#include "engine/node.h"
#include "tutorial_board/target_search.h"

namespace dorvy::tuto {

namespace {

bool isPlainColour(int kind) { return kind >= BLOCK_COLOR_1 && kind <= BLOCK_COLOR_6; }

// The skip's line: four in a row makes a vertical line, four in a column a horizontal one.
ENUM_SPECIAL_BLOCK_TYPE specialOf(ShapeCode shape) { return specialOfShape(shape); }

}  // namespace

// ---- Cells ------------------------------------------------------------------------------------------------------

void TutoSkip::clearCell(Cell c) {
  // The sprite is detached before the record is reset, since the record is what leads to it. The
  // score gains the step as it stands now, so raising the step first makes the cell worth more.
  BlockType& b = s_.cells[c];
  if (engine::Node* n = b.sprite.get()) n->removeFromParent();
  b = BlockType{};
  s_.targetMark[c] = false;
  c_.Score += s_.scoreStep;
}

// Empty cells and drop items are passed over.
bool TutoSkip::removable(Cell c) const {
  const int kind = s_.cells[c].kind;
  return kind != BLOCK_EMPTY && kind != BLOCK_DROP_1 && kind != BLOCK_DROP_2 && kind != BLOCK_DROP_3;
}

// Chain reactions recurse here: a special that is reached fires at once and may reach further
// cells. An armed bomb is left standing, because Skip_SpecialCrash has no case for it.
void TutoSkip::reach(Cell c) {
  if (!removable(c)) return;
  if (s_.cells[c].special != SPECIAL_NONE)
    Skip_SpecialCrash(c);
  else
    clearCell(c);
}

void TutoSkip::reachNeighbours(Cell c) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const Cell n = c.offset(dx, dy);
      if ((dx || dy) && n.onBoard()) reach(n);
    }
}

// ---- The moves left ---------------------------------------------------------------------------------------------

int TutoSkip::Make_SpecialBlock_GameSuccess_Quick(int movesLeft) {
  auto candidate = [&](Cell c) {
    const BlockType& b = s_.cells[c];
    return isPlainColour(b.kind) && b.cover == COVER_NONE &&
           (b.special == SPECIAL_NONE || b.special == kSpecialMissileReserved);
  };
  std::vector<Cell> cells;
  forEachCell([&](Cell c) {
    if (candidate(c)) cells.push_back(c);
  });
  shuffleTargets(cells, random_);
  int made = 0;
  // The index walks the shuffled list, so no cell is taken twice; with 5 moves and 3 candidates at
  // most 3 lines are made.
  for (int j = 0; j < movesLeft && j < static_cast<int>(cells.size()); ++j) {
    const Cell c = cells[static_cast<std::size_t>(j)];
    if (!s_.inUse(c) || !candidate(c)) continue;
    const ShapeCode shape = random_.uniform(1, 2) == 1 ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
    s_.cells[c].special = specialOf(shape);
    c_.Score += rules::specialForShape(shape, false).score;
    ++made;
  }
  // A cell kept for a missile that will not land any more holds a plain block.
  forEachCell([&](Cell c) {
    if (s_.cells[c].special == kSpecialMissileReserved) s_.cells[c].special = SPECIAL_NONE;
  });
  return made;
}

// ---- Passes -----------------------------------------------------------------------------------------------------

int TutoSkip::resolve() {
  // The pass that answers false is not counted, so a board already settled gives 0.
  int passes = 0;
  while (passes < kSkipPassLimit && Skip_BlockCreate()) ++passes;
  return passes;
}

bool TutoSkip::refill() {
  // The ending plays with every colour.
  if (c_.IsEnddingAction) s_.colourCount = 6;
  // Keeps the draw's range valid when the count is 0 or less: uniform(0, 0) then gives colour 1.
  // With 6 colours the draw is 0..5, hence kinds 1..6.
  const int colours = std::max(1, s_.colourCount);
  bool any = false;
  forEachCell([&](Cell c) {
    if (!s_.inUse(c) || s_.cells[c].kind != BLOCK_EMPTY) return;
    s_.cells[c] = BlockType{};
    s_.cells[c].kind = 1 + random_.uniform(0, colours - 1);
    any = true;
  });
  return any;
}

// The order of the steps matters. One special fires per pass, so the cells it cleared are refilled
// before the next one fires, and armed bombs wait until no other special and no fresh block is
// left.
bool TutoSkip::Skip_BlockCreate() {
  const bool refilled = refill();
  Cell special = kNoCell;
  forEachCell([&](Cell c) {
    const int sp = s_.cells[c].special;
    // A reserved cell must not be picked: Skip_SpecialCrash does nothing with it, so each pass
    // would find it again until the limit.
    if (special == kNoCell && s_.inUse(c) && sp != SPECIAL_NONE && sp != SPECIAL_BOMB_ARMED &&
        sp != kSpecialMissileReserved)
      special = c;
  });
  if (special != kNoCell) {
    Skip_SpecialCrash(special);
    return true;
  }
  if (refilled) {
    Skip_BlockMove();
    return true;
  }
  bool armed = false;
  forEachCell([&](Cell c) { armed = armed || s_.cells[c].special == SPECIAL_BOMB_ARMED; });
  if (!armed) return false;
  Skip_boomCrash2();
  return true;
}

// Works in two phases: all matches are marked first and removed afterwards, so removing one match
// cannot break up another that is not found yet.
void TutoSkip::Skip_BlockMove() {
  s_.matchMark.fill(false);
  forEachCell([&](Cell c) {
    const BlockType& b = s_.cells[c];
    if (!s_.matchMark[c] && s_.inUse(c) && isColourKind(b.kind) && b.special != SPECIAL_BOMB_ARMED &&
        b.special != SPECIAL_COLOR_BOMB)
      Skip_Check_Block(c.y, c.x);
  });
  forEachCell([&](Cell c) {
    // A special fired earlier in this loop may have cleared a marked cell already; the block test
    // keeps it from scoring twice.
    if (!s_.matchMark[c] || !s_.cells[c].hasBlock()) return;
    if (s_.cells[c].special != SPECIAL_NONE)
      Skip_SpecialCrash(c);
    else
      clearCell(c);
  });
  s_.scoreStep += 5;
}

// ---- Matches ----------------------------------------------------------------------------------------------------

// The cells after `from` in one direction that continue its colour.
std::vector<Cell> TutoSkip::run(Cell from, int dx, int dy) const {
  std::vector<Cell> out;
  const int kind = s_.cells[from].kind;
  if (kind == BLOCK_EMPTY) return out;
  // Marked cells end the run, so a block already claimed by one match is not counted into another.
  // For kinds 3 3 3 1 the run from the first cell holds two cells, as `from` is left out.
  for (Cell at = from.offset(dx, dy); at.onBoard(); at = at.offset(dx, dy)) {
    const BlockType& b = s_.cells[at];
    if (b.kind != kind || s_.matchMark[at] || b.special == SPECIAL_BOMB_ARMED || b.special == SPECIAL_COLOR_BOMB ||
        b.cover == COVER_BOX)
      break;
    out.push_back(at);
  }
  return out;
}

void TutoSkip::Skip_Check_Block(int y, int x) {
  const Cell start{x, y};
  if (!start.onBoard() || s_.cells[start].cover == COVER_BOX) return;
  bool horizontal = true;
  std::vector<Cell> line = run(start, 1, 0);
  // Two more cells beside the start make three. The upward line is tried only when the row gives
  // none.
  if (line.size() < 2) {
    horizontal = false;
    line = run(start, 0, 1);
    if (line.size() < 2) return;
  }
  line.insert(line.begin(), start);

  std::vector<Cell> match = line;
  ShapeCode crossing = ShapeCode::Three;
  for (Cell c : line) {
    std::vector<Cell> one = run(c, horizontal ? 0 : 1, horizontal ? 1 : 0);
    const std::vector<Cell> other = run(c, horizontal ? 0 : -1, horizontal ? -1 : 0);
    // The line's own cell is not counted: 2 added cells mean a crossing line of three, 4 a
    // crossing line of five. One added cell is too short and stays out of the match.
    const std::size_t added = one.size() + other.size();
    if (added < 2) continue;
    if (crossing != ShapeCode::Five) crossing = added >= 4 ? ShapeCode::Five : ShapeCode::Cross;
    match.insert(match.end(), one.begin(), one.end());
    match.insert(match.end(), other.begin(), other.end());
  }
  // Five in the line outranks the rest, while a crossing outranks four: a row of four crossed by a
  // column of three stays a Cross.
  ShapeCode shape = crossing;
  if (line.size() >= 5)
    shape = ShapeCode::Five;
  else if (line.size() == 4 && crossing == ShapeCode::Three)
    shape = horizontal ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
  for (Cell c : match) s_.matchMark[c] = true;
  if (shape == ShapeCode::Three) return;

  auto free = [&](Cell c) { return s_.cells[c].special == SPECIAL_NONE; };
  auto inMatch = [&](Cell c) { return std::find(match.begin(), match.end(), c) != match.end(); };
  Cell chosen = kNoCell;
  // The special goes to a swapped cell if the match holds one that is free, the first position
  // before the second; otherwise to a random free cell of the match.
  if (inMatch(swap_.MovePos1) && free(swap_.MovePos1)) {
    chosen = swap_.MovePos1;
    swap_.MovePos1 = Cell{0, 0};
  } else if (inMatch(swap_.MovePos2) && free(swap_.MovePos2)) {
    chosen = swap_.MovePos2;
    swap_.MovePos2 = Cell{0, 0};
  } else {
    // Drawn without replacement: when every cell already holds a special, the shape leaves none.
    std::vector<Cell> left = match;
    while (!left.empty() && chosen == kNoCell) {
      const auto i = static_cast<std::size_t>(random_.uniform(0, static_cast<int>(left.size()) - 1));
      if (free(left[i])) chosen = left[i];
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (chosen == kNoCell) return;
  // Taking the mark off keeps this block through the removal that follows; its special is then
  // found by a later pass.
  s_.matchMark[chosen] = false;
  s_.cells[chosen].special = specialOf(shape);
}

// ---- Specials ---------------------------------------------------------------------------------------------------

void TutoSkip::Skip_SpecialCrash(Cell c) {
  BlockType& b = s_.cells[c];
  switch (b.special) {
    case SPECIAL_LINE_HORIZONTAL:
    case SPECIAL_LINE_VERTICAL: {
      // Read before clearCell, which resets the record that `b` refers to.
      const bool horizontal = b.special == SPECIAL_LINE_HORIZONTAL;
      if (b.hasBlock()) {
        clearCell(c);
        s_.scoreStep += 5;
      }
      rules::walkOutward(c, horizontal, [&](Cell t) {
        // An armed bomb is skipped before the step goes up. In a row starting at step 10, the
        // origin scores 10, then the first two plain cells score 20 and 25; in a column both score
        // 15.
        if (!removable(t) || s_.cells[t].special == SPECIAL_BOMB_ARMED) return;
        // A row counts up the score step for each cell it reaches; a column only at its origin.
        if (horizontal) s_.scoreStep += 5;
        reach(t);
      });
      break;
    }
    case SPECIAL_BOMB:
      // Armed before the blast spreads: two neighbouring bombs would otherwise set each other off
      // without end.
      b.special = SPECIAL_BOMB_ARMED;
      reachNeighbours(c);
      s_.scoreStep += 5;
      break;
    case SPECIAL_COLOR_BOMB: {
      const int kind = b.kind;
      // The bomb's own cell is now a plain block of its colour: a line that reaches it only clears it.
      b.special = SPECIAL_NONE;
      forEachCell([&](Cell t) {
        if (t != c && s_.cells[t].kind == kind && s_.cells[t].special != SPECIAL_COLOR_BOMB) reach(t);
      });
      // A line fired during the sweep may have cleared this cell already, so it is cleared only if
      // its block still stands.
      if (s_.cells[c].hasBlock()) clearCell(c);
      break;
    }
    case SPECIAL_FISH:
    case SPECIAL_BIG_BOMB_ARMED:
      clearCell(c);
      break;
    default:
      break;
  }
}

void TutoSkip::Skip_boomCrash2() {
  // The list is fixed before the first blast, so a bomb armed by these blasts waits for a later
  // pass.
  std::vector<Cell> armed;
  forEachCell([&](Cell c) {
    if (s_.cells[c].special == SPECIAL_BOMB_ARMED) armed.push_back(c);
  });
  for (Cell c : armed) {
    if (s_.cells[c].special != SPECIAL_BOMB_ARMED) continue;
    if (s_.cells[c].hasBlock())
      clearCell(c);
    else
      s_.cells[c].special = SPECIAL_NONE;
    reachNeighbours(c);
  }
  s_.scoreStep += 5;
}

}  // namespace dorvy::tuto

/*
 * Turns the moves left over into bonus specials and plays the ending out. planEndingBonus and the
 * firing order only read the board and return what to do, while skipEnding changes the board
 * directly: it plants the lines, then calls Skip_BlockCreate until nothing is left to refill or
 * fire, or the pass limit is reached. Both ways draw their cells from endingCandidates after a
 * shuffle. During the skip each removed block scores the current scoreStep, which keeps rising, so
 * the order of steps affects the score.
 */
#include "board/rules/ending.h"

#include <algorithm>
#include <numeric>

#include "board/rules/line_walk.h"
#include "board/rules/special_creation.h"

namespace dorvy::rules {

std::vector<Cell> endingCandidates(const BoardState& s) {
  std::vector<Cell> out;
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (b.kind >= BLOCK_COLOR_1 && b.kind <= BLOCK_COLOR_6 && b.cover == COVER_NONE && b.special == SPECIAL_NONE)
      out.push_back(c);
  });
  return out;
}

namespace {

// Adds the cellMask test that endingCandidates does not make, so a shuffled cell outside the mask
// uses up its move without getting a special.
bool stillCandidate(const BoardState& s, Cell c) {
  const BlockType& b = s.cells[c];
  return s.cellMask[c] && isColourKind(b.kind) && b.cover == COVER_NONE && b.special == SPECIAL_NONE;
}

}  // namespace

// Move j looks only at candidate j, with no second try. With 5 moves and 3 usable candidates the
// plan has 3 targets and 2 unplaced.
EndingBonusPlan planEndingBonus(const BoardState& s, int movesLeft, engine::Random& random) {
  EndingBonusPlan plan;
  std::vector<Cell> candidates = endingCandidates(s);
  shuffleBy100Swaps(candidates, random);
  for (int j = 0; j < movesLeft; ++j) {
    const auto i = static_cast<std::size_t>(j);
    if (i < candidates.size() && stillCandidate(s, candidates[i]))
      plan.targets.push_back(candidates[i]);
    else
      ++plan.unplaced;
  }
  return plan;
}

FiringOrder firingOrder(engine::Random& random) {
  FiringOrder o;
  std::iota(o.columns.begin(), o.columns.end(), 0);
  std::iota(o.rows.begin(), o.rows.end(), 0);
  // Each swap exchanges a place in 0..3 with one in 4..8, so both lists stay permutations and no
  // number is lost or doubled.
  for (int i = 0; i < 100; ++i) {
    std::swap(o.columns[static_cast<std::size_t>(random.uniform(0, 3))],
              o.columns[static_cast<std::size_t>(random.uniform(4, 8))]);
    std::swap(o.rows[static_cast<std::size_t>(random.uniform(0, 3))],
              o.rows[static_cast<std::size_t>(random.uniform(4, 8))]);
  }
  return o;
}

std::vector<Cell> specialsInFiringOrder(const BoardState& s, const FiringOrder& order) {
  std::vector<Cell> out;
  for (int y : order.rows)
    for (int k = 0; k < kBoardWidth; ++k) {
      const Cell c{order.columns[static_cast<std::size_t>(k)], y};
      if (s.cellMask[c] && s.cells[c].special != SPECIAL_NONE) out.push_back(c);
    }
  return out;
}

// ---- The skip ---------------------------------------------------------------------------------------------------

namespace {

// Plays the ending on the caller's board and counters without delays, through references that must
// outlive it. hit and Skip_SpecialCrash call each other, so one special can set off a chain. The
// chain ends because a special is removed, cleared or armed before it reaches other cells.
class Skip {
 public:
  Skip(BoardState& s, BoardCounters& c, engine::Random& r) : s_(s), c_(c), random_(r) {}

  void remove(Cell cell) {
    s_.cells[cell] = BlockType{};
    c_.Score += s_.scoreStep;
  }

  // A cell a line, blast or fish reaches.
  void hit(Cell cell) {
    BlockType& b = s_.cells[cell];
    // An armed bomb is left standing here, since its second blast belongs to Skip_boomCrash2.
    if (b.kind == BLOCK_EMPTY || b.kind == BLOCK_DROP_1 || b.kind == BLOCK_DROP_2 || b.kind == BLOCK_DROP_3 ||
        b.special == SPECIAL_BOMB_ARMED)
      return;
    if (b.special != SPECIAL_NONE)
      Skip_SpecialCrash(cell);
    else
      remove(cell);
  }

  bool passedOver(Cell cell) const {
    // Must list the same cases as the early return in hit, so that a horizontal line raises the
    // score step only for cells it really hits.
    const BlockType& b = s_.cells[cell];
    return b.kind == BLOCK_EMPTY || b.kind == BLOCK_DROP_1 || b.kind == BLOCK_DROP_2 || b.kind == BLOCK_DROP_3 ||
           b.special == SPECIAL_BOMB_ARMED;
  }

  void hitNeighbours(Cell cell) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const Cell n = cell.offset(dx, dy);
        if ((dx || dy) && n.onBoard()) hit(n);
      }
  }

  void Skip_SpecialCrash(Cell cell) {
    BlockType& b = s_.cells[cell];
    switch (b.special) {
      case SPECIAL_LINE_HORIZONTAL:
      case SPECIAL_LINE_VERTICAL: {
        const bool horizontal = b.special == SPECIAL_LINE_HORIZONTAL;
        remove(cell);
        s_.scoreStep += 5;
        walkOutward(cell, horizontal, [&](Cell t) {
          // The step rises before the hit, so the block scores the raised value. From a step of 10
          // the line itself scores 10, the step becomes 15, and the first two plain blocks score
          // 20 and 25. A vertical line has no rise per cell.
          if (horizontal && !passedOver(t)) s_.scoreStep += 5;
          hit(t);
        });
        break;
      }
      case SPECIAL_BOMB:
        // Arming first keeps a neighbour's chain from firing this bomb again. It stays on the
        // board for its second blast.
        b.special = SPECIAL_BOMB_ARMED;
        hitNeighbours(cell);
        s_.scoreStep += 5;
        break;
      case SPECIAL_COLOR_BOMB: {
        b.special = SPECIAL_NONE;
        // The kind is copied because b refers to a cell that the loop below can empty. Other
        // colour bombs are left out of the loop.
        const int kind = b.kind;
        forEachCell([&](Cell t) {
          const BlockType& k = s_.cells[t];
          if (k.kind == kind && k.special != SPECIAL_COLOR_BOMB) hit(t);
        });
        s_.cells[cell] = BlockType{};
        c_.Score += s_.scoreStep;
        break;
      }
      case SPECIAL_FISH: {
        b.special = SPECIAL_NONE;
        remove(cell);
        // The targets are gathered after the fish is gone, and only the first one after the
        // shuffle is hit. With no plain block on the board, just the fish is removed.
        std::vector<Cell> targets;
        forEachCell([&](Cell t) {
          if (s_.cellMask[t] && s_.cells[t].isPlain()) targets.push_back(t);
        });
        shuffleBy100Swaps(targets, random_);
        for (Cell t : targets)
          if (t != cell) {
            hit(t);
            break;
          }
        break;
      }
      default:
        break;
    }
  }

  // New blocks appear in the empty cells themselves; nothing falls. The result tells the driver
  // whether there may be new matches to look for.
  bool refill(int colourCount) {
    bool any = false;
    forEachCell([&](Cell cell) {
      if (s_.cellMask[cell] && s_.cells[cell].kind == BLOCK_EMPTY) {
        s_.cells[cell] = BlockType{};
        s_.cells[cell].kind = random_.uniform(1, colourCount);
        any = true;
      }
    });
    return any;
  }

  bool scanJoins(Cell next, int kind) const {
    // This test must come before the grid is read, because scan steps past the edge and relies on
    // being stopped here.
    if (!next.onBoard()) return false;
    const BlockType& b = s_.cells[next];
    return b.kind == kind && kind != 0 && b.special != SPECIAL_COLOR_BOMB && b.special != SPECIAL_BOMB_ARMED &&
           b.cover != COVER_BOX;
  }

  std::vector<Cell> scan(Cell from, int dx, int dy) const {
    std::vector<Cell> out;
    const int kind = s_.cells[from].kind;
    Cell at = from;
    // The mark is tested on the current cell, not the next one, so a scan can take in one already
    // marked cell but does not go beyond it. The starting cell is not part of the result.
    while (!s_.matchMark[at] && s_.cells[at].hasBlock() && scanJoins(at.offset(dx, dy), kind)) {
      at = at.offset(dx, dy);
      out.push_back(at);
    }
    return out;
  }

  void Skip_Check_Block(Cell start) {
    if (s_.cells[start].cover == COVER_BOX) return;
    std::vector<Cell> run;
    bool horizontal = true;
    if (start.x <= 7) {
      run = scan(start, 1, 0);
      // The run leaves out the start, so two cells here mean three in a row. A column is tried
      // only when there is no row.
      if (run.size() < 2) run.clear();
    }
    if (run.empty() && start.y <= 9) {
      run = scan(start, 0, 1);
      if (run.size() < 2) return;
      horizontal = false;
    }
    if (run.empty()) return;
    run.insert(run.begin(), start);
    std::vector<Cell> listed;
    bool arms = false, longArm = false;
    for (Cell r : run) {
      auto one = scan(r, horizontal ? 0 : 1, horizontal ? 1 : 0);
      auto other = scan(r, horizontal ? 0 : -1, horizontal ? -1 : 0);
      // An arm needs two cells besides the run's own, counted over both sides: one above and one
      // below a row are enough.
      if (one.size() + other.size() < 2) continue;
      arms = true;
      longArm = longArm || one.size() + other.size() >= 4;
      listed.insert(listed.end(), one.begin(), one.end());
      listed.insert(listed.end(), other.begin(), other.end());
    }
    listed.insert(listed.end(), run.begin(), run.end());
    // Marks are set only after all the arms are scanned, because scan stops at a marked cell.
    for (Cell l : listed) s_.matchMark[l] = true;

    // Cells beyond the start: 2 is a run of three, 3 a run of four and 4 a run of five. A run of
    // three with an arm of two makes a Cross, and an arm of four makes it a Five.
    const std::size_t length = run.size() - 1;
    ShapeCode code = ShapeCode::Three;
    if (length >= 4)
      code = ShapeCode::Five;
    else if (arms)
      code = longArm ? ShapeCode::Five : ShapeCode::Cross;
    else if (length == 3)
      code = horizontal ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
    if (code == ShapeCode::Three) return;

    Cell chosen = kNoCell;
    // A cell of the last swap is preferred as the place of the new special, and is then forgotten
    // so that it serves one match only.
    for (Cell l : listed) {
      if (s_.cells[l].special != SPECIAL_NONE) continue;
      if (l == s_.swapFrom) {
        s_.swapFrom = Cell{0, 0};
        chosen = l;
        break;
      }
      if (l == s_.swapTo) {
        s_.swapTo = Cell{0, 0};
        chosen = l;
        break;
      }
    }
    // Otherwise cells are drawn without repeats until one has no special. If all of them have one,
    // the last cell drawn is used.
    if (chosen == kNoCell) {
      std::vector<Cell> left = listed;
      while (!left.empty()) {
        const int i = random_.uniform(0, static_cast<int>(left.size()) - 1);
        chosen = left[static_cast<std::size_t>(i)];
        left.erase(left.begin() + i);
        if (s_.cells[chosen].special == SPECIAL_NONE) break;
      }
    }
    // Without its mark the chosen cell survives the sweep in Skip_BlockMove, and its special fires
    // on a later pass.
    s_.matchMark[chosen] = false;
    s_.cells[chosen].special = specialForShape(code, false).special;
  }

  void Skip_BlockMove() {
    s_.targetMark.fill(false);
    s_.matchMark.fill(false);
    // Matches are marked over the whole board before the sweep removes any, since an early removal
    // would break runs not yet found.
    forEachCell([&](Cell cell) {
      const BlockType& b = s_.cells[cell];
      if (!s_.matchMark[cell] && s_.cellMask[cell] && isColourKind(b.kind) && b.special != SPECIAL_COLOR_BOMB &&
          b.special != SPECIAL_BOMB_ARMED)
        Skip_Check_Block(cell);
    });
    forEachCell([&](Cell cell) {
      // A special fired earlier in this sweep may already have emptied a marked cell, which must
      // not score again.
      if (!s_.matchMark[cell] || !s_.cells[cell].hasBlock()) return;
      if (s_.cells[cell].special != SPECIAL_NONE)
        Skip_SpecialCrash(cell);
      else
        remove(cell);
    });
    s_.scoreStep += 5;
  }

  void Skip_boomCrash2() {
    std::vector<Cell> armed;
    forEachCell([&](Cell cell) {
      if (s_.cells[cell].special == SPECIAL_BOMB_ARMED) armed.push_back(cell);
    });
    // The list is fixed before the first blast, so bombs armed by these blasts wait for a later
    // call. Each bomb is removed before its neighbours are hit.
    for (Cell cell : armed) {
      if (s_.cells[cell].special != SPECIAL_BOMB_ARMED) continue;
      if (s_.cells[cell].hasBlock()) remove(cell);
      hitNeighbours(cell);
    }
    s_.scoreStep += 5;
  }

  // One call of the driver; false when the stage is won.
  bool Skip_BlockCreate(int colourCount) {
    // Every call first refills, then does one thing: fire the first special in scan order, else
    // clear matches among new blocks, else set off the armed bombs. Firing one special per call
    // lets its holes fill before the next goes off.
    const bool refilled = refill(colourCount);
    Cell special = kNoCell;
    forEachCell([&](Cell cell) {
      const int sp = s_.cells[cell].special;
      if (special == kNoCell && s_.cellMask[cell] && sp != SPECIAL_NONE && sp != SPECIAL_BOMB_ARMED) special = cell;
    });
    if (special != kNoCell) {
      Skip_SpecialCrash(special);
      return true;
    }
    if (refilled) {
      Skip_BlockMove();
      return true;
    }
    bool anyArmed = false;
    for (const BlockType& b : s_.cells) anyArmed = anyArmed || b.special == SPECIAL_BOMB_ARMED;
    if (anyArmed) {
      Skip_boomCrash2();
      return true;
    }
    return false;
  }

 private:
  BoardState& s_;
  BoardCounters& c_;
  engine::Random& random_;
};

}  // namespace

int Make_SpecialBlock_GameSuccess_Quick(BoardState& s, BoardCounters& c, engine::Random& random, int movesLeft) {
  int made = 0;
  std::vector<Cell> candidates = endingCandidates(s);
  shuffleBy100Swaps(candidates, random);
  for (int j = 0; j < movesLeft; ++j) {
    const auto i = static_cast<std::size_t>(j);
    // Moves without a usable candidate make no line and score nothing here; the caller learns only
    // how many lines were made.
    if (i >= candidates.size() || !stillCandidate(s, candidates[i])) continue;
    const ShapeCode code = random.uniform(1, 2) == 1 ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
    const SpecialMade line = specialForShape(code, false);
    s.cells[candidates[i]].special = line.special;
    c.Score += line.score;
    ++made;
  }
  return made;
}

// The lines must be planted before the loop, whose first calls fire them. The colour count of 6
// stays on the board afterwards.
SkipResult skipEnding(BoardState& s, BoardCounters& c, engine::Random& random, int movesLeft) {
  SkipResult result;
  result.linesMade = Make_SpecialBlock_GameSuccess_Quick(s, c, random, movesLeft);
  // The ending runs with every colour in play.
  s.colourCount = 6;
  Skip skip(s, c, random);
  while (skip.Skip_BlockCreate(s.colourCount)) {
    // Random refills can keep making matches, so the number of passes has no natural bound. At the
    // limit the loop stops with finished false and the board as it stands.
    if (++result.passes >= kSkipPassLimit) {
      result.finished = false;
      break;
    }
  }
  return result;
}

}  // namespace dorvy::rules

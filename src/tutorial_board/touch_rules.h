// The demonstration board's touch limits in the lessons of its first levels. While a lesson step runs (TutoIndex)
// on a level of the tables (MapIndex), a touch that begins may be refused or may select only some cells, and a
// drag may be refused in a direction or allowed there only from one cell. A level and step with no row limit
// nothing. The scripted moves of the block tutorial window are not touches and meet none of these limits.
#pragma once

#include <vector>

#include "board/board_types.h"
#include "board/rules/input_rules.h"

namespace dorvy::tuto {

// A row's step that stands for every step but 0 (a lesson is running, whichever step it is at).
inline constexpr int kEveryLessonStep = -1;

// What a drag in one direction may do under a row of the drag table.
struct DragLimit {
  enum class Kind { Any, Refused, FromCell };
  Kind kind = Kind::Any;
  Cell from{};  // the cell a FromCell drag must start from

  bool allows(Cell selected) const { return kind == Kind::Any || (kind == Kind::FromCell && selected == from); }
};

// One row of the touch-begin table: on these levels, at this step, a touch that begins selects only the cells
// listed; a row without cells refuses it.
struct TouchBeginRow {
  std::vector<int> levels;
  int step = 0;
  std::vector<Cell> cells;
};

// One row of the drag table: a limit for each direction.
struct DragRow {
  std::vector<int> levels;
  int step = 0;
  DragLimit left, right, down, up;

  const DragLimit& limit(rules::DragDirection d) const;
};

// The limits of one level and step, as the touch handlers ask them; a rule with neither row limits nothing.
struct TutorialTouchRule {
  const TouchBeginRow* begin = nullptr;
  const DragRow* drag = nullptr;

  // A touch that begins is refused before the board looks at what it hits.
  bool refusesTouch() const { return begin && begin->cells.empty(); }
  // Only the row's cells may be selected; a touch on another block is taken and selects nothing.
  bool limitsSelection() const { return begin && !begin->cells.empty(); }
  bool selects(Cell c) const;
  // A drag in `d` with `selected` selected may swap.
  bool allowsDrag(Cell selected, rules::DragDirection d) const;
};

TutorialTouchRule tutorialTouchRule(int level, int step);

// The two tables, row by row.
const std::vector<TouchBeginRow>& touchBeginRows();
const std::vector<DragRow>& dragRows();

}  // namespace dorvy::tuto

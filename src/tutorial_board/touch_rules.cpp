/*
 * Turns a lesson's level and step into limits on touches, through two fixed tables that are
 * scanned separately. tutorialTouchRule pairs the row found in each table, so one may be missing:
 * level 7 at step 1 limits selection but has no drag row. The resulting rule holds plain pointers
 * into function-local static vectors, which stay valid because nothing alters those tables once
 * built. The rule's questions then read these rows, and a missing row means no limit.
 */
#include "tutorial_board/touch_rules.h"

#include <algorithm>

namespace dorvy::tuto {

namespace {

using K = DragLimit::Kind;
constexpr DragLimit kNo{K::Refused, {}};
constexpr DragLimit kAny{K::Any, {}};
constexpr DragLimit from(int x, int y) { return {K::FromCell, {x, y}}; }

template <class Row>
bool holds(const Row& row, int level, int step) {
  // A row for every lesson step still skips step 0: level 22 matches at steps 1 and 5 but not at
  // 0.
  const bool stepMatches = row.step == kEveryLessonStep ? step != 0 : step == row.step;
  return stepMatches && std::find(row.levels.begin(), row.levels.end(), level) != row.levels.end();
}

template <class Row>
const Row* find(const std::vector<Row>& rows, int level, int step) {
  // The first matching row wins, so a row added for a level and step already listed above it has
  // no effect.
  for (const Row& r : rows)
    if (holds(r, level, step)) return &r;
  return nullptr;
}

}  // namespace

const std::vector<TouchBeginRow>& touchBeginRows() {
  static const std::vector<TouchBeginRow> k = {
      // Refused.
      {{1, 21, 31, 41, 46}, 2, {}},
      {{2, 5}, 3, {}},
      {{12}, 1, {}},
      {{22, 61}, kEveryLessonStep, {}},
      // Only these cells.
      {{1}, 1, {{3, 4}, {4, 4}}},
      {{2}, 1, {{5, 5}, {5, 4}}},
      {{2}, 2, {{5, 4}, {5, 3}}},
      {{3}, 1, {{3, 6}, {4, 6}}},
      {{3}, 2, {{4, 5}, {4, 4}}},
      {{4}, 1, {{4, 4}, {4, 3}}},
      {{5}, 1, {{4, 6}, {4, 5}}},
      {{5}, 2, {{4, 5}, {5, 5}}},
      {{6}, 1, {{3, 6}, {2, 6}}},
      {{6}, 2, {{2, 1}, {1, 1}}},
      {{6}, 3, {{7, 4}, {6, 4}}},
      {{7}, 1, {{4, 5}, {4, 4}}},
      {{7}, 2, {{4, 8}}},
      {{8, 41, 46}, 1, {{4, 5}, {4, 4}}},
      {{12}, 2, {{6, 2}, {5, 2}}},
      {{21}, 1, {{7, 3}, {6, 3}}},
      {{31}, 1, {{5, 5}, {4, 5}}},
  };
  return k;
}

const std::vector<DragRow>& dragRows() {
  static const std::vector<DragRow> k = {
      // levels, step; then left, right, down and up
      {{1}, 1, from(4, 4), from(3, 4), kNo, kNo},
      {{2}, 1, kNo, kNo, from(5, 5), from(5, 4)},
      {{2}, 2, kNo, kNo, from(5, 4), from(5, 3)},
      {{3}, 1, from(4, 6), from(3, 6), kNo, kNo},
      {{3}, 2, kNo, kNo, from(4, 5), from(4, 4)},
      {{4}, 1, kNo, kNo, from(4, 4), from(4, 3)},
      {{5}, 1, kNo, kNo, from(4, 6), from(4, 5)},
      {{5}, 2, from(5, 5), from(4, 5), kNo, kNo},
      {{6}, 1, from(3, 6), from(2, 6), kNo, kNo},
      {{6}, 2, from(2, 1), from(1, 1), kNo, kNo},
      {{6}, 3, from(7, 4), from(6, 4), kNo, kNo},
      {{8, 46}, 1, kNo, kNo, from(4, 5), from(4, 4)},
      {{41}, 1, from(4, 5), kNo, from(4, 5), from(4, 4)},
      {{12}, 1, from(6, 2), from(5, 2), kAny, kAny},
      {{12}, 2, kAny, kAny, kNo, kNo},
      {{21}, 1, from(7, 3), from(6, 3), kNo, kNo},
      {{31}, 1, from(5, 5), from(4, 5), kNo, kNo},
  };
  return k;
}

// The reference points into this row or at the constant kAny, so it must not outlive the row.
const DragLimit& DragRow::limit(rules::DragDirection d) const {
  switch (d) {
    case rules::DragDirection::Left:
      return left;
    case rules::DragDirection::Right:
      return right;
    case rules::DragDirection::Down:
      return down;
    case rules::DragDirection::Up:
      return up;
    case rules::DragDirection::None:
      break;
  }
  // A drag without a direction meets no limit, whatever the row says.
  return kAny;
}

bool TutorialTouchRule::selects(Cell c) const {
  // A row without cells also gives true here, so refusesTouch has to be asked first.
  if (!limitsSelection()) return true;
  return std::find(begin->cells.begin(), begin->cells.end(), c) != begin->cells.end();
}

bool TutorialTouchRule::allowsDrag(Cell selected, rules::DragDirection d) const {
  // At level 41, step 1, a left drag passes only from (4,5), while a right drag is refused from
  // every cell.
  return !drag || drag->limit(d).allows(selected);
}

TutorialTouchRule tutorialTouchRule(int level, int step) {
  return {find(touchBeginRows(), level, step), find(dragRows(), level, step)};
}

}  // namespace dorvy::tuto

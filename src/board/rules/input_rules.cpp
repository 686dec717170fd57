/*
 * Turns a touch movement into a direction and a neighbouring cell, and checks presses and drags
 * against a table of scripted tutorial moves. The three tutorial functions look up their row
 * through find, and a missing row allows everything. Press and drag are judged separately: the
 * drag check does not consult the press list.
 */
#include "board/rules/input_rules.h"

#include <vector>

namespace dorvy::rules {

// Horizontal wins even when the vertical way is longer: with threshold 20, a drag from (100,100)
// to (130,150) is Right. A move of exactly the threshold is still None.
DragDirection dragDirection(engine::Vec2 start, engine::Vec2 now, float threshold) {
  if (start.x - threshold > now.x) return DragDirection::Left;
  if (start.x + threshold < now.x) return DragDirection::Right;
  if (start.y - threshold > now.y) return DragDirection::Down;
  if (start.y + threshold < now.y) return DragDirection::Up;
  return DragDirection::None;
}

// The result can lie off the board, as from column 0 to the left, so it needs a check before it is
// used as an index.
Cell neighbourIn(Cell c, DragDirection d) {
  switch (d) {
    case DragDirection::Left:
      return c.offset(-1, 0);
    case DragDirection::Right:
      return c.offset(1, 0);
    case DragDirection::Up:
      return c.offset(0, 1);
    case DragDirection::Down:
      return c.offset(0, -1);
    case DragDirection::None:
      break;
  }
  return kNoCell;
}

namespace {

using D = DragDirection;

struct Drag {
  Cell from;    // kNoCell: from any cell
  D direction;  // None: any direction
};

struct Step {
  int stage;
  int step;
  std::vector<Cell> press;  // empty: any cell
  std::vector<Drag> drags;  // empty: any drag
};

// Stage and step must be unique together, because find stops at the first match. Rows with two
// opposite drags describe one swap from both ends: (4,4) to the left and (3,4) to the right
// exchange the same blocks.
const std::vector<Step>& table() {
  static const std::vector<Step> k = {
      {1, 1, {{3, 4}, {4, 4}}, {{{4, 4}, D::Left}, {{3, 4}, D::Right}}},
      {2, 1, {{5, 5}, {5, 4}}, {{{5, 5}, D::Down}, {{5, 4}, D::Up}}},
      {2, 2, {{5, 4}, {5, 3}}, {{{5, 4}, D::Down}, {{5, 3}, D::Up}}},
      {3, 1, {{3, 6}, {4, 6}}, {{{4, 6}, D::Left}, {{3, 6}, D::Right}}},
      {3, 2, {{4, 5}, {4, 4}}, {{{4, 5}, D::Down}, {{4, 4}, D::Up}}},
      {4, 1, {{4, 4}, {4, 3}}, {{{4, 4}, D::Down}, {{4, 3}, D::Up}}},
      {5, 1, {{4, 6}, {4, 5}}, {{{4, 6}, D::Down}, {{4, 5}, D::Up}}},
      {5, 2, {{4, 5}, {5, 5}}, {{{5, 5}, D::Left}, {{4, 5}, D::Right}}},
      {6, 1, {{3, 6}, {2, 6}}, {{{3, 6}, D::Left}, {{2, 6}, D::Right}}},
      {6, 2, {{2, 1}, {1, 1}}, {{{2, 1}, D::Left}, {{1, 1}, D::Right}}},
      {6, 3, {{7, 4}, {6, 4}}, {{{7, 4}, D::Left}, {{6, 4}, D::Right}}},
      {7, 1, {{4, 5}, {4, 4}}, {{kNoCell, D::None}}},
      {7, 2, {{4, 8}}, {{kNoCell, D::None}}},
      {8, 1, {{4, 5}, {4, 4}}, {{{4, 5}, D::Down}, {{4, 4}, D::Up}}},
      {46, 1, {{4, 5}, {4, 4}}, {{{4, 5}, D::Down}, {{4, 4}, D::Up}}},
      {41, 1, {{4, 5}, {4, 4}}, {{{4, 5}, D::Down}, {{4, 5}, D::Left}, {{4, 4}, D::Up}}},
      {12, 1, {}, {{{6, 2}, D::Left}, {{5, 2}, D::Right}, {kNoCell, D::Up}, {kNoCell, D::Down}}},
      {12, 2, {{6, 2}, {5, 2}}, {{kNoCell, D::Left}, {kNoCell, D::Right}}},
      {21, 1, {{7, 3}, {6, 3}}, {{{7, 3}, D::Left}, {{6, 3}, D::Right}}},
      {31, 1, {{5, 5}, {4, 5}}, {{{5, 5}, D::Left}, {{4, 5}, D::Right}}},
  };
  return k;
}

// The pointer leads into the static table, so it stays valid after the call.
const Step* find(int stage, int step) {
  for (const Step& s : table())
    if (s.stage == stage && s.step == step) return &s;
  return nullptr;
}

}  // namespace

bool tutorialRestricts(int stage, int step) { return find(stage, step) != nullptr; }

bool tutorialPressAllowed(int stage, int step, Cell c) {
  const Step* s = find(stage, step);
  // The null test must come first, since the press list is read through the same pointer.
  if (!s || s->press.empty()) return true;
  for (Cell p : s->press)
    if (p == c) return true;
  return false;
}

bool tutorialDragAllowed(int stage, int step, Cell c, DragDirection d) {
  const Step* s = find(stage, step);
  if (!s) return true;
  for (const Drag& g : s->drags)
    if ((g.from == kNoCell || g.from == c) && (g.direction == D::None || g.direction == d)) return true;
  return false;
}

}  // namespace dorvy::rules

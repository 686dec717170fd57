/*
 * Maps a matched shape to the special it leaves, and keeps the caller's list of colours in use so
 * that colour bombs can avoid sharing one. A colour enters the list by an explicit add or by a
 * random draw and stays until it is released, so a draw without a later release leaves fewer
 * colours for the next.
 */
#include "board/rules/special_creation.h"

#include <algorithm>

namespace dorvy::rules {

SpecialMade specialForShape(ShapeCode code, bool ending) {
  switch (code) {
    case ShapeCode::RowOfFour:
      // The rocket lies across the run it came from: a row leaves a vertical one, a column a
      // horizontal one.
      return {SPECIAL_LINE_VERTICAL, "block_vec_rocket0000.png", ending ? 200 : 50, 0};
    case ShapeCode::ColumnOfFour:
      return {SPECIAL_LINE_HORIZONTAL, "block_vec_rocket0003.png", ending ? 200 : 50, 0};
    case ShapeCode::Cross:
      return {SPECIAL_BOMB, "block_bomb0000.png", 100, 0};
    case ShapeCode::Five:
      return {SPECIAL_COLOR_BOMB, "block_spe.png", 200, 0};
    case ShapeCode::Square:
      return {SPECIAL_FISH, "block_rocket0000.png", 50, 45};
    case ShapeCode::Three:
      break;
  }
  return {};
}

bool Check_EnumType_for_FiveMatch(const std::vector<int>& list, int colour) {
  return std::find(list.begin(), list.end(), colour) != list.end();
}

void setEnumType_for_FiveMatch(std::vector<int>& list, int colour) {
  if (colour != 0 && !Check_EnumType_for_FiveMatch(list, colour)) list.push_back(colour);
}

void releaseFiveMatchColour(std::vector<int>& list, int colour) {
  auto it = std::find(list.begin(), list.end(), colour);
  if (it != list.end()) list.erase(it);
}

int getEnumType_for_FiveMatch(std::vector<int>& list, int colourCount, engine::Random& random) {
  if (colourCount < 1 || static_cast<int>(list.size()) >= colourCount) return 0;
  // Colours outside 1..n may sit in the list; only the free ones of 1..n can be drawn.
  std::vector<int> free;
  for (int c = 1; c <= colourCount; ++c)
    if (std::find(list.begin(), list.end(), c) == list.end()) free.push_back(c);
  if (free.empty()) return 0;
  // Redrawing until a free colour comes up gives each free colour the same chance; the check above
  // is what lets this loop end.
  int colour = random.uniform(1, colourCount);
  while (std::find(list.begin(), list.end(), colour) != list.end()) colour = random.uniform(1, colourCount);
  list.push_back(colour);
  return colour;
}

}  // namespace dorvy::rules

#include "tutorial_board/combination_table.h"

#include <utility>

namespace dorvy::tuto {

using rules::Combination;

const std::vector<TutoCombination>& tutoCombinationTable() {
  static const std::vector<TutoCombination> table = {
      {Combination::ColourBombColourBomb, "CrashAction_Equal_Equal"},
      {Combination::ColourBombPlain, "CrashAction_Equal_Normal"},
      {Combination::ColourBombLine, "CrashAction_Equal_WH"},
      {Combination::ColourBombBomb, "CrashAction_Equal_Boom"},
      {Combination::LineBomb, "CrashAction_WH_Boom"},
      {Combination::LineLine, "CrashAction_WH_WH"},
      {Combination::BombBomb, "CrashAction_Boom_Boom"},
      {Combination::FishFish, "CrashAction_Square_Square"},
  };
  return table;
}

Combination tutoCombinationOf(int specialA, int kindA, int specialB, int kindB) {
  const auto isLine = [](int sp) { return sp == SPECIAL_LINE_HORIZONTAL || sp == SPECIAL_LINE_VERTICAL; };
  if (specialB == SPECIAL_COLOR_BOMB && specialA != SPECIAL_COLOR_BOMB) {
    std::swap(specialA, specialB);
    std::swap(kindA, kindB);
  }
  if (specialA == SPECIAL_COLOR_BOMB) {
    if (specialB == SPECIAL_COLOR_BOMB) return Combination::ColourBombColourBomb;
    if (specialB == SPECIAL_NONE)
      return kindB >= BLOCK_COLOR_1 && kindB <= BLOCK_COLOR_6 ? Combination::ColourBombPlain : Combination::None;
    if (isLine(specialB)) return Combination::ColourBombLine;
    if (specialB == SPECIAL_BOMB) return Combination::ColourBombBomb;
    return Combination::None;
  }
  if (isLine(specialA) && isLine(specialB)) return Combination::LineLine;
  if ((isLine(specialA) && specialB == SPECIAL_BOMB) || (specialA == SPECIAL_BOMB && isLine(specialB)))
    return Combination::LineBomb;
  if (specialA == SPECIAL_BOMB && specialB == SPECIAL_BOMB) return Combination::BombBomb;
  if (specialA == SPECIAL_FISH && specialB == SPECIAL_FISH) return Combination::FishFish;
  return Combination::None;
}

}  // namespace dorvy::tuto

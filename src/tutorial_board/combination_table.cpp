#include "tutorial_board/combination_table.h"

namespace dorvy::tuto {

using rules::Combination;
using R = rules::PairRole;

const rules::CombinationTable& tutoCombinations() {
  // Start delays from the swap: 0.25 s, and 1.25 to 1.3 s while a colour bomb's own effect plays first. The
  // closing waits are each combination's refill ending; the colour bomb's strike and the relays close themselves.
  static const rules::CombinationTable kTable{
      {
          {Combination::ColourBombColourBomb, "CrashAction_Equal_Equal", 0.25f, -1, 0, 0, R::ColourBomb, R::ColourBomb},
          {Combination::ColourBombPlain, "CrashAction_Equal_Normal", 1.3f, -1, 1, 0, R::ColourBomb, R::PlainColour},
          {Combination::ColourBombLine, "CrashAction_Equal_WH", 1.25f, -1, 0, 0, R::ColourBomb, R::Line},
          {Combination::ColourBombBomb, "CrashAction_Equal_Boom", 1.25f, -1, 0, 0, R::ColourBomb, R::Bomb},
          {Combination::LineLine, "CrashAction_WH_WH", 0.25f, 0.8f, 0, 0, R::Line, R::Line},
          {Combination::LineBomb, "CrashAction_WH_Boom", 0.25f, 2.3f, 0, 0, R::Bomb, R::Line},
          {Combination::BombBomb, "CrashAction_Boom_Boom", 0.25f, 0.4f, 0, 0, R::Bomb, R::Bomb, kBombBombRadius},
          {Combination::FishFish, "CrashAction_Square_Square", 0.25f, 2.0f, 0, 3, R::Fish, R::Fish, 0},
      },
      BLOCK_COLOR_6,
  };
  return kTable;
}

}  // namespace dorvy::tuto

// The demonstration board's combinations: which pairs of swapped specials fire together, how long after the swap
// each starts and how far its blast reaches. The board knows eight of the main board's twelve pairs; a fish with a
// line, a bomb or a colour bomb makes no combination here, a colour bomb joins a plain block of colour 1..6 only
// (never the balloon), two bombs blast a square of radius 2 and two fish only launch their missiles. The shared
// combinations family runs the rows, so the table goes to it in the board's tuning.
#pragma once

#include "board/rules/combinations.h"

namespace dorvy::tuto {

inline constexpr int kBombBombRadius = 2;  // cells from the target on each side: a 5 x 5 blast

// The eight rows, one per pair.
const rules::CombinationTable& tutoCombinations();

// The combination of two swapped cells, order-free; None for pairs that do not combine on this board.
inline rules::Combination tutoCombinationOf(int specialA, int kindA, int specialB, int kindB) {
  return tutoCombinations().of(specialA, kindA, specialB, kindB);
}

}  // namespace dorvy::tuto

// The demonstration board's combinations: which pairs of swapped specials fire together and what each pair
// runs. The board knows eight of the main board's twelve pairs; a fish with a line, a bomb or a colour bomb makes
// no combination here, and two bombs blast a square of radius 2.
#pragma once

#include <string_view>
#include <vector>

#include "board/rules/combinations.h"

namespace dorvy::tuto {

inline constexpr int kBombBombRadius = 2;  // cells from the target on each side: a 5 x 5 blast

struct TutoCombination {
  rules::Combination combination = rules::Combination::None;
  std::string_view name;  // the board operation that runs it
};

// The eight rows, one per pair.
const std::vector<TutoCombination>& tutoCombinationTable();

// The combination of two swapped cells, order-free; a colour bomb joins a plain block of colour 1..6 only.
// None for pairs that do not combine on this board.
rules::Combination tutoCombinationOf(int specialA, int kindA, int specialB, int kindB);

}  // namespace dorvy::tuto

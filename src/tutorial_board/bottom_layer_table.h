// The demonstration board's bottom-layer table: ice of one to three layers, bad infection, hidden tiles of one or
// two layers and good infection. Weeds are no object of this board: their codes, like every code it does not list,
// build nothing here. A rebuild shows the hidden tiles at once, so that a statue under them is never seen bare
// while the rest pops in. The table goes to the shared builder in the board's tuning.
#pragma once

#include "board/rules/cell_codes.h"

namespace dorvy::tuto {

inline rules::BottomLayerTable tutoBottomLayerTable() {
  rules::BottomLayerTable t;
  const int codes[] = {CODE_BOTTOM_ICE_1,         CODE_BOTTOM_ICE_1 + 1, CODE_BOTTOM_ICE_3,
                       CODE_BOTTOM_BAD_INFECTION, CODE_BOTTOM_HIDDEN_1,  CODE_BOTTOM_HIDDEN_2,
                       CODE_BOTTOM_GOOD_INFECTION};
  for (int code : codes) t.listed[static_cast<std::size_t>(code)] = true;
  for (int code : {CODE_BOTTOM_HIDDEN_1, CODE_BOTTOM_HIDDEN_2}) t.shownAtOnce[static_cast<std::size_t>(code)] = true;
  return t;
}

}  // namespace dorvy::tuto

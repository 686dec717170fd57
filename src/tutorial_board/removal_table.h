// The demonstration board's removal table: what the removal of a block does by its kind. A drop item flies to the
// HUD, a pet snack and a pig are collected, a mailbox bounces and stays, a big block, a magic hat and a vase take
// their hit and stay; every other kind, stones, butterfly stones, infection areas, pinwheels and coins included,
// is removed as a plain block. The table goes to the shared removal family in the board's tuning.
#pragma once

#include "board/rules/removal_rules.h"

namespace dorvy::tuto {

constexpr rules::RemovalTable tutoRemovalTable() {
  rules::RemovalTable t = rules::playRemovalTable();
  for (int k : {BLOCK_STONE, BLOCK_BUTTERFLY_STONE, BLOCK_INFECTION_AREA, BLOCK_PINWHEEL, BLOCK_COIN})
    t[static_cast<std::size_t>(k)] = rules::RemovalRule::Plain;
  return t;
}

}  // namespace dorvy::tuto

// The demonstration board's removal table: what the removal of a block does by its kind. A drop item flies to the
// HUD, a pet snack and a pig are collected, a mailbox bounces and stays, a big block, a magic hat and a vase take
// their hit and stay; every other kind, stones, butterfly stones, infection areas, pinwheels and coins included,
// is removed as a plain block. The table goes to the shared removal family in the board's tuning.
#pragma once

#include "board/rules/removal_rules.h"

namespace dorvy::tuto {

constexpr rules::RemovalTable tutoRemovalTable() {
  using rules::RemovalRule;
  rules::RemovalTable t{};
  t.fill(RemovalRule::Plain);
  for (int k : {BLOCK_DROP_1, BLOCK_DROP_2, BLOCK_DROP_3}) t[k] = RemovalRule::Drop;
  t[BLOCK_PET_SNACK] = RemovalRule::PetSnack;
  t[BLOCK_MAILBOX] = RemovalRule::Mailbox;
  t[BLOCK_PIG] = RemovalRule::Pig;
  for (int k : {BLOCK_STRONG_BOX, BLOCK_BUSH, BLOCK_COOKIE_OVEN, BLOCK_BIG_PART_22, BLOCK_DOUGHNUT_OVEN,
                BLOCK_BIG_PART_25, BLOCK_PINK_BOX, BLOCK_BIG_PART_27})
    t[k] = RemovalRule::BigBlock;
  t[BLOCK_WHITE_CHOCOLATE_1] = RemovalRule::WhiteChocolate;
  for (int k : {BLOCK_CAKE, BLOCK_BIG_PART_33}) t[k] = RemovalRule::Cake;
  t[BLOCK_MAGIC_HAT] = RemovalRule::MagicHat;
  t[BLOCK_VASE] = RemovalRule::Vase;
  return t;
}

}  // namespace dorvy::tuto

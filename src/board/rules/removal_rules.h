// What the removal of a block does by its kind before the removal every block has: a drop item flies to the HUD,
// a stone loses a hit point, a big block passes the hit to its record, and so on. A board hands its table to the
// removal family as a value, so another board may take a stone or an infection area off as a plain block.
#pragma once

#include <array>
#include <cstdint>

#include "board/board_types.h"

namespace dorvy::rules {

enum class RemovalRule : std::uint8_t {
  Plain,  // removed as every block is
  Drop,
  Stone,
  InfectionArea,
  PetSnack,
  Pinwheel,
  Mailbox,
  Pig,
  BigBlock,
  WhiteChocolate,
  Cake,
  MagicHat,
  Coin,
  Vase,
};

// One rule per block kind 0..BLOCK_VASE; kinds outside it are plain.
using RemovalTable = std::array<RemovalRule, BLOCK_VASE + 1>;

constexpr RemovalRule removalRuleOf(const RemovalTable& table, int kind) {
  return kind < 0 || kind > BLOCK_VASE ? RemovalRule::Plain : table[static_cast<std::size_t>(kind)];
}

// The play board's table.
constexpr RemovalTable playRemovalTable() {
  RemovalTable t{};
  t.fill(RemovalRule::Plain);
  for (int k : {BLOCK_DROP_1, BLOCK_DROP_2, BLOCK_DROP_3}) t[k] = RemovalRule::Drop;
  for (int k : {BLOCK_STONE, BLOCK_BUTTERFLY_STONE}) t[k] = RemovalRule::Stone;
  t[BLOCK_INFECTION_AREA] = RemovalRule::InfectionArea;
  t[BLOCK_PET_SNACK] = RemovalRule::PetSnack;
  t[BLOCK_PINWHEEL] = RemovalRule::Pinwheel;
  t[BLOCK_MAILBOX] = RemovalRule::Mailbox;
  t[BLOCK_PIG] = RemovalRule::Pig;
  for (int k : {BLOCK_STRONG_BOX, BLOCK_BUSH, BLOCK_COOKIE_OVEN, BLOCK_BIG_PART_22, BLOCK_DOUGHNUT_OVEN,
                BLOCK_BIG_PART_25, BLOCK_PINK_BOX, BLOCK_BIG_PART_27})
    t[k] = RemovalRule::BigBlock;
  t[BLOCK_WHITE_CHOCOLATE_1] = RemovalRule::WhiteChocolate;
  for (int k : {BLOCK_CAKE, BLOCK_BIG_PART_33}) t[k] = RemovalRule::Cake;
  t[BLOCK_MAGIC_HAT] = RemovalRule::MagicHat;
  t[BLOCK_COIN] = RemovalRule::Coin;
  t[BLOCK_VASE] = RemovalRule::Vase;
  return t;
}

}  // namespace dorvy::rules

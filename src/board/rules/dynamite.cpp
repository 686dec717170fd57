/*
 * Picks the stick a hit knocks down, counts those left and turns a stick's bit into its colour,
 * pictures and place. Bits 1 to 8 are the lower row and 16 to 128 the upper one, and both the
 * choice and the look rely on that layout.
 */
#include "board/rules/dynamite.h"

#include <bit>
#include <vector>

namespace dorvy::rules {
namespace {

// Lower-row bits by colour 1..4; the upper stick of a colour is its lower bit times 16.
constexpr int kLowerBit[5] = {0, 8, 2, 4, 1};

// A stick already falling is passed over, so a second hit during the fall takes another stick.
bool canFall(const DynamiteSticks& s, int bit) { return (s.standing & bit) && !(s.falling & bit); }

}  // namespace

int dynamiteStickFor(const DynamiteSticks& sticks, int colour, engine::Random& random) {
  if (colour == 0) {
    std::vector<int> candidates;
    for (int bit = 1; bit <= 128; bit <<= 1)
      if (canFall(sticks, bit)) candidates.push_back(bit);
    if (candidates.empty()) return 0;
    return candidates[static_cast<std::size_t>(random.uniform(0, static_cast<int>(candidates.size()) - 1))];
  }
  if (colour < 1 || colour > 4) return 0;
  const int lower = kLowerBit[colour];
  if (canFall(sticks, lower)) return lower;
  if (canFall(sticks, lower * 16)) return lower * 16;
  return 0;
}

int checkDynamiteDownCount(const DynamiteSticks& sticks) {
  // The OR counts a stick that is set in both masks once.
  return std::popcount(static_cast<unsigned>(sticks.standing | sticks.falling));
}

StickLook stickLook(int bit) {
  StickLook look;
  const bool upper = bit >= 16;
  const int lower = upper ? bit / 16 : bit;
  // Left to right: colour 1, 3, 2, 4; the pictures come in pairs, standing then fallen.
  int column = 0;
  switch (lower) {
    case 8:
      column = 0, look.colour = 1;
      break;
    case 4:
      column = 1, look.colour = 3;
      break;
    case 2:
      column = 2, look.colour = 2;
      break;
    default:
      column = 3, look.colour = 4;
      break;
  }
  static constexpr float kX[4] = {-39.5f, -12, 15, 43};
  look.standing = "block_special_cake_0" + std::to_string(column * 2 + 1) + ".png";
  look.fallen = "block_special_cake_0" + std::to_string(column * 2 + 2) + ".png";
  look.offset = {kX[column], upper ? 6.0f : -22.5f};
  // Bit 8 gives 8 - 3 = 5 and bit 128, above it in the same column, gives 8 - 7 = 1, so a lower
  // stick gets the higher z.
  look.z = 8 - std::countr_zero(static_cast<unsigned>(bit));
  return look;
}

}  // namespace dorvy::rules

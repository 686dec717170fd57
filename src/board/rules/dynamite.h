// The dynamite block's sticks: which stick a hit knocks down, how many are still up, and where each one stands on
// the cake picture. Two sticks belong to each of the colours 1 to 4; a match of that colour knocks down its lower
// stick first, a blast or an item any standing stick.
#pragma once

#include <string>

#include "board/board_state.h"
#include "engine/random.h"
#include "engine/types.h"

namespace dorvy::rules {

inline constexpr int kStickCount = 8;

// The stick that a hit of `colour` knocks down (its bit), or 0 when none falls: colour 0 is any standing stick
// drawn at random, colours 1..4 their lower stick then their upper one, other colours nothing.
int dynamiteStickFor(const DynamiteSticks& sticks, int colour, engine::Random& random);

// Sticks standing or falling.
int checkDynamiteDownCount(const DynamiteSticks& sticks);
// Every stick is down and no fall is under way.
inline bool isAllDynamiteDown(const DynamiteSticks& sticks) { return sticks.standing == 0 && sticks.falling == 0; }
// A stick's fall starts: it no longer stands, and then it is no longer waiting to fall.
inline void set_State(DynamiteSticks& sticks, int bit) {
  sticks.standing = static_cast<std::uint8_t>(sticks.standing & ~bit);
}
inline void set_ActionState(DynamiteSticks& sticks, int bit) {
  sticks.falling = static_cast<std::uint8_t>(sticks.falling & ~bit);
}

// One stick's place and pictures on the cake.
struct StickLook {
  int colour = 0;        // the colour that knocks it down
  std::string standing;  // frame names
  std::string fallen;
  engine::Vec2 offset;  // from the cake's content centre
  int z = 0;            // 8 - i for bit 2^i
};
StickLook stickLook(int bit);

}  // namespace dorvy::rules

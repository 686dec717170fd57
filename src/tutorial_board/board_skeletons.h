// The demonstration board's skeleton effects: the board reads each skeleton from the package once (the cache
// keeps it for every later effect) and makes its animation nodes itself, so that they show under any host.
#pragma once

#include <string_view>

#include "engine/node.h"
#include "engine/types.h"

namespace dorvy::tuto {

// The colour bomb's skeleton before a colour-bomb pair, and the glow of a line and a bomb swapped together.
inline constexpr std::string_view kColourBombSkeleton = "skeletons/colour_bomb.json";
inline constexpr std::string_view kLineBombSkeleton = "skeletons/vector.json";

// Plays `animation` of the skeleton in a loop at `at` on `parent` (anchored in its middle) and removes it after
// `life` seconds. Null when the package lacks the skeleton.
engine::Node* playBoardSkeleton(engine::Node& parent, std::string_view skeleton, std::string_view animation,
                                engine::Vec2 at, int z, engine::Seconds life);

// The same inside `field` (in the parent's space) only: what reaches past the board's field is cut off, so that a
// glow wider than the board never spreads over the panel the board sits in.
engine::Node* playBoardSkeletonIn(engine::Node& parent, engine::Rect field, std::string_view skeleton,
                                  std::string_view animation, engine::Vec2 at, int z, engine::Seconds life);

}  // namespace dorvy::tuto

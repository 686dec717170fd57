// The frame series a board holds for its effects while it lives: light circle, water edge, long and short water,
// bomb, move circle, bad infection and item 1, in that order. Frames the loaded sheets lack are left out.
#pragma once

#include <array>
#include <vector>

#include "engine/sprite_frame.h"

namespace dorvy {

using BoardFrameLists = std::array<std::vector<engine::SpriteFramePtr>, 8>;

BoardFrameLists loadBoardFrameLists();

}  // namespace dorvy

// What a shape leaves behind: the special, its picture and its score, and the colour list of running colour bombs.
#pragma once

#include <string_view>
#include <vector>

#include "board/board_types.h"
#include "engine/random.h"

namespace dorvy::rules {

struct SpecialMade {
  ENUM_SPECIAL_BLOCK_TYPE special = SPECIAL_NONE;
  std::string_view frame;
  int score = 0;
  float rotation = 0;  // degrees, clockwise
};

// The special of a shape code 1..5; codes outside that range make none (special SPECIAL_NONE). Lines are worth
// more while the success ending turns moves into specials.
SpecialMade specialForShape(ShapeCode code, bool ending);

// The colour is in the list of colours that running colour bombs are clearing.
bool Check_EnumType_for_FiveMatch(const std::vector<int>& list, int colour);
// Adds the colour to that list unless it is 0 or already there.
void setEnumType_for_FiveMatch(std::vector<int>& list, int colour);

// Takes the first entry equal to `colour` out of the list; nothing when it is not there.
void releaseFiveMatchColour(std::vector<int>& list, int colour);

// Draws a colour 1..n that is not in the list and appends it; 0 when every colour is taken.
int getEnumType_for_FiveMatch(std::vector<int>& list, int colourCount, engine::Random& random);

}  // namespace dorvy::rules

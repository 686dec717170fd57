// The demonstration board's colour themes: seven backgrounds, each with six block tints and two shades. A level's
// theme follows its first mission (ice levels one of three light themes, infection levels the dark green one, and
// so on); the first five levels always take the night-blue theme.
#pragma once

#include <array>

#include "engine/random.h"
#include "engine/types.h"
#include "level/map_data.h"

namespace dorvy::tuto {

inline constexpr int kThemeCount = 7;

// The theme of a level: by its mission record's first target type, else by its index; `random` draws among the
// themes a mission leaves open.
int colorTheme(const MapDataLight* mission, int mapIndex, engine::Random& random);

// The nine colours of a theme: 0 the background, 1..6 the tints, 7 and 8 the shades (grey on the light themes 0,
// 2 and 5, white on the others). Themes outside 0..6 read as theme 1.
std::array<engine::Color3B, 9> themeColors(int theme);

}  // namespace dorvy::tuto

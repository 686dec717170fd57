/*
 * Chooses a theme number for a level and turns such a number into the board's nine colours. Both
 * steps share kThemes: colorTheme names its rows by number and themeColors copies one out.
 */
#include "tutorial_board/color_theme.h"

namespace dorvy::tuto {

namespace {

struct Theme {
  engine::Color3B background;
  engine::Color3B tints[6];
};

// A row's position is its theme number. The cases in colorTheme and the light themes in
// themeColors rely on it, so a moved row changes both.
constexpr Theme kThemes[kThemeCount] = {
    {{255, 255, 255},
     {{113, 141, 191}, {233, 78, 96}, {254, 206, 108}, {119, 194, 153}, {165, 84, 125}, {255, 132, 83}}},
    {{36, 50, 103}, {{123, 189, 201}, {232, 77, 96}, {254, 205, 108}, {44, 172, 117}, {164, 84, 125}, {225, 120, 92}}},
    {{251, 243, 230}, {{64, 88, 114}, {233, 78, 96}, {244, 189, 109}, {100, 159, 131}, {165, 84, 125}, {255, 132, 83}}},
    {{82, 66, 121}, {{138, 173, 222}, {235, 73, 87}, {255, 206, 99}, {108, 167, 148}, {199, 94, 153}, {255, 128, 98}}},
    {{102, 39, 70},
     {{102, 126, 186}, {255, 40, 100}, {255, 210, 132}, {122, 191, 154}, {217, 176, 217}, {225, 147, 92}}},
    {{244, 222, 193}, {{91, 105, 136}, {189, 88, 54}, {214, 155, 45}, {130, 141, 74}, {135, 78, 88}, {251, 132, 99}}},
    {{5, 93, 97}, {{112, 159, 212}, {235, 73, 87}, {255, 217, 121}, {119, 194, 152}, {199, 94, 153}, {255, 128, 98}}},
};

}  // namespace

int colorTheme(const MapDataLight* mission, int mapIndex, engine::Random& random) {
  int theme = 1;
  if (mission) {
    // An empty target list reads as 0, which has no case below and so gets a random theme.
    const int first = mission->targetTypes.empty() ? 0 : mission->targetTypes[0];
    switch (first) {
      case 20: {
        static constexpr int kIce[3] = {0, 2, 5};
        theme = kIce[random.uniform(0, 2)];
        break;
      }
      case 30:
        theme = 6;
        break;
      case 40:
        theme = 4;
        break;
      case 90:
        theme = 5;
        break;
      case 100:
        theme = 3;
        break;
      case 130:
        theme = 1;
        break;
      default:
        theme = random.uniform(0, kThemeCount - 1);
        break;
    }
  } else {
    // Five levels in a row share a theme and the cycle repeats after 35: index 34 gives 6, index
    // 37 gives 2 / 5 = 0.
    theme = (mapIndex % 35) / 5;
  }
  // Standing last, this overrides the mission's theme too; any random draw above has been used up
  // by then.
  if (mapIndex < 6) theme = 1;
  return theme;
}

std::array<engine::Color3B, 9> themeColors(int theme) {
  // Keeps the table index in range, so a bad number gives theme 1 and not a read past the table.
  if (theme < 0 || theme >= kThemeCount) theme = 1;
  const Theme& t = kThemes[theme];
  std::array<engine::Color3B, 9> out{};
  out[0] = t.background;
  for (std::size_t i = 0; i < 6; ++i) out[i + 1] = t.tints[i];
  const bool light = theme == 0 || theme == 2 || theme == 5;
  out[7] = light ? engine::Color3B{140, 140, 140} : engine::Color3B{255, 255, 255};
  out[8] = light ? engine::Color3B{99, 102, 104} : engine::Color3B{255, 255, 255};
  return out;
}

}  // namespace dorvy::tuto

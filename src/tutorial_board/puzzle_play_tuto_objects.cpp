// The demonstration board's statues, vase, pinwheel, cookie cabinet, drop counters and colour theme: the board's
// names for the shared statue, mission-object and big-block families.
#include "board/objects/board_mission_objects.h"
#include "board/objects/board_objects.h"
#include "board/obstacles/board_big_blocks.h"
#include "board/obstacles/board_statues.h"
#include "board/rules/mission_objects.h"
#include "tutorial_board/color_theme.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

bool PuzzlePlaytuto::Check_Statues_GetAble() { return !parts_.statues || parts_.statues->Check_Statues_GetAble(); }

void PuzzlePlaytuto::CrashBigBox_at_Point(ENUM_BLOCK_TYPE kind, int x, int y, ENUM_BLOCK_TYPE hitting) {
  const Cell c{x, y};
  if (parts_.bigBlocks && c.onBoard() && state_.cells[c].kind != BLOCK_EMPTY)
    parts_.bigBlocks->CrashBigBox_at_Point(kind, c, hitting);
}

void PuzzlePlaytuto::setting_Color() {
  colorThemeIndex_ = tuto::colorTheme(mission(), counters_.MapIndex, random_);
  records_.BlockColors = tuto::themeColors(colorThemeIndex_);
}

}  // namespace dorvy

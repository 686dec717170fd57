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

}  // namespace dorvy

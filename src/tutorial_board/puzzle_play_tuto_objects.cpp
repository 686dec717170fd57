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

void PuzzlePlaytuto::UpCount_Statue_Object() {
  if (parts_.statues) parts_.statues->UpCount_Statue_Object();
}

int PuzzlePlaytuto::getStatueCount_EndCheck() const {
  return parts_.statues ? parts_.statues->getStatueCount_EndCheck() : 0;
}

void PuzzlePlaytuto::UpCount_BreakClock() {
  if (parts_.objects) parts_.objects->missionObjects->UpCount_BreakClock();
}
void PuzzlePlaytuto::UpCount_BreakClock_2() {
  if (parts_.objects) parts_.objects->missionObjects->UpCount_BreakClock_2();
}
void PuzzlePlaytuto::UpCount_BreakClock_3() {
  if (parts_.objects) parts_.objects->missionObjects->UpCount_BreakClock_3();
}

void PuzzlePlaytuto::CrashBigBox_at_Point(ENUM_BLOCK_TYPE kind, int x, int y, ENUM_BLOCK_TYPE hitting) {
  const Cell c{x, y};
  if (parts_.bigBlocks && c.onBoard() && state_.cells[c].kind != BLOCK_EMPTY)
    parts_.bigBlocks->CrashBigBox_at_Point(kind, c, hitting);
}

void PuzzlePlaytuto::Action_For_Vase(int row, int column, float delay) {
  if (parts_.objects && Cell{column, row}.onBoard())
    parts_.objects->missionObjects->Action_For_Vase(row, column, delay);
}

void PuzzlePlaytuto::Change_Sprite_For_Vase(int row, int column, const std::string& frame) {
  if (parts_.objects && Cell{column, row}.onBoard())
    parts_.objects->missionObjects->Change_Sprite_For_Vase(row, column, frame);
}

bool PuzzlePlaytuto::Update_PinWheel_Wing_setting(tuto::BlockTypeTuto& cell, int colour, bool random) {
  return parts_.objects && parts_.objects->missionObjects->Update_PinWheel_Wing_setting(&cell, colour, random);
}

engine::Vec2 PuzzlePlaytuto::getBlockOriPos_WorldPosition(tuto::BlockTypeTuto& cell) const {
  return parts_.objects ? parts_.objects->missionObjects->getBlockOriPos_WorldPosition(&cell) : engine::Vec2{};
}

void PuzzlePlaytuto::Make_Cookie_For_Cabinet(engine::Sprite* cabinet, int count) {
  if (parts_.objects) parts_.objects->missionObjects->Make_Cookie_For_Cabinet(cabinet, count);
}

int PuzzlePlaytuto::calculator_Temp_Bin_to_Dex(int n) { return rules::calculator_Temp_Bin_to_Dex(n); }
int PuzzlePlaytuto::calculator_Bin_to_Dex(int n) { return rules::calculator_Bin_to_Dex(n); }
int PuzzlePlaytuto::setHp_for_Add_HP(int hp, int n) { return rules::setHp_for_Add_HP(hp, n); }
bool PuzzlePlaytuto::IsColor_Fill(int n, int hp) const { return rules::IsColor_Fill(n, hp, state_.colourCount); }

void PuzzlePlaytuto::setting_Color() {
  colorThemeIndex_ = tuto::colorTheme(mission(), counters_.MapIndex, random_);
  records_.BlockColors = tuto::themeColors(colorThemeIndex_);
}

}  // namespace dorvy

// The lesson limits on the demonstration board's touches, through its touch handlers: a lesson step that refuses
// the touch, one that lets only some cells be selected, drags refused in a direction or taken only from one cell,
// and levels and steps without a row, which limit nothing. The scripted moves meet no limit.
#include <gtest/gtest.h>

#include <string>

#include "board/rules/input_rules.h"
#include "level/map_parser.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/tuto_board_fixture.h"

namespace dorvy {
namespace {

using D = rules::DragDirection;
using testing::cell;

class TouchRulesTest : public testing::TutoBoardFixture {
 protected:
  // A full 9 x 9 field of four colours with no line and no square: neighbours always differ.
  void SetUp() override {
    TutoBoardFixture::SetUp();
    board = fourColourBoard(host.refs(), maps);
  }
  // A touch that begins on a cell (the board stands untransformed: world and board space agree).
  bool touch(Cell c) { return board->TouchBegin_CheckPuzzle(board->cellCentre(c)); }
  // The same touch dragged 40 units in `d`: true when the two blocks changed places.
  bool drag(Cell c, D d) {
    static constexpr engine::Vec2 kBy[] = {{0, 0}, {-40, 0}, {0, 40}, {40, 0}, {0, -40}};
    const Cell to = rules::neighbourIn(c, d);
    const engine::Node* mine = board->state().cells[c].sprite.get();
    const engine::Node* theirs = board->state().cells[to].sprite.get();
    board->TouchMove_CheckPuzzle(board->cellCentre(c) + kBy[static_cast<int>(d)]);
    return board->state().cells[c].sprite.get() == theirs && board->state().cells[to].sprite.get() == mine;
  }

  CMapParser maps;
  QuietTutoHost host;
  PuzzlePlaytuto* board = nullptr;
};

TEST_F(TouchRulesTest, ALessonStepLimitsWhatATouchSelectsAndWhereItDrags) {
  struct Case {
    const char* what;
    int level, step;
    Cell touched;
    bool taken, selected;
    D first;  // a drag of the touch, and whether it swaps
    bool firstSwaps;
    D second = D::None;  // a later drag of the same touch
    bool secondSwaps = false;
  };
  const Case cases[] = {
      {"refused at level 1, step 2", 1, 2, {3, 4}, false, false, D::Left, false},
      {"refused at level 22 at any lesson step", 22, 5, {4, 4}, false, false, D::Left, false},
      {"level 22 without a lesson", 22, 0, {4, 4}, true, true, D::Left, true},
      {"an allowed cell, dragged the way the lesson asks", 1, 1, {4, 4}, true, true, D::Left, true},
      {"another block: taken, nothing selected", 1, 1, {5, 4}, true, false, D::Left, false},
      {"a refused direction keeps the selection for a later drag",
       1,
       1,
       {4, 4},
       true,
       true,
       D::Down,
       false,
       D::Left,
       true},
      {"left is taken only from (4, 4), not from (3, 4)", 1, 1, {3, 4}, true, true, D::Left, false, D::Right, true},
      {"level 41 drags left from (4, 5)", 41, 1, {4, 5}, true, true, D::Left, true},
      {"levels 8 and 46 refuse it", 8, 1, {4, 5}, true, true, D::Left, false, D::Down, true},
      {"level 46 too", 46, 1, {4, 5}, true, true, D::Left, false},
      {"level 12, step 2: sideways from either cell, never down",
       12,
       2,
       {5, 2},
       true,
       true,
       D::Down,
       false,
       D::Left,
       true},
      {"level 7 limits the cells, not the drags", 7, 1, {4, 4}, true, true, D::Right, true},
      {"a level without a row", 9, 1, {0, 0}, true, true, D::Up, true},
      {"a lesson level at a step without a row", 1, 3, {0, 0}, true, true, D::Right, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " (level " + std::to_string(c.level) + ", step " + std::to_string(c.step) + ")");
    board->counters().MapIndex = c.level;
    board->setTutoIndex(c.step);
    EXPECT_EQ(touch(c.touched), c.taken);
    EXPECT_EQ(board->records().SelectPos == c.touched, c.selected);
    EXPECT_EQ(drag(c.touched, c.first), c.firstSwaps);
    if (c.second != D::None) {
      EXPECT_EQ(drag(c.touched, c.second), c.secondSwaps);
    }
    board->TouchEnd_CheckPuzzle(board->cellCentre(c.touched));
    steps(120);  // a swap that matched nothing slides back
  }
}

TEST_F(TouchRulesTest, TheScriptedMovesMeetNoLimit) {
  board->counters().MapIndex = 1;
  board->setTutoIndex(2);  // touches refused
  ASSERT_FALSE(touch(cell(3, 4)));
  const engine::Node* a = board->state().cells[cell(3, 4)].sprite.get();
  const engine::Node* b = board->state().cells[cell(3, 5)].sprite.get();
  board->Tutorial_MoveBlock(3, 4, 3, 5);
  EXPECT_EQ(board->state().cells[cell(3, 5)].sprite.get(), a);
  EXPECT_EQ(board->state().cells[cell(3, 4)].sprite.get(), b);
}

}  // namespace
}  // namespace dorvy

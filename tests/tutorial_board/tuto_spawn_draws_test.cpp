// The demonstration board's new blocks: a uniform colour of those in play from the board's own random source,
// whatever the level's odds, balloons, coins and preset drops say; six colours during the ending; and in the
// lesson of level 3, step 1, no colour 1 from the spawn points, even when it is the only colour.
#include "tutorial_board/tuto_spawn_draws.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/board_fixture.h"
#include "level/map_parser.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/tuto_board_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

class TutoSpawnDrawsTest : public testing::BoardFixture {
 protected:
  // Everything the play board's spawns would roll: the point's odds pick a line special, every new block would be
  // a balloon or a coin, the column's preset drop is a bomb and colour 1 is kept out for a coin mission.
  void SetUp() override {
    BoardFixture::SetUp();
    level.areas[0].createOdds = {{{60, 100}}};
    level.mission->balloonPercent = 100;
    level.mission->coinPercent = 100;
    counters.IsCoinMission = true;
  }
  std::set<int> codes(int colours, bool fedFromAnotherArea) {
    BoardContext ctx = context();
    ctx.level.presetDrop = [](int) { return 70; };
    tuto::TutoSpawnDraws draws(ctx);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
      state().colourCount = colours;
      seen.insert(fedFromAnotherArea ? draws.connectionCode(level.areas[0], 0, cell(0, 0))
                                     : draws.pointCode(level.areas[0], 0, cell(0, 0)));
    }
    return seen;
  }
};

TEST_F(TutoSpawnDrawsTest, ColoursAreUniformAmongThoseInPlay) {
  struct Case {
    const char* what;
    int colours, level, step;
    bool ending, fed;
    std::set<int> expected;
  };
  const Case cases[] = {
      {"four colours", 4, 1, 0, false, false, {1, 2, 3, 4}},
      {"seven: the seventh is the balloon", 7, 1, 0, false, false, {1, 2, 3, 4, 5, 6, 7}},
      {"more colours than pictures", 9, 1, 0, false, false, {1, 2, 3, 4, 5, 6, 7}},
      {"the lesson of level 3, step 1", 4, 3, 1, false, false, {2, 3, 4}},
      {"the lesson with one colour still ends", 1, 3, 1, false, false, {2}},
      {"level 3 at another step", 1, 3, 2, false, false, {1}},
      {"an exit of the previous area keeps colour 1 in the lesson", 4, 3, 1, false, true, {1, 2, 3, 4}},
      {"the ending plays with six", 3, 1, 0, true, false, {1, 2, 3, 4, 5, 6}},
      {"and so do its fed exits", 3, 1, 0, true, true, {1, 2, 3, 4, 5, 6}},
  };
  const std::mt19937 shared = engine::Random::shared().engine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    counters.MapIndex = c.level;
    counters.TutoIndex = c.step;
    counters.IsEnddingAction = c.ending;
    EXPECT_EQ(codes(c.colours, c.fed), c.expected);
  }
  EXPECT_TRUE(engine::Random::shared().engine() == shared);  // the board's own source, never the shared one

  counters.IsEnddingAction = true;
  codes(3, false);
  BoardContext ctx = context();
  tuto::TutoSpawnDraws(ctx).pointCode(level.areas[0], 0, cell(0, 0));
  EXPECT_EQ(state().colourCount, 6);  // the ending leaves six colours in play
}

using TutoBoardSpawnsTest = testing::TutoBoardFixture;

// On the board itself: the top three rows go, and what the spawn points bring in during the lesson of level 3,
// step 1 are colours 2 to 4 only, though the level's odds and percentages ask for specials, balloons and coins.
TEST_F(TutoBoardSpawnsTest, TheBoardDrawsItsNewBlocksItself) {
  CMapParser maps;
  MapData& a = testing::fourColourField(maps);
  maps.tutorial.mission->balloonPercent = 100;
  maps.tutorial.mission->coinPercent = 100;
  for (int y = 0; y < 9; ++y) {
    a.createPoints.push_back({static_cast<float>(y), 8});
    a.createOdds.push_back({{60, 100}});
  }
  QuietTutoHost tutoHost;
  PuzzlePlaytuto* board = parent->addChild(PuzzlePlaytuto::create());
  board->initPuzzle(tutoHost.refs(), &maps);
  board->ClearMap();
  board->Remake_Game();
  steps(90);

  board->setMapIndex(3);
  board->setTutoIndex(1);
  const std::mt19937 shared = engine::Random::shared().engine();
  BoardState& s = board->state();
  for (int y = 6; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (engine::Node* n = s.cells[cell(x, y)].sprite.get()) n->removeFromParent();
      s.cells[cell(x, y)] = BlockType{};
    }
  }
  board->BlockMove_EmptyPos();
  steps(600);
  for (int y = 6; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
      EXPECT_GE(s.cells[cell(x, y)].kind, 2);
      EXPECT_LE(s.cells[cell(x, y)].kind, 4);
    }
  }
  EXPECT_TRUE(engine::Random::shared().engine() == shared);
}

}  // namespace
}  // namespace dorvy

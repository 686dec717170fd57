// The demonstration board as a whole: its layout and first values, its start, clear, restart and next area, its
// scripted swaps and taps, and its turn end. Levels are written here as rows of block codes (a letter per code
// below), top row first, on a field of the cells given.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/clock.h"
#include "level/map_parser.h"
#include "tutorial_board/color_theme.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/tuto_area_builder.h"
#include "tutorial_board/tuto_board_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

// Row letters: 1..6 colours, 'b' a balloon, 'v' a vertical line of colour 1, 'w' the white vertical line (code 56),
// 'h' a magic hat, '.' empty field cell, ' ' outside the field.
int codeOf(char ch) {
  switch (ch) {
    case 'h':
      return CODE_MAGIC_HAT;
    case 'v':
      return 50;
    case 'w':
      return 56;
    case 'b':
      return 7;
    case '.':
      return 0;
    default:
      return ch - '0';
  }
}

MapData areaOf(const std::vector<std::string>& rows) {
  MapData a;
  const int top = static_cast<int>(rows.size()) - 1;
  for (int r = 0; r <= top; ++r) {
    const std::string& line = rows[static_cast<std::size_t>(r)];
    const int y = top - r;
    for (int x = 0; x < static_cast<int>(line.size()); ++x) {
      if (line[static_cast<std::size_t>(x)] == ' ') continue;
      a.maskLayer[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 1;
      a.blockLayer[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(codeOf(line[static_cast<std::size_t>(x)]));
    }
    if (r == 0)
      for (int x = 0; x < static_cast<int>(line.size()); ++x)
        if (line[static_cast<std::size_t>(x)] != ' ') a.createPoints.push_back({static_cast<float>(x), float(y)});
  }
  return a;
}

// The board's host, counting what the end of a turn offers.
struct CountingHost : TutoHud, TutoPlayer, HostFlow {
  int warnings = 0;
  int continues = 0;
  int bursts = 0;  // the happy face of a balloon's burst
  void fiveMovesWarning() override { ++warnings; }
  void playCharacterFace(int face) override { bursts += face == 1 ? 1 : 0; }
  void offerContinue(int, std::function<void(bool)>) override { ++continues; }
};

class TutoBoardTest : public testing::TutoBoardFixture {
 protected:
  // A board on a level of these areas, its mission `targets` (type 2, colour 2, by default), cleared and rebuilt as
  // the block tutorial window does.
  PuzzlePlaytuto& start(const std::vector<std::vector<std::string>>& areas, int colours = 4,
                        const std::vector<int>& targets = {2}) {
    maps.tutorial.clear();
    maps.tutorial.mission.emplace();
    maps.tutorial.mission->blockKindCount = colours;
    maps.tutorial.mission->moveCount = 30;
    maps.tutorial.mission->areaTotal = static_cast<int>(areas.size());
    maps.tutorial.mission->targetTypes = targets;
    maps.tutorial.mission->targetCounts = std::vector<int>(targets.size(), 99);
    for (const auto& rows : areas) maps.tutorial.areas.push_back(areaOf(rows));
    board = parent->addChild(PuzzlePlaytuto::create());
    board->initPuzzle(tutoHost, &maps);
    board->ClearMap();
    board->Remake_Game();
    steps(90);
    return *board;
  }
  int kind(int x, int y) { return board->state().cells[cell(x, y)].kind; }
  // The kinds of a rectangle of cells, top row first, as digits.
  std::vector<std::string> kinds(int x0, int y0, int x1, int y1) {
    std::vector<std::string> rows;
    for (int y = y1; y >= y0; --y) {
      std::string r;
      for (int x = x0; x <= x1; ++x) r += static_cast<char>('0' + kind(x, y));
      rows.push_back(r);
    }
    return rows;
  }
  // Taps a cell with the touch handlers (the board stands untransformed, so world and board space agree).
  void tap(Cell c) {
    ASSERT_TRUE(board->TouchBegin_CheckPuzzle(board->cellCentre(c)));
    board->TouchEnd_CheckPuzzle(board->cellCentre(c));
  }

  CMapParser maps;
  CountingHost tutoHost;
  PuzzlePlaytuto* board = nullptr;
};

// Three rows that hold no line; the swap of (2, 1) and (2, 2) lines up three 1s on row 2.
const std::vector<std::string> kSwapMakesLine{"21312", "12123", "23231"};
const std::vector<std::string> kCalm = kSwapMakesLine;

TEST_F(TutoBoardTest, ItsLayoutFirstValuesAndMissionColour) {
  PuzzlePlaytuto fresh;
  EXPECT_EQ(fresh.getMapIndex(), 1);
  EXPECT_TRUE(fresh.getIsCanBreakMagicHat());
  EXPECT_EQ(fresh.state().scoreStep, 10);
  EXPECT_EQ(fresh.cellCentre(cell(0, 0)), (engine::Vec2{-304, -300}));
  EXPECT_EQ(fresh.cellCentre(cell(8, 10)), (engine::Vec2{304, 450}));
  EXPECT_EQ(fresh.getMoveCount(), 0);  // no level read
  EXPECT_EQ(fresh.records().ShuffleBudget, 100);
  EXPECT_EQ(fresh.records().ArrowStepCount, 0);

  // Moves left are not clamped; the mission colour is drawn among the colours no target asks for, and a level
  // whose every colour is a target gives 0 instead of drawing for ever.
  PuzzlePlaytuto& b = start({kCalm}, 3, {1, 3});
  b.setUserMoveCount(31);
  EXPECT_EQ(b.getMoveCount(), -1);
  for (int i = 0; i < 10; ++i) {
    b.setting_Mission_Info();
    EXPECT_EQ(b.getSelectMissionIndex(), 1);  // colour 2
  }
  maps.tutorial.mission->targetTypes = {1, 2, 3};
  b.setting_Mission_Info();
  EXPECT_EQ(b.getSelectMissionIndex(), 0);
}

// The colour theme follows the level's first mission, but the first five levels are night-blue; the records keep the
// theme and its nine colours.
TEST_F(TutoBoardTest, ColourThemeOfTheLevelGoesToTheRecords) {
  PuzzlePlaytuto& b = start({kCalm}, 4, {30});
  tuto::TutoAreaBuilder builder(b);
  b.setMapIndex(12);
  builder.setting_Color();
  EXPECT_EQ(b.records().ColorThemeIndex, 6);
  EXPECT_EQ(b.records().BlockColors, tuto::themeColors(6));
  b.setMapIndex(3);
  builder.setting_Color();
  EXPECT_EQ(b.records().ColorThemeIndex, 1);
  EXPECT_EQ(b.records().BlockColors, tuto::themeColors(1));
}

TEST_F(TutoBoardTest, BuildsTheLiveAreaOnlyClearsAtOnceAndMovesOnToTheNextArea) {
  PuzzlePlaytuto& b = start({kCalm, {"wv2", "231"}});
  EXPECT_EQ(b.getMapSubIndex(), 0);
  EXPECT_EQ(kinds(0, 0, 4, 2), kCalm);
  EXPECT_EQ(b.createCount(), 1);  // the second area is not built beside the first

  // The records go at once: a rebuild within the fade meets an empty board, and the nodes that fade are no longer
  // the board's.
  b.setScore(120);
  b.state().bigBlocks.emplace_back();
  b.ClearMap();
  EXPECT_EQ(kind(0, 0), BLOCK_EMPTY);
  EXPECT_FALSE(b.state().inUse(cell(0, 0)));
  EXPECT_TRUE(b.state().bigBlocks.empty());
  EXPECT_EQ(b.getScore(), 120);  // a clear keeps the counters
  b.Remake_Game();
  EXPECT_EQ(b.getScore(), 0);
  EXPECT_EQ(b.getMapSubIndex(), 0);
  b.state().bigBlocks.emplace_back();  // built within the old board's fade, and kept
  steps(120);
  EXPECT_EQ(kinds(0, 0, 4, 2), kCalm);
  EXPECT_EQ(b.state().bigBlocks.size(), 1u);
  b.state().bigBlocks.clear();

  // The next area: the old one cleared, the index advanced, the counters kept; the white specials are colour 1.
  b.setScore(70);
  b.nextArea();
  steps(120);
  EXPECT_EQ(b.getMapSubIndex(), 1);
  EXPECT_EQ(b.getScore(), 70);
  EXPECT_EQ(kind(3, 0), BLOCK_EMPTY);  // none of the first area is left
  EXPECT_EQ(kind(0, 1), BLOCK_COLOR_1);
  EXPECT_EQ(b.state().cells[cell(0, 1)].special, SPECIAL_LINE_VERTICAL);
  EXPECT_EQ(kind(1, 1), BLOCK_COLOR_1);

  // A restart, as the window does it, plays the first area again.
  b.ClearMap();
  b.Remake_Game();
  steps(120);
  EXPECT_EQ(b.getMapSubIndex(), 0);
  EXPECT_EQ(kinds(0, 0, 4, 2), kCalm);
}

// A clear takes the field's tiles one by one; the backing that fills the gaps between them does not stay behind as
// a slab of its own once they are gone, nor shrink away as one.
TEST_F(TutoBoardTest, AClearTakesTheBackingWithTheFirstTileNeverAfterTheTiles) {
  PuzzlePlaytuto& b = start({kCalm});
  const engine::Node* field = b.parts().builder ? b.parts().builder->field() : nullptr;
  ASSERT_NE(field, nullptr);
  std::vector<engine::Handle<engine::Node>> backing, tiles;
  for (engine::Node* n : field->children()) (dynamic_cast<engine::LayerColor*>(n) ? backing : tiles).emplace_back(n);
  ASSERT_EQ(backing.size(), 1u);
  ASSERT_GE(tiles.size(), 15u);
  b.ClearMap();
  auto standing = [&] {
    int n = 0;
    for (const auto& t : tiles) n += t && t->isVisible() && t->scale() > 0 ? 1 : 0;
    return n;
  };
  int shrinking = 0, afterTiles = 0;
  for (int i = 0; i < 120; ++i) {
    steps(1);
    if (!backing[0]) continue;
    shrinking += backing[0]->scale() < 1 ? 1 : 0;
    afterTiles += standing() < static_cast<int>(tiles.size()) / 2 ? 1 : 0;
  }
  EXPECT_FALSE(backing[0]);
  EXPECT_EQ(shrinking, 0);
  EXPECT_EQ(afterTiles, 0) << "the backing outlived half the tiles";
  EXPECT_EQ(standing(), 0);
}

// The ending waits for its refill on the board itself, the play on the block layer: the board is busy while
// either waits, and settled once it has run.
TEST_F(TutoBoardTest, APendingRefillOnTheBoardOrItsLayerKeepsItBusy) {
  PuzzlePlaytuto& b = start({kCalm});
  steps(120);
  ASSERT_TRUE(b.isSettled());
  for (engine::Node* n : {static_cast<engine::Node*>(&b), b.blockLayer()}) {
    n->run(engine::sequence(engine::delay(0.5f), engine::call([] {})), PuzzlePlaytuto::kRefillTag);
    EXPECT_TRUE(b.Is_Actions());
    EXPECT_FALSE(b.isSettled());
    steps(60);
    EXPECT_TRUE(b.isSettled());
  }
}

TEST_F(TutoBoardTest, AClearTakesTheHatsPiecesAndWhatTheLayerStillHadPendingWithIt) {
  PuzzlePlaytuto& b = start({{"21312", "12h23", "23231"}});
  engine::Node* layer = b.blockLayer();
  auto hatPieces = [&] {
    int n = 0;
    for (const engine::Node* child : layer->children()) n += child->name().starts_with("Name_MagicHat_Dummy") ? 1 : 0;
    return n;
  };
  ASSERT_EQ(hatPieces(), 2);  // the two that carry its wheels
  // A block a hat threw just before the clear: it must not land on the next board.
  bool landed = false;
  layer->run(engine::sequence(engine::delay(1), engine::call([&] { landed = true; })));
  for (int i = 0; i < 3; ++i) {
    b.ClearMap();
    steps(120);
    EXPECT_EQ(hatPieces(), 0) << "loop " << i;
    b.Remake_Game();
    steps(90);
    EXPECT_EQ(hatPieces(), 2) << "loop " << i;
  }
  EXPECT_FALSE(landed);
}

TEST_F(TutoBoardTest, AMetAreaFadesOutAndTheTurnEndBuildsTheNextOneKeepingTheCounters) {
  PuzzlePlaytuto& b = start({kCalm, {"wv2", "231"}}, 4, {});
  b.setScore(70);
  engine::Node* old = b.state().cells[cell(0, 0)].sprite.get();
  ASSERT_NE(old, nullptr);
  b.CreateBlock_EmptyPos();  // at rest with every mission met, and an area after this one
  steps(20);
  EXPECT_EQ(b.getMapSubIndex(), 0);  // the blocks play out first
  EXPECT_LT(old->opacity(), 255);
  steps(240);
  EXPECT_EQ(b.getMapSubIndex(), 1);
  EXPECT_EQ(b.getScore(), 70);
  EXPECT_EQ(kind(4, 2), BLOCK_EMPTY);
  EXPECT_EQ(b.state().cells[cell(0, 1)].special, SPECIAL_LINE_VERTICAL);
  EXPECT_EQ(b.createCount(), 2);  // the next area is built once
}

TEST(TutoLevelRead, SpawnsExitsAndWarpsOffTheGridAreDropped) {
  LevelSet set;
  set.areas.resize(2);
  MapData& a = set.areas[0];
  a.createPoints = {{0, 10}, {9, 10}, {-1, 3}, {4, 11}, {8, 0}};
  a.createOdds = {{{1, 1}}, {{2, 1}}, {{3, 1}}, {{4, 1}}, {{5, 1}}};
  a.boxes = {{3, 0}, {3, -1}};
  a.connects = {{0, 3, 6, 0, 3, 4}, {0, 3, 6, 0, 3, 11}, {0, 9, 6, 0, 3, 4}, {0, 3, 6, 2, 3, 4}};
  PuzzlePlaytuto::dropCellsOffTheGrid(set);
  EXPECT_EQ(a.createPoints, (std::vector<engine::Vec2>{{0, 10}, {8, 0}}));
  ASSERT_EQ(a.createOdds.size(), 2u);
  EXPECT_EQ(a.createOdds[1].begin()->first, 5);  // the odds stay with their point
  EXPECT_EQ(a.boxes.size(), 1u);
  ASSERT_EQ(a.connects.size(), 1u);
  EXPECT_EQ(a.connects[0].endY, 4);
}

TEST_F(TutoBoardTest, ARebuildMakesEachStatueOnce) {
  PuzzlePlaytuto& b = start({kCalm});
  maps.tutorial.areas[0].topLayer[0][1] = CODE_TOP_STATUE_1X2;
  for (int i = 0; i < 2; ++i) {
    b.ClearMap();
    b.Remake_Game();
    steps(90);
    ASSERT_EQ(b.state().statues.size(), 1u);
    EXPECT_EQ(b.state().statues[0].anchor, cell(1, 0));
  }
}

TEST_F(TutoBoardTest, AScriptedSwapThatMatchesCostsAMoveAndOneThatDoesNotSlidesBack) {
  PuzzlePlaytuto& b = start({kSwapMakesLine});
  b.Tutorial_MoveBlock(2, 1, 2, 2);
  steps(240);
  EXPECT_EQ(b.getUserMoveCount(), 1);
  EXPECT_GT(b.getScore(), 0);
  EXPECT_FALSE(b.getMoving());
  forEachCell([&](Cell c) {
    if (c.x < 5 && c.y < 3) {
      EXPECT_TRUE(b.state().cells[c].hasBlock()) << c.x << "," << c.y;
    }
  });

  PuzzlePlaytuto& calm = start({kCalm});
  const std::vector<std::string> before = kinds(0, 0, 4, 2);
  calm.Tutorial_MoveBlock(0, 0, 1, 0);
  steps(120);
  EXPECT_EQ(kinds(0, 0, 4, 2), before);
  EXPECT_EQ(calm.getUserMoveCount(), 0);
  EXPECT_FALSE(calm.swapState().hasSwap());
}

TEST_F(TutoBoardTest, ATapCostsAMoveOnlyWhenASpecialWentOff) {
  PuzzlePlaytuto& b = start({{"12v12", "23123", "31231"}});
  // A double tap on a plain block does nothing and costs nothing.
  tap(cell(0, 0));
  tap(cell(0, 0));
  steps(60);
  EXPECT_EQ(b.getUserMoveCount(), 0);
  EXPECT_EQ(kind(0, 0), BLOCK_COLOR_3);

  // After a drag a lone tap on (0, 0) is the first of a pair, not the second: nothing fires there.
  ASSERT_TRUE(b.TouchBegin_CheckPuzzle(b.cellCentre(cell(0, 0))));
  b.TouchMove_CheckPuzzle(b.cellCentre(cell(0, 0)) + engine::Vec2{40, 0});
  b.TouchEnd_CheckPuzzle(b.cellCentre(cell(1, 0)));
  steps(120);
  const int movesAfterDrag = b.getUserMoveCount();
  b.state().cells[cell(0, 0)].special = SPECIAL_LINE_HORIZONTAL;
  tap(cell(0, 0));
  steps(10);
  EXPECT_EQ(b.state().cells[cell(0, 0)].special, SPECIAL_LINE_HORIZONTAL);
  EXPECT_EQ(b.getUserMoveCount(), movesAfterDrag);

  // Two taps on the rocket fire it and count one move.
  b.state().cells[cell(0, 0)].special = SPECIAL_NONE;
  tap(cell(2, 2));
  tap(cell(2, 2));
  steps(200);
  EXPECT_EQ(b.getUserMoveCount(), movesAfterDrag + 1);
  EXPECT_EQ(b.getBreakSpecialLineHeight() + b.getBreakSpecialLineWidth(), 1);
}

TEST_F(TutoBoardTest, AFirstTapOnTheCornerIsTheFirstOfAPairOnANewBoardAndAfterEachRebuild) {
  // A vertical line on (0, 0), the one cell that a "none" of (0, 0) would take for a tap already made.
  PuzzlePlaytuto& b = start({{"12312", "23123", "v1231"}});
  EXPECT_EQ(b.records().LastTapPos, tuto::kNoTap);
  tap(cell(0, 0));
  steps(30);
  EXPECT_EQ(b.state().cells[cell(0, 0)].special, SPECIAL_LINE_VERTICAL);
  EXPECT_EQ(b.getUserMoveCount(), 0);

  // The tap before the rebuild belongs to the old board: the next loop's first tap starts a pair of its own.
  b.ClearMap();
  b.Remake_Game();
  steps(90);
  EXPECT_EQ(b.records().LastTapPos, tuto::kNoTap);
  tap(cell(0, 0));
  steps(30);
  EXPECT_EQ(b.state().cells[cell(0, 0)].special, SPECIAL_LINE_VERTICAL);
  EXPECT_EQ(b.getUserMoveCount(), 0);
  tap(cell(0, 0));
  steps(120);
  EXPECT_EQ(b.getUserMoveCount(), 1);
  EXPECT_EQ(b.getBreakSpecialLineHeight(), 1);
}

TEST_F(TutoBoardTest, TheHandShowsAndHintNodesThatWentAreSkipped) {
  PuzzlePlaytuto& b = start({kCalm});
  b.Tutorial_MoveHand(1, 1, 1, 2);
  ASSERT_NE(b.handSprite(), nullptr);
  EXPECT_TRUE(b.handSprite()->isVisible());
  EXPECT_EQ(b.handSprite()->localZOrder(), 2200);
  b.Tutorial_TouchHand(2, 2);
  EXPECT_EQ(b.handSprite()->localZOrder(), 2200);  // one hand for both hints

  engine::Node* pulsing = b.state().cells[cell(1, 1)].sprite.get();
  b.records().MatchAbleNodes.emplace_back(pulsing);
  pulsing->removeFromParent();
  b.MatchAble_Action_AllStop();  // the handle reads null: nothing is touched
  EXPECT_TRUE(b.records().MatchAbleNodes.empty());
}

TEST_F(TutoBoardTest, ABoardWithoutAMoveIsDealtAgainUnlessASpecialCanFire) {
  // One row of two colours: no swap makes a line.
  const std::vector<std::string> stuck{"1212"};
  PuzzlePlaytuto& b = start({stuck}, 2);
  ASSERT_FALSE(b.Find_Match_Possible_Block_For_Serch());
  b.state().cells[cell(1, 0)].special = SPECIAL_BOMB;
  const int budget = b.records().ShuffleBudget;
  b.CreateBlock_EmptyPos();
  EXPECT_EQ(b.records().ShuffleBudget, budget);  // the bomb can still be fired
  EXPECT_FALSE(b.records().ShuffleDone);

  b.state().cells[cell(1, 0)].special = SPECIAL_NONE;
  b.CreateBlock_EmptyPos();
  EXPECT_LT(b.records().ShuffleBudget, 100);
}

TEST_F(TutoBoardTest, ARestWithMissionsOpenReadiesTheNextMoveAndAMetAreaGivesWayToTheNext) {
  PuzzlePlaytuto& b = start({kSwapMakesLine});
  b.Tutorial_MoveBlock(2, 1, 2, 2);
  steps(240);
  ASSERT_EQ(b.getUserMoveCount(), 1);
  EXPECT_EQ(b.state().scoreStep, 10);  // the match raised it; the next move starts from the base again

  // Five moves left warn once; none left offers the continue.
  PuzzlePlaytuto& calm = start({kCalm});
  calm.setUserMoveCount(25);
  calm.CreateBlock_EmptyPos();
  EXPECT_EQ(tutoHost.warnings, 1);
  EXPECT_EQ(tutoHost.continues, 0);
  calm.setUserMoveCount(30);
  calm.CreateBlock_EmptyPos();
  EXPECT_EQ(tutoHost.continues, 1);

  // Met missions with an area after this one: the area plays out and the next is built, the counters kept.
  PuzzlePlaytuto& two = start({kCalm, {"wv2", "231"}}, 4, {});
  two.setScore(70);
  two.CreateBlock_EmptyPos();
  steps(240);
  EXPECT_EQ(two.getMapSubIndex(), 1);
  EXPECT_EQ(two.getScore(), 70);
  EXPECT_EQ(kind(3, 0), BLOCK_EMPTY);
  EXPECT_EQ(two.state().cells[cell(0, 1)].special, SPECIAL_LINE_VERTICAL);
}

TEST_F(TutoBoardTest, MatchedBalloonsFlyToTheirCentreAndBurstThere) {
  // The swap of (2, 1) and (2, 2) lines up three balloons on row 2; the two outer ones fly onto the moved cell,
  // whose own balloon waits there, locked, with the refill held, until the burst takes it and what stood round it.
  PuzzlePlaytuto& b = start({{"2b3b2", "12b23", "23231"}});
  std::vector<engine::Handle<engine::Node>> below;
  b.Tutorial_MoveBlock(2, 1, 2, 2);
  steps(14);  // the swap has slid
  for (int x = 1; x <= 3; ++x) below.emplace_back(b.state().cells[cell(x, 1)].sprite.get());
  steps(26);  // 0.67 s in: a plain match would have refilled the row by now
  EXPECT_EQ(kind(2, 2), BLOCK_BALLOON);
  EXPECT_TRUE(b.state().moveLock[cell(2, 2)]);
  EXPECT_EQ(kind(1, 2), BLOCK_EMPTY);
  EXPECT_EQ(kind(3, 2), BLOCK_EMPTY);
  EXPECT_EQ(b.records().BreakColorCount[BLOCK_BALLOON - 1], 2);
  EXPECT_EQ(tutoHost.bursts, 0);
  steps(60);
  EXPECT_EQ(tutoHost.bursts, 1);
  EXPECT_EQ(b.records().BreakColorCount[BLOCK_BALLOON - 1], 3);
  EXPECT_FALSE(b.state().moveLock[cell(2, 2)]);
  for (const auto& n : below) EXPECT_FALSE(n) << "a block beside the balloon outlived its burst";
  // The refill came after the burst.
  steps(120);
  EXPECT_NE(kind(1, 2), BLOCK_EMPTY);
  EXPECT_NE(kind(2, 2), BLOCK_EMPTY);
}

TEST_F(TutoBoardTest, TheFloorUnderANewSpecialTakesAHit) {
  // The swap of (2, 1) and (2, 2) lines up four 1s on row 1; the special stays on the moved cell, over ice.
  const std::vector<std::string> rows{"3414", "1121", "2342"};
  PuzzlePlaytuto& b = start({rows});
  maps.tutorial.areas[0].bottomLayer[1][2] = CODE_BOTTOM_ICE_1 + 1;
  b.ClearMap();
  b.Remake_Game();
  steps(90);
  ASSERT_EQ(b.state().ice[cell(2, 1)].hp, 2);
  b.Tutorial_MoveBlock(2, 2, 2, 1);
  steps(30);
  EXPECT_EQ(b.state().cells[cell(2, 1)].special, SPECIAL_LINE_VERTICAL);
  EXPECT_EQ(b.state().ice[cell(2, 1)].hp, 1);
}

TEST_F(TutoBoardTest, CodesOfThingsThisBoardLacksBuildColoursAndBigBlockPartsNothing) {
  PuzzlePlaytuto& b = start({kCalm});
  maps.tutorial.areas[0].blockLayer[0][0] = CODE_COIN;
  maps.tutorial.areas[0].blockLayer[0][1] = 170;
  maps.tutorial.areas[0].blockLayer[0][2] = CODE_STRONG_BOX_PART;
  b.ClearMap();
  b.Remake_Game();
  steps(90);
  EXPECT_TRUE(isColourKind(kind(0, 0))) << kind(0, 0);
  EXPECT_TRUE(isColourKind(kind(1, 0)));
  EXPECT_EQ(kind(2, 0), BLOCK_EMPTY);
}

TEST_F(TutoBoardTest, TheBottomLayerBuildsTheObjectsOfItsTableAndNoWeedsAndShowsHiddenTilesAtOnce) {
  struct Case {
    int code;
    int type, hp;
  };
  const Case cases[] = {
      {CODE_BOTTOM_ICE_1, ICE_ICE, 1},
      {CODE_BOTTOM_ICE_3, ICE_ICE, 3},
      {CODE_BOTTOM_BAD_INFECTION, ICE_BAD_INFECTION, 1},
      {CODE_BOTTOM_HIDDEN_2, ICE_HIDDEN_TILE, 2},
      {CODE_BOTTOM_GOOD_INFECTION, ICE_GOOD_INFECTION, 1},
      {CODE_BOTTOM_WEEDS_1, ICE_NONE, 0},
      {CODE_BOTTOM_WEEDS_1 + 1, ICE_NONE, 0},
      {CODE_BOTTOM_WEEDS_3, ICE_NONE, 0},
      {5, ICE_NONE, 0},
  };
  PuzzlePlaytuto& b = start({{"12312", "23123", "31231"}});
  MapData& a = maps.tutorial.areas[0];
  for (std::size_t i = 0; i < std::size(cases); ++i) a.bottomLayer[i / 5][i % 5] = cases[i].code;
  b.ClearMap();
  b.Remake_Game();
  // The rebuild shows its hidden tiles at once, so that nothing under them is seen bare; ice pops in later.
  const engine::Node* tile = b.state().ice[cell(3, 0)].sprite.get();
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->isVisible());
  EXPECT_FLOAT_EQ(tile->scale(), 1.0f);
  EXPECT_FALSE(b.state().ice[cell(0, 0)].sprite->isVisible());
  steps(90);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("code " + std::to_string(cases[i].code));
    const Object_Ice_Type& ice = b.state().ice[cell(static_cast<int>(i % 5), static_cast<int>(i / 5))];
    EXPECT_EQ(ice.type, cases[i].type);
    EXPECT_EQ(ice.hp, cases[i].hp);
    EXPECT_EQ(ice.sprite.get() != nullptr, cases[i].type != ICE_NONE);
  }
}

TEST_F(TutoBoardTest, TheFirstBuildGrowsItsColoursFromTheLowerLeft) {
  PuzzlePlaytuto& b = start({kCalm});
  b.ClearMap();
  b.CreateAction_Start();
  engine::Node* far = b.state().cells[cell(4, 2)].sprite.get();
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->scale(), 0);
  steps(6);  // 0.1 s: the corner cell grows at once, the far one waits 0.08 s first
  EXPECT_GT(b.state().cells[cell(0, 0)].sprite->scale(), far->scale());
  steps(60);
  EXPECT_FLOAT_EQ(far->scale(), 0.5f);
}

TEST_F(TutoBoardTest, AFallThatPassesTheTopSpeedKeepsIt) {
  PuzzlePlaytuto& b = start({kCalm});
  const Cell c = cell(0, 0);
  b.state().cells[c].sprite->setPosition(b.cellCentre(c) + engine::Vec2{0, 300});
  auto& fall = b.state().fall[c];
  fall.moving = true;
  fall.target = b.cellCentre(c);
  fall.speed = 1499;
  b.setMoving(true);
  steps(1);
  EXPECT_NEAR(fall.speed, 1548.98f, 0.01f);
  steps(1);
  EXPECT_NEAR(fall.speed, 1548.98f, 0.01f);
}

TEST_F(TutoBoardTest, TheMagicHatsWheelsComeInWithItAndGoWithAClear) {
  PuzzlePlaytuto& b = start({kCalm});
  maps.tutorial.areas[0].blockLayer[0][1] = CODE_MAGIC_HAT;
  maps.tutorial.areas[0].blockLayer[1][1] = CODE_PINWHEEL;
  b.ClearMap();
  b.Remake_Game();
  auto wheels = [&](bool visibleOnly) {
    int n = 0;
    for (engine::Node* child : b.blockLayer()->children())
      if (child->name().starts_with("Name_MagicHat_Dummy") && (!visibleOnly || child->isVisible())) ++n;
    return n;
  };
  // The rebuild brings the wheels in with their hat; a pinwheel stands from the start.
  EXPECT_EQ(wheels(true), 0);
  EXPECT_TRUE(b.state().cells[cell(1, 1)].sprite->isVisible());
  steps(90);
  ASSERT_EQ(kind(1, 0), BLOCK_MAGIC_HAT);
  ASSERT_EQ(wheels(true), 2);
  b.ClearMap();
  steps(90);
  EXPECT_EQ(wheels(false), 0);
}

TEST_F(TutoBoardTest, ARemovedBlockCountsForItsColour) {
  PuzzlePlaytuto& b = start({kSwapMakesLine});
  b.Tutorial_MoveBlock(2, 1, 2, 2);
  steps(240);
  EXPECT_GE(b.records().BreakColorCount[0], 3);
  EXPECT_EQ(b.records().ColorLeft[0], 0);
}

}  // namespace
}  // namespace dorvy

// Stage build and turn end on the whole board: areas built from level data drawn in text, and the verdicts of
// a board at rest carried out through the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_builder.h"
#include "board/board_hints.h"
#include "board/board_parts.h"
#include "board/live_board_fixture.h"
#include "board/play_turn_flow.h"
#include "board/puzzle_play.h"
#include "board/rules/moves.h"
#include "board/rules/start_board.h"
#include "engine/node.h"

namespace dorvy {
namespace {

using testing::cell;

// The block layer of an area drawn in text, row 10 first: '#' no cell, '_' a cell without a block, a digit that
// colour, 'S' a one-hit stone, 'D' a drop item; any other character a random colour.
void drawArea(MapData& a, const std::vector<std::string>& rows) {
  for (std::size_t line = 0; line < rows.size(); ++line) {
    const int y = 10 - static_cast<int>(line);
    for (int x = 0; x < 9 && x < static_cast<int>(rows[line].size()); ++x) {
      const char ch = rows[line][static_cast<std::size_t>(x)];
      a.maskLayer[y][x] = ch == '#' ? 0 : 1;
      int code = CODE_RANDOM;
      if (ch == '_') code = CODE_NO_BLOCK;
      if (ch == 'S') code = CODE_STONE_1;
      if (ch == 'D') code = CODE_DROP_1;
      if (ch >= '1' && ch <= '6') code = ch - '0';
      a.blockLayer[y][x] = static_cast<std::uint8_t>(code);
    }
  }
}

std::vector<std::string> rowsOf(int top, const std::vector<std::string>& drawn) {
  std::vector<std::string> rows(static_cast<std::size_t>(10 - top), "#########");
  rows.insert(rows.end(), drawn.begin(), drawn.end());
  return rows;
}

class BoardBuildTest : public testing::FaceFixture {
 protected:
  void SetUp() override {
    FaceFixture::SetUp();
    level.mission->blockKindCount = 4;
    level.mission->targetTypes = {MISSION_SCORE};
    level.mission->targetCounts = {100000};
  }
  void make() { makeFace()->setVisible(true); }
  const BlockType& at(int x, int y) { return board->state().cells[cell(x, y)]; }
};

TEST_F(BoardBuildTest, OutlinePiecesFollowTheOpenSides) {
  struct Row {
    bool b, t, l, r;
    const char* frame;
  };
  const Row rows[] = {{false, false, false, false, ""},       {false, true, false, false, "1_01.png"},
                      {true, false, true, false, "2_03.png"}, {false, true, true, false, "2-04.png"},
                      {true, true, false, true, "3_04.png"},  {false, false, true, true, "6_02.png"},
                      {true, true, true, true, "4_0.png"}};
  for (const Row& r : rows) EXPECT_STREQ(BoardBuilder::outlineFrame(r.b, r.t, r.l, r.r), r.frame);
}

TEST_F(BoardBuildTest, AFullBoardGetsTilesAndARimAndALoneCellItsFourSidedPiece) {
  drawArea(level.areas[0], std::vector<std::string>(11, "........."));
  make();
  board->parts().builder->FirstSetting_UseBlock();
  board->parts().builder->CreateMapBlock(false);
  // 99 tiles, one piece for each of the 36 cells of the rim and one backing under them all; no inner corner.
  EXPECT_EQ(board->parts().builder->tileCount(), 99u + 36u + 1u);
  EXPECT_EQ(board->getBlockCount(0, SPECIAL_NONE), 99);

  level.areas[0] = MapData{};
  drawArea(level.areas[0], rowsOf(4, {"####.####", "#########", "#########", "#########", "#########"}));
  board->ClearMap();
  board->parts().builder->FirstSetting_UseBlock();
  board->parts().builder->CreateMapBlock(false);
  EXPECT_EQ(board->parts().builder->tileCount(), 3u);
}

TEST_F(BoardBuildTest, TheBackingCoversTheBuiltCellsExactlyInAsFewRectanglesAsTheirShapeAllows) {
  // Rows from the top: two rows of three stack into one rectangle; the lone cell under them and the row of three
  // at the bottom are rectangles of their own.
  drawArea(level.areas[0], rowsOf(3, {"#...#####", "#...#####", "#.#######", "#...#####"}));
  make();
  board->parts().builder->FirstSetting_UseBlock();
  board->parts().builder->CreateMapBlock(false);
  std::vector<engine::Rect> backing;
  ASSERT_TRUE(board->parts().builder->field());
  for (const engine::Node* n : board->parts().builder->field()->children())
    if (dynamic_cast<const engine::LayerColor*>(n)) backing.push_back({n->position(), n->contentSize()});
  ASSERT_EQ(backing.size(), 3u);
  float area = 0;
  for (const engine::Rect& r : backing) area += r.size.width * r.size.height;
  EXPECT_FLOAT_EQ(area, 10 * 76.0f * 75.0f);
  // Every built cell's centre lies in one rectangle, every other cell's in none.
  forEachCell([&](Cell c) {
    const engine::Vec2 p = board->geometry().centre(c);
    const auto holding =
        std::count_if(backing.begin(), backing.end(), [&](const engine::Rect& r) { return r.contains(p); });
    EXPECT_EQ(holding, board->state().cellMask[c] ? 1 : 0) << c.x << "," << c.y;
  });
}

TEST_F(BoardBuildTest, TheEditorsAreaSetupKeepsEveryColourTheStageNames) {
  drawArea(level.areas[0], rowsOf(1, {"#1_______", "1________"}));
  BoardContext ctx = context();
  testing::RecordingStage stage;
  struct BuildServices : testing::RecordingHints, testing::RecordingBlocks {
  } ops;
  BoardBuilder builder(ctx, ops, ops, stage);
  struct Row {
    int named, played, edited;
  };
  for (const Row r : {Row{4, 4, 4}, Row{6, 6, 6}, Row{7, 5, 7}, Row{9, 5, 9}}) {
    level.mission->blockKindCount = r.named;
    builder.FirstSetting_UseBlock();
    EXPECT_EQ(state().colourCount, r.played) << r.named;
    state().cellMask = {};
    builder.FirstSetting_UseBlock_For_Maptool();
    EXPECT_EQ(state().colourCount, r.edited) << r.named;
    EXPECT_FALSE(state().cellMask[cell(0, 1)]);
    EXPECT_TRUE(state().cellMask[cell(1, 1)]);
    EXPECT_TRUE(state().cellMask[cell(0, 0)]);
    EXPECT_FALSE(state().cellMask[cell(0, 2)]);
  }
}

TEST_F(BoardBuildTest, CellsWithoutBlocksStonesAndColourCounts) {
  level.mission->blockKindCount = 7;
  drawArea(level.areas[0], rowsOf(2, {"D_S12....", "#########", "#########"}));
  make();
  board->parts().builder->FirstSetting_UseBlock();
  EXPECT_EQ(board->state().colourCount, 5);  // seven colours are played with five
  board->parts().builder->CreateMapObject_Stone(false);
  board->parts().builder->CreateMapObject_Stone_Crash(false);
  board->parts().builder->CreateMapBlock(false);
  EXPECT_EQ(at(0, 2).kind, BLOCK_DROP_1);
  EXPECT_TRUE(board->state().cellMask[cell(1, 2)]);
  EXPECT_EQ(at(1, 2).kind, BLOCK_EMPTY);
  EXPECT_FALSE(at(1, 2).sprite);
  EXPECT_EQ(at(2, 2).kind, BLOCK_STONE);
  EXPECT_EQ(at(2, 2).hp, 1);
  EXPECT_EQ(at(3, 2).kind, 1);
  EXPECT_EQ(at(4, 2).kind, 2);
}

TEST_F(BoardBuildTest, TheBottomLayerBuildsWeedsOfOneToThreeHitsBesideIceAndHiddenTilesAndPopsThemAllInOnARebuild) {
  drawArea(level.areas[0], rowsOf(0, {"1234....."}));
  const int codes[] = {CODE_BOTTOM_WEEDS_1, CODE_BOTTOM_WEEDS_1 + 1, CODE_BOTTOM_WEEDS_3, CODE_BOTTOM_ICE_1 + 1,
                       CODE_BOTTOM_HIDDEN_1};
  const int types[] = {ICE_WEEDS, ICE_WEEDS, ICE_WEEDS, ICE_ICE, ICE_HIDDEN_TILE};
  const int hps[] = {1, 2, 3, 2, 1};
  for (int x = 0; x < 5; ++x) level.areas[0].bottomLayer[0][x] = static_cast<std::uint8_t>(codes[x]);
  make();
  board->parts().builder->FirstSetting_UseBlock();
  board->parts().builder->CreateMapBlock(false);
  board->parts().builder->CreateMapObject_Ice(false);
  for (int x = 0; x < 5; ++x) {
    const Object_Ice_Type& ice = board->state().ice[cell(x, 0)];
    EXPECT_EQ(ice.type, types[x]) << x;
    EXPECT_EQ(ice.hp, hps[x]) << x;
    EXPECT_NE(ice.sprite.get(), nullptr) << x;
  }
  EXPECT_EQ(board->state().ice[cell(5, 0)].type, ICE_NONE);

  // The next area's build pops every one of them in with the blocks, hidden tiles too.
  board->ClearMap();
  board->parts().builder->FirstSetting_UseBlock();
  board->parts().builder->CreateMapBlock(false);
  board->parts().builder->CreateMapObject_Ice_ActionPlay();
  for (int x = 0; x < 5; ++x) {
    const engine::Node* n = board->state().ice[cell(x, 0)].sprite.get();
    ASSERT_NE(n, nullptr) << x;
    EXPECT_FALSE(n->isVisible()) << x;
    EXPECT_FLOAT_EQ(n->scale(), 0.4f) << x;
  }
}

TEST_F(BoardBuildTest, TheBoardIsShiftedToCentreTheUsedRows) {
  make();
  const BoardBuilder& b = *board->parts().builder;
  const engine::Vec2 all = b.boardPosition(0, 8, 0, 10, false);
  EXPECT_EQ(all, (engine::Vec2{360, 640}));
  const engine::Vec2 lower = b.boardPosition(0, 8, 0, 9, false);
  EXPECT_FLOAT_EQ(lower.y - all.y, 37.5f);
  EXPECT_FLOAT_EQ(lower.x, all.x);
}

TEST_F(BoardBuildTest, SpawnMarkersNeedAWeightAndWarpsMarkTheirEndsInThisArea) {
  MapData& a = level.areas[0];
  drawArea(a, std::vector<std::string>(11, "........."));
  a.createPoints = {{0, 10}, {1, 10}, {2, 10}};
  a.createOdds = {{{1, 0}}, {{1, 5}, {2, 5}}, {{7, 3}}};
  a.connects = {{0, 3, 6, 0, 3, 4}, {0, 5, 6, 1, 5, 4}};
  level.areas.emplace_back();
  level.areas[1].connects = {{1, 1, 1, 0, 7, 7}};
  make();
  board->parts().builder->FirstSetting_UseBlock();
  board->parts().builder->CreateMapBlock(false);
  board->parts().builder->CreateConnection_IN_Image();
  // The zero weight makes no marker; the same-area warp marks both ends, the others only the end that is here.
  EXPECT_EQ(board->parts().builder->spawnMarkerCount(), 2u);
  EXPECT_EQ(board->parts().builder->warpMarkerCount(), 4u);
}

// Statues of a later area are parked with that area and dropped with its preview; the first area keeps its own.
TEST_F(BoardBuildTest, StatuesStayWithTheirArea) {
  level.mission->areaTotal = 2;
  drawArea(level.areas[0], std::vector<std::string>(11, "........."));
  level.areas.push_back(level.areas[0]);
  level.areas[0].topLayer[2][2] = CODE_TOP_STATUE_1X2;
  level.areas[1].topLayer[5][5] = CODE_TOP_STATUE_2X2;
  level.areas[1].topLayer[7][1] = CODE_TOP_STATUE_1X2;
  make();
  board->CreateAction_Start();
  ASSERT_EQ(board->state().statues.size(), 1u);
  EXPECT_EQ(board->state().statues[0].area, 0);
  EXPECT_EQ(board->state().statues[0].anchor, cell(2, 2));
  EXPECT_EQ(board->getMapSubIndex(), 0);
  steps(60 * 5);
  EXPECT_EQ(board->state().statues.size(), 1u);
  EXPECT_TRUE(board->state().isPlaying);
  EXPECT_FALSE(host.turnBusy);
}

// A start board never holds a ready line, and a colour stage of the coin mission plays colours 2 to 6.
TEST_F(BoardBuildTest, TheFirstBoardHasNoReadyLine) {
  drawArea(level.areas[0], std::vector<std::string>(11, "........."));
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    engine::Random::shared().seed(seed);
    board = nullptr;
    make();
    board->CreateAction_Start();
    EXPECT_FALSE(rules::hasReadyMatch(board->state())) << "seed " << seed;
    EXPECT_TRUE(rules::hasPossibleMove(board->state())) << "seed " << seed;
  }
  level.mission->targetTypes = {MISSION_COIN};
  level.mission->targetCounts = {5};
  make();
  board->CreateAction_Start();
  EXPECT_TRUE(board->getIsCoinMission());
  EXPECT_EQ(board->getBlockCount(1, SPECIAL_NONE), 0);
}

class BoardTurnEndTest : public BoardBuildTest {
 protected:
  // A live one-area board of the drawn blocks, at rest and taking moves.
  void play(const std::vector<std::string>& rows) {
    drawArea(level.areas[0], rows);
    make();
    board->parts().builder->FirstSetting_UseBlock();
    board->parts().builder->CreateMapBlock(false);
    board->state().isPlaying = true;
  }
};

TEST_F(BoardTurnEndTest, TheContinueOfferOpensOncePerRunningOut) {
  play(rowsOf(1, {"1212#####", "2121#####"}));
  board->setUserMoveCount(20);
  board->turnFlow().rest();
  board->turnFlow().rest();  // a further rest with no moves: the offer is open already
  EXPECT_EQ(host.count("continue 1"), 1);
  EXPECT_EQ(board->getUserFailCount(), 1);

  // Five moves bought and used up: a new offer.
  board->setUserMoveCount(15);
  board->state().cells[cell(0, 1)].kind = 2;  // a move exists again
  board->turnFlow().rest();
  board->setUserMoveCount(20);
  board->turnFlow().rest();
  EXPECT_EQ(host.count("continue 2"), 1);
  EXPECT_EQ(board->getUserFailCount(), 2);
}

TEST_F(BoardTurnEndTest, AReshuffleThatSpendsItsBudgetLosesTheAttemptOnce) {
  play(rowsOf(0, {"12#######"}));
  board->turnFlow().rest();
  EXPECT_TRUE(board->turnFlow().reshuffleSpent());
  steps(60);  // the board settles as it is and comes to rest again
  board->turnFlow().rest();
  EXPECT_EQ(host.count("result lost 0"), 1);
  EXPECT_FALSE(board->state().isPlaying);
  EXPECT_EQ(board->getUserFailCount(), 1);
}

TEST_F(BoardTurnEndTest, TheFiveMovesWarningPlaysAtFiveLeftOnly) {
  for (int used : {14, 15, 16}) {
    host.calls.clear();
    play(rowsOf(1, {"1121#####", "2212#####"}));
    board->setUserMoveCount(used);
    board->turnFlow().rest();
    EXPECT_EQ(host.count("sound sound/EFF_not_enough_move"), used == 15 ? 1 : 0) << used;
    EXPECT_FALSE(host.turnBusy);
    EXPECT_EQ(board->state().scoreStep, 10);
  }
}

TEST_F(BoardTurnEndTest, TheEndingWaitsForIconsInFlight) {
  level.mission->targetCounts = {0};
  play(rowsOf(1, {"1121#####", "2212#####"}));
  host.flights = 2;
  board->turnFlow().rest();
  EXPECT_FALSE(board->getIsMakeEnding());
  EXPECT_TRUE(board->getMoving());
  host.flights = 0;
  board->setMoving(false);
  board->turnFlow().rest();
  EXPECT_TRUE(board->getIsMakeEnding());
  // The moves left become specials that go off, and a later rest wins the stage.
  for (int s = 0; s < 60 && host.count("result won 3") == 0; ++s) steps(60);
  EXPECT_EQ(host.count("result won 3"), 1);
}

// With the moves used up, the offer of more moves waits for the icons still flying to the HUD, and the board rests
// again and again meanwhile. Infection spreads at the end of the turn only: once, whatever the wait.
TEST_F(BoardTurnEndTest, InfectionSpreadsOnceWhileTheLastMoveWaitsForItsIcons) {
  for (const bool area : {true, false}) {
    SCOPED_TRACE(area ? "infection area" : "bad infection");
    host.calls.clear();
    play(rowsOf(1, {"1212#####", "2121#####"}));
    BoardState& s = board->state();
    if (area) {
      s.cells[cell(0, 0)].sprite->removeFromParent();
      s.cells[cell(0, 0)].kind = BLOCK_INFECTION_AREA;
    } else {
      s.ice[cell(0, 0)].type = ICE_BAD_INFECTION;
    }
    const auto infected = [&s] {
      return std::count_if(s.cells.begin(), s.cells.end(),
                           [](const BlockType& b) { return b.kind == BLOCK_INFECTION_AREA; }) +
             std::count_if(s.ice.begin(), s.ice.end(),
                           [](const Object_Ice_Type& i) { return i.type == ICE_BAD_INFECTION; });
    };
    board->setUserMoveCount(20);
    host.flights = 2;
    board->parts().turnFlow->rest();
    EXPECT_EQ(infected(), 2);
    EXPECT_TRUE(board->getMoving());  // waiting for the icons
    steps(30);
    EXPECT_EQ(infected(), 2);
    EXPECT_EQ(host.count("continue 1"), 0);
    host.flights = 0;
    steps(30);
    EXPECT_EQ(host.count("continue 1"), 1);
    EXPECT_EQ(infected(), 2);
  }
}

TEST_F(BoardTurnEndTest, LinesLeftAfterAFallAreRemovedBeforeTheTurnEnds) {
  play(rowsOf(1, {"1112#####", "2212#####"}));
  board->turnFlow().rest();
  EXPECT_EQ(at(0, 1).kind, BLOCK_EMPTY);
  EXPECT_EQ(at(2, 1).kind, BLOCK_EMPTY);
  EXPECT_EQ(host.count("gauge spark"), 3);
  // The board falls again before the turn can end.
  EXPECT_TRUE(board->childByTag(PuzzlePlay::kBlockLayerTag)->hasAction(BoardTag::Settle));
}

}  // namespace
}  // namespace dorvy

// The demonstration board's end of a level, its ending and skip, its counters, items, big blocks and builders, on
// a live board under a recording host. Nothing of it may reach the real game: no stock spent, and the level's own
// win or continue offer go to the board's host.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/board_families.h"
#include "board/board_fixture.h"
#include "board/rules/gravity.h"
#include "engine/clock.h"
#include "level/map_parser.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/skip_ending.h"
#include "tutorial_board/tuto_board_fixture.h"
#include "tutorial_board/tuto_board_host.h"

namespace dorvy {
namespace {

using testing::cell;

// The board's own host, recording what the board tells it.
class DemoHost : public TutoHud, public TutoPlayer, public HostFlow {
 public:
  std::vector<std::string> calls;
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

  void playCharacterFace(int face) override { calls.push_back("face " + std::to_string(face)); }
  void clearItemSelection() override { calls.push_back("item off"); }
  void showResult(bool won, int stars, int) override {
    calls.push_back(std::string("result ") + (won ? "won " : "lost ") + std::to_string(stars));
  }
  void offerContinue(int failCount, std::function<void(bool)>) override {
    calls.push_back("continue " + std::to_string(failCount));
  }
  void sendEvent(std::string_view name, std::string_view, std::string_view) override {
    calls.push_back("event " + std::string(name));
  }
  void changeStock(int item, int delta) override {
    calls.push_back("stock " + std::to_string(item) + " " + std::to_string(delta));
  }
  void armBubbleGun() override { calls.push_back("gun"); }
  void lessonItemUsed(int item) override { calls.push_back("lesson used " + std::to_string(item)); }
};

class TutoEndingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    engine::Director::get().setDesignResolution({720, 1280}, engine::FitPolicy::ShowAll);
    engine::Director::get().runWithScene(engine::Scene::create());
    engine::Clock::install(std::make_unique<engine::ManualClock>(1'800'000'000));
    levels.tutorial.mission = MapDataLight{};
    levels.tutorial.mission->moveCount = 10;
    levels.tutorial.areas.emplace_back();
    board = engine::Director::get().scene()->addChild(PuzzlePlaytuto::create());
    board->initPuzzle(host, &levels);
  }
  void TearDown() override {
    engine::Clock::install(nullptr);
    engine::Director::reset();
  }

  // The board drawn from text rows, every block with a picture on the block node.
  void draw(const std::vector<std::string>& rows) {
    text.load(rows);
    BoardState& s = board->state();
    s = text.state;
    s.colourCount = 4;
    testing::giveBlockPictures(*board);
  }
  void missions(std::vector<int> types, std::vector<int> counts) {
    levels.tutorial.mission->targetTypes = std::move(types);
    levels.tutorial.mission->targetCounts = std::move(counts);
  }
  void run(float seconds) {
    const int n = static_cast<int>(seconds * 60);
    for (int i = 0; i < n; ++i) {
      static_cast<engine::ManualClock&>(engine::Clock::get()).advance(1.0 / 60);
      engine::Director::get().steps(1);
    }
  }
  int specials(int special) {
    int n = 0;
    forEachCell([&](Cell c) { n += board->state().cells[c].special == special; });
    return n;
  }

  CMapParser levels;
  DemoHost host;
  testing::TextBoard text{{}};
  PuzzlePlaytuto* board = nullptr;
};

TEST_F(TutoEndingTest, TheMovesLeftFlyInAsMissilesThatMakeLines) {
  draw({"1234", "2341"});
  board->counters().UserMoveCount = 7;  // three moves left
  board->Make_SpecialBlock_GameSuccess();
  EXPECT_EQ(board->endingMoveCount(), 3);
  EXPECT_EQ(specials(tuto::kSpecialMissileReserved), 3);
  run(1.5f);
  EXPECT_EQ(specials(tuto::kSpecialMissileReserved), 0);
  EXPECT_EQ(specials(SPECIAL_LINE_HORIZONTAL) + specials(SPECIAL_LINE_VERTICAL), 3);
  EXPECT_EQ(board->getUserMoveCount(), 10);
}

TEST_F(TutoEndingTest, AnEndingWithNoPlainBlockGoesOnToItsCrashPasses) {
  draw({"HV", "VH"});
  board->counters().UserMoveCount = 7;
  board->Make_SpecialBlock_GameSuccess();
  EXPECT_TRUE(board->hasAction(PuzzlePlaytuto::kRefillTag));
}

TEST_F(TutoEndingTest, AColumnCentredOnAWebGoesWithoutHittingItsNeighbours) {
  // A column of four on a web: centred on the web it makes no special and hits no neighbour; centred higher up
  // it makes its special, and the pet snack beside it is taken.
  for (bool onWeb : {true, false}) {
    draw({"24", "14", "14", "14", "a3"});
    board->state().cells[cell(1, 2)].kind = BLOCK_PET_SNACK;
    board->swapState() = {};
    board->swapState().MovePos1 = onWeb ? cell(0, 0) : cell(0, 2);
    board->swapState().MovePos2 = cell(5, 5);
    bool fired = false;
    board->applyMatches(fired);
    EXPECT_EQ(specials(SPECIAL_LINE_HORIZONTAL), onWeb ? 0 : 1);
    EXPECT_EQ(board->state().cells[cell(1, 2)].kind == BLOCK_PET_SNACK, onWeb) << onWeb;
  }
}

TEST_F(TutoEndingTest, AChargedGunIsReportedAndTheEndingStarts) {
  draw({"1234"});
  missions({}, {});
  board->setEndingReady(true);
  board->counters().DeleteBlockCount = 15;
  board->endOfStageStep();
  EXPECT_EQ(host.count("gun"), 1);
  EXPECT_TRUE(board->counters().IsMakeEnding);
  EXPECT_FALSE(board->endingReady());
  EXPECT_EQ(board->counters().TutoIndex, 100);
}

TEST_F(TutoEndingTest, AMetLevelPlaysItsEndingToTheWinAtRest) {
  // The level's only area, its goal met: the turn end at rest plays the ending through to the win, told to the
  // board's host once.
  draw({"1234", "2341", "3412"});
  missions({}, {});
  board->counters().UserMoveCount = 8;
  board->setEndingReady(true);
  board->state().isPlaying = true;
  board->CreateBlock_EmptyPos();
  EXPECT_TRUE(board->counters().IsMakeEnding);
  run(30);
  EXPECT_EQ(host.count("result won 3"), 1);
  EXPECT_EQ(host.count("event Success_stage1"), 3);
  EXPECT_EQ(host.count("continue 0"), 0);
}

TEST_F(TutoEndingTest, ASwapOfTwoSpecialsMarksTheCrashThatLinesThenLeaveTheRefillTo) {
  draw({"HV12", "2341"});  // the first row drawn is the top one
  board->state().isPlaying = true;
  board->records().SelectPos = cell(0, 1);
  board->Action_BlockChange(board->state().cells[cell(1, 1)], board->state().cells[cell(0, 1)], 1, 1);
  EXPECT_TRUE(board->getIsEqualCrash());
  // While the crash runs, a line fired in the ending leaves the pending refill standing.
  board->requestRefill(5, false);
  ASSERT_TRUE(board->blockLayer()->hasAction(PuzzlePlaytuto::kRefillTag));
  board->state().cells[cell(2, 0)].special = SPECIAL_LINE_HORIZONTAL;
  board->SpecialBlock_Crash_EndingAction(board->state().cells[cell(2, 0)], 2, 0, 0);
  EXPECT_TRUE(board->blockLayer()->hasAction(PuzzlePlaytuto::kRefillTag));
}

TEST_F(TutoEndingTest, ObjectMissionsAreNotMetByScoreAlone) {
  // Stones, fish fired and pet snacks: the main board's tests, whatever the score.
  for (int code : {MISSION_STONE, MISSION_FISH, MISSION_PET_SNACK}) {
    draw({"S1F2", "3412"});
    missions({code}, {1});
    board->setEndingReady(true);
    board->counters().IsMakeEnding = false;
    board->counters().Score = 20000;
    EXPECT_FALSE(board->is_EndGame_Check()) << code;
    board->endOfStageStep();
    EXPECT_FALSE(board->counters().IsMakeEnding) << code;
  }
}

TEST_F(TutoEndingTest, NoMoveLeftOffersTheContinueThroughTheBoardsHost) {
  draw({"1234"});
  missions({MISSION_COLOR_1}, {50});
  board->counters().UserMoveCount = 10;
  board->endOfStageStep();
  EXPECT_EQ(host.count("continue 0"), 1);
  EXPECT_EQ(host.count("item off"), 1);
}

TEST_F(TutoEndingTest, TheSkipCancelsWhatTheEndingHadScheduled) {
  draw({"1234", "2341", "3412"});
  missions({}, {});
  board->counters().UserMoveCount = 8;
  board->setEndingReady(true);
  board->endOfStageStep();  // the ending starts: faces and missiles are on their way
  ASSERT_TRUE(board->counters().IsMakeEnding);
  board->Skip_EndGame();
  EXPECT_FALSE(board->counters().IsMakeEnding);
  run(5);
  EXPECT_EQ(host.count("face 3"), 0);
  EXPECT_EQ(host.count("face 4"), 0);
  EXPECT_EQ(host.count("result won 3"), 1);  // no rank scores: three stars
  EXPECT_EQ(host.count("event Success_stage1"), 3);
  EXPECT_FALSE(board->counters().IsEnddingAction);
  forEachCell([&](Cell c) { EXPECT_FALSE(board->state().cells[c].sprite) << c.x << "," << c.y; });
}

TEST_F(TutoEndingTest, ColourCountsRiseOnRemovalAndReachTheMissionTest) {
  draw({"1234"});
  missions({MISSION_COLOR_1 + 2}, {1});
  board->records().ColorLeft[2] = 0;
  board->UpCount_BreakBlock3();
  EXPECT_EQ(board->records().BreakColorCount[2], 1);
  EXPECT_EQ(board->records().ColorLeft[2], 0);
  EXPECT_FALSE(board->is_EndGame_Check());
  // A removal in play counts its colour in the records and for the mission test.
  board->state().isPlaying = true;
  board->parts().remove(cell(2, 0), 0);
  run(1);
  EXPECT_EQ(board->records().BreakColorCount[2], 2);
  EXPECT_TRUE(board->is_EndGame_Check());
}

TEST_F(TutoEndingTest, CollectFlightsEndWhereTheyBegan) {
  draw({"1234"});
  const engine::Vec2 at = board->convertToWorldSpace(board->cellCentre(cell(2, 0)));
  const std::size_t before = board->children().size();
  board->Make_GetAction("icon_object_mission_a.png", at, 3, 1);
  ASSERT_EQ(board->children().size(), before + 1);
  engine::Node* icon = board->children().back();
  run(0.9f);  // out on its arc
  EXPECT_NE(icon->position(), board->cellCentre(cell(2, 0)));
  run(1.0f);  // back at its start, and gone
  EXPECT_EQ(board->children().size(), before);

  const float show = board->Make_GetStatue_Action("hidden_object_2x2.png", at, 0, 1, 0.5f);
  EXPECT_GE(show, 2.05f);
  EXPECT_LT(show, 2.55f);
  EXPECT_EQ(board->Make_GetStatue_Action(nullptr, at, 0, 0, 0), 0);
}

TEST_F(TutoEndingTest, ACollectedDropItemPopsUpOnItsExitThenRisesOffTheFieldFadingAndCountsWhenGone) {
  draw({"1234", "2341", "3412"});
  const engine::Vec2 start = board->cellCentre(cell(1, 0));
  const engine::Vec2 at = board->convertToWorldSpace(start);
  const float top = board->fieldTop().y;
  EXPECT_FLOAT_EQ(top, board->cellCentre(cell(1, 2)).y + 37.5f);
  const std::size_t before = board->children().size();
  bool counted = false;
  board->missionFlight(MISSION_DROP_1, at, [&] { counted = true; });
  ASSERT_EQ(board->children().size(), before + 1);
  engine::Handle<engine::Node> icon;
  for (engine::Node* n : board->children())
    if (n->globalZOrder() == 1001) icon = engine::Handle<engine::Node>(n);
  ASSERT_TRUE(icon);
  run(0.35f);  // it swells where the item went out
  EXPECT_EQ(icon->position(), start);
  EXPECT_GT(icon->scale(), 1.0f);
  float highest = start.y;
  std::uint8_t faintest = 255;
  for (int i = 0; i < 60 && icon; ++i) {
    highest = std::max(highest, icon->position().y);
    faintest = std::min(faintest, icon->opacity());
    run(1.0f / 60);
  }
  EXPECT_FALSE(icon) << "the icon is still on the board";
  EXPECT_GT(highest, top);  // past the field's top edge
  EXPECT_LT(faintest, 64);  // faded on the way out
  run(0.1f);
  EXPECT_TRUE(counted);
}

TEST_F(TutoEndingTest, AFreedStatueAndAButterflyCountOnlyWhenTheirShowOnTheBoardIsOver) {
  MapData& a = levels.tutorial.areas[0];
  for (auto& row : a.maskLayer) row.fill(1);
  for (auto& row : a.blockLayer) row.fill(1);
  a.topLayer[0][0] = CODE_TOP_STATUE_1X2;
  board->buildArea(false);
  ASSERT_EQ(board->state().statues.size(), 1u);
  board->state().ice[cell(0, 0)] = Object_Ice_Type{};
  board->state().ice[cell(0, 1)] = Object_Ice_Type{};
  const std::size_t before = board->children().size();
  EXPECT_TRUE(board->Check_Statues_GetAble());
  EXPECT_GT(board->children().size(), before);  // the statue's show is on the board
  run(1.0f);
  EXPECT_TRUE(board->counters().IsStatueAction);  // still showing: the level's end waits for it
  ASSERT_EQ(board->state().statues.size(), 1u);
  run(1.6f);
  EXPECT_FALSE(board->counters().IsStatueAction);
  EXPECT_TRUE(board->state().statues.empty());

  board->state().cells[cell(3, 3)].kind = BLOCK_BUTTERFLY_STONE;
  board->state().cells[cell(3, 3)].hp = 1;
  board->Crash_Stone_Object(board->state().cells[cell(3, 3)]);
  run(1.2f);
  EXPECT_EQ(board->counters().BreakButterFly, 0);
  run(0.6f);
  EXPECT_EQ(board->counters().BreakButterFly, 1);
}

TEST_F(TutoEndingTest, FishLaunchedTogetherAimAtDifferentCellsAndFreeThemOnLanding) {
  draw({"1234", "2341", "3412"});
  missions({MISSION_SCORE}, {1'000'000});
  auto aimed = [&] {
    int n = 0;
    forEachCell([&](Cell c) { n += board->state().targetMark[c]; });
    return n;
  };
  tuto::BlockTypeTuto& fish = board->state().cells[cell(0, 2)];
  for (int i = 0; i < 3; ++i) board->Serch_CrashBlock_for_Fish(fish, 0, 0.1f * static_cast<float>(i));
  EXPECT_EQ(aimed(), 3);
  run(3);
  EXPECT_EQ(aimed(), 0);

  // With nothing to aim at no rocket leaves.
  levels.tutorial.mission.reset();
  const std::size_t before = board->children().size();
  board->Serch_CrashBlock_for_Fish(fish, 0, 0);
  EXPECT_EQ(board->children().size(), before);
}

TEST_F(TutoEndingTest, ItemsCountOnTheBoardAndLeaveTheStockAlone) {
  draw({"1234", "2341"});
  board->setItemUse(1, cell(1, 0));
  board->Make_ItemUseAction_1();
  board->Play_Item_Action_1();
  board->setItemUse(2, cell(2, 1));
  board->Play_Item_Action_2();
  run(2);
  EXPECT_EQ(board->counters().UseItemCount_1, 1);
  EXPECT_EQ(board->counters().UseItemCount_2, 1);
  for (const std::string& call : host.calls) EXPECT_NE(call.rfind("stock", 0), 0u) << call;
  EXPECT_EQ(host.count("lesson used 1"), 1);
}

TEST_F(TutoEndingTest, ABigBlockWithoutItsDamagePicturesStillBreaks) {
  // The test sheets hold none of the strong box's damage stages.
  draw({"....", "...."});
  ASSERT_TRUE(board->Make_Big_Block(BLOCK_STRONG_BOX, 1, 0, nullptr));
  for (int hit = 0; hit < 5; ++hit) {
    board->parts().bigBlocks->CrashBigBox_at_Point(BLOCK_STRONG_BOX, cell(1, 0), 0);
    run(0.2f);
  }
  EXPECT_TRUE(board->state().bigBlocks.empty());
  EXPECT_EQ(board->state().cells[cell(2, 1)].kind, BLOCK_EMPTY);
}

TEST_F(TutoEndingTest, ABigBlockThatDoesNotFitClaimsNothing) {
  draw({"...", "..."});
  EXPECT_FALSE(board->Make_Big_Block(BLOCK_STRONG_BOX, 2, 0, nullptr));  // its right half leaves the field
  EXPECT_FALSE(board->Make_Big_Block(99, 0, 0, nullptr));                // no such big block
  forEachCell([&](Cell c) { EXPECT_EQ(board->state().cells[c].kind, BLOCK_EMPTY); });
  EXPECT_TRUE(board->state().bigBlocks.empty());
}

TEST_F(TutoEndingTest, BuildersSkipWhatCannotBeBuilt) {
  draw({".........", "........."});
  MapData& a = levels.tutorial.areas[0];
  a.topLayer[0][8] = CODE_TOP_STATUE_2X3;  // would reach past the right edge
  a.topLayer[0][0] = CODE_TOP_STATUE_1X2;
  a.topLayer[1][3] = CODE_TOP_WEB;  // a cover on a cell without a block picture
  board->buildStatues();
  ASSERT_EQ(board->state().statues.size(), 1u);
  EXPECT_EQ(board->state().statues[0].anchor, cell(0, 0));
  board->CreateMapBlock_ForTop();
  EXPECT_EQ(board->state().cells[cell(3, 1)].cover, COVER_NONE);
  // Without an area or a level record the builders have nothing to read.
  board->setMapSubIndex(4);
  board->CreateMapObject_Stone_Crash();
  board->CreateObjectOutGate_Image();
  levels.tutorial.mission.reset();
  board->CreateConnection_IN_Image();
  EXPECT_EQ(board->state().statues.size(), 1u);
}

TEST_F(TutoEndingTest, AnAreaBuildsItsStatuesOnceAndOnlyOnTheBoard) {
  // Both ways of building an area: at once, and the animated one whose bottom layer brings the statues.
  for (bool animated : {false, true}) {
    board->state() = BoardState{};
    MapData& a = levels.tutorial.areas[0];
    for (auto& row : a.maskLayer) row.fill(1);
    for (auto& row : a.blockLayer) row.fill(1);
    a.topLayer[0][8] = CODE_TOP_STATUE_2X3;  // would reach past the right edge
    a.topLayer[0][0] = CODE_TOP_STATUE_1X2;
    board->buildArea(animated);
    ASSERT_EQ(board->state().statues.size(), 1u) << animated;
    EXPECT_EQ(board->state().statues[0].anchor, cell(0, 0)) << animated;
  }
}

TEST_F(TutoEndingTest, GoodInfectionSpreadsOnlyOnALevelThatHasSome) {
  MapData& a = levels.tutorial.areas[0];
  for (auto& row : a.maskLayer) row.fill(1);
  for (auto& row : a.blockLayer) row.fill(1);
  a.bottomLayer[0][0] = CODE_BOTTOM_GOOD_INFECTION;
  board->buildArea(false);
  board->Create_Fill_Infection_Object(2, 2, 0);
  EXPECT_EQ(board->state().ice[cell(2, 2)].type, ICE_GOOD_INFECTION);

  // The next level has none: a fill lays nothing there.
  a.bottomLayer[0][0] = 0;
  board->ClearMap();
  board->Remake_Game();
  board->Create_Fill_Infection_Object(2, 2, 0);
  EXPECT_EQ(board->state().ice[cell(2, 2)].type, ICE_NONE);
}

TEST_F(TutoEndingTest, InfectionAreasThatTakeTheBoardLoseTheLevel) {
  // Every cell an infection area but three covered blocks: no block is left for the areas to take.
  BoardState& s = board->state();
  forEachCell([&](Cell c) {
    s.cellMask[c] = true;
    s.cells[c].kind = BLOCK_INFECTION_AREA;
  });
  for (int x : {0, 1, 2}) {
    s.cells[cell(x, 0)].kind = BLOCK_COLOR_1;
    s.cells[cell(x, 0)].cover = COVER_WEB;
  }
  board->Create_Stone_Infection_Object();
  EXPECT_EQ(host.count("result lost 0"), 1);

  // With five blocks the infection has room left: nothing happens.
  s.cells[cell(3, 0)] = s.cells[cell(0, 0)];
  s.cells[cell(4, 0)] = s.cells[cell(0, 0)];
  board->Create_Stone_Infection_Object();
  EXPECT_EQ(host.count("result lost 0"), 1);
  EXPECT_EQ(s.cells[cell(4, 0)].kind, BLOCK_COLOR_1);
}

TEST_F(TutoEndingTest, ABrokenIceCountsAMomentAfterItGoes) {
  draw({"1234"});
  Object_Ice_Type& ice = board->state().ice[cell(1, 0)];
  ice.type = ICE_ICE;
  ice.hp = 2;
  board->Crash_Ice_Object(ice);
  run(0.5f);
  EXPECT_EQ(board->counters().BreakIceObject, 0);  // one hit left
  board->Crash_Ice_Object(ice);
  EXPECT_EQ(ice.type, ICE_NONE);
  EXPECT_EQ(board->counters().BreakIceObject, 0);
  run(0.2f);
  EXPECT_EQ(board->counters().BreakIceObject, 1);
}

TEST_F(TutoEndingTest, ABurstBalloonReachesTheStonesAndInfectionTwoCellsAway) {
  draw({"1212121", "2121212", "1212121", "2171212", "1212121", "2121212", "1212121"});
  BoardState& s = board->state();
  s.cells[cell(2, 5)].kind = BLOCK_STONE;  // two rows above the balloon
  s.cells[cell(2, 5)].hp = 2;
  s.cells[cell(4, 3)].kind = BLOCK_INFECTION_AREA;  // two columns right of it
  s.cells[cell(2, 6)].kind = BLOCK_STONE;           // three rows above: out of reach
  s.cells[cell(2, 6)].hp = 2;
  board->CrashAction_Balloon(2, 3);
  run(0.3f);
  EXPECT_EQ(s.cells[cell(2, 5)].kind, BLOCK_STONE);
  EXPECT_EQ(s.cells[cell(2, 5)].hp, 1);
  EXPECT_EQ(s.cells[cell(4, 3)].kind, BLOCK_EMPTY);
  EXPECT_EQ(s.cells[cell(2, 6)].hp, 2);
}

TEST_F(TutoEndingTest, AClearedFieldVanishesWithItsBlocksNotAheadOfThem) {
  MapData& a = levels.tutorial.areas[0];
  for (auto& row : a.maskLayer) row.fill(1);
  for (auto& row : a.blockLayer) row.fill(1);
  board->buildArea(false);
  engine::Node* field = nullptr;
  for (engine::Node* n : board->blockLayer()->children())
    if (n->name() == "field") field = n;
  ASSERT_TRUE(field && !field->children().empty());
  const std::size_t tiles = field->children().size();
  board->ClearMap();
  run(0.4f);  // no block has begun to vanish yet, and no tile either
  ASSERT_EQ(field->children().size(), tiles);
  for (engine::Node* t : field->children()) EXPECT_EQ(t->opacity(), 255);
  run(1.2f);
  EXPECT_TRUE(field->children().empty());
}

TEST_F(TutoEndingTest, ACellWithAnUnknownDirectionCodeKeepsItsBlockHere) {
  // The main board reads such a code as down; this board's levels keep theirs as written, and only 201 to 204 let
  // a block leave its cell.
  for (int code : {0, 200, 205}) {
    draw({"1", "."});
    levels.tutorial.areas[0].gravityLayer[1][0] = code;
    BoardState asMainBoard = board->state();
    EXPECT_FALSE(board->setting_Moving_Block(0, 1, false)) << code;
    EXPECT_TRUE(board->state().cells[cell(0, 1)].hasBlock()) << code;
    EXPECT_TRUE(rules::setting_Moving_Block(asMainBoard, levels.tutorial.areas[0], nullptr, Grid<engine::Vec2>{},
                                            cell(0, 1), false, GRAVITY_DOWN))
        << code;
  }
  levels.tutorial.areas[0].gravityLayer[1][0] = GRAVITY_DOWN;
  EXPECT_TRUE(board->setting_Moving_Block(0, 1, false));
}

}  // namespace
}  // namespace dorvy

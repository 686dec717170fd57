// The demonstration board's specials and obstacles on a live board: its hit rules, its lines and sweeps, its colour
// bomb, its colour-bomb combination with a line, and what its hits do to infection, boxes, ice and thrown blocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "board/rules/removal_rules.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/render/texture.h"
#include "engine/sprite_frame.h"
#include "level/map_parser.h"
#include "tutorial_board/color_theme.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/removal_table.h"
#include "tutorial_board/tuto_board_fixture.h"
#include "tutorial_board/tuto_board_host.h"
#include "tutorial_board/tuto_hit_rules.h"

namespace dorvy {
namespace {

using rules::HitKind;
using testing::cell;

class TutoSpecialsTest : public testing::HeldTutoBoardFixture {
 protected:
  engine::Node* block(Cell c) { return testing::blockPicture(*board, c, kBlockSize); }
  void put(Cell c, int kind, int hp = 0) {
    BlockType& b = board->state().cells[c];
    if (!b.sprite) b.sprite = block(c);
    b.kind = kind;
    b.hp = hp;
  }
  BlockType& at(int x, int y) { return board->state().cells[Cell{x, y}]; }
};

TEST(TutoHitRules, SweepsAndBlastsDecideByTheBoardsOwnRules) {
  testing::TextBoard t{{"12a3p4S*F"}};
  BoardState& s = t.state;
  auto node = engine::Node::create();
  forEachCell([&](Cell c) {
    if (s.cells[c].hasBlock()) s.cells[c].sprite = node.get();
  });
  s.cells[cell(1, 0)].kind = BLOCK_BALLOON;
  s.cells[cell(3, 0)].kind = BLOCK_INFECTION_AREA;
  s.cells[cell(5, 0)].kind = BLOCK_DROP_1;
  BoardParts parts;
  const tuto::TutoHitRules rules(parts, nullptr);
  struct Case {
    int x;
    HitKind sweep, blast;
  };
  const Case cases[] = {
      {0, HitKind::Remove, HitKind::Remove},            // a plain block
      {1, HitKind::Remove, HitKind::Balloon},           // a balloon: a sweep removes it, a blast bursts it
      {2, HitKind::TakeWeb, HitKind::Remove},           // a web: a blast takes web and block together
      {3, HitKind::Remove, HitKind::Remove},            // an infection area goes outright
      {4, HitKind::HitBox, HitKind::Remove},            // a box: a blast takes a layer, then the block if it is free
      {5, HitKind::Ground, HitKind::Passed},            // a drop item is left alone
      {6, HitKind::Remove, HitKind::Remove},            // a stone goes outright
      {7, HitKind::Passed, HitKind::Passed},            // a move-locked block
      {8, HitKind::FireSpecial, HitKind::FireSpecial},  // a fish
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rules.sweepHit(s, cell(c.x, 0)), c.sweep) << c.x;
    EXPECT_EQ(rules.blastHit(s, cell(c.x, 0)), c.blast) << c.x;
  }
  s.cells[cell(0, 0)].special = SPECIAL_BOMB_ARMED;
  EXPECT_EQ(rules.sweepHit(s, cell(0, 0)), HitKind::Ground);  // an armed bomb waits for the turn's end
}

TEST(TutoRemovalTable, StonesInfectionAndPinwheelsGoAsPlainBlocksWhereTheMainBoardHitsThem) {
  using rules::RemovalRule;
  constexpr rules::RemovalTable tuto = tuto::tutoRemovalTable();
  constexpr rules::RemovalTable play = rules::playRemovalTable();
  for (int kind : {BLOCK_STONE, BLOCK_BUTTERFLY_STONE, BLOCK_INFECTION_AREA, BLOCK_PINWHEEL, BLOCK_COIN}) {
    EXPECT_EQ(rules::removalRuleOf(tuto, kind), RemovalRule::Plain) << kind;
    EXPECT_NE(rules::removalRuleOf(play, kind), RemovalRule::Plain) << kind;
  }
  for (int kind : {BLOCK_DROP_1, BLOCK_MAILBOX, BLOCK_MAGIC_HAT, BLOCK_VASE, BLOCK_STRONG_BOX, BLOCK_CAKE})
    EXPECT_EQ(rules::removalRuleOf(tuto, kind), rules::removalRuleOf(play, kind)) << kind;
  EXPECT_EQ(rules::removalRuleOf(tuto, 99), RemovalRule::Plain);
}

TEST(TutoColorTheme, FollowsTheFirstMissionAndTheFirstLevelsAreNightBlue) {
  engine::Random random;
  random.seed(3);
  MapDataLight m;
  m.targetTypes = {30};
  EXPECT_EQ(tuto::colorTheme(&m, 12, random), 6);
  EXPECT_EQ(tuto::colorTheme(&m, 3, random), 1);
  EXPECT_EQ(tuto::colorTheme(nullptr, 12, random), 2);
  m.targetTypes = {20};
  for (int i = 0; i < 10; ++i) EXPECT_NE(tuto::colorTheme(&m, 40, random) % 3, 1);  // 0, 2 or 5
  EXPECT_EQ(tuto::themeColors(5)[7], (engine::Color3B{140, 140, 140}));
  EXPECT_EQ(tuto::themeColors(1)[8], (engine::Color3B{255, 255, 255}));
}

TEST_F(TutoSpecialsTest, ALineSweepsItsRowTakingStonesAndInfectionWholeAndABoxTwice) {
  PuzzlePlaytuto& b = load({"1234123", "H1S3.41"});
  put(cell(3, 0), BLOCK_INFECTION_AREA);
  put(cell(2, 1), BLOCK_INFECTION_AREA);  // above the sweep's path: its ground hit reaches it
  at(2, 0).hp = 3;
  box(cell(6, 0));
  ASSERT_EQ(b.SpecialBlock_Crash(at(0, 0), 0, 0, 0), 1);
  run(0.6f);
  for (int x = 0; x < 4; ++x) EXPECT_FALSE(at(x, 0).hasBlock()) << x;  // stone and infection area gone whole
  EXPECT_FALSE(at(2, 1).hasBlock());
  EXPECT_EQ(at(6, 0).cover, COVER_BOX);
  EXPECT_EQ(boxLayers(cell(6, 0)), 2);  // two of four layers from one sweep step
  EXPECT_EQ(at(1, 1).kind, 2);          // the row above keeps its blocks
  EXPECT_EQ(b.getBreakSpecialLineWidth(), 1);
  EXPECT_EQ(b.counters().BreakStoneInfectionObject, 2);  // the areas the ground hits reached, each once
}

TEST_F(TutoSpecialsTest, ThreeLinesOnTheTopRowAndRightColumnStayOnTheBoard) {
  std::vector<std::string> rows(11, "123412341");
  PuzzlePlaytuto& b = load(rows);
  b.Width_Crash_ThreeLine(4, 10, 0);
  b.Height_Crash_ThreeLine(8, 2, 0);
  run(1.0f);
  // Rows 10 and 9 and columns 8 and 7 are swept; the neighbour lines off the board are left out. The origins of
  // lines that hold no line block stay, the column origins too but for the upward sweep's cell below it.
  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(at(x, 10).hasBlock(), x == 4) << x;
    EXPECT_EQ(at(x, 9).hasBlock(), x == 4) << x;
    EXPECT_EQ(at(x, 8).hasBlock(), x < 7) << x;
  }
  for (int y = 0; y < 11; ++y) {
    EXPECT_FALSE(at(8, y).hasBlock()) << y;
    EXPECT_FALSE(at(7, y).hasBlock()) << y;
    EXPECT_EQ(at(6, y).hasBlock(), y < 9) << y;
  }
}

TEST_F(TutoSpecialsTest, AColourBombStrikesItsOwnColourAndLeavesItsSpecials) {
  PuzzlePlaytuto& b = load({"2323", "3232", "C213"});
  at(0, 0).kind = 2;
  at(0, 2).special = SPECIAL_LINE_VERTICAL;  // a colour-2 line stays
  ASSERT_EQ(b.SpecialBlock_Crash(at(0, 0), 0, 0, 0), 1);
  EXPECT_TRUE(b.getIsEqualCrash());
  run(1.4f);
  int left = 0;
  forEachCell([&](Cell c) { left += at(c.x, c.y).kind == 2 && at(c.x, c.y).special == SPECIAL_NONE; });
  EXPECT_EQ(left, 0);
  EXPECT_EQ(at(0, 2).special, SPECIAL_LINE_VERTICAL);
  EXPECT_EQ(at(0, 1).kind, 3);
  EXPECT_FALSE(b.getIsEqualCrash());  // the refill ending cleared it
  EXPECT_EQ(b.getBreakSpecialFiveCrash(), 1);
}

TEST_F(TutoSpecialsTest, AColourBombWithALineConvertsAndFiresOneColour) {
  PuzzlePlaytuto& b = load({"1231234", "2312312", "3123123", "12C3V12"}, 3);
  at(4, 0).kind = 3;
  ASSERT_EQ(b.startCombination(cell(4, 0), cell(2, 0)), rules::Combination::ColourBombLine);
  run(1.25f + 2.3f + 1.0f);
  // Every block the conversion made a line has fired: none is left waiting on the board.
  int lines = 0;
  forEachCell([&](Cell c) {
    const BlockType& x = at(c.x, c.y);
    lines += x.hasBlock() && (x.special == SPECIAL_LINE_HORIZONTAL || x.special == SPECIAL_LINE_VERTICAL);
  });
  EXPECT_EQ(lines, 0);
}

TEST_F(TutoSpecialsTest, TwoFishLaunchThreeMissilesAndBlastNothing) {
  PuzzlePlaytuto& b = load({"123412341", "234123412", "3FF234123"});
  b.swapState().SwapTargetPos = cell(2, 0);
  b.swapState().SwapSourcePos = cell(1, 0);
  b.CrashAction_Square_Square();
  EXPECT_EQ(b.getBreakSpecialFish(), 3);
  EXPECT_FALSE(at(1, 0).hasBlock());
  EXPECT_FALSE(at(2, 0).hasBlock());
  run(0.05f);
  for (Cell c : {cell(1, 1), cell(2, 1), cell(3, 0), cell(0, 0)}) EXPECT_TRUE(at(c.x, c.y).hasBlock()) << c.x << c.y;
  // The board's own rockets, each aimed at a cell of its own.
  EXPECT_TRUE(b.state().missiles.empty());
  int aimed = 0;
  forEachCell([&](Cell c) { aimed += b.state().targetMark[c]; });
  EXPECT_EQ(aimed, 3);
}

TEST_F(TutoSpecialsTest, AFishFliesAsTheBoardsOwnRocketAndItsLandingHoldsTheBoardUntilItsRefill) {
  level.mission->targetTypes = {2};
  level.mission->targetCounts = {100};
  PuzzlePlaytuto& b = load({"1111", "1121", "13F1"});
  const Cell goal = cell(2, 1);  // the one block of the mission's colour
  EXPECT_EQ(b.SpecialBlock_Crash(at(2, 0), 2, 0, 0), 1);
  EXPECT_FALSE(at(2, 0).hasBlock());
  EXPECT_TRUE(b.state().missiles.empty());
  EXPECT_TRUE(b.state().targetMark[goal]);
  // A refill that was pending when the rocket flew is stopped by its landing.
  bool staleRefill = false;
  b.blockLayer()->run(engine::sequence(engine::delay(3), engine::call([&] { staleRefill = true; })),
                      static_cast<int>(BoardTag::Settle));
  run(1.5f);
  EXPECT_TRUE(at(goal.x, goal.y).hasBlock());  // still on its way
  run(0.4f);
  EXPECT_FALSE(at(goal.x, goal.y).hasBlock());
  EXPECT_FALSE(b.state().targetMark[goal]);
  EXPECT_TRUE(b.Is_Actions());  // the landing's own refill is pending
  run(2);
  EXPECT_FALSE(staleRefill);
}

TEST_F(TutoSpecialsTest, ABlastsSquareKeepsItsCentreByItsRadiusAndItsGroundHitsReachOneRingFurther) {
  struct Case {
    int radius;
    bool centreGoes;
    int ring;  // the square's half-width
  };
  for (const Case k : {Case{2, true, 2}, Case{1, true, 1}, Case{-1, false, 1}}) {
    SCOPED_TRACE(k.radius);
    PuzzlePlaytuto& b = load({"121212121", "212121212", "121212121", "212121212", "121212121", "212121212", "121212121",
                              "212121212", "121212121", "212121212", "121212121"});
    const Cell centre = cell(4, 5);
    const Cell reached = centre.offset(k.ring + 1, 0);
    put(reached, BLOCK_INFECTION_AREA);
    b.state().cells[centre].special = SPECIAL_BOMB;
    b.Boom_Crash_Part1(centre.x, centre.y, k.radius, 0);
    EXPECT_EQ(at(centre.x, centre.y).hasBlock(), !k.centreGoes);
    run(0.6f);
    EXPECT_FALSE(at(centre.x + k.ring, centre.y).hasBlock());
    EXPECT_FALSE(at(centre.x, centre.y - k.ring).hasBlock());
    EXPECT_TRUE(at(centre.x - k.ring - 1, centre.y).hasBlock());  // a plain block past the square stays
    EXPECT_EQ(at(reached.x, reached.y).kind, BLOCK_EMPTY);        // the infection area one ring out goes
    EXPECT_EQ(b.counters().BreakStoneInfectionObject, 1);
    board->removeFromParent();
  }
}

TEST_F(TutoSpecialsTest, AnInfectionAreaHitTwiceBeforeItGoesCountsOnce) {
  PuzzlePlaytuto& b = load({"1212", "2121"});
  put(cell(1, 0), BLOCK_INFECTION_AREA);
  b.Crash_Stone_Infection_Object(1, 0, 100, 0.2f);
  b.Crash_Stone_Infection_Object(0, 0, 1, 0.1f);  // its left neighbour's sideways reach finds it again
  b.Crash_Stone_Infection_Object(1, 1, 0, 0.1f);  // and the one above's vertical reach
  EXPECT_EQ(b.counters().BreakStoneInfectionObject, 1);
  run(0.3f);
  EXPECT_FALSE(at(1, 0).hasBlock());
}

TEST_F(TutoSpecialsTest, BadInfectionTakingAnIcedCellRemovesTheIcePicture) {
  PuzzlePlaytuto& b = load({"12", "21"});
  BoardState& s = b.state();
  auto tile = [&](Cell c, int type) {
    s.ice[c].type = type;
    s.ice[c].hp = 1;
    s.ice[c].sprite = b.blockLayer()->addChild(engine::Node::create(), 2);
  };
  tile(cell(0, 0), ICE_BAD_INFECTION);
  tile(cell(1, 0), ICE_ICE);
  tile(cell(0, 1), ICE_ICE);
  engine::Handle<engine::Node> right = s.ice[cell(1, 0)].sprite;
  engine::Handle<engine::Node> above = s.ice[cell(0, 1)].sprite;
  b.Create_Ice_Infection_Object();
  const Cell taken = s.ice[cell(1, 0)].type == ICE_BAD_INFECTION ? cell(1, 0) : cell(0, 1);
  ASSERT_EQ(s.ice[taken].type, ICE_BAD_INFECTION);
  const engine::Handle<engine::Node>& old = taken == cell(1, 0) ? right : above;
  EXPECT_TRUE(!old || !old->parent());  // the ice's picture is gone, not left under the infection
}

TEST_F(TutoSpecialsTest, ARemovedBlockHitsTheIceUnderItAndCountsItsColour) {
  level.mission->targetTypes = {3};
  level.mission->targetCounts = {5};
  PuzzlePlaytuto& b = load({"1313", "3131"});
  BoardState& s = b.state();
  for (Cell c : {cell(0, 0), cell(2, 0)}) {
    s.ice[c].type = ICE_ICE;
    s.ice[c].hp = 2;
  }
  b.Delete_Block_Action(0, 0, 0);
  b.Delete_Block_None_Action(2, 0);  // the quiet removal too
  run(0.5f);
  for (Cell c : {cell(0, 0), cell(2, 0)}) {
    EXPECT_EQ(s.ice[c].hp, 1) << c.x;  // the hit came with the picture's removal, not lost to it
    EXPECT_FALSE(b.state().cells[c].hasBlock()) << c.x;
  }
  EXPECT_EQ(s.removedOfKind(3), 2);
}

TEST_F(TutoSpecialsTest, TheDispatcherAnswersOnlyForASpecialThatWentOff) {
  PuzzlePlaytuto& b = load({"1212", "aB21"});
  BoardState& s = b.state();
  at(0, 0).special = SPECIAL_LINE_HORIZONTAL;  // under a web
  auto spider = engine::Node::create();
  spider->setName("Spider");
  at(0, 0).sprite->addChild(std::move(spider));
  at(1, 0).special = SPECIAL_BOMB_ARMED;
  s.ice[cell(1, 0)].type = ICE_ICE;
  s.ice[cell(1, 0)].hp = 2;
  EXPECT_EQ(b.SpecialBlock_Crash(at(0, 0), 0, 0, 0), 0);
  EXPECT_EQ(at(0, 0).cover, COVER_NONE);
  EXPECT_EQ(at(0, 0).special, SPECIAL_LINE_HORIZONTAL);  // the special waits for a later hit
  EXPECT_EQ(b.SpecialBlock_Crash(at(1, 0), 1, 0, 0), 0);
  EXPECT_EQ(s.ice[cell(1, 0)].hp, 1);  // an armed bomb only hits the ground under it
  EXPECT_EQ(at(1, 0).special, SPECIAL_BOMB_ARMED);
  EXPECT_EQ(b.SpecialBlock_Crash(at(2, 0), 2, 0, 0), 0);
  run(1.0f);
  EXPECT_EQ(at(3, 0).kind, 1);  // nothing swept
  EXPECT_EQ(b.getBreakSpecialLineWidth() + b.getBreakSpecialBoom(), 0);
}

TEST_F(TutoSpecialsTest, AThrownBlockLandsOnTheBlockNodeAndFreesItsCell) {
  PuzzlePlaytuto& b = load({"12", ".1"});
  BoardState& s = b.state();
  s.moveLock[cell(0, 0)] = true;  // chosen as a target
  b.ChangeBlock6_For_MagicHat(0, 0);
  ASSERT_TRUE(at(0, 0).sprite);
  EXPECT_EQ(at(0, 0).kind, BLOCK_COLOR_6);
  EXPECT_EQ(at(0, 0).sprite->parent(), b.blockLayer());
  EXPECT_FALSE(s.moveLock[cell(0, 0)]);
  EXPECT_TRUE(b.getMoving());
  // A target whose picture has left the board still frees its cell.
  s.moveLock[cell(1, 0)] = true;
  at(1, 0).sprite->removeFromParent();
  run(0.1f);
  b.ChangeBlockMissionA_For_BirdHouse(0, 1);
  EXPECT_FALSE(s.moveLock[cell(1, 0)]);
}

TEST_F(TutoSpecialsTest, AStatueReachingPastTheBoardEdgeIsReadOnlyOnTheBoard) {
  PuzzlePlaytuto& b = load({"12", "21"});
  Object_Statue statue;
  statue.type = 2;
  statue.width = 2;
  statue.height = 3;
  statue.anchor = {8, 9};
  statue.sprite = b.blockLayer()->addChild(engine::Node::create());
  b.state().statues.push_back(statue);
  EXPECT_TRUE(b.Check_Statues_GetAble());
  EXPECT_TRUE(b.state().statues[0].collected);
}

TEST_F(TutoSpecialsTest, AStripesTrailsEndAtTheBoardsEdge) {
  // The trails and the bar are drawn from the package's effect sheet.
  const char* dir = std::getenv("DORVY_PACKAGE");
  if (!dir || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no built package";
  const auto saved = engine::Files::get().searchPaths();
  engine::Files::get().setSearchPaths({dir});
  ASSERT_TRUE(engine::SpriteFrameCache::get().addSheet("effect/effect.plist"));
  PuzzlePlaytuto& b = load({"1234", "2341"});
  b.Create_Eff_Stripe(4, 4, 0, 0);
  b.Create_Eff_Stripe(4, 4, 1, 0);
  run(0.5f);  // the trails have reached their ends and wait there
  // Whatever the stripe left on the board's layer sits inside the field, the half cell beyond the edge included.
  const float right = b.cellCentre(cell(8, 10)).x + 38, top = b.cellCentre(cell(8, 10)).y + 38;
  const float left = b.cellCentre(cell(0, 0)).x - 38, bottom = b.cellCentre(cell(0, 0)).y - 38;
  int seen = 0;
  for (const auto& child : b.blockLayer()->children()) {
    if (child->localZOrder() < 9999) continue;
    ++seen;
    EXPECT_GE(child->positionX(), left);
    EXPECT_LE(child->positionX(), right);
    EXPECT_GE(child->positionY(), bottom);
    EXPECT_LE(child->positionY(), top);
  }
  EXPECT_GT(seen, 0);
  engine::SpriteFrameCache::get().clear();
  engine::TextureCache::get().clear();
  engine::Files::get().setSearchPaths(saved);
}

}  // namespace
}  // namespace dorvy

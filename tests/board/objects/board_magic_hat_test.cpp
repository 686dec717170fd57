#include "board/objects/board_magic_hat.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/rules/mission_cells.h"

namespace dorvy {
namespace {

using testing::cell;

class MagicHatTest : public testing::BoardFixture {
 protected:
  std::vector<Cell> collected;
  // The parts as the hats see them: the mission's cells are searched on the test's board, and what leaves a cell
  // for its mission is noted.
  struct HatParts : testing::RecordingServices {
    MagicHatTest* test = nullptr;
    void findCells(int type, std::vector<Cell>& list) const override {
      rules::findMissionCells({test->state(), test->counters, &*test->level.mission, nullptr}, type, list);
    }
    void collectForMission(Cell c, float) override { test->collected.push_back(c); }
  } parts;
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardMagicHat> hats;

  // Hats stand on the cells drawn as 'h'; the colour-6 mission wants `wanted` blocks.
  void make(std::vector<std::string> rows, int wanted) {
    std::vector<Cell> hatCells;
    const int top = static_cast<int>(rows.size()) - 1;
    for (int line = 0; line <= top; ++line)
      for (std::size_t x = 0; x < rows[static_cast<std::size_t>(line)].size(); ++x)
        if (rows[static_cast<std::size_t>(line)][x] == 'h') {
          rows[static_cast<std::size_t>(line)][x] = '1';
          hatCells.push_back(cell(static_cast<int>(x), top - line));
        }
    draw(rows);
    for (Cell c : hatCells) {
      state().cells[c].kind = BLOCK_MAGIC_HAT;
      state().cells[c].hp = 3;
      state().cells[c].sprite->setContentSize({150, 150});
    }
    level.mission->targetTypes = {MISSION_COLOR_6};
    level.mission->targetCounts = {wanted};
    counters.IsCanBreakMagicHat = true;
    ctx = std::make_unique<BoardContext>(context());
    parts.test = this;
    hats = std::make_unique<BoardMagicHat>(*ctx, parts, parts, parts);
  }
  int hp(Cell c) { return state().cells[c].hp; }
};

TEST_F(MagicHatTest, HitsLoadOpenAndThrowWhatTheMissionLacks) {
  make({"1212", "h121"}, 10);
  state().collected[5] = 9;
  const Cell hat = cell(0, 0);
  hats->Action_For_MagicHat(0, 0);
  EXPECT_EQ(hp(hat), 2);
  EXPECT_TRUE(state().cells[hat].sprite->childByName("Name_CannonBall"));
  hats->Action_For_MagicHat(0, 0);  // still bouncing: ignored
  hats->Action_For_MagicHat(0, 0);
  EXPECT_EQ(hp(hat), 2);
  steps(40);
  hats->Action_For_MagicHat(0, 0);
  EXPECT_EQ(hp(hat), 1);
  steps(40);
  EXPECT_TRUE(state().cells[hat].sprite->childByName("Light_1"));
  hats->Action_For_MagicHat(0, 0);
  // Nine collected, none on the board: one block is thrown and the hats are done.
  EXPECT_EQ(hp(hat), 3);
  EXPECT_EQ(state().hatThrown, 1);
  EXPECT_FALSE(counters.IsCanBreakMagicHat);
  EXPECT_EQ(host.count("sound sound/Bone_Remove"), 3);
  int locked = 0;
  forEachCell([&](Cell c) { locked += state().moveLock[c] && state().reservedCells[c]; });
  EXPECT_EQ(locked, 1);
  steps(90);
  EXPECT_EQ(host.count("sound sound/Cannon_Shot"), 1);
  EXPECT_EQ(state().hatThrown, 0);
  ASSERT_EQ(collected.size(), 1u);  // the block the thrown one lands on counts for its own mission
  const Cell landed = collected.front();
  EXPECT_EQ(state().cells[landed].kind, BLOCK_COLOR_6);
  EXPECT_FALSE(state().moveLock[landed]);
  EXPECT_FALSE(state().reservedCells[landed]);
  // The hat closed for good and no longer reacts.
  EXPECT_FLOAT_EQ(state().cells[hat].sprite->rotation(), 120);
  hats->Action_For_MagicHat(0, 0);
  EXPECT_EQ(hp(hat), 3);
}

TEST_F(MagicHatTest, TwoHatsNeverThrowMoreThanNeeded) {
  make({"12121212", "h1212h21"}, 4);
  for (Cell hat : {cell(0, 0), cell(5, 0)}) {
    state().cells[hat].hp = 1;
    hats->Action_For_MagicHat(hat.y, hat.x);
  }
  // The first throws three, the second the one still missing.
  EXPECT_EQ(state().hatThrown, 4);
  EXPECT_FALSE(counters.IsCanBreakMagicHat);
  steps(120);
  EXPECT_EQ(state().hatThrown, 0);
  EXPECT_EQ(hats->Get_Block6_Count_For_MagicHat(), 4);
}

TEST_F(MagicHatTest, AThrowWithNowhereToLandSendsNothing) {
  make({"h"}, 5);
  state().cells[cell(0, 0)].hp = 1;
  hats->Action_For_MagicHat(0, 0);
  EXPECT_EQ(state().hatThrown, 0);
  EXPECT_TRUE(counters.IsCanBreakMagicHat);  // nothing thrown: the hat may throw again later
  steps(90);
  EXPECT_EQ(host.count("sound sound/Cannon_Shot"), 0);
}

// The red front piece pops over its cell, under the node it is given, and goes; the dummy helpers remove their node,
// the fading one only after its random wait.
TEST_F(MagicHatTest, TheRedFrontPiecePopsAndTheDummiesGo) {
  make({"h1"}, 5);
  auto over = engine::Node::create();
  over->setPosition(100, 50);
  engine::Node* layer = engine::Director::get().scene()->addChild(std::move(over), 5);
  hats->Create_Front_For_MagicHat(layer, 0, 1);
  ASSERT_EQ(layer->children().size(), 1u);
  engine::Node* front = layer->children().front();
  EXPECT_EQ(front->localZOrder(), 2101);
  EXPECT_EQ(front->color(), (engine::Color3B{255, 0, 0}));
  const engine::Vec2 at = layer->convertToNodeSpace(parent->convertToWorldSpace(geometry.centre(cell(1, 0))));
  EXPECT_EQ(front->position(), (at + engine::Vec2{0, -3.5f}));
  EXPECT_FLOAT_EQ(front->scaleX(), 0.55f);
  EXPECT_FLOAT_EQ(front->scaleY(), 0.45f);
  steps(20);
  EXPECT_TRUE(layer->children().empty());

  engine::Node* quick = layer->addChild(engine::Node::create());
  engine::Node* fading = layer->addChild(engine::Node::create());
  engine::Node* plain = layer->addChild(engine::Node::create());
  EXPECT_TRUE(BoardMagicHat::CallFuncDeleteDummy(quick));
  EXPECT_TRUE(hats->CallFuncClearDummy(plain, false));
  EXPECT_TRUE(hats->CallFuncClearDummy(fading, true));
  EXPECT_EQ(layer->children().size(), 1u);
  steps(29);
  EXPECT_EQ(layer->children().size(), 1u) << "waits at least 0.5 s";
  steps(50);
  EXPECT_TRUE(layer->children().empty());
}

}  // namespace
}  // namespace dorvy

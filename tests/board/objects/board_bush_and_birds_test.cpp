// The bird house's outright removal of a block.
#include "board/objects/board_bush_and_birds.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

class BushAndBirdsTest : public testing::BoardFixture {
 protected:
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardBushAndBirds> birds;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    birds = std::make_unique<BoardBushAndBirds>(*ctx, services, services, services);
  }
};

// The block goes with its picture, its fall and its aim; nothing is counted and an empty cell is left alone.
TEST_F(BushAndBirdsTest, ABlockRemovedOutrightLeavesNothingBehind) {
  make({"V2", "11"});
  const Cell c = cell(0, 1);
  state().fall[c] = tagBLOCKMOVEINFO{true, 350, GRAVITY_DOWN, geometry.centre(c)};
  state().targetMark[c] = true;
  const std::size_t pictures = parent->children().size();
  birds->RemoveBlock_For_BirdHouse(1, 0);
  EXPECT_EQ(text.draw(), (std::vector<std::string>{".2", "11"}));
  EXPECT_EQ(state().cells[c].special, SPECIAL_NONE);
  EXPECT_EQ(parent->children().size(), pictures - 1);
  EXPECT_FALSE(state().fall[c].moving);
  EXPECT_FALSE(state().targetMark[c]);
  EXPECT_EQ(services.count("stopHint"), 1);
  EXPECT_TRUE(host.calls.empty()) << "no flight, no sound, no count";
  birds->RemoveBlock_For_BirdHouse(1, 0);
  birds->RemoveBlock_For_BirdHouse(20, 20);
  EXPECT_EQ(services.count("stopHint"), 1);
}

}  // namespace
}  // namespace dorvy

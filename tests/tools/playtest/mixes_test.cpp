// The random obstacle mixes: over a few hundred seeds every obstacle, object, cover, floor and statue of the level
// format turns up, each stage can be played (cells to spawn into, missions it can show), and a seed always draws
// the same stage.
#include "playtest/mixes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "board/puzzle_play.h"
#include "engine/log.h"
#include "playtest/autoplay.h"
#include "playtest/board_commands.h"

namespace playtest {
namespace {

TEST(Mixes, ManySeedsHoldEveryObstacleCoverAndFloor) {
  std::set<int> blocks, covers, floors, missions;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    const dorvy::LevelSet set = mixStage(seed);
    ASSERT_EQ(set.areas.size(), 1u);
    ASSERT_TRUE(set.mission);
    const dorvy::MapData& a = set.areas[0];
    EXPECT_FALSE(a.createPoints.empty()) << seed;
    EXPECT_EQ(a.createPoints.size(), a.createOdds.size()) << seed;
    EXPECT_GE(set.mission->targetTypes.size(), 1u) << seed;
    EXPECT_LE(set.mission->targetTypes.size(), 3u) << seed;
    for (int t : set.mission->targetTypes) missions.insert(t);
    bool drops = false;
    for (int y = 0; y < dorvy::kMapHeight; ++y)
      for (int x = 0; x < dorvy::kMapWidth; ++x) {
        blocks.insert(a.blockLayer[y][x]);
        covers.insert(a.topLayer[y][x]);
        floors.insert(a.bottomLayer[y][x]);
        drops = drops || (a.blockLayer[y][x] >= 30 && a.blockLayer[y][x] <= 32);
      }
    // Drop items have somewhere to leave by.
    if (drops) {
      EXPECT_FALSE(a.boxes.empty()) << seed;
    }
  }
  for (int code : {10,  13,  150, 153, 90,  100, 30,  31,  32, 160, 161, 162, 163, 164, 166, 168,
                   169, 171, 173, 175, 176, 177, 178, 180, 7,  50,  60,  70,  80,  81,  9})
    EXPECT_TRUE(blocks.count(code)) << "block " << code;
  for (int code : {110, 111, 112, 113, 120, 140, 141, 142}) EXPECT_TRUE(covers.count(code)) << "cover " << code;
  for (int code : {20, 21, 22, 40, 70, 71, 130, 181, 182, 183}) EXPECT_TRUE(floors.count(code)) << "floor " << code;
  for (int code : {1, 10, 11, 20, 40, 90, 100, 130, 140, 150, 161, 169, 177, 178, 180, 181})
    EXPECT_TRUE(missions.count(code)) << "mission " << code;
}

TEST(Mixes, ASeedDrawsTheSameStage) {
  EXPECT_EQ(mixStage(77).areas, mixStage(77).areas);
  EXPECT_EQ(mixStage(77).mission, mixStage(77).mission);
  EXPECT_NE(mixStage(77).areas, mixStage(78).areas);
}

// A game of the mix stage in a launched game, on a stage of the test's own: one stone, the mission to break it.
class MixOutcome : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([](std::string_view) {});
    launchForMixes(session_, overlay_);
  }
  void TearDown() override {
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(overlay_);
  }
  void startStoneStage(int moves) {
    dorvy::LevelSet set = mixStage(1);
    dorvy::MapData& a = set.areas[0];
    for (int y = 0; y < dorvy::kMapHeight; ++y)
      for (int x = 0; x < dorvy::kMapWidth; ++x) {
        a.maskLayer[y][x] = 1;
        a.blockLayer[y][x] = a.topLayer[y][x] = a.bottomLayer[y][x] = 0;
      }
    a.blockLayer[4][4] = 10;
    set.mission->targetTypes = {dorvy::MISSION_STONE};
    set.mission->targetCounts = {1};
    set.mission->moveCount = moves;
    set.mission->balloonPercent = set.mission->coinPercent = 0;
    ASSERT_TRUE(writeMixStage(overlay_, set));
    startStage(session_, kMixStage);
    if (lessonShowing(session_)) dismissLessons(session_);
    ASSERT_FALSE(board(session_).is_EndGame_Check());
  }
  std::filesystem::path overlay_ =
      std::filesystem::temp_directory_path() / ("mix-outcome-" + std::to_string(::getpid()));
  Session session_{std::getenv("DORVY_PACKAGE") ? std::getenv("DORVY_PACKAGE") : ""};
};

// A lost game clears the board, and the empty board has no stone left: the missions read afterwards are met.
TEST_F(MixOutcome, ALostGameStaysLostOnTheBoardItClears) {
  startStoneStage(20);
  dorvy::PuzzlePlay& b = board(session_);
  // Lost as the board loses when not even a reshuffle finds a move.
  b.host().player.showResult(false, 0, b.getScore());
  session_.wait(1);
  EXPECT_TRUE(b.is_EndGame_Check());
  EXPECT_FALSE(mixWon());
}

TEST_F(MixOutcome, AWonGameIsWon) {
  startStoneStage(40);
  const TryResult r = autoplay(session_, 1);
  ASSERT_FALSE(r.stuck) << r.why;
  ASSERT_TRUE(r.won);
  EXPECT_TRUE(mixWon());
}

}  // namespace
}  // namespace playtest

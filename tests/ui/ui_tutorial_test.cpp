// The block tutorial window's demonstrations, on a board that records what it is asked: each topic's script with
// its timings, the loop that every rebuild starts, and nothing asked of a board that is gone or was never given.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window_fixture.h"
#include "ui/windows/ui_tutorial.h"

namespace dorvy {
namespace {

// Each call, stamped with the seconds since the board was given, to a tenth.
class RecordingBoard : public TutorialDemoBoard {
 public:
  explicit RecordingBoard(const int& frame) : frame_(frame) {}
  bool loadLevel(int level) override {
    note(fmt::format("load {}", level));
    return levelExists;
  }
  float popInTime() const override { return 0.5f; }
  void ClearMap() override { note("clear"); }
  void clearAtOnce() override { note("clear at once"); }
  void Remake_Game() override { note("remake"); }
  void seedDraws(std::uint32_t seed) override { seeds.push_back(seed); }
  void Tutorial_MoveBlock(int a, int b, int c, int d) override { note(fmt::format("swap {} {} {} {}", a, b, c, d)); }
  void Tutorial_MoveHand(int a, int b, int c, int d) override { note(fmt::format("drag {} {} {} {}", a, b, c, d)); }
  void Tutorial_Touched(int x, int y) override { note(fmt::format("tap {} {}", x, y)); }
  void Tutorial_TouchHand(int x, int y) override { note(fmt::format("hand {} {}", x, y)); }
  void stopScripts() override { ++stops; }
  bool isSettled() const override { return frame_ >= settlesAt * 60; }

  std::vector<std::string> calls;
  std::vector<std::uint32_t> seeds;  // one a rebuild
  int stops = 0;
  bool levelExists = true;
  float settlesAt = 0;  // seconds since the board was given

 private:
  void note(const std::string& what) { calls.push_back(fmt::format("{:.1f} {}", frame_ / 60.0, what)); }
  const int& frame_;
};

class UITutorialTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto w = engine::make<UITutorial>();
    w->setVisible(false);
    window_ = add(std::move(w), 1001);
  }
  void run(float s) {
    for (long i = 0; i < std::lround(s * 60); ++i) {
      engine::Director::get().step();
      ++frame_;
    }
  }
  int frame_ = 0;
  RecordingBoard board_{frame_};
  UITutorial* window_ = nullptr;
};

// One loop of each topic, as its script reads: the level, the old topic's board cleared at once, the first rebuild,
// the moves after the blocks have popped in (0.5 s), the clear, and the next rebuild 1.5 s later.
struct Loop {
  DemoTopic topic;
  std::vector<std::string> calls;
};

std::vector<std::string> simple(int level, const std::string& move, float clearAfter) {
  return {fmt::format("0.0 load {}", level),
          "0.0 clear at once",
          "0.0 remake",
          "0.5 " + move,
          fmt::format("{:.1f} clear", 0.5 + clearAfter),
          fmt::format("{:.1f} remake", 2.0 + clearAfter),
          fmt::format("{:.1f} {}", 2.5 + clearAfter, move)};
}

std::vector<std::string> twoSteps(int level, const std::string& move, const std::string& hint,
                                  const std::string& second, float clearAfter) {
  return {fmt::format("0.0 load {}", level),
          "0.0 clear at once",
          "0.0 remake",
          "0.5 " + move,
          "2.1 " + hint,
          "2.5 " + second,
          fmt::format("{:.1f} clear", 2.5 + clearAfter),
          fmt::format("{:.1f} remake", 4.0 + clearAfter),
          fmt::format("{:.1f} {}", 4.5 + clearAfter, move)};
}

const std::vector<Loop>& loops() {
  static const std::vector<Loop> l = {
      {kDemoMatch3, simple(1, "swap 4 5 4 4", 2)},
      {kDemoRocket, twoSteps(2, "swap 4 5 4 4", "hand 4 4", "tap 4 4", 3)},
      {kDemoBomb, twoSteps(3, "swap 3 5 4 5", "drag 4 4 4 3", "swap 4 4 4 3", 3)},
      {kDemoPowerfulBomb, simple(4, "swap 4 5 4 4", 4)},
      {kDemoTileCrash, simple(5, "swap 5 5 5 4", 4)},
      {kDemoEqual, twoSteps(6, "swap 4 5 4 4", "drag 4 4 4 3", "swap 4 4 4 3", 3)},
      {kDemoHidden, simple(7, "swap 3 4 4 4", 2)},
      {kDemoMissile, twoSteps(8, "swap 5 5 4 5", "drag 4 4 4 3", "swap 4 4 4 3", 4)},
      {kDemoIceTile, simple(9, "swap 5 5 5 4", 2)},
      {kDemoDrop, simple(10, "swap 4 4 5 4", 2)},
      {kDemoButterFly, simple(11, "swap 4 5 4 4", 2)},
      {kDemoInfectionGood, simple(12, "swap 4 5 4 4", 3)},
      {kDemoInfectionStone, simple(13, "swap 4 5 4 4", 2)},
      {kDemoJewelry, simple(14, "swap 4 5 4 4", 2)},
      {kDemoInfectionBad, simple(15, "swap 4 5 4 4", 2)},
      {kDemoBalloon, simple(16, "swap 4 4 4 3", 5)},
      {kDemoTube, simple(17, "swap 4 4 4 3", 2)},
      {kDemoPinWheel, simple(18, "swap 4 4 4 3", 5)},
      {kDemoCabinet, simple(19, "swap 5 3 5 2", 3)},
      {kDemoStatue, simple(20, "tap 4 4", 3)},
      {kDemoBush, simple(21, "swap 6 4 5 4", 3)},
      {kDemoBirdHouse, simple(22, "swap 6 4 5 4", 3)},
      {kDemoMagicHat, simple(23, "swap 6 3 5 3", 3)},
      {kDemoMail, simple(24, "swap 4 5 4 4", 3)},
      {kDemoStrongBox, simple(25, "tap 4 5", 3)},
      {kDemoPig, simple(26, "swap 4 5 4 4", 2)},
      {kDemoVase, simple(27, "swap 5 3 5 4", 2)},
      {kDemoDynamite, simple(28, "swap 5 3 5 4", 2)},
  };
  return l;
}

TEST_F(UITutorialTest, EachTopicPlaysItsScriptAndStartsOverAfterTheRebuild) {
  ASSERT_EQ(loops().size(), static_cast<std::size_t>(kDemoTopicCount));
  for (const Loop& loop : loops()) {
    SCOPED_TRACE(std::string(demoScripts()[loop.topic].topic));
    board_.calls.clear();
    frame_ = 0;
    window_->setDemoBoard(&board_, loop.topic);
    // Up to the next loop's first move, and not a call more. Each step of a chain starts a frame after the one
    // before, so the times agree to a tenth of a second.
    const std::string& last = loop.calls.back();
    run(std::stof(last.substr(0, last.find(' '))) + 0.2f);
    ASSERT_EQ(board_.calls.size(), loop.calls.size()) << fmt::format("{}", fmt::join(board_.calls, ", "));
    for (std::size_t i = 0; i < loop.calls.size(); ++i) {
      const std::string& got = board_.calls[i];
      const std::string& want = loop.calls[i];
      EXPECT_EQ(got.substr(got.find(' ')), want.substr(want.find(' ')));
      EXPECT_NEAR(std::stof(got), std::stof(want), 0.11) << got;
    }
  }
  window_->setDemoBoard(nullptr, 0);
}

TEST_F(UITutorialTest, TheSecondStepWaitsForTheBoardToSettleButNotForEver) {
  // The bomb's second swap is due 2.5 s after the board is given; its clear follows 3 s after the swap. A board that
  // never settles gets it after twenty tries a tenth of a second apart, each a frame late.
  struct Case {
    float settlesAt, swapAt;
  };
  for (const Case& c : {Case{0, 2.5f}, Case{3.2f, 3.2f}, Case{60, 4.8f}}) {
    SCOPED_TRACE(c.settlesAt);
    board_.calls.clear();
    board_.settlesAt = c.settlesAt;
    frame_ = 0;
    window_->setDemoBoard(&board_, kDemoBomb);
    run(c.swapAt + 3.2f);
    std::vector<std::string> tail(board_.calls.end() - 2, board_.calls.end());
    ASSERT_TRUE(tail[0].ends_with("swap 4 4 4 3") && tail[1].ends_with("clear"))
        << fmt::format("{}", fmt::join(board_.calls, ", "));
    EXPECT_NEAR(std::stof(tail[0]), c.swapAt, 0.11);
    EXPECT_NEAR(std::stof(tail[1]), c.swapAt + 3, 0.11);
  }
  window_->setDemoBoard(nullptr, 0);
}

TEST_F(UITutorialTest, TheLoopGoesOnUntilTheWindowCloses) {
  window_->setDemoBoard(&board_, kDemoBomb);
  run(60);
  int rebuilds = 0, bombs = 0;
  for (const auto& c : board_.calls) {
    rebuilds += c.ends_with("remake") ? 1 : 0;
    bombs += c.ends_with("swap 4 4 4 3") ? 1 : 0;
  }
  // A loop of the bomb takes 7 s from rebuild to rebuild: the pop-in, the two moves, the clear 3 s after the
  // second and the rebuild 1.5 s after that.
  EXPECT_EQ(rebuilds, 9);
  EXPECT_EQ(bombs, 9);
  // Every loop starts the board's draws from the same seed, so each plays as the first did.
  ASSERT_EQ(board_.seeds.size(), 9u);
  EXPECT_EQ(std::count(board_.seeds.begin(), board_.seeds.end(), board_.seeds.front()), 9);

  window_->setVisible(true);
  window_->setShow_TutorialUI(false, 0);
  board_.calls.clear();
  run(20);
  // The close stops the script and, at its end, clears the board once; no rebuild or move follows.
  ASSERT_FALSE(board_.calls.empty());
  EXPECT_EQ(board_.calls.size(), 1u) << board_.calls.back();
  EXPECT_TRUE(board_.calls.front().ends_with("clear"));
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(UITutorialTest, EachTopicDrawsFromASeedOfItsOwn) {
  window_->setDemoBoard(&board_, kDemoBomb);
  window_->setDemoBoard(&board_, kDemoRocket);
  ASSERT_EQ(board_.seeds.size(), 2u);
  EXPECT_NE(board_.seeds[0], board_.seeds[1]);
}

TEST_F(UITutorialTest, NoBoardAsksNothing) {
  // A board taken away mid-script hears nothing of the steps that were pending.
  window_->setDemoBoard(&board_, kDemoMissile);
  const int stops = board_.stops;
  run(1);
  window_->setDemoBoard(nullptr, kDemoMissile);
  EXPECT_EQ(board_.stops, stops + 1);
  board_.calls.clear();
  run(30);
  EXPECT_TRUE(board_.calls.empty());

  // With no board every script, hint, clear and rebuild does nothing, and nothing is scheduled.
  window_->Tutorial_Map_Rocket_1();
  window_->Tutorial_Map_Missile_2();
  window_->Tutorial_Hand_Map_Bomb_2();
  window_->Tutorial_Map_Statue_1();
  window_->clear_tutorial();
  window_->remake_tutorial();
  for (int t = 0; t < kDemoTopicCount; ++t) window_->playTopic(t);
  run(30);
  EXPECT_TRUE(board_.calls.empty());

  // A level that cannot be read plays nothing either, and leaves the window without a board.
  board_.levelExists = false;
  frame_ = 0;
  window_->setDemoBoard(&board_, kDemoVase);
  run(10);
  EXPECT_EQ(board_.calls, std::vector<std::string>{"0.0 load 27"});
  EXPECT_EQ(window_->demoBoard(), nullptr);
  window_->setDemoBoard(&board_, kDemoTopicCount);
  EXPECT_EQ(window_->demoBoard(), nullptr);
}

}  // namespace
}  // namespace dorvy

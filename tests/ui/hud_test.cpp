// The HUD: its refresh numbers, table texts filled safely, the daily reset, the propeller countdown across
// midnight and the mission slots.
#include <gtest/gtest.h>

#include <cstdint>

#include "board/puzzle_play.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "hud_fixture.h"
#include "level/map_parser.h"
#include "ui/text_format.h"

namespace dorvy {
namespace {

TEST(HudNumbers, StarGaugeAndCoinText) {
  struct Gauge {
    int score;
    float percent;
  };
  // Thresholds 100, 200, 400.
  for (const Gauge& g : std::vector<Gauge>{{0, 0},
                                           {50, 18.5f},
                                           {100, 37},
                                           {150, 48.16667f},
                                           {200, 59.33333f},
                                           {300, 80},
                                           {400, 100.6667f},
                                           {401, 100}}) {
    SCOPED_TRACE(g.score);
    EXPECT_NEAR(UIMainHud::starGaugePercent(g.score, 100, 200, 400), g.percent, 0.01f);
  }
  struct Coins {
    int coins;
    bool playing;
    const char* text;
    float scale;
  };
  for (const Coins& c : std::vector<Coins>{{999, false, "999", 1},
                                           {1000, true, "1,000", 1},
                                           {1000, false, "1,000", 0.9f},
                                           {1000000, false, "1,000,000", 0.7f},
                                           {1234567, true, "1,234,567", 0.7f}}) {
    const UIMainHud::CoinText t = UIMainHud::coinText(c.coins, c.playing);
    EXPECT_EQ(t.text, c.text);
    EXPECT_FLOAT_EQ(t.scale, c.scale);
  }
}

// "Tap to skip" keeps clear of the board: in the gap over the item bar when it fits, else on the sand below the
// bar, and never higher than the board's rim less its own half height.
TEST(HudNumbers, EndingSkipStaysOffTheBoard) {
  struct Row {
    UIMainHud::SkipBand band;
    float y;
  };
  const float half = UIMainHud::kSkipTextHeight / 2;
  for (const Row& r : std::vector<Row>{{{381, 195, 105, 0}, 288},    // tall phone: a wide gap under the board
                                       {{206, 195, 105, 0}, 52.5f},  // full board on a phone: under the item bar
                                       {{346, 367, 304, 160}, 232},  // 4:3: the bar is higher than the rim
                                       {{150, 120, 60, 40}, 150 - 6 - half}}) {  // no room anywhere
    const float y = UIMainHud::endingSkipY(r.band);
    EXPECT_FLOAT_EQ(y, r.y);
    EXPECT_LE(y + half, r.band.boardBottom);
  }
}

TEST(TableTexts, OnlyIntegerSlotsAreFilled) {
  struct Row {
    const char* format;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"Stage %d", "Stage 7"},
      {"%02d:%02d:%02d", "07:03:02"},
      {"%d%% done", "7% done"},
      // A translator's slip never reaches printf: strings, pointers and writes stay as written.
      {"%s crashes %n %x", "%s crashes %n %x"},
      {"%d %d %d %d", "7 3 2 %d"},
      {"100%", "100%"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    EXPECT_EQ(fillIntegers(row.format, {7, 3, 2}), row.expected);
  }
  EXPECT_EQ(fillIntegers("%3d|%03d", {-5, -5}), " -5|-05");
}

class HudLiveTest : public HudTest {};

TEST_F(HudLiveTest, DailyVideoResetShowsNoneOfThree) {
  start();
  UserSaveData* save = UserSaveData::getInstance();
  save->setDailyADSEventWatchCount(2);
  save->setDailyADSEventTimer(static_cast<int>(kMonday) - 1);
  seconds(0.4f);
  EXPECT_EQ(UIMainHud::adsEventCountText(0), "0/3");
  EXPECT_EQ(UIMainHud::adsEventCountText(2), "2/3");
  if (engine::Label* label = hud_->adsEventLabel()) {
    EXPECT_EQ(label->string(), "0/3");
  }
}

TEST_F(HudLiveTest, PropellerButtonIsReplacedOnceWhenTheDayEnds) {
  // 23:59:58 local time (the manual clock has no offset); the event is open when the HUD is built.
  clock_->set(kMonday + std::int64_t{14} * 3600 - 2);
  // Monday's and Tuesday's events run for a player past stage 36.
  writeFile("data/propeller.csv",
            "index,wday,Reference_Stage,title,text,lower_ConditionType,lower_Condition_Count,lower_Reward_Type,"
            "lower_RewardCount,Highter_ConditionType,Highter_Condition_Count,Highter_Reward_Type,Highter_RewardCount\n"
            "1,1,120,303,304,1,60,7,100,1,100,7,200\n2,2,120,305,306,2,60,7,100,2,100,7,200\n");
  engine::Settings::get().setText("UserData", std::string(40, '3'));
  GameData::resetForTests();  // the tables are read again, from this test's files
  launch();
  UserSaveData::getInstance()->setPropellerOpenPopup(true);
  start();
  engine::Handle<engine::Node> before(hud_->propellerButton());
  ASSERT_TRUE(before);
  clock_->advance(3);  // past midnight
  seconds(0.4f);
  engine::Handle<engine::Node> after(hud_->propellerButton());
  ASSERT_TRUE(after);
  EXPECT_FALSE(before);
  for (int i = 0; i < 10; ++i) {  // later ticks keep the new day's button
    clock_->advance(0.3);
    seconds(0.3f);
  }
  EXPECT_TRUE(after);
  EXPECT_EQ(hud_->propellerButton(), after.get());
  EXPECT_FALSE(ui_->getUITouch_Lock());
}

TEST_F(HudLiveTest, MissionSlotsByCount) {
  start();
  PuzzlePlay* board = manager_->getPuzzlePlay();
  board->setMapIndex(12);
  hud_->setting_Mode(UIMainHud::kModeBoardBuilt);
  MapDataLight record;
  record.targetTypes = {1, 11, 10};
  record.targetCounts = {20, 8, 500};
  record.blockKindCount = 5;
  hud_->setting_MissionInfo(&record);
  ASSERT_NE(hud_->missionIcon(0), nullptr);
  EXPECT_FLOAT_EQ(hud_->missionIcon(0)->position().x, 240);
  EXPECT_FLOAT_EQ(hud_->missionIcon(0)->scale(), 0.9f);
  EXPECT_FLOAT_EQ(hud_->missionIcon(1)->position().x, 318);
  EXPECT_FLOAT_EQ(hud_->missionIcon(1)->scale(), 0.765f);
  // A score mission sits at 240 whatever its slot, and counts "0 / target".
  EXPECT_FLOAT_EQ(hud_->missionIcon(2)->position().x, 240);
  if (engine::Label* score = hud_->missionCountLabel(2)) {
    EXPECT_EQ(score->string(), "0 / 500");
  }

  record.targetTypes = {161, 162};
  record.targetCounts = {4, 6};
  hud_->setting_MissionInfo(&record);
  EXPECT_FLOAT_EQ(hud_->missionIcon(0)->position().x, 268);
  EXPECT_FLOAT_EQ(hud_->missionIcon(1)->position().x, 368);
  EXPECT_EQ(hud_->missionIcon(2), nullptr);
  EXPECT_EQ(UIMainHud::missionIconFrame(161, 5), "icon_block_special_pinwheel02.png");
  EXPECT_EQ(UIMainHud::missionIconFrame(161, 7), "icon_block_special_pinwheel01.png");
  EXPECT_EQ(UIMainHud::missionIconFrame(165, 5), "");
}

}  // namespace
}  // namespace dorvy

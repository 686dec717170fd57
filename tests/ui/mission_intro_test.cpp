// The mission intro: slots by mission count, counts always written, and its timeline.
#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "engine/text/label.h"
#include "level/map_parser.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_play_mission_short_wnd.h"

namespace dorvy {
namespace {

// Opens the intro window with missions written straight into the shared map parser and follows it
// by the clock. The codes and counts must be in place before the window is shown, because the
// opening reads them. One window serves all openings in a test, so labels and icons left from an
// earlier stage can be told from fresh ones.
class MissionIntroTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    launch();
    seconds(1);
    ASSERT_NE(UIManager::_sm_SharedUIManager, nullptr);
    intro_ = UIManager::_sm_SharedUIManager->getUIPlayMissionShortWnd();
    ASSERT_NE(intro_, nullptr);
  }
  void missions(std::vector<int> codes, std::vector<int> counts, int kinds = 5) {
    MapDataLight m;
    m.targetTypes = std::move(codes);
    m.targetCounts = std::move(counts);
    m.blockKindCount = kinds;
    CMapParser::_sm_SharedMapParser->stage.mission = m;
  }
  UIPlayMissionShortWnd* intro_ = nullptr;
};

TEST_F(MissionIntroTest, SlotsSpreadByMissionCount) {
  intro_->initUI();
  // The place of a lone slot is the zero point, so the rows below test the spacing: 70 to each
  // side for two slots, 110 for three.
  const engine::Vec2 base = intro_->setting_Position(1, 0);
  struct Row {
    int count;
    std::vector<float> dx;
  };
  for (const Row& r : {Row{1, {0}}, Row{2, {-70, 70}}, Row{3, {-110, 0, 110}}}) {
    for (int i = 0; i < r.count; ++i) EXPECT_FLOAT_EQ(intro_->setting_Position(r.count, i).x - base.x, r.dx[i]);
  }
}

TEST_F(MissionIntroTest, IconTableCoversSpecialCases) {
  EXPECT_EQ(UIPlayMissionShortWnd::missionIcon(3, 5), "icon_block0003.png");
  // Code 161 picks its picture by the number of block kinds: 4 gives 01, 5 gives 02 and 6 gives
  // 03. Code 0 falls back to the first block, and 165 has no picture.
  EXPECT_EQ(UIPlayMissionShortWnd::missionIcon(161, 5), "icon_block_special_pinwheel02.png");
  EXPECT_EQ(UIPlayMissionShortWnd::missionIcon(161, 6), "icon_block_special_pinwheel03.png");
  EXPECT_EQ(UIPlayMissionShortWnd::missionIcon(161, 4), "icon_block_special_pinwheel01.png");
  EXPECT_EQ(UIPlayMissionShortWnd::missionIcon(0, 5), "icon_block0001.png");
  EXPECT_EQ(UIPlayMissionShortWnd::missionIcon(165, 5), "");
}

TEST_F(MissionIntroTest, CountsAreRewrittenEveryOpening) {
  missions({1, 177}, {25, 9});
  intro_->setShow_MissionPlayShortUI(true);
  EXPECT_EQ(intro_->countLabel(0)->string(), "25");
  EXPECT_FALSE(intro_->countLabel(1)->isVisible()) << "coins show no count";
  EXPECT_FALSE(intro_->countLabel(2)->isVisible());
  seconds(5);
  // An unknown code must not keep the previous stage's number.
  missions({165}, {7});
  intro_->setShow_MissionPlayShortUI(true);
  EXPECT_EQ(intro_->countLabel(0)->string(), "7");
  EXPECT_EQ(intro_->icon(0), nullptr);
}

TEST_F(MissionIntroTest, TimelineClosableThenEndsByItself) {
  missions({2}, {10});
  // Cleared first, so that the true seen later must come from the timeline, which sets it between
  // 1.85 and 1.95 s. The window has closed by itself by 4.35 s.
  intro_->setIsTouchedExit(false);
  intro_->setShow_MissionPlayShortUI(true);
  EXPECT_TRUE(intro_->isVisible());
  seconds(1.85f);
  EXPECT_FALSE(intro_->getIsTouchedExit());
  seconds(0.1f);
  EXPECT_TRUE(intro_->getIsTouchedExit());
  seconds(2.4f);
  EXPECT_FALSE(intro_->isVisible());
  EXPECT_TRUE(intro_->getIsTouchedExit()) << "stays closable for the next opening";
}

}  // namespace
}  // namespace dorvy

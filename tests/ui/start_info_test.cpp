// The stage start window: its mission board, the way Play goes and the developer stage jump.
#include "ui/windows/ui_start_info.h"

#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "engine/settings.h"
#include "level/map_data.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {

class StartInfoTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    launch();
    seconds(1);
    ASSERT_NE(UIManager::_sm_SharedUIManager, nullptr);
    start_ = dynamic_cast<UIStartInfo*>(UIManager::_sm_SharedUIManager->windowByClass("UIStartInfo"));
    ASSERT_NE(start_, nullptr);
  }
  UIStartInfo* start_ = nullptr;
};

TEST_F(StartInfoTest, StageJumpTakesOnlyRealStages) {
  const std::pair<const char*, int> rows[] = {{"1", 1},  {"2300", 2300}, {"0", 0}, {"2301", 0},
                                              {"-5", 0}, {"12abc", 0},   {"", 0},  {"99999999999", 0}};
  for (const auto& [text, stage] : rows) EXPECT_EQ(UIStartInfo::parseStage(text), stage) << text;
#ifndef DORVY_DEV_CHEATS
  start_->setShow_StartInfoUI(true, 3, 1);
  EXPECT_EQ(start_->stageField(), nullptr) << "players get no stage jump";
#endif
}

TEST_F(StartInfoTest, EveryMissionSlotWritesItsCount) {
  start_->setShow_StartInfoUI(true, 3, 1);
  MapDataLight first;
  first.targetTypes = {1, 2};
  first.targetCounts = {30, 40};
  start_->fillMissions(first);
  EXPECT_EQ(start_->missionCount(1)->string(), "40");
  MapDataLight unknown;
  unknown.targetTypes = {1, 165};
  unknown.targetCounts = {12, 8};
  start_->fillMissions(unknown);
  EXPECT_EQ(start_->missionCount(1)->string(), "8") << "not the previous stage's 40";
  EXPECT_EQ(start_->missionIcon(1), nullptr);
  EXPECT_FALSE(start_->missionCount(2)->isVisible());
}

TEST_F(StartInfoTest, PlayAboveStageTenGoesThroughTheBoosterOffer) {
  for (int n = 1; n <= 3; ++n) engine::Settings::get().setBool("StartItem_FirstOpened_" + std::to_string(n), true);
  start_->setShow_StartInfoUI(true, 11, 1);
  seconds(0.9f);
  start_->touchEvent(start_->playButton(), engine::ui::TouchEventType::Ended);
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  EXPECT_EQ(popups->topPopup(), GamePopupMgr::kPopupBoosterADS);
  seconds(0.9f);
  EXPECT_FALSE(start_->isVisible());
}

TEST_F(StartInfoTest, PlayOnAnEarlyStageStartsItDirectly) {
  start_->setShow_StartInfoUI(true, 4, 1);
  start_->touchEvent(start_->playButton(), engine::ui::TouchEventType::Ended);
  EXPECT_TRUE(start_->isVisible()) << "no press while it pops in";
  seconds(0.9f);
  start_->touchEvent(start_->playButton(), engine::ui::TouchEventType::Ended);
  EXPECT_TRUE(GamePopupMgr::getShareGamePopupMgr()->isEmpty());
  EXPECT_EQ(start_->stage(), 4);
}

TEST_F(StartInfoTest, OpeningAndClosingEachTakeEightTenthsOfASecond) {
  for (int n = 1; n <= 3; ++n) engine::Settings::get().setBool("StartItem_FirstOpened_" + std::to_string(n), true);
  start_->setShow_StartInfoUI(true, 11, 1);
  seconds(0.75f);
  start_->touchEvent(start_->closeButton(), engine::ui::TouchEventType::Ended);
  EXPECT_FALSE(start_->isClosing()) << "a press while it still grows does nothing";
  seconds(0.1f);
  start_->touchEvent(start_->closeButton(), engine::ui::TouchEventType::Ended);
  EXPECT_TRUE(start_->isClosing());
  seconds(0.75f);
  EXPECT_TRUE(start_->isVisible()) << "still shrinking";
  seconds(0.1f);
  EXPECT_FALSE(start_->isVisible());
}

TEST_F(StartInfoTest, TheFirstBoosterGiftsGuideWaitsForTheOpeningToEnd) {
  start_->setShow_StartInfoUI(true, UIStartInfo::kBoosterFromStage, 1);
  UIBase* guide = UIManager::_sm_SharedUIManager->windowByClass("UITutorialGuide");
  ASSERT_NE(guide, nullptr);
  seconds(0.75f);
  EXPECT_FALSE(guide->isVisible());
  seconds(0.1f);
  EXPECT_TRUE(guide->isVisible()) << "the gift guide follows the opening";
}

}  // namespace
}  // namespace dorvy

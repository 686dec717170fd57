// The stage start window: its mission board, the way Play goes and the developer stage jump.
#include "ui/windows/ui_start_info.h"

#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "engine/render/texture.h"
#include "engine/settings.h"
#include "engine/sprite_frame.h"
#include "level/map_data.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {
namespace {

// Runs against the launched game instead of a lone window: after one second the start window is
// looked up by class name in the shared UI manager. A failed ASSERT in SetUp keeps the test body
// from running, so the tests may use start_ without a null check.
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
  // 0 means refused. Valid stages run from 1 to 2300, the whole text must be a number ("12abc"
  // does not count as 12), and a value too large for an int gives 0 instead of wrapping round.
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
  // Puts 40 into the second slot first, so that a count left over from this stage would show up
  // after the next fill.
  MapDataLight first;
  first.targetTypes = {1, 2};
  first.targetCounts = {30, 40};
  start_->fillMissions(first);
  EXPECT_EQ(start_->missionCount(1)->string(), "40");
  MapDataLight unknown;
  // No icon is found for type 165, but its count must still be written: the two do not depend on
  // each other.
  unknown.targetTypes = {1, 165};
  unknown.targetCounts = {12, 8};
  start_->fillMissions(unknown);
  EXPECT_EQ(start_->missionCount(1)->string(), "8") << "not the previous stage's 40";
  EXPECT_EQ(start_->missionIcon(1), nullptr);
  // The stage has two missions, so the third slot is hidden.
  EXPECT_FALSE(start_->missionCount(2)->isVisible());
}

TEST_F(StartInfoTest, PlayAboveStageTenGoesThroughTheBoosterOffer) {
  // Marks the three boosters as already opened, which keeps the first-time gift guide out of the
  // way of the press on Play.
  for (int n = 1; n <= 3; ++n) engine::Settings::get().setBool("StartItem_FirstOpened_" + std::to_string(n), true);
  start_->setShow_StartInfoUI(true, 11, 1);
  seconds(0.9f);
  start_->touchEvent(start_->playButton(), engine::ui::TouchEventType::Ended);
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  // The offer is on top right after the press, while the start window still needs its closing time
  // to disappear.
  EXPECT_EQ(popups->topPopup(), GamePopupMgr::kPopupBoosterADS);
  seconds(0.9f);
  EXPECT_FALSE(start_->isVisible());
}

TEST_F(StartInfoTest, PlayOnAnEarlyStageStartsItDirectly) {
  start_->setShow_StartInfoUI(true, 4, 1);
  // Pressed at once, during the opening, and therefore ignored; the same press after 0.9 s counts.
  start_->touchEvent(start_->playButton(), engine::ui::TouchEventType::Ended);
  EXPECT_TRUE(start_->isVisible()) << "no press while it pops in";
  seconds(0.9f);
  start_->touchEvent(start_->playButton(), engine::ui::TouchEventType::Ended);
  // Below the booster stages no offer comes up between Play and the stage.
  EXPECT_TRUE(GamePopupMgr::getShareGamePopupMgr()->isEmpty());
  EXPECT_EQ(start_->stage(), 4);
}

TEST_F(StartInfoTest, OpeningAndClosingEachTakeEightTenthsOfASecond) {
  for (int n = 1; n <= 3; ++n) engine::Settings::get().setBool("StartItem_FirstOpened_" + std::to_string(n), true);
  start_->setShow_StartInfoUI(true, 11, 1);
  // The times lie 0.05 s on either side of the 0.8 s limit: at 0.75 s the press is dropped, at
  // 0.85 s it is taken. The closing is measured the same way, counted from the accepted press.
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
  // The first-opened flags are left unset here, unlike in the tests that press Play on stage 11,
  // because they decide whether the guide appears.
  start_->setShow_StartInfoUI(true, UIStartInfo::kBoosterFromStage, 1);
  UIBase* guide = UIManager::_sm_SharedUIManager->windowByClass("UITutorialGuide");
  ASSERT_NE(guide, nullptr);
  seconds(0.75f);
  EXPECT_FALSE(guide->isVisible());
  seconds(0.1f);
  EXPECT_TRUE(guide->isVisible()) << "the gift guide follows the opening";
}

// From stage 6 the first-time booster gift is pointed out by a hole over the three slots: it takes in every slot
// whole, the count badge on the slot's lower corner included, with room for the hole's frame.
TEST_F(StartInfoTest, TheGiftGuidesHoleTakesInTheSlotsAndTheirBadges) {
  // The check below measures content sizes, so these frames get definite sizes before the window
  // opens.
  for (auto [name, side] : {std::pair{"ui_item_02.png", 150}, std::pair{"ui_item_03.png", 52}}) {
    engine::SpriteFrameCache::get().addFrame(
        name, engine::SpriteFrame::create(std::make_shared<engine::Texture>(engine::Image::filled(side, side, {}))));
  }
  start_->setShow_StartInfoUI(true, UIStartInfo::kBoosterFromStage, 1);
  seconds(0.9f);
  auto* guide = dynamic_cast<UITutorialGuide*>(UIManager::_sm_SharedUIManager->windowByClass("UITutorialGuide"));
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(guide->isVisible());
  const engine::Rect hole = guide->hole();
  const float frame = 8;
  // Shrinks the hole by the frame's 8 units on every side: a hole 400 wide leaves 384 for the
  // slots. Touching the frame therefore already fails.
  const engine::Rect inner{hole.minX() + frame, hole.minY() + frame, hole.size.width - 2 * frame,
                           hole.size.height - 2 * frame};
  for (int n = 1; n <= 3; ++n) {
    const UIStartInfo::BoosterSlot& s = start_->slot(n);
    // Button and badge are cast to the common base because a braced list in a range-for needs a
    // single element type.
    for (const engine::Node* part :
         {static_cast<const engine::Node*>(s.button.get()), static_cast<const engine::Node*>(s.countBadge.get())}) {
      ASSERT_NE(part, nullptr);
      // Opposite corners in world space, the same space as the hole. For a part that is not
      // rotated, these two lying inside means that the whole part does.
      const engine::Vec2 a = part->convertToWorldSpace({0, 0});
      const engine::Vec2 b = part->convertToWorldSpace({part->contentSize().width, part->contentSize().height});
      EXPECT_TRUE(inner.contains(a) && inner.contains(b))
          << "slot " << n << ": " << a.x << "," << a.y << " .. " << b.x << "," << b.y << " outside " << inner.minX()
          << "," << inner.minY() << " .. " << inner.maxX() << "," << inner.maxY();
    }
  }
}

}  // namespace
}  // namespace dorvy

// The effect layer: the count the board waits on and the callbacks it hands in, which always come back.
#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "effects/effect_layer.h"
#include "effects/spine_manager.h"
#include "engine/action.h"

namespace dorvy {
namespace {

class EffectLayerTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    ASSERT_NE(launch(), nullptr);
    layer_ = EffectLayer::sharedEffectLayer();
    ASSERT_NE(layer_, nullptr);
  }
  engine::Action count() {
    return engine::call([this] { ++calls_; });
  }
  EffectLayer* layer_ = nullptr;
  int calls_ = 0;
};

TEST_F(EffectLayerTest, PinwheelWithoutItsMissionStillCallsBack) {
  layer_->Effect_for_GetPinWheel({100, 100}, 0.5f, count());
  seconds(2.8f);
  EXPECT_EQ(calls_, 0);
  seconds(0.2f);
  EXPECT_EQ(calls_, 1);
  seconds(3);
  EXPECT_EQ(calls_, 1);
}

TEST_F(EffectLayerTest, PostBoxesCountDownStaggeredAndNeverBeforeTheyFly) {
  // Three boxes released together lower the count at 1.15, 1.1 and 1.05 s.
  for (int i = 0; i < 3; ++i) layer_->MakeGetItem_Effect_Mail({300, 300}, "eff_special_postbox.png", 0, 0.5f, count());
  EXPECT_EQ(layer_->getEffectActionCount(), 3);
  seconds(1.0f);
  EXPECT_EQ(layer_->getEffectActionCount(), 3);
  seconds(0.17f);
  EXPECT_EQ(layer_->getEffectActionCount(), 0);
  EXPECT_EQ(calls_, 3);
  // The stagger starts again in the next frame.
  EXPECT_FLOAT_EQ(layer_->effectTime(), 0);

  // Thirty in one frame: the stagger would pass the whole flight; every box still lands and reports once.
  calls_ = 0;
  for (int i = 0; i < 30; ++i) layer_->MakeGetItem_Effect_Mail({300, 300}, "eff_special_postbox.png", 0, 0.5f, count());
  steps(1);
  EXPECT_EQ(layer_->getEffectActionCount(), 30);
  seconds(0.4f);
  EXPECT_EQ(layer_->getEffectActionCount(), 30);
  seconds(1.2f);
  EXPECT_EQ(layer_->getEffectActionCount(), 0);
  EXPECT_EQ(calls_, 30);
}

TEST_F(EffectLayerTest, BalloonBurstHoldsTheBoardUntilItEnds) {
  layer_->Effect_for_BalloonAdds({}, 2, 3, {200, 200}, 0.1f, count());
  EXPECT_EQ(layer_->getEffectActionCount(), 1);
  seconds(0.85f);
  EXPECT_EQ(calls_, 0);
  seconds(0.1f);  // delay + 0.8 s
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(layer_->getEffectActionCount(), 1);
  seconds(0.25f);
  EXPECT_EQ(layer_->getEffectActionCount(), 0);
}

TEST(EffectFrames, FragmentNumbering) {
  const std::string p = "eff_special_balloon_";
  EXPECT_EQ(EffectLayer::fragmentFrame(p, 4, 5), p + "02.png");
  EXPECT_EQ(EffectLayer::fragmentFrame(p, 0, 7), p + "08.png");
  EXPECT_EQ(EffectLayer::fragmentFrame(p, -1, 6), p + "01.png");
  EXPECT_EQ(SpineManager::skeletonPath("spine/character/", "quolla_cha"), "skeletons/otter.json");
  EXPECT_EQ(SpineManager::skeletonPath("spine/effect/", "balloon"), "skeletons/balloon_burst.json");
  EXPECT_EQ(SpineManager::skeletonPath("skeletons/", "otter"), "skeletons/otter.json");  // a packaged name as it is
}

}  // namespace
}  // namespace dorvy

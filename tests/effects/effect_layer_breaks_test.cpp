// Break fragment bursts: how many pieces a burst makes, where they start, how their scale is drawn and when the
// callback comes back.
#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "effects/effect_layer.h"
#include "engine/action.h"
#include "engine/render/texture.h"
#include "engine/sprite_frame.h"

namespace dorvy {
namespace {

// Checks bursts of break fragments on the shared effect layer of a launched game. The fixture
// registers plain frames under the names the bursts ask for, then notes how many children the
// layer has. A test starts a burst, takes each later child as a piece, and moves the clock on to
// see when pieces show or go and how often the callback ran. A frame must be cached before its
// burst, since an unknown name makes no piece.
class BreakBurstTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    ASSERT_NE(launch(), nullptr);
    // The fragment pictures, as plain squares.
    for (int i = 1; i <= 5; ++i)
      for (const char* format : {"eff_special_pig_%02d.png", "eff_block_special_bowl_a%02d.png"}) {
        const std::string name = EffectLayer::fragmentName(format, i);
        auto texture = std::make_shared<engine::Texture>(engine::Image::filled(20, 20, {255, 255, 255, 255}), name);
        frames_.push_back(engine::SpriteFrame::create(texture));
        engine::SpriteFrameCache::get().addFrame(name, frames_.back());
      }
    layer_ = EffectLayer::sharedEffectLayer();
    ASSERT_NE(layer_, nullptr);
    // Taken last: pieces() counts whatever stands at or after this index as a burst piece, so the
    // earlier children must stay in place.
    before_ = layer_->childCount();
  }
  engine::Action count() {
    return engine::call([this] { ++calls_; });
  }
  std::vector<engine::Node*> pieces() const {
    std::vector<engine::Node*> out;
    const auto& all = layer_->children();
    for (std::size_t i = before_; i < all.size(); ++i) out.push_back(all[i]);
    return out;
  }
  EffectLayer* layer_ = nullptr;
  std::vector<engine::SpriteFramePtr> frames_;
  std::size_t before_ = 0;
  int calls_ = 0;
};

TEST(BreakBurstNames, TheFormatTakesTheFragmentNumber) {
  EXPECT_EQ(EffectLayer::fragmentName("eff_special_pig_%02d.png", 3), "eff_special_pig_03.png");
  EXPECT_EQ(EffectLayer::fragmentName("bowl_a%d.png", 12), "bowl_a12.png");
  EXPECT_EQ(EffectLayer::fragmentName("piece.png", 2), "piece.png");
  EXPECT_EQ(EffectLayer::fragmentName("odd_%s.png", 2), "odd_%s.png");  // only an integer conversion is filled
  EXPECT_EQ(EffectLayer::fragmentName(std::string(300, 'x') + "%d", 1).size(), 127u);
}

TEST_F(BreakBurstTest, EveryWaveMakesItsPiecesFromFourCornersAndTheCallbackComesWhenTheyShow) {
  layer_->Make_Break_Effect({300, 400}, "eff_special_pig_%02d.png", 4, 2, 0.1f, 0.5f, count(), 1);
  // These raw pointers are good only while the pieces are on the layer, so after the last wait the
  // test asks pieces() again.
  const auto made = pieces();
  ASSERT_EQ(made.size(), 8u);
  // The corners repeat every four pieces: piece 5 takes corner 5 % 4 = 1, at (290, 410).
  const engine::Vec2 corners[] = {{310, 410}, {290, 410}, {310, 390}, {290, 390}};
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_FALSE(made[i]->isVisible());
    EXPECT_FLOAT_EQ(made[i]->position().x, corners[i % 4].x);
    EXPECT_FLOAT_EQ(made[i]->position().y, corners[i % 4].y);
  }
  seconds(0.05f);
  EXPECT_EQ(calls_, 0);
  seconds(0.1f);
  EXPECT_EQ(calls_, 1);
  EXPECT_TRUE(made[0]->isVisible());
  // Each piece is gone once its fall ends.
  seconds(0.6f);
  EXPECT_TRUE(pieces().empty());
  EXPECT_EQ(calls_, 1);
}

TEST_F(BreakBurstTest, TheTunableBurstKeepsTheScaleWhenItsRangeIsEmpty) {
  // The last two entries, t[20] and t[21], bound the random scale factor; with both at 1 the given
  // 0.8 is kept.
  EffectLayer::BreakTuning t{1,    4,    3, 1, 1,    0.7f, 0.1f, 0.4f, 0.05f, 0.2f, 0.6f,
                             0.8f, 0.9f, 1, 1, 1.2f, 30,   80,   0,    10,    1,    1};
  layer_->Make_Break_Effect_Big_New({300, 400}, "eff_block_special_bowl_a%02d.png", 5, 3, 0, 0.8f, count(), t);
  const auto made = pieces();
  ASSERT_EQ(made.size(), 15u);
  for (engine::Node* p : made) EXPECT_FLOAT_EQ(p->scale(), 0.8f);
  t[20] = 0.5f;  // scale factors drawn from 0.5 .. 1
  layer_->Make_Break_Effect_Big_New({300, 400}, "eff_block_special_bowl_a%02d.png", 5, 1, 0, 0.8f, {}, t);
  const auto drawn = pieces();
  // No time has passed, so the first burst's 15 pieces still come first. Factors of 0.5 to 1 on
  // 0.8 give 0.4 to 0.8.
  for (std::size_t i = 15; i < drawn.size(); ++i) {
    EXPECT_GE(drawn[i]->scale(), 0.4f);
    EXPECT_LE(drawn[i]->scale(), 0.8f);
  }
  seconds(0.05f);
  EXPECT_EQ(calls_, 1);
}

// One burst asks for zero pieces, the other for a frame that is not cached. A caller waiting on
// the callback must be released in both cases, hence two calls.
TEST_F(BreakBurstTest, NoPiecesStillCallsBackAfterTheDelay) {
  layer_->Make_Break_Effect_Big({300, 400}, "eff_special_pig_%02d.png", 0, 3, 0.2f, 1, count(), 1);
  layer_->Make_Break_Effect({300, 400}, "no_such_frame_%02d.png", 4, 1, 0.2f, 1, count(), 1);
  EXPECT_TRUE(pieces().empty());
  seconds(0.25f);
  EXPECT_EQ(calls_, 2);
}

}  // namespace
}  // namespace dorvy

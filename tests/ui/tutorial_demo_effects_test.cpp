// The block tutorial window's own effect layer: it never becomes the shared one, stands where the board stands,
// plays its effects with callbacks at their times, notes what it started, and leaves the shared random engine and
// everything of the main game alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_host.h"
#include "effects/effect_layer.h"
#include "engine/action.h"
#include "engine/random.h"
#include "ui/window_fixture.h"
#include "ui/windows/tutorial_demo_effects.h"

namespace dorvy {
namespace {

struct SoundHud : QuietHud {
  std::vector<std::string> sounds;
  void playSound(std::string_view name) override { sounds.emplace_back(name); }
};

class TutorialDemoEffectsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    cacheFrame("block_special_balloon.png", 150, 150);
    cacheFrame("block_basic0006.png", 150, 150);
    cacheFrame("eff_special_pig_01.png", 40, 40);
    // The layer stands off the origin and scaled, as over a board in a panel.
    auto made = std::make_unique<TutorialDemoEffects>();
    made->initOwnLayer();
    made->setHost(&host);
    made->setPosition({100, 200});
    made->setScale(0.5f);
    fx = add(std::move(made), 1);
  }
  SoundHud host;
  TutorialDemoEffects* fx = nullptr;
};

TEST_F(TutorialDemoEffectsTest, ItIsNeverTheSharedLayer) {
  ASSERT_EQ(EffectLayer::sharedEffectLayer(), nullptr);
  auto second = std::make_unique<TutorialDemoEffects>();
  EXPECT_EQ(EffectLayer::sharedEffectLayer(), nullptr);
  // A shared layer made later is the shared one; the window's stays its own.
  auto shared = std::make_unique<EffectLayer>();
  EXPECT_EQ(EffectLayer::sharedEffectLayer(), shared.get());
  shared.reset();
  EXPECT_EQ(EffectLayer::sharedEffectLayer(), nullptr);
}

TEST_F(TutorialDemoEffectsTest, ABalloonBurstsWhereItIsAskedAndCallsBackOnce) {
  int called = 0;
  const engine::Vec2 world = fx->convertToWorldSpace({76, 75});
  fx->Effect_for_BalloonAdds({{0, 0}}, 5, 5, world, 0, engine::call([&] { ++called; }));
  ASSERT_GE(fx->started().size(), 2u);
  const DemoEffect& burst = fx->started().back();
  EXPECT_EQ(burst.kind, DemoEffect::Kind::Balloon);
  EXPECT_EQ(burst.cell, (Cell{5, 5}));
  EXPECT_NEAR(burst.at.x, 76, 1e-3);
  EXPECT_NEAR(burst.at.y, 75, 1e-3);
  EXPECT_EQ(fx->getEffectActionCount(), 1);
  EXPECT_EQ(host.sounds, std::vector<std::string>{"sound/Balloon"});
  seconds(0.7f);
  EXPECT_EQ(called, 0);
  seconds(0.2f);
  EXPECT_EQ(called, 1);
  seconds(0.5f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(fx->getEffectActionCount(), 0);
}

TEST_F(TutorialDemoEffectsTest, AThrowIsNotedWhenItStartsAndWhenItLands) {
  int arrived = 0, ended = 0;
  fx->MakeBlock_Effect_MagicHat({0, 0}, {150, 0}, "block_basic0006.png", 0, 0.5f, engine::call([&] { ++arrived; }),
                                engine::call([&] { ++ended; }));
  ASSERT_EQ(fx->started().size(), 1u);
  EXPECT_EQ(fx->started()[0].kind, DemoEffect::Kind::Throw);
  seconds(1.5f);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(ended, 1);
  ASSERT_EQ(fx->started().size(), 2u);
  EXPECT_EQ(fx->started()[1].kind, DemoEffect::Kind::Landed);
  EXPECT_EQ(fx->started()[1].to, (engine::Vec2{150, 0}));
}

TEST_F(TutorialDemoEffectsTest, ItsNoiseComesFromItsOwnStreamAndAClearStopsEverything) {
  engine::Random::shared().seed(7);
  const auto before = engine::Random::shared().engine();
  int called = 0;
  fx->Make_Break_Effect({0, 0}, "eff_special_pig_%02d.png", 4, 2, 0.5f, 0.5f, engine::call([&] { ++called; }), 1);
  EXPECT_EQ(engine::Random::shared().engine(), before);
  EXPECT_FALSE(fx->children().empty());
  // A clear stops it all; the same seed then gives the same burst.
  fx->clear(3);
  EXPECT_TRUE(fx->children().empty());
  fx->Make_Break_Effect({0, 0}, "eff_special_pig_%02d.png", 1, 1, 0, 0.5f, {}, 1);
  seconds(0.3f);
  ASSERT_FALSE(fx->children().empty());
  const engine::Vec2 first = fx->children().front()->position();
  fx->clear(3);
  fx->Make_Break_Effect({0, 0}, "eff_special_pig_%02d.png", 1, 1, 0, 0.5f, {}, 1);
  seconds(0.3f);
  ASSERT_FALSE(fx->children().empty());
  EXPECT_EQ(fx->children().front()->position(), first);
  // A cleared burst never calls back.
  seconds(1);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(fx->started().size(), 3u);
  fx->forget();
  EXPECT_TRUE(fx->started().empty());
}

}  // namespace
}  // namespace dorvy

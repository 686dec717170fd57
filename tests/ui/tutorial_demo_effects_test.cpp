// The block tutorial window's own effect layer: it never becomes the shared one, stands where the board stands,
// plays its effects with callbacks at their times, notes what it started, and leaves the shared random engine and
// everything of the main game alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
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
    cacheFrame("object_mission_a.png", 150, 150);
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

TEST_F(TutorialDemoEffectsTest, AThrowFliesUnderTheTopOfTheLayersCut) {
  // The cut's top lies 150 units up in the layer's space; an uncut layer throws as high as ever.
  struct Case {
    bool birdHouse, cut;
  };
  constexpr float kRoof = 150;
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(::testing::Message() << (c.birdHouse ? "bird house" : "magic hat") << (c.cut ? ", cut" : ""));
    fx->clear(1);
    fx->setDrawClip(c.cut ? std::optional<engine::Rect>(engine::Rect{0, 0, 400, 200 + kRoof * 0.5f}) : std::nullopt);
    int ended = 0;
    const engine::Vec2 from{0, 0}, to{150, 0};
    if (c.birdHouse) {
      fx->MakeBlock_Effect_BirdHouse(from, to, "object_mission_a.png", 0, 0.5f, {}, engine::call([&] { ++ended; }));
    } else {
      fx->MakeBlock_Effect_MagicHat(from, to, "block_basic0006.png", 0, 0.5f, {}, engine::call([&] { ++ended; }));
    }
    ASSERT_EQ(fx->children().size(), 1u);
    const engine::Node* piece = fx->children().front();
    float highest = 0;
    for (int step = 0; step < 90 && ended == 0; ++step) {
      highest = std::max(highest, piece->position().y + piece->contentSize().height * piece->scaleY() / 2);
      seconds(1 / 60.0f);
    }
    EXPECT_EQ(ended, 1);
    if (c.cut) {
      EXPECT_LE(highest, kRoof + 0.5f);
      EXPECT_GT(highest, kRoof - 20);  // lowered to the roof, not flattened
    } else {
      EXPECT_GT(highest, kRoof + 20);
    }
  }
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

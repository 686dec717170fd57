/*
 * Drives a skeleton node inside a running scene and checks both the quads it draws and the way its
 * animation track moves on. The fixture writes a small skeleton, sheet and image, loads them
 * through SkeletonCache and keeps the result for the test; addToy() hangs a node with that data in
 * the scene, and draw() reduces the scene's vertices to a centre and alpha per quad.
 * Director::steps() advances time between checks. The cache and the Director outlive a single
 * test, so both are reset before and after it.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <cmath>

#include "engine/director.h"
#include "engine/render/command_queue.h"
#include "engine/render/render_fixture.h"
#include "engine/skeleton/skeleton_cache.h"

namespace engine::test {
namespace {

constexpr const char* kSheet = R"(<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>body.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string></dict>
    <key>paw.png</key><dict><key>frame</key><string>{{20,0},{10,10}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>toy.png</string></dict>
</dict></plist>)";

// A body with an arm 30 to the right; the paw sits 10 along the arm. "swing" turns the arm 0 -> 90 in 1 s.
constexpr const char* kToy = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 30 } ],
  "slots": [ { "name": "body", "bone": "root", "attachment": "body.png" },
             { "name": "paw", "bone": "arm", "attachment": "paw.png", "x": 10, "color": "ffffff80" } ],
  "animations": {
    "swing": { "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] } } },
    "hide": { "duration": 0.5, "slots": { "paw": { "attachment": [ { "time": 0, "name": null } ] } } }
  }
})";

class SkeletonAnimationTest : public PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    SkeletonCache::get().clear();
    Director::reset();
    Director::get().setDesignResolution({720, 1280}, FitPolicy::ShowAll);
    Director::get().runWithScene(Scene::create());
    writeImage("skeletons/toy.png", Image::filled(32, 32, {255, 255, 255, 255}));
    writeFile("skeletons/toy.plist", kSheet);
    writeFile("skeletons/toy.json", kToy);
    data_ = SkeletonCache::get().load("skeletons/toy.json", "skeletons/toy.plist");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on null data.
    ASSERT_TRUE(data_);
  }
  void TearDown() override {
    Director::reset();
    SkeletonCache::get().clear();
    PackageTest::TearDown();
  }
  // The scene takes ownership; the returned pointer is borrowed and must not outlive the node's
  // stay there.
  SkeletonAnimation* addToy() {
    auto toy = SkeletonAnimation::create(data_);
    toy->setPosition(100, 200);
    return Director::get().scene()->addChild(std::move(toy));
  }
  // Centres and alphas of the quads drawn this frame, in drawing order.
  struct Drawn {
    Vec2 centre;
    std::uint8_t alpha;
  };
  std::vector<Drawn> draw() {
    CommandQueue queue;
    queue.reset({0, 0, 720, 1280});
    Director::get().scene()->visit(queue, {}, 255);
    queue.finish();
    std::vector<Drawn> out;
    const auto& v = queue.vertices();
    // Four vertices make a quad. With an unsigned size, i + 3 < size also holds up for an empty
    // queue, where size - 3 would wrap around.
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
      float x = 0, y = 0;
      for (std::size_t k = i; k < i + 4; ++k) {
        x += v[k].x / 4;
        y += v[k].y / 4;
      }
      out.push_back({{x, y}, v[i].color.a});
    }
    return out;
  }
  SkeletonDataPtr data_;
};

TEST_F(SkeletonAnimationTest, DrawsEachSlotOnItsBoneInOrderWithItsColour) {
  SkeletonAnimation* toy = addToy();
  toy->setOpacity(128);
  auto drawn = draw();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NEAR(drawn[0].centre.x, 100, 1e-3f);  // the body on the root, at the node's position
  EXPECT_NEAR(drawn[0].centre.y, 200, 1e-3f);
  EXPECT_EQ(drawn[0].alpha, 128);
  EXPECT_NEAR(drawn[1].centre.x, 140, 1e-3f);  // the paw: arm at 30, picture 10 along it
  EXPECT_EQ(drawn[1].alpha, 64);               // half-transparent slot at half opacity

  toy->setAnimation(0, "swing", false);
  // Sixty steps reach swing's last key at 1 s. The paw's offset (10, 0) along the arm becomes (0,
  // -10), so it lands at (100 + 30, 200 - 10).
  Director::get().steps(60);  // the arm has turned a quarter, clockwise: the paw hangs below it
  drawn = draw();
  EXPECT_NEAR(drawn[1].centre.x, 130, 0.01f);
  EXPECT_NEAR(drawn[1].centre.y, 190, 0.01f);
  // Bone positions are in the skeleton's own space: 30, not the 130 seen in the scene.
  EXPECT_NEAR(toy->boneWorldPosition("arm").x, 30, 1e-3f);
  EXPECT_NEAR(toy->boneWorldRotation("arm"), 90, 0.01f);

  // No step is needed before drawing, as the key that removes the picture sits at time 0.
  toy->setAnimation(0, "hide", false);
  EXPECT_EQ(draw().size(), 1u);  // the paw's picture is keyed away
}

TEST_F(SkeletonAnimationTest, TicksItsTrackQueuesAndReportsCompletion) {
  SkeletonAnimation* toy = addToy();
  int completed = 0;
  toy->setCompleteListener([&](TrackEntry& e) {
    if (e.name() == "swing") ++completed;
  });
  TrackEntryPtr swing = toy->setAnimation(0, "swing", false);
  ASSERT_TRUE(swing);
  toy->addAnimation(0, "hide", true);
  EXPECT_EQ(toy->currentAnimationName(), "swing");
  EXPECT_FLOAT_EQ(toy->animationDuration("swing"), 1);
  EXPECT_EQ(toy->findAnimation("dance"), nullptr);

  toy->setTimeScale(2);
  // Each step advances the track by 2/60 s: 29 steps give 0.967 s, short of swing's 1 s, and 31
  // give 1.033 s.
  Director::get().steps(29);
  EXPECT_EQ(toy->currentAnimationName(), "swing");
  Director::get().steps(2);  // just past half a second at double speed
  EXPECT_EQ(toy->currentAnimationName(), "hide");
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(toy->setAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(toy->currentAnimationName(), "hide");
  EXPECT_FALSE(SkeletonAnimation::create(nullptr));
}

}  // namespace
}  // namespace engine::test

#include "app/screen_setup.h"

#include <gtest/gtest.h>

#include "game_manager_fixture.h"

namespace dorvy {
namespace {

TEST(ScreenSetup, DesignResolutionByTheScreensShape) {
  const struct {
    engine::Size pixels;
    DesignResolution want;
  } cases[] = {
      {{1080, 2400}, {{720, 1584}, engine::FitPolicy::ShowAll}},   // 2.22: tall phone, all of the design shows
      {{1080, 2340}, {{720, 1280}, engine::FitPolicy::NoBorder}},  // 2.17
      {{1080, 1920}, {{720, 1280}, engine::FitPolicy::NoBorder}},  // 16:9
      {{720, 1280}, {{720, 1280}, engine::FitPolicy::NoBorder}},
      {{1536, 2048}, {{720, 1380}, engine::FitPolicy::NoBorder}},  // 4:3 tablet, w / h = 0.75
      {{740, 1000}, {{720, 1280}, engine::FitPolicy::NoBorder}},   // w / h = 0.74 exactly is not above it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(designResolutionFor(c.pixels), c.want) << c.pixels.width << " x " << c.pixels.height;
  }
}

// The classification reads the window and visible sizes in design units.
class Classifier : public GameManager {
 public:
  using GameManager::classifyScreen;
};

TEST_F(GameManagerTest, ScreenClassificationTable) {
  const struct {
    engine::Size window, visible;
    bool tablet, widePhone;
    float scale;
  } cases[] = {
      {{720, 1280}, {720, 1280}, false, false, 1.0f},
      {{720, 1280}, {670, 1280}, false, false, 1.0f},         // exactly 50 narrower: no change
      {{720, 1280}, {684, 1280}, false, false, 1.0f},         // a 36 gap is not over 50
      {{1000, 1280}, {950, 1280}, false, false, 1.0f},        // 50 again
      {{1000, 1280}, {900, 1280}, false, true, 0.9f},         // ratio 0.9 exactly: wide phone
      {{1200, 1280}, {1140, 1280}, false, false, 0.95f},      // ratio 0.95: scale only
      {{720, 1280}, {590, 1280}, false, true, 0.9f},          // never below 0.9 on this path
      {{720, 1380}, {720, 960}, true, false, 960.0f / 1380},  // 4:3 tablet
      {{720, 1280}, {720, 1180}, false, false, 1.0f},         // a 100 gap is not over 100
      {{720, 1280}, {720, 1160}, false, false, 1.0f},         // ratio 0.906 is not below 0.9
  };
  for (const auto& c : cases) {
    Classifier g;
    g.classifyScreen(c.window, c.visible);
    EXPECT_EQ(g.getisTablet(), c.tablet) << c.visible.width << " x " << c.visible.height;
    EXPECT_EQ(g.getisWidePhone(), c.widePhone) << c.visible.width << " x " << c.visible.height;
    EXPECT_FLOAT_EQ(g.getTabletScale(), c.scale) << c.visible.width << " x " << c.visible.height;
  }
}

}  // namespace
}  // namespace dorvy

/*
 * Checks the shared GameMath object: screen positions and scales, random draws, angles, distances,
 * and tests on segments and polygons. Screen results depend on the Director's frame and random
 * ones on the shared generator, so the tests set these first. The angle tests pin down the rounded
 * constants in use, and swapping in exact ones would fail them. The geometry cases sit mostly on
 * borders such as shared end points, parallel lines and vertices, where a rewrite would most
 * easily change an answer.
 */
#include "core/game_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/random.h"

namespace dorvy {
namespace {

using engine::Size;
using engine::Vec2;

GameMath& gm() { return *GameMath::getShareGameMath(); }

class GameMathScreenTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a test's frame size does not leak into the next one.
  void TearDown() override { engine::Director::reset(); }
  // A frame that, filled without borders, shows this much of the 720 x 1280 design.
  void showVisible(Size visible) {
    engine::Director::reset();
    engine::Director::get().setFrameSize(visible);
    engine::Director::get().setDesignResolution({720, 1280}, engine::FitPolicy::NoBorder);
  }
};

TEST_F(GameMathScreenTest, DesignPositionsGetTheVisibleOrigin) {
  showVisible({720, 960});  // cropped top and bottom: the visible origin moves up
  const Vec2 origin = engine::Director::get().visibleOrigin();
  // Without a shift the checks below could not tell an added origin from a left-out one.
  ASSERT_GT(origin.y, 0);
  EXPECT_EQ(gm().fnDisPlaySizeToPos({720, 1280}, {360, 640}, {720, 1280}), Vec2(360, 640) + origin);
  // A base height of 1380 leaves the origin out: 690 / 1380 * 1280 = 640, and nothing is added.
  EXPECT_EQ(gm().fnDisPlaySizeToPos({720, 1280}, {360, 690}, {720, 1380}), Vec2(360, 640));
  EXPECT_EQ(gm().fnDisPlaySizeToPos({100, 50}, {360, 640}, {720, 1280}), Vec2(50, 25) + origin);
}

TEST_F(GameMathScreenTest, Scales) {
  struct Case {
    Size frame;
    float overall, width, height;
  };
  const Case cases[] = {
      {{720, 1280}, 1, 1, 1},
      {{720, 960}, 960.0f / 1380, 1, 0.75f},  // w / h = 0.75 is above 0.74
      {{1080, 1920}, 1, 1, 1},
  };
  // The 1080 x 1920 frame has the design's own proportions, so it shows all of it and the three
  // scales are 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
    showVisible(c.frame);
    EXPECT_FLOAT_EQ(gm().fnScreenViewSizeScale(), c.overall);
    EXPECT_FLOAT_EQ(gm().fnScreenViewWidthSizeScale(), c.width);
    EXPECT_FLOAT_EQ(gm().fnScreenViewHeightSizeScale(), c.height);
  }
}

TEST(GameMathTest, RandomRangesAndPermutations) {
  engine::Random::shared().seed(3);
  EXPECT_EQ(gm().fnRandom(5, 5), 5);
  // An upper bound below the lower one gives the lower bound back.
  EXPECT_EQ(gm().fnRandom(5, 2), 5);
  for (int i = 0; i < 200; ++i) {
    const int v = gm().fnRandom(601, 2300);
    ASSERT_TRUE(v >= 601 && v <= 2300) << v;
  }
  EXPECT_EQ(gm().fnRandomNumber(1, 1), std::vector<int>{1});
  EXPECT_TRUE(gm().fnRandomNumber(4, 3).empty());
  std::vector<int> perm = gm().fnRandomNumber(3, 7);
  // The order is random, so only the sorted values can be compared: each number of the range once,
  // both ends included.
  std::sort(perm.begin(), perm.end());
  EXPECT_EQ(perm, (std::vector<int>{3, 4, 5, 6, 7}));

  // The same seed gives the same draws.
  engine::Random::shared().seed(9);
  const std::vector<int> a = gm().fnRandomNumber(-5, 20);
  // The first draw has moved the generator on, so it has to be seeded again to repeat the list.
  engine::Random::shared().seed(9);
  EXPECT_EQ(gm().fnRandomNumber(-5, 20), a);
}

TEST(GameMathTest, AnglesUseTheGameConstants) {
  EXPECT_FLOAT_EQ(gm().fnConvertToDegreeToRadian(180), static_cast<float>(M_PI));
  // Pointing left of b: atan2 = 0, so 180; straight up: 180 - 57.29747 * pi / 2.
  EXPECT_FLOAT_EQ(gm().fnDegreeOfPointInPoint({10, 0}, {0, 0}), 180);
  // About 89.9973 and not 90. EXPECT_FLOAT_EQ allows only a few rounding steps, so an exact
  // conversion factor would fail here.
  EXPECT_FLOAT_EQ(gm().fnDegreeOfPointInPoint({0, 10}, {0, 0}), 180 - 57.29747f * static_cast<float>(M_PI_2));
  EXPECT_FLOAT_EQ(gm().fnDegreeOfPointInPoint_ForColorGlow({0, 10}, {0, 0}),
                  -180 * static_cast<float>(M_PI_2) / 3.1415f);
  // 3.14 / 180 per degree, and the offsets cut toward zero.
  const float r = 60 * 0.017444445f;
  EXPECT_EQ(gm().fnGetCoordinates({100, 100}, 60, 50),
            Vec2(100 + std::trunc(std::cos(r) * 50), 100 + std::trunc(std::sin(r) * 50)));
  // 180 degrees become 3.14, giving about -10.9 and 0.017. Cutting toward zero makes this (-10,
  // 0), where rounding would give -11.
  EXPECT_EQ(gm().fnGetCoordinates({0, 0}, 180, 10.9f), Vec2(-10, 0));
}

TEST(GameMathTest, DistancesAndSpeeds) {
  EXPECT_FLOAT_EQ(gm().fnDistanceOfPointInPoint({0, 0}, {3, 4}), 5);
  // The distance is exactly 5, so a point on the circle counts as inside.
  EXPECT_TRUE(gm().fnCheckPointsINCircles({0, 0}, 5, {3, 4}));
  EXPECT_FALSE(gm().fnCheckPointsINCircles({0, 0}, 4.99f, {3, 4}));
  EXPECT_FLOAT_EQ(gm().fnMoveTimeCalculator({0, 0}, {0, 100}, 50), 2);
  EXPECT_FLOAT_EQ(gm().fnSpeedCalculator(9, 3), 3);
  // A zero on either side gives 0, so there is no division by zero.
  EXPECT_EQ(gm().fnChildScale(0, 5), 0);
  EXPECT_EQ(gm().fnChildScale(5, 0), 0);
  EXPECT_FLOAT_EQ(gm().fnChildScale(3, 4), 0.75f);
}

TEST(GameMathTest, SegmentCrossings) {
  struct Case {
    Vec2 p1, p2, p3, p4;
    bool crosses;
    int inclusive, exclusive;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, 1, 1},   // an X
      {{0, 0}, {1, 0}, {0, 0}, {0, 1}, false, 1, 0},  // meet only at their starts
      {{1, 0}, {0, 0}, {0, 1}, {0, 0}, true, 1, 0},   // meet at their ends
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, 0, 0},  // parallel
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, 2, 0},  // overlapping on one line
      {{0, 0}, {1, 1}, {3, 0}, {4, 1}, false, 0, 0},  // far apart
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.p1.x << "," << c.p1.y << ")-(" << c.p2.x << "," << c.p2.y << ")");
    // This check leaves out the segments' starts but takes in their ends, so swapping a segment's
    // two points can change the answer.
    EXPECT_EQ(gm().fnLinetoLineCollition(c.p1, c.p2, c.p3, c.p4), c.crosses);
    // The result is a code and not a yes or no: 0 for no contact, 1 for one point, 2 for segments
    // on the same line that overlap. With false as the last argument, mere contact at the ends and
    // overlap both give 0.
    EXPECT_EQ(gm().fnLinetoLineCollition2(c.p1, c.p2, c.p3, c.p4, true), c.inclusive);
    EXPECT_EQ(gm().fnLinetoLineCollition2(c.p1, c.p2, c.p3, c.p4, false), c.exclusive);
  }
}

TEST(GameMathTest, LinesAndRectangles) {
  EXPECT_EQ(gm().fnTheIntersectionOfTwoLines({0, 0}, {1, 1}, {0, 2}, {2, 0}), Vec2(1, 1));
  // Parallel lines answer (0, 0), which cannot be told from a real crossing at the origin.
  EXPECT_EQ(gm().fnTheIntersectionOfTwoLines({0, 0}, {1, 0}, {0, 1}, {1, 1}), Vec2(0, 0));
  EXPECT_TRUE(gm().fnTwoPointPassingPoint({0, 0}, {1, 1}, {2, 2}));  // b and c on one ray from a
  EXPECT_FALSE(gm().fnTwoPointPassingPoint({0, 0}, {1, 1}, {-1, -1}));
  // When the third point equals the first it has no direction of its own, and the answer is true.
  EXPECT_TRUE(gm().fnTwoPointPassingPoint({3, 3}, {1, 0}, {3, 3}));
  // A 100 x 50 rectangle centred on (100, 100).
  EXPECT_TRUE(gm().fnLineISPassingThroughTheRectangle({100, 0}, {100, 200}, {0.5f, 0.5f}, {100, 100}, {100, 50}));
  EXPECT_TRUE(gm().fnLineISPassingThroughTheRectangle({0, 100}, {100, 100}, {0.5f, 0.5f}, {100, 100}, {100, 50}));
  // The rectangle spans 50 to 150 by 75 to 125, so this segment lies wholly inside. It meets no
  // side, and only crossing a side counts.
  EXPECT_FALSE(gm().fnLineISPassingThroughTheRectangle({90, 95}, {110, 105}, {0.5f, 0.5f}, {100, 100}, {100, 50}));
  EXPECT_FALSE(gm().fnLineISPassingThroughTheRectangle({0, 0}, {0, 200}, {0, 0}, {100, 100}, {100, 50}));
}

TEST(GameMathTest, Polygons) {
  const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<Vec2> reversed(square.rbegin(), square.rend());
  EXPECT_FLOAT_EQ(gm().fnGetPolygonArea(square), 1);
  // The direction in which the corners are listed does not change the area or its sign.
  EXPECT_FLOAT_EQ(gm().fnGetPolygonArea(reversed), 1);
  EXPECT_FLOAT_EQ(gm().fnGetPolygonArea({}), 0);
  EXPECT_TRUE(gm().fnPolygonInOutCheck({0.5f, 0.5f}, square, false));
  EXPECT_FALSE(gm().fnPolygonInOutCheck({1, 1}, square, false));  // a vertex
  EXPECT_FALSE(gm().fnPolygonInOutCheck({2, 0.5f}, square, false));
  EXPECT_FALSE(gm().fnPolygonInOutCheck({0.5f, 0.5f}, {}, false));

  const std::vector<Vec2> big{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<Vec2> points{{5, 5}, {20, 20}, {2, 8}, {-1, 3}};
  // The points found keep their order from the input.
  EXPECT_EQ(gm().fnPolygonAreaInOutPointCheck(big, points, false), (std::vector<Vec2>{{5, 5}, {2, 8}}));
  // Two corners enclose nothing, so no point is returned, not even one on the line.
  EXPECT_TRUE(gm().fnPolygonAreaInOutPointCheck({{0, 0}, {1, 1}}, points, false).empty());

  // A segment through one side of the square, and one lying along the bottom edge.
  EXPECT_TRUE(gm().fnCrossCheckofLinesAndArea(big, {5, 5}, {5, -5}, false));
  // This segment runs from x = 20 to 30, to the right of the square, and meets none of its sides.
  EXPECT_FALSE(gm().fnCrossCheckofLinesAndArea(big, {20, 5}, {30, 5}, false));
}

}  // namespace
}  // namespace dorvy

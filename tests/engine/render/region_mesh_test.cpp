#include "engine/render/region_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using Shape = std::function<bool(int, int)>;

// Between r0 and r1 of the half width from the centre of a w x h box, as a ring or a disc picture.
Shape band(int w, int h, float r0, float r1, float cx = 0.5f, float cy = 0.5f) {
  return [=](int x, int y) {
    const float dx = static_cast<float>(x) + 0.5f - cx * static_cast<float>(w);
    const float dy = static_cast<float>(y) + 0.5f - cy * static_cast<float>(h);
    const float r = std::sqrt(dx * dx + dy * dy) / (static_cast<float>(std::min(w, h)) / 2);
    return r >= r0 && r <= r1;
  };
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const auto side = [](Vec2 p, Vec2 a, Vec2 b) { return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y); };
  const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// How many of the mesh's triangles hold a point of the box, in texels.
int cover(const RegionMesh& m, int w, int h, Vec2 p) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    auto texel = [&](std::uint16_t k) { return Vec2{m.points[k].x * w, m.points[k].y * h}; };
    n += inTriangle(p, texel(m.indices[i]), texel(m.indices[i + 1]), texel(m.indices[i + 2]));
  }
  return n;
}

// Whether a filtered sample at p (texels) mixes in a visible texel: those whose centres lie within one texel each way.
bool showsAt(const Shape& visible, int w, int h, Vec2 p) {
  for (int y = static_cast<int>(std::floor(p.y - 1.5f)); y <= static_cast<int>(p.y + 0.5f); ++y)
    for (int x = static_cast<int>(std::floor(p.x - 1.5f)); x <= static_cast<int>(p.x + 0.5f); ++x)
      if (x >= 0 && y >= 0 && x < w && y < h && std::abs(x + 0.5f - p.x) < 1 && std::abs(y + 0.5f - p.y) < 1 &&
          visible(x, y))
        return true;
  return false;
}

TEST(RegionMesh, CoversEverySampleThatShowsOnceAndSparesTheClearParts) {
  struct Case {
    std::string what;
    int w, h;
    Shape visible;
    float maxCoverage;
  };
  const std::vector<Case> cases = {
      {"a thin ring", 128, 128, band(128, 128, 0.72f, 1.0f), 0.5f},
      {"a ring touching its box, in a wide box", 200, 120, band(200, 120, 0.8f, 1.0f), 0.35f},
      {"a small disc off the centre", 96, 96, band(96, 96, 0, 0.3f, 0.3f, 0.7f), 0.5f},
      {"a corner blob: the wedges near it reach the box's corner", 64, 64,
       [](int x, int y) { return x > 50 && y < 10; }, 0.6f},
      {"two specks at opposite sides", 100, 40, [](int x, int y) { return (x == 0 || x == 99) && y == 20; }, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RegionMesh m = regionMesh(c.w, c.h, c.visible);
    ASSERT_TRUE(m.tight);
    EXPECT_LE(m.coverage, c.maxCoverage);
    for (const Vec2 p : m.points) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, 1);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, 1);
    }
    // Samples off the texel grid's lines, four to a texel.
    int missed = 0, twice = 0;
    for (float y = 0.13f; y < static_cast<float>(c.h); y += 0.25f) {
      for (float x = 0.07f; x < static_cast<float>(c.w); x += 0.25f) {
        const int n = cover(m, c.w, c.h, {x, y});
        twice += n > 1;
        missed += n == 0 && showsAt(c.visible, c.w, c.h, {x, y});
      }
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(twice, 0);
  }
}

TEST(RegionMesh, FullOrSmallPicturesKeepTheirQuadAndAnEmptyOneDrawsNothing) {
  EXPECT_FALSE(regionMesh(64, 64, [](int, int) { return true; }).tight);
  EXPECT_FALSE(regionMesh(64, 64, band(64, 64, 0, 1.0f)).tight);  // a disc spares its corners only
  EXPECT_FALSE(regionMesh(12, 64, band(12, 64, 0.9f, 1.0f)).tight);
  const RegionMesh none = regionMesh(64, 64, [](int, int) { return false; });
  EXPECT_TRUE(none.tight);
  EXPECT_TRUE(none.indices.empty());
}

}  // namespace
}  // namespace engine::test

/*
 * Turns a node's movement into a strip of fading triangles. Each update ages the stored points,
 * drops the faded ones and records the node's position once it has moved far enough; draw builds
 * two vertices per point and hands the strip to the draw context. Points are kept oldest first,
 * which both the trimming at the front and the texture coordinate along the length rely on.
 */
#include "engine/motion_streak.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/sprite.h"

namespace engine {
namespace {

// A ribbon longer than this many points drops its oldest.
constexpr std::size_t kMaxPoints = 2000;

}  // namespace

std::unique_ptr<MotionStreak> MotionStreak::create(Seconds fade, float minSegment, float stroke, Color3B color,
                                                   TexturePtr texture) {
  return std::make_unique<MotionStreak>(fade, minSegment, stroke, color, std::move(texture));
}

std::unique_ptr<MotionStreak> MotionStreak::create(Seconds fade, float minSegment, float stroke, Color3B color,
                                                   std::string_view textureFile) {
  TexturePtr texture = TextureCache::get().load(textureFile);
  // A texture that fails to load gives a null streak, so callers must check the result.
  if (!texture) return nullptr;
  return create(fade, minSegment, stroke, color, std::move(texture));
}

MotionStreak::MotionStreak(Seconds fade, float minSegment, float stroke, Color3B color, TexturePtr texture)
    : fade_(fade), minSegment_(minSegment), stroke_(stroke), texture_(std::move(texture)) {
  setColor(color);
}

void MotionStreak::onEnter() { scheduleUpdate(); }

void MotionStreak::update(Seconds dt) {
  // Ageing comes before recording, so a new point starts at age 0 and is not aged by the step that
  // made it.
  for (Point& p : points_) p.age += dt;
  std::erase_if(points_, [this](const Point& p) { return p.age >= fade_; });
  const Vec2 here = position();
  if (points_.empty() || points_.back().position.distance(here) >= minSegment_) {
    points_.push_back({here, 0});
    if (points_.size() > kMaxPoints) points_.erase(points_.begin());
  }
}

void MotionStreak::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  // The head reaches the node even between recorded points.
  std::vector<Point> pts = points_;
  // Added to the copy only, so the recorded spacing is untouched; the test avoids a zero-length
  // last segment.
  if (!pts.empty() && pts.back().position != position()) pts.push_back({position(), 0});
  if (pts.size() < 2 || opacity == 0 || fade_ <= 0) return;
  // world already includes this node's own transform; multiplying by its inverse leaves the
  // parent's, the space the points are in.
  const Affine parentWorld = world * nodeToParentTransform().inverse();
  const Color3B c = displayedColor();
  const float half = stroke_ / 2;
  vertices_.clear();
  indices_.clear();
  // Two vertices per point must fit 16-bit indices: 32767 points give 65534 vertices, and the
  // newest points are kept.
  const std::size_t n = std::min(pts.size(), std::size_t{65535 / 2});
  const std::size_t first = pts.size() - n;
  for (std::size_t i = first; i < pts.size(); ++i) {
    // The direction runs between both neighbours, or to the single neighbour at an end. Heading
    // along (1, 0) with stroke 18, the normal is (0, 9), so the edges lie 9 units either side.
    const Vec2 prev = pts[i > first ? i - 1 : i].position;
    const Vec2 next = pts[i + 1 < pts.size() ? i + 1 : i].position;
    Vec2 d = next - prev;
    const float len = d.length();
    d = len > 0 ? d / len : Vec2{1, 0};
    const Vec2 normal{-d.y * half, d.x * half};
    // At age 0.075 of a 0.3 fade with opacity 200, this is 0.75 * 200 = 150.
    const auto alpha = static_cast<std::uint8_t>(
        std::lround(std::clamp(1 - pts[i].age / fade_, 0.0f, 1.0f) * static_cast<float>(opacity)));
    const Color4B color = vertexColor(c, alpha, blend_);
    const float u = static_cast<float>(i - first) / static_cast<float>(n - 1);
    const Vec2 a = parentWorld.apply(pts[i].position + normal);
    const Vec2 b = parentWorld.apply(pts[i].position - normal);
    vertices_.push_back({a.x, a.y, u, 0, color});
    vertices_.push_back({b.x, b.y, u, 1, color});
    if (i > first) {
      // The last four vertices are the previous pair and this one; at the second point k is 0,
      // giving triangles 0 1 2 and 2 1 3.
      const auto k = static_cast<std::uint16_t>(vertices_.size() - 4);
      indices_.insert(indices_.end(), {k, static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(k + 2),
                                       static_cast<std::uint16_t>(k + 2), static_cast<std::uint16_t>(k + 1),
                                       static_cast<std::uint16_t>(k + 3)});
    }
  }
  ctx.triangles(texture_.get(), blend_, nullptr, vertices_, indices_, globalZOrder());
}

}  // namespace engine

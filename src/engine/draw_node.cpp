/*
 * Breaks shapes down into triangles in the node's own space and appends them to shared lists; draw
 * then applies the world transform and opacity and sends them out in chunks. Outlines go through
 * drawLine, which takes its thickness from lineWidth_, so shapes with their own width set that
 * member for the call and put it back.
 */
#include "engine/draw_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/draw_context.h"

namespace engine {
namespace {

// Enough segments for a round shape of this radius to look round.
int segmentsFor(float radius) { return std::clamp(static_cast<int>(radius * 0.8f), 12, 64); }

Vec2 around(Vec2 c, float r, float angle) { return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)}; }

// Clamped before scaling, so out-of-range colours cannot wrap round; 0.5 gives 127.5, which rounds
// to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

std::unique_ptr<DrawNode> DrawNode::create() { return std::make_unique<DrawNode>(); }

void DrawNode::triangle(Vec2 a, Vec2 b, Vec2 c, Color4F color) {
  // Three points go with one colour, so point i has colour i / 3. draw relies on this.
  points_.insert(points_.end(), {a, b, c});
  colors_.push_back(color);
}

void DrawNode::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4F color) {
  // Split along the diagonal from a to c, so the corners must be given in order round the outline.
  triangle(a, b, c, color);
  triangle(a, c, d, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F color) {
  const Vec2 d = to - from;
  const float len = d.length();
  // A line without length has no direction, and the next step would divide by zero.
  if (len <= 0) return;
  // The direction turned a quarter and scaled to half the width: from (0, 0) to (10, 0) at width
  // 4, n is (0, 2) and the quad spans y from -2 to 2.
  const Vec2 n = Vec2{-d.y, d.x} * (lineWidth_ / 2 / len);
  quad(from - n, to - n, to + n, from + n, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
  const float saved = lineWidth_;
  lineWidth_ = radius * 2;
  drawLine(from, to, color);
  lineWidth_ = saved;
  drawDot(from, radius, color);
  drawDot(to, radius, color);
}

void DrawNode::drawDot(Vec2 center, float radius, Color4F color) {
  drawSolidCircle(center, radius, segmentsFor(radius), color);
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color) { triangle(a, b, c, color); }

void DrawNode::drawRect(Vec2 origin, Vec2 dest, Color4F color) {
  const Vec2 pts[4] = {origin, {dest.x, origin.y}, dest, {origin.x, dest.y}};
  drawPoly(pts, true, color);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 dest, Color4F color) {
  quad(origin, {dest.x, origin.y}, dest, {origin.x, dest.y}, color);
}

void DrawNode::drawCircle(Vec2 center, float radius, int segments, Color4F color) {
  segments = std::max(segments, 3);
  std::vector<Vec2> pts;
  pts.reserve(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    pts.push_back(around(center, radius, 2 * std::numbers::pi_v<float> * static_cast<float>(i) / segments));
  }
  drawPoly(pts, true, color);
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, int segments, Color4F color) {
  segments = std::max(segments, 3);
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    // A fan round the centre; the last triangle ends at the full turn, where the first began.
    triangle(center, around(center, radius, step * static_cast<float>(i)),
             around(center, radius, step * static_cast<float>(i + 1)), color);
  }
}

void DrawNode::drawPoly(std::span<const Vec2> points, bool closed, Color4F color) {
  if (points.size() < 2) return;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) drawLine(points[i], points[i + 1], color);
  // With two points the closing line would only repeat the first one.
  if (closed && points.size() > 2) drawLine(points.back(), points.front(), color);
  // Square joints: a dot of the line's width at each corner.
  if (lineWidth_ > 1.5f) {
    for (const Vec2& p : points) {
      const float h = lineWidth_ / 2;
      drawSolidRect(p - Vec2{h, h}, p + Vec2{h, h}, color);
    }
  }
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth, Color4F border) {
  if (points.size() < 3) return;
  if (fill.a > 0) {
    // A fan from the first point, which suits convex outlines: four points give triangles 0, 1, 2
    // and 0, 2, 3.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) triangle(points[0], points[i], points[i + 1], fill);
  }
  if (borderWidth > 0 && border.a > 0) {
    const float saved = lineWidth_;
    lineWidth_ = borderWidth;
    drawPoly(points, true, border);
    lineWidth_ = saved;
  }
}

void DrawNode::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  if (points_.empty() || opacity == 0) return;
  // A source factor of one expects colours already multiplied by alpha: red at alpha 0.5 and full
  // opacity goes out as 128, 0, 0, 128, otherwise as 255, 0, 0, 128.
  const bool premultiply = blend_.src == blend::kOne;
  // Up to 65535 vertices a call: whole triangles.
  constexpr std::size_t kChunk = std::size_t{65535 / 3} * 3;
  for (std::size_t start = 0; start < points_.size(); start += kChunk) {
    const std::size_t count = std::min(kChunk, points_.size() - start);
    scratch_.resize(count);
    indices_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      // start is a multiple of 3, so a triangle is never split between chunks and keeps its one
      // colour.
      const Color4F& c = colors_[(start + i) / 3];
      const float a = c.a * static_cast<float>(opacity) / 255;
      const float k = premultiply ? a : 1;
      const Vec2 p = world.apply(points_[start + i]);
      scratch_[i] = {p.x, p.y, 0, 0, {toByte(c.r * k), toByte(c.g * k), toByte(c.b * k), toByte(a)}};
      // Indices count from the start of the chunk; the largest is 65534, which fits 16 bits.
      indices_[i] = static_cast<std::uint16_t>(i);
    }
    ctx.triangles(nullptr, blend_, nullptr, scratch_, indices_, globalZOrder());
  }
}

}  // namespace engine

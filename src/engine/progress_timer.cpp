/*
 * Works out which part of a sprite a percentage shows and draws that part as triangles. The
 * setters only store clamped values; draw asks for the shape anew each time, so nothing has to be
 * invalidated after a change. The shape lives in a unit square over the untrimmed picture, y up.
 * From there draw clips it to the trimmed area, finds texture coordinates, scales it to the
 * content size and moves it into the world. The vertex and index lists are members so that their
 * memory is reused between draws.
 */
#include "engine/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/draw_context.h"

namespace engine {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// The angle of a direction, clockwise from straight up, 0..2pi; anticlockwise when `sign` is -1.
float sweepAngle(Vec2 d, float sign) {
  // With x as the first argument, zero is up and angles grow clockwise: right (1, 0) gives pi/2,
  // left (-1, 0) gives -pi/2, which the next line lifts to 3pi/2.
  float a = std::atan2(sign * d.x, d.y);
  if (a < 0) a += kTau;
  return a;
}

// Where a ray from m (inside the unit square) leaves it.
Vec2 exitPoint(Vec2 m, Vec2 dir) {
  // The nearest of the sides the ray heads for wins: from (0.5, 0.5) along (1, 0), t is 0.5 and
  // the exit is (1, 0.5). An axis the ray barely moves along is left out, to avoid dividing by
  // almost nothing.
  float t = std::numeric_limits<float>::max();
  if (dir.x > 1e-6f) t = std::min(t, (1 - m.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, -m.x / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (1 - m.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, -m.y / dir.y);
  return {std::clamp(m.x + dir.x * t, 0.0f, 1.0f), std::clamp(m.y + dir.y * t, 0.0f, 1.0f)};
}

// Sutherland-Hodgman: a convex polygon cut to a rectangle.
std::vector<Vec2> clipToRect(std::vector<Vec2> poly, const Rect& r) {
  // Keeps each corner that is inside and adds a crossing point wherever an edge changes sides. It
  // replaces poly, so the next cut works on the result.
  const auto cut = [&poly](auto inside, auto cross) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    poly = std::move(out);
  };
  // Called only for an edge whose ends lie on different sides of the line, so the divisor isn't
  // zero.
  const auto atX = [](float x) {
    return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  const auto atY = [](float y) {
    return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  // Each cut can add one corner to a convex polygon, so a triangle ends with at most seven.
  cut([&](Vec2 p) { return p.x >= r.minX(); }, atX(r.minX()));
  if (!poly.empty()) cut([&](Vec2 p) { return p.x <= r.maxX(); }, atX(r.maxX()));
  if (!poly.empty()) cut([&](Vec2 p) { return p.y >= r.minY(); }, atY(r.minY()));
  if (!poly.empty()) cut([&](Vec2 p) { return p.y <= r.maxY(); }, atY(r.maxY()));
  return poly;
}

}  // namespace

std::unique_ptr<ProgressTimer> ProgressTimer::create(std::unique_ptr<Sprite> sprite) {
  if (!sprite) return nullptr;
  return std::make_unique<ProgressTimer>(std::move(sprite));
}

ProgressTimer::ProgressTimer(std::unique_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {
  setAnchorPoint({0.5f, 0.5f});
  if (sprite_) setContentSize(sprite_->contentSize());
}

void ProgressTimer::setPercentage(float percent) { percentage_ = std::clamp(percent, 0.0f, 100.0f); }

// exitPoint relies on the midpoint lying inside the unit square.
void ProgressTimer::setMidpoint(Vec2 m) { midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)}; }

void ProgressTimer::setBarChangeRate(Vec2 r) { rate_ = {std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f)}; }

std::vector<Vec2> ProgressTimer::shape() const { return type_ == ProgressType::Radial ? radialShape() : barShape(); }

// Builds a fan of triangles from the midpoint to the rim. At 25 percent with the default midpoint
// the sweep ends at pi/2: the rim is (0.5, 1), the corner (1, 1) and the exit (1, 0.5), which
// makes two triangles.
std::vector<Vec2> ProgressTimer::radialShape() const {
  std::vector<Vec2> tris;
  const float amount = percentage_ / 100;
  if (amount <= 0) return tris;
  const Vec2 m = midpoint_;
  const float sign = reverse_ ? -1.0f : 1.0f;
  // The outline from twelve o'clock round to the sweep's end, through the corners it passes.
  std::vector<Vec2> rim{{m.x, 1}};
  struct Corner {
    float angle;
    Vec2 p;
  };
  std::vector<Corner> corners;
  for (Vec2 c : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
    // A midpoint on a corner has no direction to it, hence no angle.
    if (c - m == Vec2{}) continue;
    corners.push_back({sweepAngle(c - m, sign), c});
  }
  // The order in which corners are passed depends on the direction and the midpoint.
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
  const float end = amount * kTau;
  for (const Corner& c : corners) {
    // A corner at angle 0 is already the start of the rim, as (0, 1) is for the midpoint (0, 0).
    if (c.angle > 0 && c.angle < end) rim.push_back(c.p);
  }
  // A full sweep closes on the exact starting point, since the sine of a float 2pi isn't quite
  // zero.
  rim.push_back(amount >= 1 ? Vec2{m.x, 1} : exitPoint(m, {sign * std::sin(end), std::cos(end)}));
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) tris.insert(tris.end(), {m, rim[i], rim[i + 1]});
  return tris;
}

// An axis with rate 0 is shown whole at any percentage above 0. With rate (1, 0) and 25 percent,
// fx is 0.25 and fy is 1: midpoint x 0 shows 0 to 0.25, midpoint x 0.5 shows 0.375 to 0.625.
std::vector<Vec2> ProgressTimer::barShape() const {
  std::vector<Vec2> tris;
  const float amount = percentage_ / 100;
  if (amount <= 0) return tris;
  const Vec2 m = reverse_ ? Vec2{1 - midpoint_.x, 1 - midpoint_.y} : midpoint_;
  // Along each axis the shown fraction grows from 1 - rate to 1, keeping the midpoint where it is.
  const float fx = 1 - rate_.x * (1 - amount), fy = 1 - rate_.y * (1 - amount);
  // Shares the hidden remainder between the two sides in proportion to the midpoint, which keeps
  // the rectangle inside 0..1.
  const float x0 = m.x * (1 - fx), y0 = m.y * (1 - fy);
  const Vec2 a{x0, y0}, b{x0 + fx, y0}, c{x0 + fx, y0 + fy}, d{x0, y0 + fy};
  tris = {a, b, c, a, c, d};
  return tris;
}

void ProgressTimer::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  const SpriteFramePtr& frame = sprite_ ? sprite_->spriteFrame() : nullptr;
  if (!frame || opacity == 0) return;
  const Size original = frame->originalSize();
  const Rect trimmed = frame->trimmedRect();
  // All four sizes are divisors below.
  if (original.width <= 0 || original.height <= 0 || trimmed.size.width <= 0 || trimmed.size.height <= 0) return;
  // Work in the picture's own pixels, cut to where it has pixels at all.
  const Rect inPicture{trimmed.minX() / original.width, trimmed.minY() / original.height,
                       trimmed.size.width / original.width, trimmed.size.height / original.height};
  const Size s = contentSize();
  const Color4B color = vertexColor(displayedColor(), opacity, sprite_->blendFunc());
  const std::vector<Vec2> tris = shape();
  vertices_.clear();
  indices_.clear();
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    const std::vector<Vec2> poly = clipToRect({tris[t], tris[t + 1], tris[t + 2]}, inPicture);
    if (poly.size() < 3) continue;
    // Taken before the polygon's points are added, so its indices count from here. Sixteen bits
    // are ample: at most five triangles of seven points each.
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    for (Vec2 p : poly) {
      // From the whole picture to its trimmed part: if that spans 0.2 to 0.8, then 0.5 stays 0.5
      // and 0.2 becomes 0. The vertical fraction is turned over, to count from the top.
      const float fx = (p.x - inPicture.minX()) / inPicture.size.width;
      const float fy = 1 - (p.y - inPicture.minY()) / inPicture.size.height;
      const Vec2 uv = frame->texCoord(fx, fy);
      Vec2 local{p.x * s.width, p.y * s.height};
      // Flipping moves the points after their texture coordinates are fixed, so it mirrors the
      // sweep along with the picture.
      if (sprite_->isFlippedX()) local.x = s.width - local.x;
      if (sprite_->isFlippedY()) local.y = s.height - local.y;
      const Vec2 w = world.apply(local);
      vertices_.push_back({w.x, w.y, uv.x, uv.y, color});
    }
    // A fan from the first point is enough because the clipped polygon is convex.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
      indices_.insert(indices_.end(),
                      {base, static_cast<std::uint16_t>(base + i), static_cast<std::uint16_t>(base + i + 1)});
    }
  }
  ctx.triangles(frame->texture().get(), sprite_->blendFunc(), sprite_->program().get(), vertices_, indices_,
                globalZOrder());
}

}  // namespace engine

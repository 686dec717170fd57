#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint8_t kOpaque = 255;
// How far a quad's texture coordinates may stray from one plane and still be cut: float noise of the transform.
constexpr float kPlaneTolerance = 1e-5f;

bool inside(const Vertex& v, const Box& r) { return v.x >= r.minX && v.x <= r.maxX && v.y >= r.minY && v.y <= r.maxY; }

bool overlaps(const Box& a, const Box& b) {
  return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

bool within(const Box& a, const Box& outer) {
  return a.minX >= outer.minX && a.maxX <= outer.maxX && a.minY >= outer.minY && a.maxY <= outer.maxY;
}

// The parts of `r` outside `hole`: the bands below and above it, and the pieces left and right of it between them.
void subtract(const Box& r, const Box& hole, std::vector<Box>& out) {
  if (!overlaps(r, hole)) {
    out.push_back(r);
    return;
  }
  auto add = [&](float x0, float y0, float x1, float y1) {
    if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1, y1});
  };
  const float bandLow = std::max(r.minY, hole.minY), bandHigh = std::min(r.maxY, hole.maxY);
  add(r.minX, r.minY, r.maxX, hole.minY);
  add(r.minX, hole.maxY, r.maxX, r.maxY);
  add(r.minX, bandLow, hole.minX, bandHigh);
  add(hole.maxX, bandLow, r.maxX, bandHigh);
}

// The quad's texture coordinates as one plane over its rectangle, as the two triangles it is drawn as give them.
struct Plane {
  float x0, y0, dx, dy;  // the bottom left corner's position and the quad's extent, signed
  float u0, v0, uX, vX, uY, vY;

  Vertex at(float x, float y, Color4B color) const {
    const float s = (x - x0) / dx, t = (y - y0) / dy;
    return {x, y, u0 + s * uX + t * uY, v0 + s * vX + t * vY, color};
  }
};

}  // namespace

Box boxOf(const Quad& q) {
  return {std::min(std::min(q.bl.x, q.br.x), std::min(q.tl.x, q.tr.x)),
          std::min(std::min(q.bl.y, q.br.y), std::min(q.tl.y, q.tr.y)),
          std::max(std::max(q.bl.x, q.br.x), std::max(q.tl.x, q.tr.x)),
          std::max(std::max(q.bl.y, q.br.y), std::max(q.tl.y, q.tr.y))};
}

std::optional<Box> opaqueBox(const Quad& q) {
  for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
    if (v->color.a != kOpaque) return std::nullopt;
  const bool upright = (q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.y == q.br.y && q.tl.y == q.tr.y) ||
                       (q.bl.y == q.tl.y && q.br.y == q.tr.y && q.bl.x == q.br.x && q.tl.x == q.tr.x);
  if (!upright) return std::nullopt;
  return boxOf(q);
}

bool cutAway(const Quad& q, std::span<const Box> holes, std::vector<Quad>& out) {
  const Box box = boxOf(q);
  if (std::none_of(holes.begin(), holes.end(), [&](const Box& h) { return overlaps(box, h); })) {
    out.push_back(q);
    return false;
  }
  if (std::any_of(holes.begin(), holes.end(), [&](const Box& h) { return within(box, h); })) return true;
  const bool oneColour = q.bl.color == q.br.color && q.bl.color == q.tl.color && q.bl.color == q.tr.color;
  // Only a quad whose sides run along the axes as bottom/top and left/right edges can be cut along them.
  const bool sidesAlongAxes = q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.y == q.br.y && q.tl.y == q.tr.y;
  const bool planar = std::abs(q.bl.u + q.tr.u - q.br.u - q.tl.u) <= kPlaneTolerance &&
                      std::abs(q.bl.v + q.tr.v - q.br.v - q.tl.v) <= kPlaneTolerance;
  if (!oneColour || !sidesAlongAxes || !planar || box.maxX <= box.minX || box.maxY <= box.minY) {
    out.push_back(q);
    return false;
  }
  Plane plane{};
  plane.x0 = q.bl.x;
  plane.y0 = q.bl.y;
  plane.dx = q.br.x - q.bl.x;
  plane.dy = q.tl.y - q.bl.y;
  plane.u0 = q.bl.u;
  plane.v0 = q.bl.v;
  plane.uX = q.br.u - q.bl.u;
  plane.vX = q.br.v - q.bl.v;
  plane.uY = q.tl.u - q.bl.u;
  plane.vY = q.tl.v - q.bl.v;
  std::vector<Box> parts{box}, next;
  for (const Box& h : holes) {
    next.clear();
    for (const Box& r : parts) subtract(r, h, next);
    parts.swap(next);
  }
  const Color4B c = q.bl.color;
  for (const Box& r : parts)
    out.push_back({plane.at(r.minX, r.minY, c), plane.at(r.maxX, r.minY, c), plane.at(r.minX, r.maxY, c),
                   plane.at(r.maxX, r.maxY, c)});
  return true;
}

bool hidden(const Vertex& a, const Vertex& b, const Vertex& c, std::span<const Box> holes) {
  return std::any_of(holes.begin(), holes.end(),
                     [&](const Box& h) { return inside(a, h) && inside(b, h) && inside(c, h); });
}

}  // namespace engine

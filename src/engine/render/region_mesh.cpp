#include "engine/render/region_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/texture.h"

namespace engine {
namespace {

// Smaller pictures keep their quad: what a mesh could spare of them is not worth its triangles.
constexpr int kMinTexels = 16;
// The widest wedge: 32 round a square picture, so the straight outer edge of a wedge stands off a round picture's
// outline by half a percent of its radius.
constexpr float kMaxWedge = 2 * std::numbers::pi_v<float> / 32;
// How far from a texel's centre its colour reaches: a filtered sample mixes the texels within one texel of it each
// way, so a texel shows within the square of half a side 1 round its centre (radius sqrt 2), with a margin.
constexpr float kReach = 1.5f;
// A mesh is used where it spares at least a quarter of the box.
constexpr float kMaxCoverage = 0.75f;

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// The box's sides, counter-clockwise from the right one; each wedge lies within one side's corner-to-corner cone.
enum class Side { Right, Top, Left, Bottom };

struct Wedge {
  float start = 0, width = 0;  // angles, radians
  Side side = Side::Right;
  float near = std::numeric_limits<float>::max();  // the nearest and farthest reach of a visible texel
  float far = -1;
  bool empty() const { return far < 0; }
};

float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); }

}  // namespace

AlphaMask::AlphaMask(const Image& image) : width_(image.width), height_(image.height) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  bits_.assign((count + 63) / 64, 0);
  for (std::size_t i = 0; i < count; ++i)
    if (image.rgba[i * 4 + 3] != 0) bits_[i / 64] |= std::uint64_t{1} << (i % 64);
}

bool AlphaMask::visible(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  return (bits_[i / 64] >> (i % 64)) & 1;
}

RegionMesh regionMesh(int width, int height, const std::function<bool(int, int)>& visible) {
  RegionMesh mesh;
  if (width < kMinTexels || height < kMinTexels) return mesh;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float halfW = w / 2, halfH = h / 2;

  // Wedges round the centre. The box's corners lie on wedge edges, so each wedge meets one side of the box only.
  const float corner = std::atan2(h, w);
  std::vector<Wedge> wedges;
  float at = -corner;
  for (const auto& [side, span] :
       {std::pair{Side::Right, 2 * corner}, std::pair{Side::Top, std::numbers::pi_v<float> - 2 * corner},
        std::pair{Side::Left, 2 * corner}, std::pair{Side::Bottom, std::numbers::pi_v<float> - 2 * corner}}) {
    const int n = std::max(1, static_cast<int>(std::ceil(span / kMaxWedge)));
    for (int i = 0; i < n; ++i)
      wedges.push_back({at + span * static_cast<float>(i) / static_cast<float>(n), span / static_cast<float>(n), side});
    at += span;
  }
  const std::size_t count = wedges.size();
  std::vector<float> starts(count);
  for (std::size_t k = 0; k < count; ++k) starts[k] = wedges[k].start;
  const float first = starts.front();

  // Each visible texel widens the wedges its reach overlaps.
  bool any = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!visible(x, y)) continue;
      any = true;
      const float dx = static_cast<float>(x) + 0.5f - halfW, dy = static_cast<float>(y) + 0.5f - halfH;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d <= kReach) {
        for (Wedge& wedge : wedges) {
          wedge.near = 0;
          wedge.far = std::max(wedge.far, d + kReach);
        }
        continue;
      }
      const float spread = std::asin(kReach / d);
      float from = std::atan2(dy, dx) - spread;
      while (from < first) from += kTwoPi;
      while (from >= first + kTwoPi) from -= kTwoPi;
      from = std::max(from, first);  // a turn taken off may round to just below the first wedge
      const float to = from + 2 * spread;
      auto k = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), from) - starts.begin()) - 1;
      float turn = 0;  // whole turns passed while walking the wedges past the last one
      for (std::size_t step = 0; step < count; ++step) {
        Wedge& wedge = wedges[k];
        wedge.near = std::min(wedge.near, d - kReach);
        wedge.far = std::max(wedge.far, d + kReach);
        if (turn + wedge.start + wedge.width >= to) break;
        if (++k == count) {
          k = 0;
          turn += kTwoPi;
        }
      }
    }
  }
  mesh.tight = true;
  mesh.coverage = 0;
  if (!any) return mesh;

  // Each wedge edge (a ray from the centre) gets an inner and an outer point that both wedges beside it share. The
  // outer point stands far enough out that the straight edge between two of them clears a wedge's farthest texel,
  // or on the box's side where that is nearer.
  struct Ray {
    Vec2 inner, outer;
    float reach = 0;     // how far the outer point would stand, were there no box
    bool inBox = false;  // whether it stands within the box
    std::uint16_t innerIndex = 0, outerIndex = 0;
  };
  std::vector<Ray> rays(count);
  for (std::size_t k = 0; k < count; ++k) {
    const float angle = wedges[k].start;
    const Vec2 u{std::cos(angle), std::sin(angle)};
    const float toSide = std::min(std::abs(u.x) > 1e-6f ? halfW / std::abs(u.x) : std::numeric_limits<float>::max(),
                                  std::abs(u.y) > 1e-6f ? halfH / std::abs(u.y) : std::numeric_limits<float>::max());
    float near = std::numeric_limits<float>::max(), far = 0;
    for (const Wedge* beside : {&wedges[(k + count - 1) % count], &wedges[k]}) {
      if (beside->empty()) continue;
      near = std::min(near, std::max(0.0f, beside->near));
      far = std::max(far, beside->far / std::cos(beside->width / 2));
    }
    Ray& ray = rays[k];
    ray.reach = far;
    ray.inBox = far <= toSide;
    near = std::min(near, toSide);
    ray.inner = {u.x * near, u.y * near};
    ray.outer = {u.x * std::min(far, toSide), u.y * std::min(far, toSide)};
  }

  auto point = [&](Vec2 p) {
    mesh.points.push_back({(p.x + halfW) / w, (p.y + halfH) / h});
    return static_cast<std::uint16_t>(mesh.points.size() - 1);
  };
  for (std::size_t k = 0; k < count; ++k) {
    if (wedges[k].empty() && wedges[(k + count - 1) % count].empty()) continue;
    rays[k].innerIndex = point(rays[k].inner);
    rays[k].outerIndex = point(rays[k].outer);
  }

  float area = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const Wedge& wedge = wedges[k];
    if (wedge.empty()) continue;
    const Ray& a = rays[k];
    const Ray& b = rays[(k + 1) % count];
    std::vector<std::uint16_t> polygon{a.innerIndex, b.innerIndex, b.outerIndex};
    if (a.inBox != b.inBox) {
      // The straight outer edge leaves the box: follow the box's side from where it crosses.
      const float angleA = wedge.start, angleB = wedge.start + wedge.width;
      const Vec2 pa{std::cos(angleA) * a.reach, std::sin(angleA) * a.reach};
      const Vec2 pb{std::cos(angleB) * b.reach, std::sin(angleB) * b.reach};
      const bool vertical = wedge.side == Side::Right || wedge.side == Side::Left;
      const float edge = wedge.side == Side::Right  ? halfW
                         : wedge.side == Side::Top  ? halfH
                         : wedge.side == Side::Left ? -halfW
                                                    : -halfH;
      const float from = vertical ? pa.x : pa.y, to = vertical ? pb.x : pb.y;
      const float s = std::clamp((edge - from) / (to - from), 0.0f, 1.0f);
      polygon.push_back(point({pa.x + (pb.x - pa.x) * s, pa.y + (pb.y - pa.y) * s}));
    }
    polygon.push_back(a.outerIndex);
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
      const Vec2 p0 = mesh.points[polygon[0]], p1 = mesh.points[polygon[i]], p2 = mesh.points[polygon[i + 1]];
      const float twice = std::abs(cross(p0, p1, p2));
      if (twice * w * h < 1e-4f) continue;  // a wedge that reaches the centre
      mesh.indices.insert(mesh.indices.end(), {polygon[0], polygon[i], polygon[i + 1]});
      area += twice / 2;
    }
  }
  mesh.coverage = area;
  if (area > kMaxCoverage) {
    mesh = {};
    mesh.coverage = area;
  }
  return mesh;
}

}  // namespace engine

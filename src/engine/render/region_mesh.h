// Tighter geometry for pictures that are mostly transparent. A ring, a glow or a burst drawn as one quad makes the
// renderer fill the whole of its box, clear middle and corners included; on a software renderer that costs as much
// as the part that shows. A region mesh covers only the part of a picture that can show: a fan of wedges around the
// picture's centre, each from the nearest to the farthest texel it holds that is not fully transparent.
//
// The mesh is conservative: every point whose filtered sample can pick up a visible texel lies inside it, so drawing
// the mesh gives the same pixels as drawing the quad. Neighbouring wedges share their edges' vertices, so no pixel is
// drawn twice or missed along them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/types.h"

namespace engine {

struct Image;

// One bit a texel: whether the texel's alpha is above zero.
class AlphaMask {
 public:
  AlphaMask() = default;
  explicit AlphaMask(const Image& image);
  int width() const { return width_; }
  int height() const { return height_; }
  // x from the left, y from the top; false outside.
  bool visible(int x, int y) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint64_t> bits_;
};

struct RegionMesh {
  // Whether the mesh replaces the quad. A picture that fills most of its box keeps its quad: the mesh's extra
  // triangles would cost more than the little area they spare.
  bool tight = false;
  std::vector<Vec2> points;            // over the box: x 0 (left) to 1 (right), y 0 (bottom) to 1 (top)
  std::vector<std::uint16_t> indices;  // triangles; none when nothing in the picture shows
  float coverage = 1;                  // the mesh's area over the box's
};

// The mesh of a picture `width` x `height` texels, where `visible(x, y)` tells whether the texel at column x (from
// the left) of row y (from the bottom) shows at all.
RegionMesh regionMesh(int width, int height, const std::function<bool(int, int)>& visible);

}  // namespace engine

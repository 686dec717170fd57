// What an opaque rectangle hides. A full-screen backdrop under a board that covers most of the screen costs its
// whole area to draw, though the board paints over most of it a moment later. The frame's command list leaves out
// what lies under upright, fully opaque, untextured rectangles drawn after it: quads are cut down to the parts
// outside the rectangles and triangles inside them are dropped.
//
// The cut is exact: a quad's parts have the same texture coordinates and colour at every point as the quad had, and
// they share their edges with the rectangle, so each pixel on an edge is drawn by the same side as before.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/draw_context.h"

namespace engine {

// An upright rectangle by its edges, kept as the vertices gave them so that cut edges meet exactly.
struct Box {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool operator==(const Box&) const = default;
};

// The box round a quad's corners.
Box boxOf(const Quad& q);

// The rectangle a quad paints over completely: its sides along the axes and opaque at every corner. The quad must
// carry no texture and be drawn by a program that outputs its vertex colour.
std::optional<Box> opaqueBox(const Quad& q);

// Appends to `out` the parts of `q` that lie outside every hole. A quad that cannot be cut exactly (turned, or with
// colours that vary over it) is kept whole unless it lies inside one hole. Returns false when the quad was kept
// as it was.
bool cutAway(const Quad& q, std::span<const Box> holes, std::vector<Quad>& out);

// Whether the triangle lies inside one of the holes.
bool hidden(const Vertex& a, const Vertex& b, const Vertex& c, std::span<const Box> holes);

}  // namespace engine

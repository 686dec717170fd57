// What nodes hand to the renderer while the scene is visited. Everything is in design units and world space;
// commands are sorted by global z (stable, so tree order breaks ties) and consecutive commands with the same
// texture, blend and program become one draw call. A DrawContext also works with no GL: it only collects.
//
// Conventions for callers:
// - A null texture draws the vertex colour alone (the renderer binds a white pixel), so solid shapes batch together.
// - A null program is the built-in textured one (Program::builtin(BuiltinProgram::Textured)).
// - Vertex colours are premultiplied by their alpha when the blend is the premultiplied one (the default).
// - Clipping and scissor regions are groups: what is drawn inside is sorted by global z among itself, and the group
//   as a whole takes its place among its siblings by the z it was opened with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/types.h"

namespace engine {

class Texture;
class Program;
class Renderer;

struct Vertex {
  float x = 0, y = 0;  // world, design units
  float u = 0, v = 0;  // texture, 0..1, v down
  Color4B color;       // premultiplied by opacity
};

// A quad's corners in this order: bottom left, bottom right, top left, top right.
struct Quad {
  Vertex bl, br, tl, tr;
  // The smallest upright rectangle round the four corners.
  Rect bounds() const {
    const float minX = std::min(std::min(bl.x, br.x), std::min(tl.x, tr.x));
    const float maxX = std::max(std::max(bl.x, br.x), std::max(tl.x, tr.x));
    const float minY = std::min(std::min(bl.y, br.y), std::min(tl.y, tr.y));
    const float maxY = std::max(std::max(bl.y, br.y), std::max(tl.y, tr.y));
    return {minX, minY, maxX - minX, maxY - minY};
  }
};

class DrawContext {
 public:
  virtual ~DrawContext() = default;
  virtual void quads(Texture* texture, BlendFunc blend, Program* program, std::span<const Quad> quads,
                     float globalZ) = 0;
  // Indexed triangles; indices count from the first of these vertices.
  virtual void triangles(Texture* texture, BlendFunc blend, Program* program, std::span<const Vertex> vertices,
                         std::span<const std::uint16_t> indices, float globalZ) = 0;
  // Lines for debug drawing, world coordinates: vertices in pairs, each pair a segment `width` design units wide.
  virtual void lines(std::span<const Vertex> vertices, float width, float globalZ) = 0;
  // Runs arbitrary GL at this point of the draw order (with the current viewport and projection). The renderer's
  // own GL state is restored afterwards. Never called without GL.
  virtual void custom(std::function<void(Renderer&)> fn, float globalZ) = 0;
  // Stencil clipping: everything between clipContent and endClip is masked by the stencil drawn between beginClip
  // and clipContent. Stencil fragments count where their alpha is above the threshold (1 or more: the whole
  // shape counts); inverted shows what lies outside the stencil. Clips nest.
  virtual void beginClip(float alphaThreshold, bool inverted, float globalZ) = 0;
  virtual void clipContent() = 0;
  virtual void endClip() = 0;
  // Scissor rectangle in world space (scroll views). Nested rectangles intersect; the group takes its place among
  // its siblings by globalZ.
  virtual void pushScissor(const Rect& world, float globalZ = 0) = 0;
  virtual void popScissor() = 0;
  // Visibility test: is this world rectangle on screen at all.
  virtual bool isVisible(const Rect& world) const = 0;
  // Tells the frame that the draws that follow at this z paint these upright world rectangles with opaque pixels,
  // so that what the top level drew before them can be left out where they lie. Draws nothing itself.
  virtual void coverOpaque(std::span<const Rect> world, float globalZ) {}
};

}  // namespace engine

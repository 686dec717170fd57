// The frame as a list of commands: what a scene visit produces, before any GL. finish() sorts it by global z and
// merges neighbouring draws into batches, so the number of draw calls is known without a GL context (tests and
// benchmarks count them headless). The renderer executes the resulting steps.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/draw_context.h"

namespace engine {

// What the renderer does, in order.
struct RenderStep {
  enum class Kind : std::uint8_t { Draw, Custom, ClipBegin, ClipContent, ClipEnd, ScissorPush, ScissorPop };
  Kind kind = Kind::Draw;
  bool stencil = false;  // a draw into the stencil of the innermost clip
  bool inverted = false;
  float alphaThreshold = 1;
  // Every pixel's centre falls on a texel's centre, one texel a pixel: nearest sampling gives the same colours
  // as filtering, for less work.
  bool nearest = false;
  // Every quad shows its picture at half its size or less each way: the texture's half-size copy serves.
  bool halfSize = false;
  Texture* texture = nullptr;
  Program* program = nullptr;
  BlendFunc blend;
  std::uint32_t firstVertex = 0, vertexCount = 0;  // indices count from firstVertex
  std::uint32_t firstIndex = 0, indexCount = 0;
  std::uint32_t custom = 0;  // into customs()
  Rect scissor;              // world
};

class CommandQueue : public DrawContext {
 public:
  // Drops the last frame. `visibleWorld` is what isVisible() tests against.
  void reset(const Rect& visibleWorld);
  // Where world points land in the frame's pixels: pixel = world x scale + origin, on each axis. Without it no draw
  // is found to sample texel for pixel.
  struct PixelGrid {
    float scaleX = 1, scaleY = 1, originX = 0, originY = 0;
  };
  void setPixelGrid(const PixelGrid& grid) { grid_ = grid; }
  const std::optional<PixelGrid>& pixelGrid() const { return grid_; }
  const Rect& visibleWorld() const { return visible_; }
  // Sorts, batches and fills steps(), vertices() and indices(). Unclosed clips and scissors are closed.
  void finish();

  const std::vector<RenderStep>& steps() const { return steps_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint16_t>& indices() const { return indices_; }
  const std::vector<std::function<void(Renderer&)>>& customs() const { return customs_; }
  int drawCalls() const { return drawCalls_; }
  int commandCount() const { return static_cast<int>(commands_.size()); }

  void quads(Texture* texture, BlendFunc blend, Program* program, std::span<const Quad> quads, float globalZ) override;
  void triangles(Texture* texture, BlendFunc blend, Program* program, std::span<const Vertex> vertices,
                 std::span<const std::uint16_t> indices, float globalZ) override;
  void lines(std::span<const Vertex> vertices, float width, float globalZ) override;
  void custom(std::function<void(Renderer&)> fn, float globalZ) override;
  void beginClip(float alphaThreshold, bool inverted, float globalZ) override;
  void clipContent() override;
  void endClip() override;
  void pushScissor(const Rect& world, float globalZ = 0) override;
  void popScissor() override;
  bool isVisible(const Rect& world) const override { return visible_.intersects(world); }
  void coverOpaque(std::span<const Rect> world, float globalZ) override;

 private:
  struct Command {
    Texture* texture;
    Program* program;
    BlendFunc blend;
    std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    std::int32_t custom;  // index into customs_, or negative for draws
  };
  struct Item {
    float z;
    std::int32_t command;  // -1 for a group
    std::int32_t group;
  };
  struct Group {
    bool clip = false;
    float alphaThreshold = 1;
    bool inverted = false;
    bool inContent = false;
    Rect scissor;
    std::int32_t parent = -1;
    std::vector<Item> stencil, content;
  };
  // Whether draws go into the stencil of the innermost clip now.
  bool drawingStencil() const;
  void add(float z, std::int32_t command);
  void openGroup(Group g, float z);
  void emit(std::int32_t group);
  void emitItems(std::vector<Item>& items, bool stencil);
  // Cuts the draws of the top level down to what the opaque rectangles drawn after them leave showing.
  void hideUnderOpaque(const std::vector<Item>& items);
  void emitDraw(const Command& c, bool stencil);
  // Whether every quad of the command shows its texture texel for pixel on the pixel grid.
  bool texelForPixel(const Command& c) const;
  // Whether every quad of the command shows its texture at half its size or less on the pixel grid.
  bool halfSizeOrLess(const Command& c) const;
  // Joins neighbouring draws of the same state that were split only for their sampling where one of them is small:
  // a draw call costs more than the sampling saves.
  void mergeSmallSplits();

  Rect visible_;
  std::optional<PixelGrid> grid_;
  std::vector<Vertex> rawVertices_;
  std::vector<std::uint16_t> rawIndices_;
  std::vector<Command> commands_;
  std::vector<Group> groups_;
  std::int32_t current_ = 0;
  std::vector<std::function<void(Renderer&)>> customs_;

  std::vector<RenderStep> steps_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
  int drawCalls_ = 0;
};

}  // namespace engine

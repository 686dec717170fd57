// The OpenGL ES 2 renderer. A frame is a scene visit into a CommandQueue, which sorts and batches it, followed by
// one upload of all vertices and indices and one draw call per batch. Stencil clipping uses one stencil bit per
// nesting level (8 levels); scissors intersect as they nest.
//
//   Renderer renderer;                 // with a current GL ES 2 context (see GlContext for an offscreen one)
//   Director::get().setRenderer(&renderer);
//   renderer.drawScene(*Director::get().scene());   // what Director::drawFrame does
//   Image shot = renderer.readPixels();
//
// After a lost and restored context, invalidate() rebuilds every GL object (buffers, programs, textures on next use)
// and raises the custom event kRendererRecreatedEvent through the Director. RenderTarget draws a tree offscreen
// into a texture with the same renderer, between frames.
//
// Without GL nothing here is needed: a scene visit into a plain CommandQueue gives the same batches and counts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/command_queue.h"
#include "engine/render/program.h"
#include "engine/render/texture.h"

namespace engine {

class Node;

inline constexpr std::string_view kRendererRecreatedEvent = "event_renderer_recreated";

// Counts of the last finished frame.
struct RenderStats {
  int drawCalls = 0;
  int commands = 0;
  int vertices = 0;
  int indices = 0;
};

class Renderer final : public CommandQueue {
 public:
  // Needs a current GL ES 2 context for as long as it lives.
  Renderer();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws a scene as the Director places it: its design size, fit policy and frame size; the frame outside the
  // Director's shown rectangle (a window refitted after the layout) is left in the clear colour, as bars.
  void drawScene(Node& root);
  // Draws a node tree into `viewport` (frame pixels, origin top left, as Director::viewport()) of a frame of
  // `frame` pixels, with the design rectangle (0, 0, design) mapped onto the viewport.
  void drawTree(Node& root, Size design, Rect viewport, Size frame);

  // The lower-level frame: begin, visit into *this, end.
  void beginFrame(Size design, Rect viewport, Size frame);
  void endFrame();

  void setClearColor(Color4F c) { clear_ = c; }
  Color4F clearColor() const { return clear_; }
  const RenderStats& stats() const { return stats_; }

  // The frame buffer as it is now, top row first.
  Image readPixels() const;

  // Runs fn once the frame being collected has been drawn, before endFrame returns: a node can ask, from its visit,
  // to draw something offscreen between frames. Dropped if the frame is begun again first.
  void afterFrame(std::function<void()> fn) { afterFrame_.push_back(std::move(fn)); }
  // A second renderer on the same context, made on first use, for such offscreen drawing: this one's frame (its
  // steps and stats) stays as it was drawn.
  Renderer& offscreen();

  // Re-creates the GL objects after the context was lost and restored, then raises kRendererRecreatedEvent.
  void invalidate();

  // ---- For custom commands -------------------------------------------------------------------------------------
  // The projection of the current frame (column-major 4x4, design units to clip space).
  const float* projection() const { return projection_.data(); }
  std::uint64_t projectionVersion() const { return projectionVersion_; }
  // Binds the renderer's vertex layout for a custom program and draws vertices as triangles, batching nothing.
  void drawNow(Texture* texture, BlendFunc blend, Program* program, std::span<const Vertex> vertices,
               std::span<const std::uint16_t> indices);
  // Forget the cached GL state (after GL calls of one's own).
  void resetState();

 private:
  void createGl();
  void destroyGl();
  void execute();
  void draw(const RenderStep& step);
  // The half-size copy of a filtered texture, when asked and ready, or the texture itself.
  bool bind(Texture* texture, BlendFunc blend, Program* program, bool halfSize = false);
  void applyScissor();
  void bindVertexLayout(std::uint32_t firstVertex);
  void setStencilContent(int level);
  // Clears the frame outside bars_ and forgets it.
  void paintBars();

  Color4F clear_{0, 0, 0, 1};
  RenderStats stats_;
  Size design_, frame_;
  Rect viewport_;  // frame pixels, top left origin
  Rect bars_;      // frame pixels, top left origin: what the frame shows inside its bars; empty for none
  std::array<float, 16> projection_{};
  std::uint64_t projectionVersion_ = 0;

  unsigned vbo_ = 0, ibo_ = 0;
  std::unique_ptr<Texture> white_;
  // Cached state
  Program* boundProgram_ = nullptr;
  unsigned boundTexture_ = ~0u;
  BlendFunc boundBlend_{0, 0};
  std::uint32_t boundFirstVertex_ = ~0u;
  // Clip and scissor stacks of the frame being executed.
  struct ClipState {
    float alphaThreshold;
    bool inverted;
  };
  std::vector<ClipState> clips_;
  std::vector<Rect> scissors_;           // world, already intersected
  std::vector<Texture*> frameTextures_;  // what the frame draws from, kept to spare an allocation a frame
  std::vector<std::function<void()>> afterFrame_;
  std::unique_ptr<Renderer> offscreen_;
};

}  // namespace engine

// An offscreen picture that a node tree is drawn into, then shown like any texture: a blurred copy of the screen
// behind a popup, a snapshot for a transition. Drawing needs the Director's renderer; in a headless run draw()
// does nothing and returns false, and the texture keeps its size with transparent pixels.
//
//   auto shot = RenderTarget::create(180, 320);                        // a quarter of the design, blurred anyway
//   shot->draw(*Director::get().scene(), Director::get().visibleRect());
//   auto back = Sprite::createWithTexture(shot->texture());
//   back->setProgram(blurProgram);
//
// Draw between frames (in a step or a callback), never from inside a scene visit. After drawing, the pixels are
// also read back into the texture's image, so the picture survives a lost context and alpha hit tests work.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/texture.h"
#include "engine/types.h"

namespace engine {

class DrawContext;
class Node;
class Renderer;

class RenderTarget {
 public:
  // Null for a size of 0 or less.
  static std::unique_ptr<RenderTarget> create(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  const TexturePtr& texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Draws `root` with the design rectangle `area` stretched over the whole target, after clearing it to `clear`.
  // False without a renderer.
  bool draw(Node& root, Rect area, Color4F clear = {0, 0, 0, 0});
  bool draw(Renderer& renderer, Node& root, Rect area, Color4F clear = {0, 0, 0, 0});
  // The same for whatever `visit` hands to the renderer, given the transform from world space to the target's
  // (a node's visit with it in front of its parent's world transform).
  using Visit = std::function<void(DrawContext& ctx, const Affine& worldToTarget)>;
  bool draw(Renderer& renderer, const Visit& visit, Rect area, Color4F clear = {0, 0, 0, 0});

 private:
  RenderTarget() = default;
  bool ensureGl();
  void releaseGl();

  TexturePtr texture_;
  int width_ = 0, height_ = 0;
  unsigned fbo_ = 0, stencil_ = 0, color_ = 0;
  std::uint64_t glGeneration_ = 0;
};

}  // namespace engine

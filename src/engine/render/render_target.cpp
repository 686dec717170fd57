/*
 * Draws a node tree or a callback's output into a framebuffer of its own, then copies the pixels
 * into a separate Texture, which is the one callers show. The GL objects are made at the first
 * draw and made again when the texture generation shows that the context has changed. All draw()
 * overloads end in the one that takes a Visit.
 */
#include "engine/render/render_target.h"

#include <GLES2/gl2.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/renderer.h"

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<RenderTarget> t(new RenderTarget());
  t->width_ = width;
  t->height_ = height;
  t->texture_ = std::make_shared<Texture>(Image::filled(width, height, {0, 0, 0, 0}), "render target");
  return t;
}

RenderTarget::~RenderTarget() { releaseGl(); }

// Names are deleted only in the context generation that made them; in a newer one the same numbers
// could belong to other objects.
void RenderTarget::releaseGl() {
  if (Texture::glAvailable() && glGeneration_ == Texture::glGeneration()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    if (color_) glDeleteTextures(1, &color_);
  }
  fbo_ = stencil_ = color_ = 0;
}

bool RenderTarget::ensureGl() {
  if (fbo_ && glGeneration_ == Texture::glGeneration()) return true;
  fbo_ = stencil_ = color_ = 0;  // names of a lost context mean nothing now
  glGeneration_ = Texture::glGeneration();
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  setBoundTextureSampling(false);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenRenderbuffers(1, &stencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
  // The stencil has the same size as the colour texture, as ES 2.0 requires of a complete
  // framebuffer.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    warn("render target {}x{} is not drawable (framebuffer status 0x{:x})", width_, height_, status);
    // This also zeroes fbo_, so the next draw tries again from the start.
    releaseGl();
    return false;
  }
  return true;
}

bool RenderTarget::draw(Node& root, Rect area, Color4F clear) {
  Renderer* renderer = Director::get().renderer();
  return renderer && draw(*renderer, root, area, clear);
}

bool RenderTarget::draw(Renderer& renderer, Node& root, Rect area, Color4F clear) {
  return draw(
      renderer, [&root](DrawContext& ctx, const Affine& toTarget) { root.visit(ctx, toTarget, 255); }, area, clear);
}

bool RenderTarget::draw(Renderer& renderer, const Visit& visit, Rect area, Color4F clear) {
  if (!Texture::glAvailable() || area.size.width <= 0 || area.size.height <= 0) return false;
  GLint previous = 0;
  // Read before ensureGl(), which leaves its own framebuffer bound when it creates one.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (!ensureGl()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The frame is `area` moved to the origin, stretched over the whole target.
  const Size frame{static_cast<float>(width_), static_cast<float>(height_)};
  const Color4F saved = renderer.clearColor();
  renderer.setClearColor(clear);
  // An area of 360 x 640 in a 180 x 320 target is drawn at half scale; other proportions are
  // stretched unevenly.
  renderer.beginFrame(area.size, {{}, frame}, frame);
  // With the area's origin at (100, 50), the world point (130, 70) lands at (30, 20).
  visit(renderer, Affine::translation(-area.origin));
  renderer.endFrame();
  renderer.setClearColor(saved);
  // The pixels are read while fbo_ is still bound, before the caller's framebuffer comes back.
  texture_->update(renderer.readPixels());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return true;
}

}  // namespace engine

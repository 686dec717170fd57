// An offscreen OpenGL ES 2 context with an 8-bit stencil, for tests and tools that draw without a window (the
// playtest's shots, pixel tests). Uses SDL's offscreen video driver (EGL); on a machine without EGL, create()
// gives null and says why.
#pragma once

#include <memory>
#include <string>

namespace engine {

class GlContext {
 public:
  // Null with `error` filled when no context can be had.
  static std::unique_ptr<GlContext> create(int width, int height, std::string* error = nullptr);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Shuts the GL driver down once every context is gone, before the process ends: the driver's own threads (a
  // software renderer keeps a pool of them) are joined and its display is closed. The next create() starts it again.
  // False, and nothing done, while a context still lives.
  static bool releaseDriver();

  int width() const { return width_; }
  int height() const { return height_; }
  void makeCurrent();
  // "llvmpipe (...)", for logs.
  std::string rendererName() const;

 private:
  GlContext() = default;
  void* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace engine

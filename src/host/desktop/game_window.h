// The game's window on the desktop: a portrait SDL window with an OpenGL ES 2 context (8-bit stencil) that draws at
// native pixels on HiDPI screens.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/types.h"

namespace dorvy::desktop {

// A portrait window for a design of `design` units that fits in `usable` pixels (the desktop minus its panels),
// title bar included: as tall as the design when there is room, smaller on a short desktop.
engine::Size fittingWindowSize(engine::Size design, engine::Size usable);

class GameWindow {
 public:
  // `size` in window points; zero fits the desktop. Null with `error` filled when there is no display or no GL.
  static std::unique_ptr<GameWindow> create(const std::string& title, engine::Size size, engine::Size design,
                                            std::string* error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // The size in pixels of what is drawn (larger than the window's points on HiDPI).
  engine::Size drawableSize() const;
  // A point of the window (as mouse events give it) in drawable pixels.
  engine::Vec2 toPixels(int x, int y) const;
  std::uint32_t id() const { return SDL_GetWindowID(window_); }
  bool hasVsync() const { return vsync_; }
  void swap() { SDL_GL_SwapWindow(window_); }
  // The picture the desktop shows for the window (task bar, switcher); nothing changes when it does not decode.
  void setIcon(const std::vector<std::uint8_t>& png);

 private:
  GameWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace dorvy::desktop

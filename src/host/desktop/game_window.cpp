/*
 * Opens the SDL window with its OpenGL ES 2 context and converts window points to drawable pixels.
 * create() goes through display check, video subsystem, size, GL attributes, window and context in
 * that order, and stops at the first failure with a reason in error. The object owns the window
 * and the context, and its destructor also handles a half-built one.
 */
#include "host/desktop/game_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/texture.h"

namespace dorvy::desktop {

// Room left for the title bar and the window frame.
constexpr float kDecorationHeight = 48;

engine::Size fittingWindowSize(engine::Size design, engine::Size usable) {
  // On a 1280x800 desktop a 720x1280 design gets height 800 - 48 = 752 and width 752 * 720 / 1280
  // = 423. When that is too wide, the width leads instead: 400x1000 usable gives 400x711.
  float height = std::min(design.height, usable.height - kDecorationHeight);
  float width = std::round(height * design.width / design.height);
  if (width > usable.width) {
    width = usable.width;
    height = std::round(width * design.height / design.width);
  }
  // A desktop shorter than the title bar's allowance would otherwise give a negative size.
  return {std::max(width, 1.0f), std::max(std::round(height), 1.0f)};
}

namespace {
bool isSet(const char* name) {
  const char* v = SDL_getenv(name);
  // A variable set to an empty string counts as unset.
  return v && *v;
}
}  // namespace

std::unique_ptr<GameWindow> GameWindow::create(const std::string& title, engine::Size size, engine::Size design,
                                               std::string* error) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!isSet("SDL_VIDEODRIVER") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = fmt::format("no display ({})", SDL_GetError());
    return nullptr;
  }
  // SDL falls back to drivers that show nothing; the game takes them only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = "no display (set DISPLAY or WAYLAND_DISPLAY)";
    return nullptr;
  }
  if (size.width <= 0 || size.height <= 0) {
    // These bounds serve when SDL cannot report the display's own.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    size = fittingWindowSize(design, {static_cast<float>(usable.w), static_cast<float>(usable.h)});
  }
  // SDL chooses the window's pixel format from these, so they must be set before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  // Owned from the start, so that returning null below also destroys a window already opened.
  std::unique_ptr<GameWindow> w(new GameWindow);
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(size.width), static_cast<int>(size.height),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    *error = fmt::format("cannot open a window with OpenGL ES 2 ({})", SDL_GetError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    *error = fmt::format("no OpenGL ES 2 context with a stencil buffer ({})", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The swap interval applies to the current context, so this must follow SDL_GL_MakeCurrent.
  w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  SDL_SetWindowMinimumSize(w->window_, 180, 320);
  return w;
}

void GameWindow::setIcon(const std::vector<std::uint8_t>& png) {
  std::optional<engine::Image> image = engine::Image::decode(png.data(), png.size());
  if (!image) return;
  // SDL takes straight alpha; the decoder premultiplies.
  engine::PixelBytes& rgba = image->rgba;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 0) continue;
    // With alpha 128 a stored 64 becomes 64 * 255 / 128 = 127; the cap keeps a channel larger than
    // its alpha within a byte.
    for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, rgba[i + c] * 255u / a));
  }
  // The surface borrows the pixels of image, which must outlive it; SDL keeps its own copy of the
  // icon, so the surface can be freed right after.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), image->width, image->height, 32,
                                                            image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

GameWindow::~GameWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

engine::Size GameWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 GameWindow::toPixels(int x, int y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  engine::Size d = drawableSize();
  // A window 450 points wide with 900 pixels to draw on gives 2, so x 100 becomes 200. A zero
  // window size falls back to 1 to avoid dividing by it.
  float sx = ww > 0 ? d.width / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? d.height / static_cast<float>(wh) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

}  // namespace dorvy::desktop

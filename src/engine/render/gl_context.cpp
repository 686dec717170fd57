#include "engine/render/gl_context.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/render/program.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Our own hold on SDL's GL library, from the first context to releaseDriver(): without it, destroying the last
// window would unload the driver, and a context made after that (a new shot size) would pay for loading it again.
bool gDriverHeld = false;
// Whether the video subsystem was started here, for the offscreen driver, and so is ours to stop.
bool gVideoStarted = false;
int gLiveContexts = 0;

// Keeps a library mapped to the end of the process, even once the driver lets it go.
int pinLibrary(dl_phdr_info* info, std::size_t /*size*/, void* /*data*/) {
  if (info->dlpi_name && *info->dlpi_name)
    static_cast<void>(::dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE));
  return 0;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::create(int width, int height, std::string* error) {
  auto fail = [error](const char* what) -> std::unique_ptr<GlContext> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // The offscreen driver needs no display; respect a driver chosen by the environment.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    gVideoStarted = true;
  }
  if (!gDriverHeld) {
    if (SDL_GL_LoadLibrary(nullptr) != 0) return fail("GL library");
    gDriverHeld = true;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return fail("window");
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    SDL_DestroyWindow(window);
    return fail("GL ES 2 context");
  }
  GLint stencil = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  if (stencil < 8) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    if (error) *error = "the GL context has no 8-bit stencil";
    return nullptr;
  }
  // The driver's libraries stay mapped to the end of the process, also after releaseDriver() has shut the driver
  // down, so that what it keeps to the end is still reachable there and not a leak of unknown origin to the leak
  // checker.
  static const bool kDriverPinned [[maybe_unused]] = (::dl_iterate_phdr(pinLibrary, nullptr), true);
  std::unique_ptr<GlContext> gl(new GlContext());
  gl->window_ = window;
  gl->context_ = context;
  gl->width_ = width;
  gl->height_ = height;
  ++gLiveContexts;
  Texture::setGlAvailable(true);
  return gl;
}

GlContext::~GlContext() {
  // Every GL name dies with the context.
  Texture::invalidateAllGl();
  Program::invalidateAllGl();
  Texture::setGlAvailable(false);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  --gLiveContexts;
}

bool GlContext::releaseDriver() {
  if (gLiveContexts > 0) return false;
  if (gDriverHeld) SDL_GL_UnloadLibrary();
  gDriverHeld = false;
  if (gVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  gVideoStarted = false;
  return true;
}

void GlContext::makeCurrent() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
  Texture::setGlAvailable(true);
}

std::string GlContext::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace engine

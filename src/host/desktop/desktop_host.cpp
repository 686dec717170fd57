/*
 * Turns real time and SDL events into game steps, input calls and drawn frames. Each waking pass
 * of run() handles the queued events first, then advances the director by whole steps, then draws
 * and swaps, so input is delivered before the steps of the same pass. background_ switches the
 * loop between running and sleeping, and fingerDown_ pairs a touchBegan with one touchEnded or
 * touchCancelled. Mouse positions pass through designPoint on their way to the game.
 */
#include "host/desktop/desktop_host.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/director.h"
#include "engine/input_dispatcher.h"

namespace dorvy::desktop {
namespace {

using engine::Key;

// After a long stall (a debugger, a dragged window) the game does not race to catch up.
constexpr double kMaxCatchUp = 0.25;
// Frames are paced to about 60 a second even where vsync does not wait (virtual displays, some drivers).
constexpr Uint32 kFrameMs = 16;

// Several SDL keys may share one game key. The count is part of the type, so adding a pair without
// raising 17 does not compile.
constexpr std::array<std::pair<SDL_Keycode, Key>, 17> kKeys{{
    {SDLK_ESCAPE, Key::Back},
    {SDLK_BACKSPACE, Key::Back},
    {SDLK_AC_BACK, Key::Back},
    {SDLK_MENU, Key::Menu},
    {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},
    {SDLK_F3, Key::F3},
    {SDLK_F4, Key::F4},
    {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6},
    {SDLK_F7, Key::F7},
    {SDLK_RETURN, Key::Enter},
    {SDLK_SPACE, Key::Space},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
}};

}  // namespace

Key keyOf(SDL_Keycode key) {
  for (auto [sdl, game] : kKeys) {
    if (sdl == key) return game;
  }
  // Letters and digits have consecutive SDL codes, and this relies on Key listing them in the same
  // order: SDLK_c is two past SDLK_a, so it gives the value two past Key::A.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
  return Key::Unknown;
}

void DesktopHost::run() {
  engine::Director& director = engine::Director::get();
  updateFrameSize();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double pending = 0;
  while (running_) {
    SDL_Event e;
    if (background_) {
      // Nothing runs in the background: sleep until the window comes back or closes.
      if (SDL_WaitEvent(&e)) handle(e);
      // The clock restarts here so that time spent asleep is not played back as steps.
      last = SDL_GetPerformanceCounter();
      continue;
    }
    const Uint32 frameStart = SDL_GetTicks();
    while (SDL_PollEvent(&e)) handle(e);
    const Uint64 now = SDL_GetPerformanceCounter();
    // Time short of a whole step stays in pending: with steps of 1/60 s, a 20 ms frame runs one
    // step and carries about 3.3 ms over. A stall of 2 s counts as 0.25 s, about 15 steps.
    pending += std::min(static_cast<double>(now - last) / ticksPerSecond, kMaxCatchUp);
    last = now;
    while (pending >= engine::kStep) {
      director.step();
      pending -= engine::kStep;
    }
    if (director.isEnded()) running_ = false;
    director.drawFrame();
    window_.swap();
    // The time includes any wait in swap(), so vsync and this delay do not add up; a pass that
    // took 5 ms sleeps for 11.
    const Uint32 spent = SDL_GetTicks() - frameStart;
    if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);
  }
}

void DesktopHost::handle(const SDL_Event& e) {
  engine::InputDispatcher& input = engine::Director::get().input();
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_WINDOWEVENT:
      handleWindow(e.window);
      break;
    case SDL_KEYDOWN:
      // While a text field holds the keyboard, Backspace (repeats included) edits its text instead of going back.
      if (input.keyboardOwner() && e.key.keysym.sym == SDLK_BACKSPACE) {
        input.textDeleteBackward();
        break;
      }
      // A held key repeats SDL_KEYDOWN; the game gets just the first press.
      if (!e.key.repeat && keyOf(e.key.keysym.sym) != Key::Unknown) input.keyPressed(keyOf(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      if (keyOf(e.key.keysym.sym) != Key::Unknown) input.keyReleased(keyOf(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      input.textInput(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      handleMouse(e);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      goToBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      comeBack();
      break;
    default:
      break;
  }
}

void DesktopHost::handleWindow(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      updateFrameSize();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      goToBackground();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      comeBack();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      running_ = false;
      break;
    default:
      break;
  }
}

// The left button is the finger; every button also reaches the mouse listeners.
void DesktopHost::handleMouse(const SDL_Event& e) {
  engine::InputDispatcher& input = engine::Director::get().input();
  if (e.type == SDL_MOUSEWHEEL) {
    int x = 0, y = 0;
    // A wheel event's x and y are scroll amounts, so the pointer's position is asked for
    // separately.
    SDL_GetMouseState(&x, &y);
    engine::MouseEvent m{designPoint(x, y), static_cast<float>(e.wheel.y), 0};
    input.mouseScroll(m);
    return;
  }
  if (e.type == SDL_MOUSEMOTION) {
    engine::Vec2 p = designPoint(e.motion.x, e.motion.y);
    input.mouseMove({p, 0, 0});
    if (fingerDown_) input.touchMoved(0, p);
    return;
  }
  engine::Vec2 p = designPoint(e.button.x, e.button.y);
  engine::MouseEvent m{p, 0, e.button.button};
  const bool left = e.button.button == SDL_BUTTON_LEFT;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    input.mouseDown(m);
    if (left && !fingerDown_) {
      fingerDown_ = true;
      input.touchBegan(0, p);
    }
  } else {
    input.mouseUp(m);
    // After a cancel by goToBackground the finger is already up, and a late button release ends no
    // touch.
    if (left && fingerDown_) {
      fingerDown_ = false;
      input.touchEnded(0, p);
    }
  }
}

void DesktopHost::goToBackground() {
  // Minimised and hidden can both arrive for one trip to the background; this guard tells the app
  // once.
  if (background_) return;
  background_ = true;
  if (fingerDown_) {
    fingerDown_ = false;
    // The button's release may not reach a window that is out of sight, so the touch is cancelled
    // now instead of staying held.
    engine::Director::get().input().touchCancelled(0, {});
  }
  app_.enterBackground();
}

void DesktopHost::comeBack() {
  if (!background_) return;
  background_ = false;
  // Refitted before the app resumes, since the size may have changed meanwhile.
  updateFrameSize();
  app_.enterForeground();
}

engine::Vec2 DesktopHost::designPoint(int x, int y) const {
  return engine::Director::get().frameToDesign(window_.toPixels(x, y));
}

// The game was laid out for the window's size at launch; a new size shows that same screen whole, with bars.
void DesktopHost::updateFrameSize() { engine::Director::get().refitFrame(window_.drawableSize()); }

}  // namespace dorvy::desktop

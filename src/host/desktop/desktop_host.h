// The desktop frame loop: SDL events to the game's input, fixed steps of 1/60 s caught up from the wall clock,
// and a drawn frame per display refresh. The mouse is the finger (touch id 0); Escape and Backspace are the back
// key; a minimised window is the app in the background and waits for events without using the CPU. A resized window
// keeps the screen the game laid out at launch, whole, with bars at its sides or above and below.
#pragma once

#include <SDL.h>

#include "app/app_delegate.h"
#include "engine/input.h"
#include "host/desktop/game_window.h"

namespace dorvy::desktop {

// The game's key for an SDL key, or Key::Unknown.
engine::Key keyOf(SDL_Keycode key);

class DesktopHost {
 public:
  DesktopHost(GameWindow& window, AppDelegate& app) : window_(window), app_(app) {}
  // Runs until the window is closed.
  void run();

 private:
  void handle(const SDL_Event& e);
  void handleWindow(const SDL_WindowEvent& e);
  void handleMouse(const SDL_Event& e);
  void goToBackground();
  void comeBack();
  engine::Vec2 designPoint(int x, int y) const;
  void updateFrameSize();

  GameWindow& window_;
  AppDelegate& app_;
  bool running_ = true;
  bool background_ = false;
  bool fingerDown_ = false;
};

}  // namespace dorvy::desktop

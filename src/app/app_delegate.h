// The game's entry: what the host calls when the app starts and when it goes to the background and back. The host
// has set up the services (files, settings, audio, clock, locale) and the director's frame size before launch().
#pragma once

namespace dorvy {

class AppDelegate {
 public:
  // Sets the design resolution and runs the first scene. False when the game cannot start.
  bool launch();
  // The app is hidden (minimised, another app in front): time and sound stop.
  void enterBackground();
  void enterForeground();
};

}  // namespace dorvy

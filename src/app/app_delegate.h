// The game's entry: what the host calls when the app starts and when it goes to the background and back. The host
// has set up the services (files, settings, audio, clock, locale) and the director's frame size before launch().
#pragma once

#include <cstdint>
#include <memory>

#include "engine/node.h"

namespace dorvy {

class AppDelegate {
 public:
  AppDelegate() = default;
  // Sounds end with the game.
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Sets the design resolution by the screen's shape and runs the one scene. False when the game cannot start.
  bool launch();
  // The app is hidden (minimised, another app in front): time and sound stop, the time is noted.
  void enterBackground();
  // Back again: time and sound resume; after more than 15 s away an app-resume advertisement is asked for.
  void enterForeground();

  // The one scene of the whole run, with the GameManager as its only child.
  static std::unique_ptr<engine::Scene> createScene();
  // Ends the frame loop; a close control of the scene would call it (the game has none).
  static void closeGame();
  // When the app last went to the background (epoch seconds), 0 when none is recorded.
  static std::int64_t pauseStamp();
};

}  // namespace dorvy

// Opening a game window by its class, as a developer looks at it: also the windows the game builds but never
// shows, and those it never creates (they are made under the window manager first).
#pragma once

#include <string>

namespace playtest {

// Opens the window; the argument is its page, context or mode where it has one. False for an unknown class.
bool openWindow(const std::string& windowClass, int argument);

}  // namespace playtest

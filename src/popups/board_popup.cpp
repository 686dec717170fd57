/*
 * Adds one board sprite to the popup through the shared event layout helpers and keeps a handle to
 * it.
 */
#include "popups/board_popup.h"

#include "engine/sprite.h"
#include "popups/event_layout.h"
#include "ui/windows/window_kit.h"

namespace dorvy {

engine::Node* BoardPopup::addBoard(const char* frame, engine::Size fallbackSize, engine::Vec2 at) {
  board_ = event::placeAt(this, event::frameOrBlank(frame, fallbackSize), at, screenScale_, 1);
  return board_.get();
}

}  // namespace dorvy

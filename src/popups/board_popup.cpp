#include "popups/board_popup.h"

#include "engine/sprite.h"
#include "popups/event_layout.h"
#include "ui/windows/window_kit.h"

namespace dorvy {

engine::Node* BoardPopup::addBoard(const char* frame, engine::Size fallbackSize, engine::Vec2 at) {
  auto board = kit::frame(frame);
  if (!board) {
    board = std::make_unique<engine::Sprite>();
    board->setContentSize(fallbackSize);
  }
  board_ = event::placeAt(this, std::move(board), at, screenScale_, 1);
  return board_.get();
}

}  // namespace dorvy

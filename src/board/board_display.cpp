/*
 * Provides the default display, which asks the engine's director anew on each call, so a changed
 * window size is seen at once.
 */
#include "board/board_display.h"

#include "engine/director.h"

namespace dorvy {

namespace {

class DirectorDisplay : public BoardDisplay {
 public:
  engine::Size visibleSize() const override { return engine::Director::get().visibleSize(); }
  engine::Vec2 visibleOrigin() const override { return engine::Director::get().visibleOrigin(); }
  engine::Size windowSize() const override { return engine::Director::get().windowSize(); }
};

}  // namespace

const BoardDisplay& BoardDisplay::director() {
  // Made on first use and shared by every caller.
  static const DirectorDisplay kDisplay;
  return kDisplay;
}

}  // namespace dorvy

// BoardDisplay: the part of the design space the screen shows, as the board's families read it. It is asked at the
// moment of use, since a desktop window can change its size during play. The game's board reads the director's
// screen; a board in a frame of its own or in a test can bring a fixed one.
#pragma once

#include "engine/types.h"

namespace dorvy {

class BoardDisplay {
 public:
  virtual ~BoardDisplay() = default;
  virtual engine::Size visibleSize() const = 0;
  virtual engine::Vec2 visibleOrigin() const = 0;
  virtual engine::Size windowSize() const = 0;

  // The centre of the visible area, in world space.
  engine::Vec2 visibleCentre() const {
    return visibleOrigin() + engine::Vec2{visibleSize().width / 2, visibleSize().height / 2};
  }

  // The director's screen.
  static const BoardDisplay& director();
};

// A display that never changes.
class FixedBoardDisplay : public BoardDisplay {
 public:
  explicit FixedBoardDisplay(engine::Size visible, engine::Vec2 origin = {}, engine::Size window = {0, 0})
      : visible_(visible), origin_(origin), window_(window.width > 0 ? window : visible) {}
  engine::Size visibleSize() const override { return visible_; }
  engine::Vec2 visibleOrigin() const override { return origin_; }
  engine::Size windowSize() const override { return window_; }

 private:
  engine::Size visible_;
  engine::Vec2 origin_;
  engine::Size window_;
};

}  // namespace dorvy

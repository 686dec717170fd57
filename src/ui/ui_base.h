// UIBase: a window of the window manager. Windows are full-screen layers created once and then only shown and
// hidden; the manager offers them the touches that begin while they are visible and the ends of those touches.
// windowClass() names the window for logs and the screen readers.
#pragma once

#include <string>

#include "engine/input.h"
#include "engine/node.h"

namespace dorvy {

class UIBase : public engine::Layer {
 public:
  explicit UIBase(std::string windowClass) : windowClass_(std::move(windowClass)) {}
  const std::string& windowClass() const { return windowClass_; }

  // A touch begins while the window is visible: true claims it, which ends the manager's offer round.
  virtual bool UITouchBegan(const engine::Touch&) { return true; }
  // A touch ends while the window is visible; every visible window hears it.
  virtual void UITouchEnded(const engine::Touch&) {}
  virtual void UIShow() { setVisible(true); }
  virtual void initPosition() {}

  // Opens or closes the window.
  virtual void setShow(bool show) { setVisible(show); }

 private:
  std::string windowClass_;
};

}  // namespace dorvy

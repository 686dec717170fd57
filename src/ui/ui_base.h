// UIBase: a window of the window manager. Windows are full-screen layers, hidden until opened; windowClass() names
// the window for logs and the screen readers.
#pragma once

#include <string>

#include "engine/node.h"

namespace dorvy {

class UIBase : public engine::Layer {
 public:
  explicit UIBase(std::string windowClass) : windowClass_(std::move(windowClass)) {}
  const std::string& windowClass() const { return windowClass_; }
  // Opens or closes the window.
  virtual void setShow(bool show) { setVisible(show); }

 private:
  std::string windowClass_;
};

}  // namespace dorvy

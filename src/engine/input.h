// Touch, key and mouse listeners. Touches go to listeners front to back in drawing order (global z first, then tree
// order). A listener that claims "began" receives that touch's "moved" and "ended"; one that refuses gets neither.
// A swallowing listener that claims a touch hides it from the listeners behind it. Listeners do their own hit tests;
// the InputDispatcher (director.input()) feeds events in design units.
#pragma once

#include <functional>
#include <string>

#include "engine/types.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 location;  // design units, y up
  Vec2 previousLocation;
  Vec2 startLocation;
  Vec2 delta() const { return location - previousLocation; }
};

struct TouchListener {
  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;
  bool swallow = false;
};

// A listener that hands each phase of a touch to the target's own onTouchBegan, onTouchMoved, onTouchEnded and
// onTouchCancelled.
template <class Target>
TouchListener touchesTo(Target* target, bool swallow) {
  TouchListener l;
  l.onBegan = [target](const Touch& t) { return target->onTouchBegan(t); };
  l.onMoved = [target](const Touch& t) { target->onTouchMoved(t); };
  l.onEnded = [target](const Touch& t) { target->onTouchEnded(t); };
  l.onCancelled = [target](const Touch& t) { target->onTouchCancelled(t); };
  l.swallow = swallow;
  return l;
}

enum class Key {
  Unknown,
  Back,  // Escape and Backspace on the desktop, the back button on phones
  Menu,
  Enter,
  Space,
  Left,
  Right,
  Up,
  Down,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1,  // function keys: developer shortcuts on the desktop
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
};

struct KeyListener {
  std::function<void(Key)> onPressed;
  std::function<void(Key)> onReleased;
};

struct MouseEvent {
  Vec2 location;  // design units
  float scrollY = 0;
  int button = 0;
};

struct MouseListener {
  std::function<void(const MouseEvent&)> onDown;
  std::function<void(const MouseEvent&)> onUp;
  std::function<void(const MouseEvent&)> onMove;
  std::function<void(const MouseEvent&)> onScroll;
};

// Typed text for the one node that holds the keyboard (a text field being edited).
struct TextInputListener {
  std::function<void(const std::string&)> onText;  // UTF-8, one or more characters
  std::function<void()> onDeleteBackward;          // the character before the caret
  std::function<void()> onDetached;                // the keyboard went to another node or was taken away
};

}  // namespace engine

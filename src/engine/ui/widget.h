// The base of every touchable control. A widget anchors at its centre and hit-tests by its own box in world space
// (rotation and scale included, the parent's bounds ignored; only a clipping scroll view around it cuts the area
// that takes touches). A touch reaches a widget only while it is touch-enabled, enabled, visible and under no
// hidden or disabled ancestor; opacity plays no part, so a fully transparent button still takes taps.
//
// A press follows the finger: the widget is highlighted while the touch is inside it, and a click is a touch that
// began inside and ends inside. Touch events (began, moved, ended, cancelled) go to the touch callback; a touch
// released outside ends as cancelled. With propagation on (the default) a widget also shows its touches to the
// widgets above it, which is how a list scrolls when the drag starts on a button in it: the list takes over and
// cancels the button's press once the finger travels past a small threshold.
//
//   auto close = Button::create("button_close.png", "", "", TextureSource::Frame);
//   close->addClickEventListener([this](Widget*) { dismiss(); });
#pragma once

#include <functional>
#include <memory>

#include "engine/input.h"
#include "engine/node.h"

namespace engine::ui {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

// Where a widget's pictures come from: image files of the package or frames of loaded sheets.
enum class TextureSource { File, Frame };

class Widget : public Node {
 public:
  using TouchCallback = std::function<void(Widget*, TouchEventType)>;
  using ClickCallback = std::function<void(Widget*)>;

  static std::unique_ptr<Widget> create();
  Widget();
  ~Widget() override;

  // ---- State ----------------------------------------------------------------------------------------------------
  // A disabled widget takes no touches and neither do the widgets under it; it shows its disabled look.
  virtual void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  // Plain widgets, images and texts start with touches off; buttons, scroll views and text fields with them on.
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  bool isTouchEnabled() const { return touchEnabled_; }
  // A swallowing widget (the default) hides the touches it claims from the nodes behind it.
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const { return swallow_; }
  // Shows this widget's touches to the widget ancestors too (on by default).
  void setPropagateTouchEvents(bool on) { propagate_ = on; }
  bool isPropagateTouchEvents() const { return propagate_; }
  // The pressed look; set by touches, settable by hand.
  void setHighlighted(bool on);
  bool isHighlighted() const { return highlighted_; }
  // The normal look when bright, the disabled look when not; setEnabled sets it too.
  void setBright(bool on);
  bool isBright() const { return bright_; }

  // Whether a touch here would reach this widget: it and its widget ancestors enabled, all of them visible.
  bool isInteractive() const;
  // Is the world point inside this widget's box (and inside any clipping scroll view around it).
  virtual bool hitTest(Vec2 world) const;

  // ---- Size -----------------------------------------------------------------------------------------------------
  // When on, the content size follows the widget's picture or text; when off, setContentSize rules and the
  // picture is stretched to it.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
  void setContentSize(Size s) override;
  // The size asked for with setContentSize, kept while the picture rules.
  Size customSize() const { return customSize_; }

  // ---- Callbacks ------------------------------------------------------------------------------------------------
  void addTouchEventListener(TouchCallback fn) { touchCallback_ = std::move(fn); }
  void addClickEventListener(ClickCallback fn) { clickCallback_ = std::move(fn); }
  Vec2 touchBeganPosition() const { return beganAt_; }
  Vec2 touchMovePosition() const { return movedAt_; }
  Vec2 touchEndPosition() const { return endedAt_; }

  // A widget above this one takes the touch over (a list starting to scroll): the press ends without a click and
  // the rest of the touch is only passed on.
  void cancelPress();

  // ---- For widget ancestors -------------------------------------------------------------------------------------
  // A touch of a descendant widget, seen by its ancestors while propagation is on. The default passes it up.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);
  // The nearest ancestor that is a widget, if any.
  Widget* widgetAncestor() const;
  // Whether touches on descendants outside this widget's box are cut off (clipping scroll views).
  virtual bool clipsTouches() const { return false; }

 protected:
  // The natural size of the picture or text (used while ignoring the custom size).
  virtual Size rendererSize() const { return customSize_; }
  // Called when the size changes, to fit the pictures.
  virtual void onSizeChanged() {}
  // Called when highlighted, bright or enabled changes.
  virtual void onPressStateChanged() {}
  // Re-reads rendererSize() when the picture changes.
  void updateContentSizeFromRenderer();

  // Touch handling of this widget; the defaults give the press-and-click behaviour described above.
  virtual bool onTouchBegan(const Touch& touch);
  virtual void onTouchMoved(const Touch& touch);
  virtual void onTouchEnded(const Touch& touch);
  virtual void onTouchCancelled(const Touch& touch);

  void emit(TouchEventType type);
  // Shows a touch of `sender` (this widget or a descendant) to the widget ancestors.
  void propagate(TouchEventType type, Widget* sender, const Touch& touch);

 private:
  void applySize(Size s);

  bool enabled_ = true;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool propagate_ = true;
  bool highlighted_ = false;
  bool bright_ = true;
  bool ignoreSize_ = true;
  bool pressing_ = false;  // a touch began on this widget and was not taken over
  Size customSize_;
  Vec2 beganAt_, movedAt_, endedAt_;
  TouchCallback touchCallback_;
  ClickCallback clickCallback_;
};

}  // namespace engine::ui

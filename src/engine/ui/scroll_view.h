// A window onto a larger inner container that the finger drags: vertically, horizontally or both. The container
// anchors at its lower left and is at least as large as the view; content goes into it (addContent). A drag goes
// past the ends with resistance when bounce is on and springs back on release; with inertia on, a flick keeps
// going and slows down. Clipping (on by default) cuts the drawing with a scissor rectangle and also cuts the area
// where the content takes touches.
//
// A drag that starts on a button inside still scrolls: the button shows its touch to the view (propagation), and
// once the finger has moved past the drag threshold the view takes over and the button's press is cancelled, so
// it does not click.
//
// On the desktop the mouse wheel scrolls the view under the pointer.
//
// Percentages: vertically 0 is the top and 100 the bottom; horizontally 0 is the left and 100 the right.
//
//   auto list = ScrollView::create();
//   list->setContentSize({600, 800});
//   list->setInnerContainerSize({600, 2400});
//   list->addContent(std::move(rows))->setPosition(0, 0);
//   list->scrollToBottom(0.5f);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/widget.h"

namespace engine::ui {

enum class ScrollDirection { None, Vertical, Horizontal, Both };

enum class ScrollEvent {
  ScrollToTop,  // the content reached an end while moving
  ScrollToBottom,
  ScrollToLeft,
  ScrollToRight,
  Scrolling,  // the container moved
  BounceTop,  // springing back from past an end
  BounceBottom,
  BounceLeft,
  BounceRight,
  ScrollingBegan,   // a drag started
  ScrollingEnded,   // the drag was released
  AutoscrollEnded,  // a timed scroll, a flick or a spring came to rest
};

class ScrollView : public Widget {
 public:
  using EventCallback = std::function<void(ScrollView*, ScrollEvent)>;
  // The distance, in design units, a touch travels before it counts as a drag.
  static constexpr float kDefaultDragThreshold = 12;

  static std::unique_ptr<ScrollView> create();
  ScrollView();

  void setDirection(ScrollDirection d) { direction_ = d; }
  ScrollDirection direction() const { return direction_; }

  // ---- Inner container ------------------------------------------------------------------------------------------
  Widget* innerContainer() const { return inner_; }
  template <class T>
  T* addContent(std::unique_ptr<T> child, int z = 0, int tag = kNoTag) {
    return inner_->addChild(std::move(child), z, tag);
  }
  // Never smaller than the view. The top (and the left) of what shows stays in place.
  void setInnerContainerSize(Size s);
  Size innerContainerSize() const { return inner_->contentSize(); }
  // The container's lower left in the view; kept within the ends unless bouncing.
  void setInnerContainerPosition(Vec2 p);
  Vec2 innerContainerPosition() const { return inner_->position(); }

  // ---- Behaviour ------------------------------------------------------------------------------------------------
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool on) { inertia_ = on; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }
  void setDragThreshold(float d) { dragThreshold_ = d; }
  // Drawn behind the content (nothing when fully transparent, the default).
  void setBackgroundColor(Color4B c) { background_ = c; }
  void addEventListener(EventCallback fn) { eventCallback_ = std::move(fn); }

  // ---- Moving by code -------------------------------------------------------------------------------------------
  // Timed scrolls; `attenuated` eases out instead of moving at a constant speed. A time of 0 jumps.
  void scrollToTop(Seconds time, bool attenuated = true);
  void scrollToBottom(Seconds time, bool attenuated = true);
  void scrollToLeft(Seconds time, bool attenuated = true);
  void scrollToRight(Seconds time, bool attenuated = true);
  void scrollToPercentVertical(float percent, Seconds time, bool attenuated = true);
  void scrollToPercentHorizontal(float percent, Seconds time, bool attenuated = true);
  void scrollToPercentBothDirection(Vec2 percent, Seconds time, bool attenuated = true);
  void jumpToTop() { scrollToTop(0); }
  void jumpToBottom() { scrollToBottom(0); }
  void jumpToLeft() { scrollToLeft(0); }
  void jumpToRight() { scrollToRight(0); }
  void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0); }
  void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0); }
  // Where the container is now, 0..100 (outside while bouncing).
  float scrolledPercentVertical() const;
  float scrolledPercentHorizontal() const;
  // Stops timed scrolls, flicks and springs where they are.
  void stopAutoScroll();
  bool isDragging() const { return dragging_; }
  bool isAutoScrolling() const { return mode_ != Motion::None; }

  bool clipsTouches() const override { return clipping_; }
  void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;
  void update(Seconds dt) override;
  void visit(DrawContext& ctx, const Affine& parentWorld, std::uint8_t parentOpacity) override;
  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;

 protected:
  bool onTouchBegan(const Touch& touch) override;
  void onTouchMoved(const Touch& touch) override;
  void onTouchEnded(const Touch& touch) override;
  void onTouchCancelled(const Touch& touch) override;
  void onSizeChanged() override;

  // The container's lowest and highest positions (lower left corner, view space).
  Vec2 minPosition() const;
  Vec2 maxPosition() const { return {0, 0}; }
  Vec2 clampPosition(Vec2 p) const;
  // Scrolls the container to a position within the ends.
  void scrollTo(Vec2 target, Seconds time, bool attenuated);
  void send(ScrollEvent e);

 private:
  enum class Motion { None, Timed, Flick };
  struct Sample {
    Vec2 delta;
    Seconds at;
  };
  bool movesX() const { return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both; }
  bool movesY() const { return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both; }
  Vec2 axes(Vec2 v) const { return {movesX() ? v.x : 0, movesY() ? v.y : 0}; }
  void wheel(const MouseEvent& e);
  void dragBegan(const Touch& touch);
  void dragMoved(Widget* sender, const Touch& touch);
  void dragEnded();
  void moveContainer(Vec2 p);
  void springBack();
  Vec2 flickVelocity() const;
  void stepFlick(Seconds dt);
  void stepTimed(Seconds dt);

  Widget* inner_ = nullptr;  // a child for this view's whole life
  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool bounce_ = true, inertia_ = true, clipping_ = true;
  float dragThreshold_ = kDefaultDragThreshold;
  Color4B background_{0, 0, 0, 0};
  EventCallback eventCallback_;

  // The touch being followed.
  bool tracking_ = false, dragging_ = false;
  int touchId_ = -1;
  std::vector<Sample> samples_;
  // Motion on its own.
  Motion mode_ = Motion::None;
  Vec2 from_, to_, velocity_;
  float lastViewHeight_ = 0;  // for keeping the top in place when sizes change
  Seconds elapsed_ = 0, duration_ = 0;
  bool attenuated_ = true, springing_ = false;
};

}  // namespace engine::ui

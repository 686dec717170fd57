// Dragging, flicks, springs and timed scrolls of the inner container, and the scissor around it.
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/render/draw_context.h"
#include "engine/sprite.h"

namespace engine::ui {
namespace {

// A flick slows by this factor per second, and much faster once past an end.
constexpr float kFlickFriction = 3.0f, kOverscrollFriction = 25.0f;
// Below this speed (design units per second) a flick stops.
constexpr float kMinFlickSpeed = 20.0f;
// Only the moves of the last moment before release make the flick.
constexpr Seconds kFlickWindow = 0.1f;
// The spring back from past an end.
constexpr Seconds kSpringTime = 0.25f;
// One notch of a mouse wheel, in design units.
constexpr float kWheelStep = 40.0f;
// Past an end the content follows the finger at this fraction, up to this fraction of the view.
constexpr float kOverscrollResistance = 0.5f, kMaxOverscroll = 0.4f;

float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

std::unique_ptr<ScrollView> ScrollView::create() { return std::make_unique<ScrollView>(); }

ScrollView::ScrollView() {
  setTouchEnabled(true);
  inner_ = addChild(Widget::create());
  // With the anchor at the lower left, the container's position is the offset of its lower left
  // corner from the view's, which the range calculations rely on.
  inner_->setAnchorPoint({0, 0});
  inner_->setName("inner");
  // Flicks, springs and timed scrolls advance only in update.
  scheduleUpdate();
  MouseListener mouse;
  mouse.onScroll = [this](const MouseEvent& e) { wheel(e); };
  addMouseListener(std::move(mouse));
}

// A wheel over the view scrolls it; a notch away from the user shows what lies above (or to the left).
void ScrollView::wheel(const MouseEvent& e) {
  // A finger that is down has priority over the wheel.
  if (!isTouchEnabled() || !isInteractive() || !hitTest(e.location) || tracking_ || e.scrollY == 0) return;
  stopAutoScroll();
  const float d = e.scrollY * kWheelStep;
  Vec2 p = inner_->position();
  // When both axes scroll, the wheel moves the vertical one.
  if (movesY()) {
    // Lowering the container by 40 per notch brings down what lies above.
    p.y -= d;
  } else if (movesX()) {
    p.x += d;
  }
  // Clamped, so the wheel stops at the ends and never overscrolls.
  moveContainer(clampPosition(p));
}

// ---- Container --------------------------------------------------------------------------------------------------

Vec2 ScrollView::minPosition() const {
  // The lowest position on each axis. A view 700 high with content of 1000 gives -300, where the
  // top shows, while 0 shows the bottom. Content no larger than the view gives 0, which leaves no
  // room to scroll.
  const Size view = contentSize(), inner = inner_->contentSize();
  return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
  const Vec2 lo = minPosition(), hi = maxPosition();
  return {clampf(p.x, lo.x, hi.x), clampf(p.y, lo.y, hi.y)};
}

void ScrollView::setInnerContainerSize(Size s) {
  const Size view = contentSize();
  const Size old = inner_->contentSize();
  // The container always covers the view at least.
  s = {std::max(s.width, view.width), std::max(s.height, view.height)};
  // How far the content's top is above the view's top, kept across the change.
  const Vec2 p = inner_->position();
  // lastViewHeight_ is the view height at the previous call, needed because contentSize() already
  // has the new one when the view itself was resized. At the top of content 1000 high in a view of
  // 700, this is -300 + 1000 - 700 = 0; growing the content to 1200 then gives 700 + 0 - 1200 =
  // -500, still the top.
  const float fromTop = p.y + old.height - lastViewHeight_;
  inner_->setContentSize(s);
  lastViewHeight_ = view.height;
  // Set directly and not through moveContainer, so a resize sends no scroll events.
  inner_->setPosition(clampPosition({p.x, view.height + fromTop - s.height}));
}

void ScrollView::setInnerContainerPosition(Vec2 p) {
  stopAutoScroll();
  moveContainer(clampPosition(p));
}

// Applying the same size again raises it to the new view size where needed and clamps the
// position.
void ScrollView::onSizeChanged() { setInnerContainerSize(inner_->contentSize()); }

void ScrollView::send(ScrollEvent e) {
  if (!eventCallback_) return;
  const EventCallback fn = eventCallback_;  // the callback may replace itself
  fn(this, e);
}

// The way the container moves for drags, the wheel and motion on its own, so that each of them
// reports alike. A move to the same position sends nothing.
void ScrollView::moveContainer(Vec2 p) {
  const Vec2 old = inner_->position();
  if (p == old) return;
  inner_->setPosition(p);
  const Vec2 lo = minPosition();
  send(ScrollEvent::Scrolling);
  // End events go out only on the move that reaches the end: from -5 to 0 reports the bottom, from
  // 0 on to 3 does not. The top is the lowest position because y points up.
  if (movesY() && p.y <= lo.y && old.y > lo.y) send(ScrollEvent::ScrollToTop);
  if (movesY() && p.y >= 0 && old.y < 0) send(ScrollEvent::ScrollToBottom);
  if (movesX() && p.x >= 0 && old.x < 0) send(ScrollEvent::ScrollToLeft);
  if (movesX() && p.x <= lo.x && old.x > lo.x) send(ScrollEvent::ScrollToRight);
}

// ---- Dragging ---------------------------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(const Touch& touch) {
  if (!Widget::onTouchBegan(touch)) return false;
  dragBegan(touch);
  return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
  Widget::onTouchMoved(touch);
  dragMoved(this, touch);
}

void ScrollView::onTouchEnded(const Touch& touch) {
  Widget::onTouchEnded(touch);
  if (touch.id == touchId_) dragEnded();
}

void ScrollView::onTouchCancelled(const Touch& touch) {
  Widget::onTouchCancelled(touch);
  if (touch.id == touchId_) dragEnded();
}

// Lets a drag start on a widget inside the view: its touches feed the same tracking as those on
// the view itself.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  if (isTouchEnabled() && isInteractive()) {
    switch (type) {
      case TouchEventType::Began:
        dragBegan(touch);
        break;
      case TouchEventType::Moved:
        dragMoved(sender, touch);
        break;
      case TouchEventType::Ended:
      case TouchEventType::Cancelled:
        // Other fingers may end while the tracked one is still down.
        if (touch.id == touchId_) dragEnded();
        break;
    }
  }
  Widget::interceptTouchEvent(type, sender, touch);
}

void ScrollView::dragBegan(const Touch& touch) {
  if (tracking_) return;  // one finger at a time
  tracking_ = true;
  dragging_ = false;
  touchId_ = touch.id;
  samples_.clear();
  stopAutoScroll();
}

void ScrollView::dragMoved(Widget* sender, const Touch& touch) {
  if (!tracking_ || touch.id != touchId_ || direction_ == ScrollDirection::None) return;
  if (!dragging_) {
    // Measured from where the touch began and not per move, so a slow drag passes the threshold
    // too.
    if (axes(touch.location - touch.startLocation).length() < dragThreshold_) return;
    dragging_ = true;
    if (sender) sender->cancelPress();  // a drag is no tap, on the view itself either
    send(ScrollEvent::ScrollingBegan);
    // The callback may have taken the view out of the scene.
    if (isRemoved()) return;
  }
  // Only the latest move is applied, so the content does not jump by the distance spent reaching
  // the threshold.
  const Vec2 delta = axes(touch.delta());
  const Vec2 p = inner_->position(), lo = minPosition();
  const Size view = contentSize();
  // Each axis: free within the ends; past them with resistance when bouncing, up to a limit; else held.
  auto step = [&](float pos, float d, float min, float extent) {
    // Without bouncing the position is simply held between min and 0.
    if (!bounce_) return clampf(pos + d, min, 0);
    const bool beyond = (pos > 0 && d > 0) || (pos < min && d < 0);
    const float reach = extent * kMaxOverscroll;
    // Only the outward part of a drag is damped; moving back is at full speed. In a view 700 high
    // the limit is 280 past either end, and a drag of 20 from 10 past the end reaches 20.
    return clampf(pos + (beyond ? d * kOverscrollResistance : d), min - reach, reach);
  };
  moveContainer({step(p.x, delta.x, lo.x, view.width), step(p.y, delta.y, lo.y, view.height)});
  // The time stamps let flickVelocity leave out moves that are too old.
  samples_.push_back({delta, Director::get().time()});
}

void ScrollView::dragEnded() {
  if (!tracking_) return;
  tracking_ = false;
  touchId_ = -1;
  if (!dragging_) return;
  dragging_ = false;
  // The drag state is already cleared, so the callback sees the drag as over.
  send(ScrollEvent::ScrollingEnded);
  if (isRemoved()) return;
  const Vec2 v = flickVelocity();
  // A slow release goes straight to springBack. A fast one flicks first, even from past an end,
  // and stepFlick calls springBack when it has slowed down.
  if (inertia_ && v.length() > kMinFlickSpeed) {
    mode_ = Motion::Flick;
    velocity_ = v;
    return;
  }
  springBack();
}

// Average speed over the recent samples. Moves adding up to 60 units, the earliest 0.08 s before
// release, give 750 per second. A finger that rested before letting go has no recent samples, so
// the sum and the speed are zero.
Vec2 ScrollView::flickVelocity() const {
  const Seconds now = Director::get().time();
  Vec2 sum;
  Seconds first = now;
  for (const Sample& s : samples_)
    if (now - s.at <= kFlickWindow) {
      sum += s.delta;
      first = std::min(first, s.at);
    }
  // The lower bound of one step avoids dividing by zero when the samples carry the current time.
  return axes(sum / std::max(now - first, kStep));
}

// ---- Motion on its own ------------------------------------------------------------------------------------------

void ScrollView::springBack() {
  const Vec2 p = inner_->position(), target = clampPosition(p);
  if (target == p) {
    // The end is reported only if a motion was running; a plain drag released within the ends
    // leaves mode_ at None.
    if (mode_ != Motion::None) send(ScrollEvent::AutoscrollEnded);
    mode_ = Motion::None;
    return;
  }
  // A positive y means the content was pulled up off the bottom, a y below the minimum that it was
  // pulled down off the top.
  if (p.y > 0) send(ScrollEvent::BounceBottom);
  if (p.y < minPosition().y) send(ScrollEvent::BounceTop);
  if (p.x > 0) send(ScrollEvent::BounceLeft);
  if (p.x < minPosition().x) send(ScrollEvent::BounceRight);
  scrollTo(target, kSpringTime, true);
  // Set after the call because scrollTo clears it.
  springing_ = true;
}

void ScrollView::scrollTo(Vec2 target, Seconds time, bool attenuated) {
  const Vec2 p = inner_->position();
  // An axis that does not scroll keeps its position, and the target is held within the ends, so
  // callers may pass any point.
  target = clampPosition({movesX() ? target.x : p.x, movesY() ? target.y : p.y});
  springing_ = false;
  // A jump sends the events of moveContainer but no AutoscrollEnded. Leaving here also keeps a
  // zero duration_ out of the division in stepTimed.
  if (time <= 0) {
    mode_ = Motion::None;
    moveContainer(target);
    return;
  }
  mode_ = Motion::Timed;
  from_ = p;
  to_ = target;
  elapsed_ = 0;
  duration_ = time;
  attenuated_ = attenuated;
}

// Stops without an AutoscrollEnded event.
void ScrollView::stopAutoScroll() {
  mode_ = Motion::None;
  springing_ = false;
  velocity_ = {};
}

void ScrollView::update(Seconds dt) {
  // Motion on its own waits while a finger is down.
  if (tracking_) return;
  if (mode_ == Motion::Timed) stepTimed(dt);
  if (mode_ == Motion::Flick) stepFlick(dt);
}

void ScrollView::stepTimed(Seconds dt) {
  elapsed_ += dt;
  // Capped at 1, so a long step cannot run past the target.
  const float f = std::min(1.0f, elapsed_ / duration_);
  // Attenuated motion starts fast and eases out: at half the time it has covered 1 - 0.125 = 0.875
  // of the way.
  const float e = attenuated_ ? 1 - (1 - f) * (1 - f) * (1 - f) : f;
  moveContainer(from_ + (to_ - from_) * e);
  if (f < 1 || isRemoved()) return;
  // Cleared before the event, so that the callback can start another scroll.
  mode_ = Motion::None;
  springing_ = false;
  send(ScrollEvent::AutoscrollEnded);
}

void ScrollView::stepFlick(Seconds dt) {
  const Vec2 p = inner_->position(), lo = minPosition();
  Vec2 next = p + velocity_ * dt;
  const bool beyond = next.x > 0 || next.y > 0 || next.x < lo.x || next.y < lo.y;
  // Without bouncing, reaching an end on either axis finishes the whole flick.
  if (beyond && !bounce_) {
    moveContainer(clampPosition(next));
    mode_ = Motion::None;
    if (!isRemoved()) send(ScrollEvent::AutoscrollEnded);
    return;
  }
  moveContainer(next);
  if (isRemoved()) return;
  // Exponential decay makes the slowdown independent of the step length. Within the ends about 5 %
  // of the speed is left after one second; for a step of 1/60 s the factor is about 0.95 within
  // the ends and 0.66 past them.
  velocity_ = velocity_ * std::exp(-(beyond ? kOverscrollFriction : kFlickFriction) * dt);
  if (velocity_.length() > kMinFlickSpeed) return;
  velocity_ = {};
  // mode_ is still Flick here, so springBack reports the end if the content rests within its
  // range; otherwise the spring reports it when done.
  springBack();
}

// ---- Positions by percent ---------------------------------------------------------------------------------------

void ScrollView::scrollToTop(Seconds time, bool attenuated) {
  // The top shows at the lowest position, since y points up.
  scrollTo({inner_->positionX(), minPosition().y}, time, attenuated);
}
void ScrollView::scrollToBottom(Seconds time, bool attenuated) { scrollTo({inner_->positionX(), 0}, time, attenuated); }
void ScrollView::scrollToLeft(Seconds time, bool attenuated) { scrollTo({0, inner_->positionY()}, time, attenuated); }
void ScrollView::scrollToRight(Seconds time, bool attenuated) {
  scrollTo({minPosition().x, inner_->positionY()}, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, Seconds time, bool attenuated) {
  // Percent counts down from the top. With a minimum of -300, 0 gives -300, 25 gives -225 and 100
  // gives 0.
  scrollTo({inner_->positionX(), minPosition().y * (1 - percent / 100)}, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, Seconds time, bool attenuated) {
  // Percent counts from the left, where the position is 0: with a minimum of -300, 25 gives -75.
  scrollTo({minPosition().x * percent / 100, inner_->positionY()}, time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, Seconds time, bool attenuated) {
  const Vec2 lo = minPosition();
  scrollTo({lo.x * percent.x / 100, lo.y * (1 - percent.y / 100)}, time, attenuated);
}

float ScrollView::scrolledPercentVertical() const {
  const float lo = minPosition().y;
  // The inverse of scrollToPercentVertical: -225 of -300 is 25. Content that fits has no range and
  // reads 0. Past an end the value leaves 0 to 100; 30 beyond the bottom reads 110.
  return lo == 0 ? 0 : (1 - inner_->positionY() / lo) * 100;
}

float ScrollView::scrolledPercentHorizontal() const {
  const float lo = minPosition().x;
  return lo == 0 ? 0 : inner_->positionX() / lo * 100;
}

// ---- Drawing ----------------------------------------------------------------------------------------------------

void ScrollView::visit(DrawContext& ctx, const Affine& parentWorld, std::uint8_t parentOpacity) {
  if (!isVisible()) return;
  if (!clipping_) {
    Widget::visit(ctx, parentWorld, parentOpacity);
    return;
  }
  // Needed only for the scissor. Widget::visit is still given the parent's transform, or the
  // view's own would count twice.
  const Affine world = parentWorld * nodeToParentTransform();
  ctx.pushScissor(world.applyToRect({{}, contentSize()}), globalZOrder());
  Widget::visit(ctx, parentWorld, parentOpacity);
  // Every push needs its pop, or the scissor would go on clipping what is drawn after this view.
  ctx.popScissor();
}

void ScrollView::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  if (background_.a == 0 || opacity == 0) return;
  const Size s = contentSize();
  // The product is computed as int, so it does not overflow: 128 * 128 / 255 gives 64.
  const auto alpha = static_cast<std::uint8_t>(background_.a * opacity / 255);
  const Color4B c = vertexColor({background_.r, background_.g, background_.b}, alpha, blend::kPremultiplied);
  auto corner = [&](float x, float y) {
    const Vec2 p = world.apply({x, y});
    return Vertex{p.x, p.y, 0, 0, c};
  };
  // Corners in the order lower left, lower right, upper left, upper right.
  const Quad q{corner(0, 0), corner(s.width, 0), corner(0, s.height), corner(s.width, s.height)};
  ctx.quads(nullptr, blend::kPremultiplied, nullptr, std::span<const Quad>(&q, 1), globalZOrder());
}

}  // namespace engine::ui

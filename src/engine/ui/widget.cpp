// Touch handling shared by all widgets: the press, the click rule and the passing of touches to the widgets above.
#include "engine/ui/widget.h"

#include "engine/director.h"
#include "engine/input_dispatcher.h"

namespace engine::ui {

std::unique_ptr<Widget> Widget::create() { return std::make_unique<Widget>(); }

// The listener is registered for every widget, even with touches off; onTouchBegan() turns the
// touch down then, so setTouchEnabled() only has to flip a flag. The lambdas call virtual methods,
// so overrides in subclasses take effect.
Widget::Widget() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  TouchListener l;
  l.swallow = swallow_;
  l.onBegan = [this](const Touch& t) { return onTouchBegan(t); };
  l.onMoved = [this](const Touch& t) { onTouchMoved(t); };
  l.onEnded = [this](const Touch& t) { onTouchEnded(t); };
  l.onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
  addTouchListener(std::move(l));
}

Widget::~Widget() = default;

// ---- State ------------------------------------------------------------------------------------------------------

void Widget::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  bright_ = on;
  // Disabling drops a press silently: no Cancelled event goes to the callback, and the rest of the
  // touch is only passed to the ancestors. The fields are set directly so that
  // onPressStateChanged() runs once for the whole change.
  if (!on) {
    highlighted_ = false;
    pressing_ = false;
  }
  onPressStateChanged();
}

void Widget::setSwallowTouches(bool on) {
  swallow_ = on;
  // The listener holds its own copy of the flag from construction, so the dispatcher has to be
  // told as well.
  Director::get().input().setTouchSwallow(*this, on);
}

void Widget::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  onPressStateChanged();
}

void Widget::setBright(bool on) {
  if (bright_ == on) return;
  bright_ = on;
  onPressStateChanged();
}

// Visibility is checked on every ancestor, but being enabled only on those that are widgets.
// touchEnabled_ is left out; onTouchBegan() tests it separately.
bool Widget::isInteractive() const {
  if (!enabled_ || !isVisible()) return false;
  for (const Node* n = parent(); n; n = n->parent()) {
    if (!n->isVisible()) return false;
    if (const auto* w = dynamic_cast<const Widget*>(n); w && !w->isEnabled()) return false;
  }
  return true;
}

// A node shrunk to nothing on an axis, by its own scale or an ancestor's, is not drawn and covers no point; its
// transform has no inverse, and the identity that stands in for it would put its box in the screen's corner.
static bool insideBox(const Node& n, Vec2 world) {
  const Affine t = n.nodeToWorldTransform();
  if (t.a * t.d - t.b * t.c == 0) return false;
  const Vec2 p = t.inverse().apply(world);
  const Size s = n.contentSize();
  // The edges count as inside, so two widgets side by side both cover their shared border.
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

bool Widget::hitTest(Vec2 world) const {
  if (!insideBox(*this, world)) return false;
  for (const Node* n = parent(); n; n = n->parent())
    if (const auto* w = dynamic_cast<const Widget*>(n); w && w->clipsTouches() && !insideBox(*w, world)) return false;
  return true;
}

// ---- Size -------------------------------------------------------------------------------------------------------

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  ignoreSize_ = ignore;
  applySize(ignore ? rendererSize() : customSize_);
}

void Widget::setContentSize(Size s) {
  // Stored even while the renderer rules: a picture of 80 by 40 asked to be 200 by 50 stays as it
  // is until adaptation is turned off, then takes 200 by 50.
  customSize_ = s;
  applySize(ignoreSize_ ? rendererSize() : s);
}

void Widget::updateContentSizeFromRenderer() { applySize(ignoreSize_ ? rendererSize() : customSize_); }

void Widget::applySize(Size s) {
  // Names Node's version explicitly; the widget's own override calls applySize() and would recurse
  // without end. onSizeChanged() follows even if the size is the same, since the text or picture
  // may have changed.
  Node::setContentSize(s);
  onSizeChanged();
}

// ---- Touches ----------------------------------------------------------------------------------------------------

Widget* Widget::widgetAncestor() const {
  for (Node* n = parent(); n; n = n->parent())
    if (auto* w = dynamic_cast<Widget*>(n)) return w;
  return nullptr;
}

void Widget::emit(TouchEventType type) {
  // Copies: a callback may replace the callbacks or remove this widget (which stays allocated to the step's end).
  if (touchCallback_) {
    const TouchCallback fn = touchCallback_;
    fn(this, type);
  }
  if (type == TouchEventType::Ended && clickCallback_ && !isRemoved()) {
    const ClickCallback fn = clickCallback_;
    fn(this);
  }
}

// Reaches only the nearest widget ancestor, whose default interceptTouchEvent() calls this again
// to go one level higher. An ancestor with propagation off thus ends the chain, and `sender`
// remains the widget that was touched.
void Widget::propagate(TouchEventType type, Widget* sender, const Touch& touch) {
  if (!propagate_ || isRemoved()) return;
  if (Widget* up = widgetAncestor()) up->interceptTouchEvent(type, sender, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  propagate(type, sender, touch);
}

bool Widget::onTouchBegan(const Touch& touch) {
  if (!touchEnabled_ || !isInteractive() || !hitTest(touch.location)) return false;
  beganAt_ = movedAt_ = touch.location;
  // Set before propagating, so that an ancestor can already call cancelPress() from its intercept.
  // In that case Began is not emitted, but the touch stays claimed.
  pressing_ = true;
  setHighlighted(true);
  propagate(TouchEventType::Began, this, touch);
  if (pressing_) emit(TouchEventType::Began);
  return true;
}

void Widget::onTouchMoved(const Touch& touch) {
  movedAt_ = touch.location;
  // Ancestors see the move first. If one takes the touch over here, pressing_ is false on return
  // and this widget neither lights up again nor reports the move.
  propagate(TouchEventType::Moved, this, touch);
  if (!pressing_ || isRemoved()) return;
  setHighlighted(hitTest(touch.location));
  emit(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch& touch) {
  endedAt_ = touch.location;
  propagate(TouchEventType::Ended, this, touch);
  if (!pressing_ || isRemoved()) return;
  pressing_ = false;
  // Read before the highlight is cleared. The widget must still be highlighted, so a finger that
  // last moved outside ends as Cancelled, and so does a release on a widget that was hidden
  // meanwhile.
  const bool inside = highlighted_ && hitTest(touch.location) && isInteractive();
  setHighlighted(false);
  emit(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(const Touch& touch) {
  endedAt_ = touch.location;
  propagate(TouchEventType::Cancelled, this, touch);
  if (!pressing_ || isRemoved()) return;
  pressing_ = false;
  setHighlighted(false);
  emit(TouchEventType::Cancelled);
}

void Widget::cancelPress() {
  // Makes repeated calls harmless: one press gives at most one Cancelled from here, and the later
  // end of the touch finds pressing_ false and emits nothing.
  if (!pressing_) return;
  pressing_ = false;
  setHighlighted(false);
  emit(TouchEventType::Cancelled);
}

}  // namespace engine::ui

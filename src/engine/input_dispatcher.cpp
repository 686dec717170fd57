// Event delivery. Lists are compacted only when no delivery is in progress, so listeners may add and remove
// listeners (and nodes) freely; a removed node's listeners are skipped from that moment on.
#include "engine/input_dispatcher.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {

// dead is tested first, so node is not read through an entry that removeAll has already dropped.
bool InputDispatcher::alive(const Entry& e) const { return !e.dead && e.node->running_ && !e.node->removed_; }

std::size_t InputDispatcher::listenerCount() const {
  // Dead entries can stay in the lists until compaction, so the list sizes alone would count too
  // many.
  auto live = [](const auto& list) {
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& e) { return !e->dead; }));
  };
  return live(touch_) + live(key_) + live(mouse_) + live(custom_);
}

void InputDispatcher::addTouch(Node& node, TouchListener l) {
  auto e = std::make_unique<TouchEntry>();
  e->node = &node;
  e->order = nextOrder_++;
  e->l = std::move(l);
  touch_.push_back(std::move(e));
  ++node.listenerCount_;
}

void InputDispatcher::addKey(Node& node, KeyListener l) {
  auto e = std::make_unique<KeyEntry>();
  e->node = &node;
  e->order = nextOrder_++;
  e->l = std::move(l);
  key_.push_back(std::move(e));
  ++node.listenerCount_;
}

void InputDispatcher::addMouse(Node& node, MouseListener l) {
  auto e = std::make_unique<MouseEntry>();
  e->node = &node;
  e->order = nextOrder_++;
  e->l = std::move(l);
  mouse_.push_back(std::move(e));
  ++node.listenerCount_;
}

void InputDispatcher::addCustom(Node& node, std::string event, std::function<void()> fn) {
  auto e = std::make_unique<CustomEntry>();
  e->node = &node;
  e->order = nextOrder_++;
  e->event = std::move(event);
  e->fn = std::move(fn);
  custom_.push_back(std::move(e));
  ++node.listenerCount_;
}

// Only marks the entries dead, since an outer delivery may still hold pointers to them or be
// walking the list. The compact call at the end frees them at once when nothing is being
// delivered; otherwise the outermost delivery does it on its way out.
void InputDispatcher::removeAll(Node& node) {
  if (node.listenerCount_ == 0) return;
  auto drop = [&](auto& list) {
    for (auto& e : list)
      if (e->node == &node && !e->dead) e->dead = true;
  };
  drop(touch_);
  drop(key_);
  drop(mouse_);
  drop(custom_);
  node.listenerCount_ = 0;
  dirty_ = true;
  compact();
}

void InputDispatcher::setTouchSwallow(Node& node, bool swallow) {
  for (auto& e : touch_)
    if (e->node == &node && !e->dead) e->l.swallow = swallow;
}

// ---- Touches ----------------------------------------------------------------------------------------------------

// Numbers the running scene in drawing order (what visit() would draw, hidden nodes included).
void InputDispatcher::numberDrawingOrder() {
  Node* root = Director::get().scene();
  if (!root) return;
  std::uint32_t next = 0;
  // Children with a negative local z are numbered before their parent, the rest after it. For
  // children with z -1, 0 and 2 the numbers are 0 for the first, 1 for the parent, then 2 and 3.
  // The split at the first non-negative child relies on the children being sorted by local z.
  auto walk = [&](auto&& self, Node* n) -> void {
    const auto& kids = n->children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) self(self, kids[i]);
    n->visitOrder_ = next++;
    for (; i < kids.size(); ++i) self(self, kids[i]);
  };
  walk(walk, root);
}

InputDispatcher::ActiveTouch* InputDispatcher::findTouch(int id) {
  for (ActiveTouch& t : touches_)
    if (t.touch.id == id) return &t;
  return nullptr;
}

void InputDispatcher::touchBegan(int id, Vec2 pos) {
  // An id that is still active gets a cancel first, so its old claimants see their touch finish
  // before the same id starts again.
  if (findTouch(id)) touchCancelled(id, pos);
  ++depth_;
  // The numbers are refreshed for each new touch because the sort below compares them, and the
  // tree may have changed since the last one.
  numberDrawingOrder();
  // A snapshot of the live listeners: those added by a callback wait for the next touch. The
  // pointers stay valid because depth_ holds off compaction, and list growth moves only the owning
  // pointers, not the entries.
  std::vector<TouchEntry*> order;
  for (auto& e : touch_)
    if (alive(*e)) order.push_back(e.get());
  // Higher global z comes first, then the later drawn node; listeners on one node keep their
  // registration order. With equal global z, a node numbered 7 is asked before one numbered 3.
  std::stable_sort(order.begin(), order.end(), [](const TouchEntry* a, const TouchEntry* b) {
    if (a->node->globalZOrder() != b->node->globalZOrder()) return a->node->globalZOrder() > b->node->globalZOrder();
    if (a->node != b->node) return a->node->visitOrder_ > b->node->visitOrder_;
    return a->order < b->order;
  });
  ActiveTouch active;
  active.touch = Touch{id, pos, pos, pos};
  for (TouchEntry* e : order) {
    // Checked again here because an earlier callback may have removed this listener's node since
    // the snapshot was taken.
    if (!alive(*e) || !e->l.onBegan) continue;
    if (!e->l.onBegan(active.touch)) continue;
    active.claimants.push_back(e);
    // swallow is read after onBegan returns, so a change made inside that callback already counts
    // for this touch. Listeners that claimed earlier keep their claim; only those further back are
    // cut off.
    if (e->l.swallow) break;
  }
  // A touch nobody claimed is not stored, so its later moves and end find nothing. Storing it
  // before compact matters: compaction then also clears claimants that died during this delivery.
  if (!active.claimants.empty()) touches_.push_back(std::move(active));
  --depth_;
  compact();
}

// Shared path for move, end and cancel. The cancel flag counts only together with end; without end
// the listeners get onMoved.
void InputDispatcher::deliver(int id, Vec2 pos, bool end, bool cancel) {
  ActiveTouch* found = findTouch(id);
  if (!found) return;
  found->touch.previousLocation = found->touch.location;
  found->touch.location = pos;
  // Copies: listeners may start or end other touches while this one is delivered.
  const Touch touch = found->touch;
  const std::vector<TouchEntry*> claimants = found->claimants;
  // The touch leaves the list before the callbacks run, so a listener that starts a new touch with
  // the same id doesn't cancel this one. found is invalid from here on, and only the copies are
  // used.
  if (end) touches_.erase(touches_.begin() + (found - touches_.data()));
  ++depth_;
  for (TouchEntry* e : claimants) {
    if (!alive(*e)) continue;
    const auto& fn = !end ? e->l.onMoved : cancel ? e->l.onCancelled : e->l.onEnded;
    if (fn) fn(touch);
  }
  --depth_;
  compact();
}

void InputDispatcher::touchMoved(int id, Vec2 pos) { deliver(id, pos, false, false); }
void InputDispatcher::touchEnded(int id, Vec2 pos) { deliver(id, pos, true, false); }
void InputDispatcher::touchCancelled(int id, Vec2 pos) { deliver(id, pos, true, true); }

void InputDispatcher::tap(Vec2 pos, int id) {
  touchBegan(id, pos);
  touchEnded(id, pos);
}

// ---- Keys, mouse and custom events ------------------------------------------------------------------------------

template <class E, class F>
void InputDispatcher::broadcast(std::vector<std::unique_ptr<E>>& list, F&& fn) {
  ++depth_;
  const std::size_t n = list.size();  // listeners added during delivery hear the next event
  // Walks by index because a callback may add a listener and make the vector reallocate. The count
  // n stays within range since nothing is erased while depth_ is above zero.
  for (std::size_t i = 0; i < n; ++i) {
    E& e = *list[i];
    if (alive(e)) fn(e);
  }
  --depth_;
  compact();
}

void InputDispatcher::keyPressed(Key key) {
  broadcast(key_, [&](KeyEntry& e) {
    if (e.l.onPressed) e.l.onPressed(key);
  });
}

void InputDispatcher::keyReleased(Key key) {
  broadcast(key_, [&](KeyEntry& e) {
    if (e.l.onReleased) e.l.onReleased(key);
  });
}

void InputDispatcher::mouseDown(const MouseEvent& m) {
  broadcast(mouse_, [&](MouseEntry& e) {
    if (e.l.onDown) e.l.onDown(m);
  });
}

void InputDispatcher::mouseUp(const MouseEvent& m) {
  broadcast(mouse_, [&](MouseEntry& e) {
    if (e.l.onUp) e.l.onUp(m);
  });
}

void InputDispatcher::mouseMove(const MouseEvent& m) {
  broadcast(mouse_, [&](MouseEntry& e) {
    if (e.l.onMove) e.l.onMove(m);
  });
}

void InputDispatcher::mouseScroll(const MouseEvent& m) {
  broadcast(mouse_, [&](MouseEntry& e) {
    if (e.l.onScroll) e.l.onScroll(m);
  });
}

void InputDispatcher::customEvent(const std::string& name) {
  broadcast(custom_, [&](CustomEntry& e) {
    if (e.event == name && e.fn) e.fn();
  });
}

// ---- Keyboard ---------------------------------------------------------------------------------------------------

void InputDispatcher::attachKeyboard(Node& node, TextInputListener l) {
  Node* old = keyboardOwner_.get();
  // The new owner and listener are in place before the old onDetached runs, so that callback sees
  // the final state and may itself change the owner. Attaching the same node again just swaps the
  // listener, without a detach call.
  TextInputListener previous = std::move(keyboard_);
  keyboardOwner_ = &node;
  keyboard_ = std::move(l);
  if (old && old != &node && previous.onDetached) previous.onDetached();
}

void InputDispatcher::detachKeyboard(Node& node) {
  if (keyboardOwner_.get() != &node) return;
  TextInputListener previous = std::move(keyboard_);
  // Cleared before the callback, which may then attach a new listener without having it wiped
  // afterwards.
  keyboard_ = {};
  keyboardOwner_ = nullptr;
  if (previous.onDetached) previous.onDetached();
}

void InputDispatcher::textInput(const std::string& utf8) {
  if (!keyboardOwner_ || utf8.empty() || !keyboard_.onText) return;
  const auto fn = keyboard_.onText;  // the listener may detach itself
  fn(utf8);
}

void InputDispatcher::textDeleteBackward() {
  if (!keyboardOwner_ || !keyboard_.onDeleteBackward) return;
  // Called through a copy, since the callback may replace or clear keyboard_ while it is running.
  const auto fn = keyboard_.onDeleteBackward;
  fn();
}

void InputDispatcher::compact() {
  if (!dirty_ || depth_ > 0) return;
  // Claimants are raw pointers into touch_, so they must be purged before the sweep frees the
  // entries. Touches left with no claimant go too, and their later events are ignored.
  for (ActiveTouch& t : touches_) std::erase_if(t.claimants, [](const TouchEntry* e) { return e->dead; });
  std::erase_if(touches_, [](const ActiveTouch& t) { return t.claimants.empty(); });
  auto sweep = [](auto& list) { std::erase_if(list, [](const auto& e) { return e->dead; }); };
  sweep(touch_);
  sweep(key_);
  sweep(mouse_);
  sweep(custom_);
  dirty_ = false;
}

}  // namespace engine

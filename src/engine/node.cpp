// The scene graph's tree: ownership, order, joining and leaving the running scene, removal, and the doors from a
// node to the action manager, the scheduler and the input dispatcher.
#include "engine/node.h"

#include <algorithm>
#include <atomic>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/input_dispatcher.h"
#include "engine/log.h"
#include "engine/scheduler.h"

namespace engine {
namespace {
// Counts constructed nodes not yet destroyed, so detached nodes and removed ones still waiting to
// be freed are included.
std::atomic<std::size_t> gLiveNodes{0};
// One counter serves all parents. Each attach and each change of z takes a fresh number, so no two
// siblings tie when sorted.
std::uint64_t gArrival = 0;
}  // namespace

std::size_t Director::liveNodeCount() const { return gLiveNodes.load(); }

// Handles share this link rather than the node, so it can outlive the node and tell them that it
// is gone.
Node::Node() : link_(std::make_shared<detail::NodeLink>(detail::NodeLink{this})) { ++gLiveNodes; }

Node::~Node() {
  --gLiveNodes;
  link_->node = nullptr;
  // A node with nothing registered is destroyed without reaching for the Director at all.
  if (actionCount_ > 0 || tickCount_ > 0 || listenerCount_ > 0 || updateScheduled_) {
    Director& d = Director::get();
    d.actions().cancelAll(*this);
    d.scheduler().unscheduleAll(*this);
    d.input().removeAll(*this);
  }
}

std::unique_ptr<Node> Node::create() { return std::make_unique<Node>(); }

// ---- Tree -------------------------------------------------------------------------------------------------------

void Node::attach(std::unique_ptr<Node> child, int z, int tag) {
  Node* raw = child.get();
  raw->parent_ = this;
  raw->localZ_ = z;
  // kNoTag leaves the child's own tag in place, which moveTo relies on to keep it.
  if (tag != kNoTag) raw->tag_ = tag;
  raw->arrival_ = ++gArrival;
  ordered_.push_back(raw);
  orderDirty_ = true;
  children_.push_back(std::move(child));
  if (removed_) {
    // The release also makes later calls to run, schedule or add listeners on the child do
    // nothing.
    raw->release();  // joining a removed subtree: gone with it
  } else if (running_ && !raw->running_) {
    // A child moved between two running parents is still running here, so it gets no second
    // onEnter.
    raw->enterTree();
  }
}

// Hands ownership to the caller and keeps both child lists in step. It neither calls onExit nor
// clears running_; that is left to the callers. Erasing keeps the remaining order, so no new sort
// is needed.
std::unique_ptr<Node> Node::takeChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  ordered_.erase(std::find(ordered_.begin(), ordered_.end(), child));
  out->parent_ = nullptr;
  return out;
}

void Node::sortChildren() const {
  if (!orderDirty_) return;
  // std::sort is not stable, but distinct arrivals settle equal z. Children with (z, arrival) of
  // (0, 5), (-1, 7) and (0, 6) come out as 7, 5, 6.
  std::sort(ordered_.begin(), ordered_.end(), [](const Node* a, const Node* b) {
    return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
  });
  orderDirty_ = false;
}

const std::vector<Node*>& Node::children() const {
  sortChildren();
  return ordered_;
}

Node* Node::childByTag(int tag) const {
  // Searches in the order of attachment, not of drawing, so among duplicates the child attached
  // first wins.
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::childByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

bool Node::isAncestorOf(const Node* n) const {
  for (const Node* p = n ? n->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void Node::enterTree() {
  // Set before the children enter and before onEnter, so an override finds the whole subtree
  // running and a child it adds enters at once.
  running_ = true;
  for (const auto& c : children_)
    if (!c->running_) c->enterTree();
  onEnter();
}

void Node::exitTree() {
  // The mirror of enterTree: the parent's onExit runs first, while its children are still running.
  onExit();
  for (const auto& c : children_)
    if (c->running_) c->exitTree();
  running_ = false;
}

// Marks the whole subtree as removed and nulls its handles. The children stay attached and owned,
// so they are freed together with the top node.
void Node::release() {
  removed_ = true;
  link_->node = nullptr;
  Director& d = Director::get();
  d.actions().cancelAll(*this);
  d.scheduler().unscheduleAll(*this);
  d.input().removeAll(*this);
  for (const auto& c : children_) c->release();
}

void Node::removeFromParent() {
  if (!parent_ || removed_) return;
  // Holding the node in self keeps it alive through the rest. exitTree must come before release,
  // so that onExit still finds handles and registrations in place, though the parent is already
  // null. The Director then takes ownership, which lets a node remove itself from its own
  // callback.
  std::unique_ptr<Node> self = parent_->takeChild(this);
  if (running_) exitTree();
  release();
  Director::get().retire(std::move(self));
}

void Node::removeChild(Node* child) {
  if (child && child->parent_ == this) child->removeFromParent();
}

void Node::removeChildByTag(int tag) {
  if (Node* c = childByTag(tag)) c->removeFromParent();
}

void Node::removeAllChildren() {
  // Works from a copy, because each removal erases from children_.
  std::vector<Node*> all;
  all.reserve(children_.size());
  for (const auto& c : children_) all.push_back(c.get());
  for (Node* c : all) c->removeFromParent();
}

void Node::moveTo(Node* newParent, int z) {
  // Refusing a descendant as the new parent prevents a cycle in which the nodes would own each
  // other.
  if (!parent_ || !newParent || newParent == this || isAncestorOf(newParent) || removed_ || newParent->removed_) {
    log("node: cannot move a node under that parent");
    return;
  }
  if (newParent == parent_) {
    setLocalZOrder(z);
    return;
  }
  std::unique_ptr<Node> self = parent_->takeChild(this);
  // Only a move out of the running scene calls onExit; attach handles a move into it. Between two
  // running parents neither hook fires.
  if (running_ && !newParent->running_) exitTree();
  newParent->attach(std::move(self), z, kNoTag);
}

std::unique_ptr<Node> Node::detach() {
  if (!parent_) return nullptr;
  std::unique_ptr<Node> self = parent_->takeChild(this);
  // There is no release here, so handles keep working. If the caller drops the result, the
  // destructor cancels what is still registered.
  if (running_) exitTree();
  return self;
}

void Node::setLocalZOrder(int z) {
  if (z == localZ_) return;
  localZ_ = z;
  // A new arrival number puts the node after siblings that already have this z. Setting the same z
  // returns earlier and keeps its place.
  arrival_ = ++gArrival;
  if (parent_) parent_->orderDirty_ = true;
}

// ---- Actions and ticks ------------------------------------------------------------------------------------------

void Node::run(const Action& action, int tag) {
  if (removed_) return;
  Director& d = Director::get();
  d.actions().add(*this, action, tag, d.stepCount());
}

void Node::stopAllActions() { Director::get().actions().stopAll(*this); }
void Node::stopAction(int tag) { Director::get().actions().stopByTag(*this, tag, false); }
void Node::stopAllActionsByTag(int tag) { Director::get().actions().stopByTag(*this, tag, true); }
// The count answers for a node without actions and saves the search.
bool Node::hasAction(int tag) const { return actionCount_ > 0 && Director::get().actions().has(*this, tag); }

void Node::scheduleUpdate() {
  if (removed_) return;
  Director& d = Director::get();
  d.scheduler().scheduleUpdate(*this, d.stepCount());
}

void Node::unscheduleUpdate() { Director::get().scheduler().unscheduleUpdate(*this); }

void Node::schedule(std::function<void(Seconds)> fn, std::string key, Seconds interval, int repeat, Seconds delay) {
  if (removed_) return;
  Director& d = Director::get();
  d.scheduler().schedule(*this, std::move(fn), std::move(key), interval, repeat, delay, d.stepCount());
}

void Node::scheduleOnce(std::function<void(Seconds)> fn, Seconds delay, std::string key) {
  // Interval 0 with no repeats makes a single call after the delay. Note that delay and key are in
  // the opposite order here.
  schedule(std::move(fn), std::move(key), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::get().scheduler().unschedule(*this, key); }

bool Node::isScheduled(const std::string& key) const {
  return tickCount_ > 0 && Director::get().scheduler().isScheduled(*this, key);
}

void Node::unscheduleAll() { Director::get().scheduler().unscheduleAll(*this); }

// ---- Input ------------------------------------------------------------------------------------------------------

void Node::addTouchListener(TouchListener listener) {
  // A removed node has already been cleared from the dispatcher, so a late listener is dropped
  // instead of being registered on a node about to be freed.
  if (!removed_) Director::get().input().addTouch(*this, std::move(listener));
}

void Node::addKeyListener(KeyListener listener) {
  if (!removed_) Director::get().input().addKey(*this, std::move(listener));
}

void Node::addMouseListener(MouseListener listener) {
  if (!removed_) Director::get().input().addMouse(*this, std::move(listener));
}

void Node::addCustomListener(std::string event, std::function<void()> fn) {
  if (!removed_) Director::get().input().addCustom(*this, std::move(event), std::move(fn));
}

void Node::removeAllListeners() { Director::get().input().removeAll(*this); }

}  // namespace engine

// Instant actions: calls, visibility, placing, removal and actions run on another node by handle.
#include "engine/action.h"
#include "engine/action_support.h"

namespace engine {
namespace detail {
namespace {

// Runs a stored function on a node when its moment comes, and forwards whole actions to a
// different node. The factories at the end wrap a function in an InstantSpec, whose start() makes
// one of these states to fire it; an empty function is skipped. targeted() builds a TargetedSpec
// instead, whose state runs the inner action on the other node, by the clock of the node it was
// run on.
class FireState : public InstantState {
 public:
  explicit FireState(const InstantSpec::Fire& fire) : fire_(fire) {}
  void fire(Node& target) override {
    if (fire_) fire_(target);
  }

 private:
  const InstantSpec::Fire& fire_;  // owned by the action description, which outlives its states
};

}  // namespace

std::unique_ptr<ActionState> InstantSpec::start(Node&) const { return std::make_unique<FireState>(fire_); }

std::shared_ptr<const ActionSpec> InstantSpec::reversed() const {
  // Sharing itself requires that the spec is already owned by a shared_ptr, so instants must be
  // created with make_shared.
  if (selfReverse_) return shared_from_this();
  return reverse_ ? reverse_() : nullptr;
}

}  // namespace detail

namespace {

using detail::InstantSpec;

// Marked as its own reverse, so a reversed sequence keeps its calls and fires them in the opposite
// order.
Action instant(InstantSpec::Fire fire) { return Action(std::make_shared<InstantSpec>(std::move(fire), true)); }

class TargetedState : public detail::ActionState {
 public:
  TargetedState(Handle<Node> other, const detail::ActionSpec& spec) : other_(std::move(other)), spec_(spec) {}
  bool advance(Node&, Seconds t) override {
    // Looked up on each advance, because the other node may disappear between two steps.
    Node* n = other_.get();
    // With the node gone, the action still takes its full time, so what follows it in a sequence
    // is not moved forward.
    if (!n) return t >= spec_.duration();
    // Started on the first advance with the other node, so a "to" action reads that node's values
    // and not those of the node running this.
    if (!state_) state_ = spec_.start(*n);
    return state_->advance(*n, t);
  }
  void stop(Node&) override {
    // There is nothing to stop if the node is gone or the inner action has not started.
    if (Node* n = other_.get(); n && state_) state_->stop(*n);
  }

 private:
  Handle<Node> other_;
  const detail::ActionSpec& spec_;
  std::unique_ptr<detail::ActionState> state_;
};

class TargetedSpec : public detail::ActionSpec {
 public:
  TargetedSpec(Handle<Node> other, Action a) : other_(std::move(other)), action_(std::move(a)) {}
  Seconds duration() const override { return action_.duration(); }
  std::unique_ptr<detail::ActionState> start(Node&) const override {
    // Dereferences the inner spec, which targeted() guarantees by refusing invalid actions.
    return std::make_unique<TargetedState>(other_, *action_.spec());
  }
  std::shared_ptr<const ActionSpec> reversed() const override {
    auto r = action_.spec()->reversed();
    if (!r) return nullptr;
    return std::make_shared<TargetedSpec>(other_, Action(r));
  }

 private:
  Handle<Node> other_;
  Action action_;
};

}  // namespace

Action call(std::function<void()> fn) {
  return instant([fn = std::move(fn)](Node&) {
    // FireState sees only this wrapper, which is not empty, so an empty fn has to be caught here.
    if (fn) fn();
  });
}

Action callOn(std::function<void(Node&)> fn) { return instant(std::move(fn)); }

Action show() {
  // The reverse is a function, called on demand: show and hide name each other, and building both
  // at once would recurse without end.
  return Action(std::make_shared<InstantSpec>([](Node& n) { n.setVisible(true); },
                                              InstantSpec::Reverse([] { return hide().spec(); })));
}

Action hide() {
  return Action(std::make_shared<InstantSpec>([](Node& n) { n.setVisible(false); },
                                              InstantSpec::Reverse([] { return show().spec(); })));
}

Action toggleVisibility() {
  return instant([](Node& n) { n.setVisible(!n.isVisible()); });
}

Action place(Vec2 p) {
  // The former position is not recorded, so a placement is not marked as its own reverse.
  return Action(std::make_shared<InstantSpec>([p](Node& n) { n.setPosition(p); }, false));
}

Action removeSelf() {
  return instant([](Node& n) { n.removeFromParent(); });
}

Action targeted(Node* other, Action a) {
  if (!a.valid()) return a;
  return Action(std::make_shared<TargetedSpec>(Handle<Node>(other), std::move(a)));
}

}  // namespace engine

// Building blocks shared by the action implementations: interval and instant bases, and time helpers.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/action.h"
#include "engine/node.h"

namespace engine::detail {

// Times within this of a boundary count as on it: step times are sums of kStep and drift by a few ulps.
inline constexpr Seconds kTimeEpsilon = 1e-5f;

inline float lerp(float a, float b, float p) { return p == 1 ? b : a + (b - a) * p; }
inline Vec2 lerp(Vec2 a, Vec2 b, float p) { return {lerp(a.x, b.x, p), lerp(a.y, b.y, p)}; }

// An action over time whose state only needs a progress value (0 at the start, 1 at the end, beyond when eased).
class IntervalState : public ActionState {
 public:
  explicit IntervalState(Seconds d) : duration_(d) {}
  bool advance(Node& target, Seconds t) final {
    const float p = duration_ > 0 ? t / duration_ : (t >= 0 ? 1.0f : 0.0f);
    update(target, p);
    return t >= duration_;
  }
  virtual void update(Node& target, float p) = 0;

 private:
  Seconds duration_;
};

// A spec whose state is built as State(duration, params, target), with an optional reverse.
template <class State, class Params>
class SimpleSpec : public ActionSpec {
 public:
  using Reverse = Action (*)(Seconds, const Params&);
  SimpleSpec(Seconds d, Params p, Reverse reverse = nullptr)
      : duration_(std::max(0.0f, d)), params_(std::move(p)), reverse_(reverse) {}
  Seconds duration() const override { return duration_; }
  std::unique_ptr<ActionState> start(Node& target) const override {
    return std::make_unique<State>(duration_, params_, target);
  }
  std::shared_ptr<const ActionSpec> reversed() const override {
    return reverse_ ? reverse_(duration_, params_).spec() : nullptr;
  }

 private:
  Seconds duration_;
  Params params_;
  Reverse reverse_;
};

template <class State, class Params>
Action makeSimple(Seconds d, Params p, typename SimpleSpec<State, Params>::Reverse reverse = nullptr) {
  return Action(std::make_shared<const SimpleSpec<State, Params>>(d, std::move(p), reverse));
}

// An instant: runs once, the first time its time is reached.
class InstantState : public ActionState {
 public:
  bool advance(Node& target, Seconds t) final {
    if (t < 0) return false;
    if (!done_) {
      done_ = true;
      fire(target);
    }
    return true;
  }
  virtual void fire(Node& target) = 0;

 private:
  bool done_ = false;
};

// An instant's reverse is itself (calls, toggles), another instant (show and hide) or none (place).
class InstantSpec : public ActionSpec, public std::enable_shared_from_this<InstantSpec> {
 public:
  using Fire = std::function<void(Node&)>;
  using Reverse = std::function<std::shared_ptr<const ActionSpec>()>;
  InstantSpec(Fire fire, bool selfReverse) : fire_(std::move(fire)), selfReverse_(selfReverse) {}
  InstantSpec(Fire fire, Reverse reverse) : fire_(std::move(fire)), reverse_(std::move(reverse)) {}
  Seconds duration() const override { return 0; }
  std::unique_ptr<ActionState> start(Node&) const override;
  std::shared_ptr<const ActionSpec> reversed() const override;

 private:
  Fire fire_;
  Reverse reverse_;
  bool selfReverse_ = false;
};

template <class Spec, class... A>
Action makeAction(A&&... a) {
  return Action(std::make_shared<const Spec>(std::forward<A>(a)...));
}

}  // namespace engine::detail

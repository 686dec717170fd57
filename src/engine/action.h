// Actions: values that describe a change over time. Build one, store it, copy it, ask its duration, run it later
// on any node. Running creates a fresh state, so one Action can run on many nodes at once.
//
//   sprite->run(sequence(delay(0.2f), easeBackOut(scaleTo(0.3f, 1.0f)), call([this] { arrive(); })), Tag::Pop);
//
// Timing: an action starts in the step after run() (or when its node joins the scene); that step is its time 0, and
// each later step adds kStep, so delay(1) followed by a call fires 60 steps after the action started, and a zero
// delay fires in the starting step. Actions due in one step run in the order they were run, across all nodes, before
// the ticks. A node outside the running scene holds its actions. "To" actions read their start value when they
// begin. Relative ("by") actions on one node add up, and so do "to" moves with the moves of others.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/types.h"

namespace engine {

class Node;

namespace detail {
// One running instance of an action on one target.
class ActionState {
 public:
  virtual ~ActionState() = default;
  // Advances to t seconds since the start. Returns true once t reaches the duration. An ease may pass times outside
  // [0, duration] (overshoot); states then extrapolate instead of clamping.
  virtual bool advance(Node& target, Seconds t) = 0;
  // Stopped before the end (not called when the node is removed).
  virtual void stop(Node& target) {}
};

class ActionSpec {
 public:
  virtual ~ActionSpec() = default;
  virtual Seconds duration() const = 0;
  // A fresh state; "to" actions read their start values here, in the step the action begins.
  virtual std::unique_ptr<ActionState> start(Node& target) const = 0;
  // The reverse of a relative action, null when there is none.
  virtual std::shared_ptr<const ActionSpec> reversed() const { return nullptr; }
  bool isInstant() const { return duration() <= 0; }
};
}  // namespace detail

// Nodes that show a percentage 0..100 (progress timers) implement this to be driven by progressTo/progressFromTo.
class PercentageTarget {
 public:
  virtual ~PercentageTarget() = default;
  virtual void setPercentage(float percent) = 0;
  virtual float percentage() const = 0;
};

// An easing curve maps progress 0..1 to eased progress.
using EaseFn = std::function<float(float)>;

class Action {
 public:
  Action() = default;
  explicit Action(std::shared_ptr<const detail::ActionSpec> spec) : spec_(std::move(spec)) {}
  Seconds duration() const { return spec_ ? spec_->duration() : 0; }
  bool valid() const { return spec_ != nullptr; }
  const std::shared_ptr<const detail::ActionSpec>& spec() const { return spec_; }

 private:
  std::shared_ptr<const detail::ActionSpec> spec_;
};

// ---- Intervals --------------------------------------------------------------------------------------------------
Action delay(Seconds t);
Action moveTo(Seconds t, Vec2 p);
Action moveBy(Seconds t, Vec2 d);
Action jumpTo(Seconds t, Vec2 p, float height, int jumps);
Action jumpBy(Seconds t, Vec2 d, float height, int jumps);
// Cubic Bezier from the current position: control points and end point.
struct BezierConfig {
  Vec2 control1, control2, end;
};
Action bezierTo(Seconds t, BezierConfig c);
Action bezierBy(Seconds t, BezierConfig c);
Action scaleTo(Seconds t, float s);
Action scaleTo(Seconds t, float sx, float sy);
Action scaleBy(Seconds t, float s);
Action scaleBy(Seconds t, float sx, float sy);
Action rotateTo(Seconds t, float degrees);
Action rotateBy(Seconds t, float degrees);
Action skewTo(Seconds t, float xDeg, float yDeg);
Action fadeIn(Seconds t);
Action fadeOut(Seconds t);
Action fadeTo(Seconds t, std::uint8_t opacity);
Action tintTo(Seconds t, Color3B c);
Action tintBy(Seconds t, int dr, int dg, int db);
Action blink(Seconds t, int times);
// Drives any float from `from` to `to`, passing each value to `fn`.
Action tween(Seconds t, float from, float to, std::function<void(float)> fn);
// Progress timers (any node that is a PercentageTarget): percentage 0..100. Other nodes are left alone.
Action progressTo(Seconds t, float percent);
Action progressFromTo(Seconds t, float from, float to);

// ---- Instants ---------------------------------------------------------------------------------------------------
Action call(std::function<void()> fn);
Action callOn(std::function<void(Node&)> fn);
Action show();  // through Node::setVisible
Action hide();
Action toggleVisibility();
Action place(Vec2 p);
Action removeSelf();
// Runs an action on another node, by handle: nothing happens if that node is gone by then.
Action targeted(Node* other, Action a);

// ---- Composition ------------------------------------------------------------------------------------------------
Action sequence(std::vector<Action> actions);
template <class... A>
Action sequence(A... a) {
  return sequence(std::vector<Action>{std::move(a)...});
}
Action spawn(std::vector<Action> actions);
template <class... A>
Action spawn(A... a) {
  return spawn(std::vector<Action>{std::move(a)...});
}
Action repeat(Action a, int times);
Action repeatForever(Action a);  // an instant repeats once per step
Action speed(Action a, float factor);
// For "by" actions, instants and compositions of them; an invalid Action (which does nothing) otherwise.
Action reverseOf(const Action& a);

// ---- Easing -----------------------------------------------------------------------------------------------------
// Any action (a sequence, a spawn or another ease included) can be eased.
Action ease(Action a, EaseFn curve);
Action easeIn(Action a, float rate);
Action easeOut(Action a, float rate);
Action easeInOut(Action a, float rate);
Action easeSineIn(Action a);
Action easeSineOut(Action a);
Action easeSineInOut(Action a);
Action easeQuadIn(Action a);
Action easeQuadOut(Action a);
Action easeQuadInOut(Action a);
Action easeCubicIn(Action a);
Action easeCubicOut(Action a);
Action easeCubicInOut(Action a);
Action easeExponentialIn(Action a);
Action easeExponentialOut(Action a);
Action easeExponentialInOut(Action a);
Action easeBackIn(Action a);
Action easeBackOut(Action a);
Action easeBackInOut(Action a);
Action easeElasticIn(Action a, float period = 0.3f);
Action easeElasticOut(Action a, float period = 0.3f);
Action easeElasticInOut(Action a, float period = 0.3f);
Action easeBounceIn(Action a);
Action easeBounceOut(Action a);
Action easeBounceInOut(Action a);

namespace curves {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float elasticOut(float t, float period);
float bounceOut(float t);
}  // namespace curves

}  // namespace engine

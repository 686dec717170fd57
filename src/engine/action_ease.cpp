// Easing: a wrapper that drives any action (a sequence, a spawn or another ease included) by eased time, and the
// usual curves. Every curve maps 0 to 0 and 1 to 1 exactly, so an eased action ends exactly where it would unease.
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/action_support.h"

namespace engine {

namespace curves {
namespace {
// Drives an inner action by a reshaped clock. The factories at the end bind a curve and pass it to
// ease(), which wraps the inner spec in an EaseSpec; its EaseState turns elapsed time into
// progress, bends it through the curve and advances the inner state to that share of the duration.
// The total length stays the same, and only the pace within it changes. Back and elastic curves
// leave the range 0 to 1 on the way, so inner states must accept times before their start or past
// their end.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

// The end value is returned directly rather than left to the rounding of kPi / 2.
float sineIn(float t) { return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

// Dips below zero first, so the action backs away before it moves: at 0.5 the result is about
// -0.088.
float backIn(float t) {
  const float s = kBackOvershoot;
  return t * t * ((s + 1) * t - s);
}

// The mirror image of backIn: it passes the target and settles back, with about 1.088 at 0.5.
float backOut(float t) {
  const float s = kBackOvershoot;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}

float elasticOut(float t, float period) {
  if (t <= 0 || t >= 1) return t;
  // A quarter-period shift puts the sine at -1 for t = 0, where the formula gives 1 - 1 = 0. With
  // period 0.3 the curve peaks near 1.35 around t = 0.15.
  const float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// Four parabolic arcs that meet at 1. As 7.5625 is 2.75 squared, the first arc reaches 1 at t = 1
// / 2.75; the later ones drop to 0.75, 0.9375 and 0.984375 at their middles, so each bounce is
// shallower.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  if (t >= 1) return 1;
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace curves

namespace {

using detail::ActionSpec;
using detail::ActionState;
using SpecPtr = std::shared_ptr<const ActionSpec>;

float backInOut(float t) {
  // Each half is scaled to half height, so a larger constant is needed to keep the dip and
  // overshoot near 0.1, as in backIn and backOut.
  const float s = 1.70158f * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

// Turns the "out" curve around in both time and value; bounceIn does the same.
float elasticIn(float t, float period) { return 1 - curves::elasticOut(1 - t, period); }

float elasticInOut(float t, float period) {
  if (t < 0.5f) return 0.5f * elasticIn(t * 2, period);
  return 0.5f + 0.5f * curves::elasticOut(t * 2 - 1, period);
}

float bounceIn(float t) { return 1 - curves::bounceOut(1 - t); }
float bounceInOut(float t) { return t < 0.5f ? 0.5f * bounceIn(t * 2) : 0.5f * curves::bounceOut(t * 2 - 1) + 0.5f; }

// The power alone gives 2^-10, about 0.001, at 0, so the start is set by hand; expoOut has the
// same gap at 1.
float expoIn(float t) { return t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1)); }
float expoOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float expoInOut(float t) { return t < 0.5f ? 0.5f * expoIn(t * 2) : 0.5f + 0.5f * expoOut(t * 2 - 1); }

float powerIn(float t, float rate) { return std::pow(t, rate); }
// This is the inverse function of powerIn, not its mirror image: with rate 2, powerIn takes 0.5 to
// 0.25 and powerOut takes 0.25 to 0.5.
float powerOut(float t, float rate) { return std::pow(t, 1 / rate); }
float powerInOut(float t, float rate) {
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate);
  return 1 - 0.5f * std::pow(2 - t, rate);
}

class EaseSpec : public ActionSpec {
 public:
  EaseSpec(SpecPtr inner, EaseFn curve) : inner_(std::move(inner)), curve_(std::move(curve)) {}
  Seconds duration() const override { return inner_->duration(); }
  std::unique_ptr<ActionState> start(Node& n) const override;
  SpecPtr reversed() const override {
    SpecPtr r = inner_->reversed();
    if (!r) return nullptr;
    EaseFn c = curve_;
    // The reverse has to retrace the same path. At reversed progress t, the forward run stood at
    // c(1 - t), so 1 - c(1 - t) has been undone. For t * t at 0.25 that is 0.4375, leaving 0.5625,
    // which is 0.75 squared.
    return std::make_shared<EaseSpec>(std::move(r), [c](float t) { return 1 - c(1 - t); });
  }
  const SpecPtr& inner() const { return inner_; }
  float eased(float p) const {
    // Outside 0..1 (an outer ease overshooting) time passes straight through.
    if (p <= 0 || p >= 1) return p;
    return curve_ ? curve_(p) : p;
  }

 private:
  SpecPtr inner_;
  EaseFn curve_;
};

class EaseState : public ActionState {
 public:
  EaseState(const EaseSpec& spec, Node& n) : spec_(spec), state_(spec.inner()->start(n)) {}
  bool advance(Node& n, Seconds t) override {
    const Seconds d = spec_.duration();
    // An instant has no progress to compute, and dividing by its duration would fail, so it gets
    // the time unchanged.
    if (d <= 0) return state_->advance(n, t);
    const float p = t / d;
    // For a 2 s action under a t * t curve, t = 1 gives progress 0.5, eased 0.25, and the inner
    // action is advanced to 0.5 s.
    state_->advance(n, p == 1 ? d : spec_.eased(p) * d);
    // Real time decides the end, not the inner result: an overshooting curve can take the inner
    // action past its duration while the ease still has to bring it back.
    return t >= d;
  }
  void stop(Node& n) override { state_->stop(n); }

 private:
  const EaseSpec& spec_;
  std::unique_ptr<ActionState> state_;
};

std::unique_ptr<ActionState> EaseSpec::start(Node& n) const { return std::make_unique<EaseState>(*this, n); }

}  // namespace

Action ease(Action a, EaseFn curve) {
  // An invalid action passes through unwrapped, so EaseSpec can rely on a non-null inner spec.
  if (!a.valid()) return a;
  return Action(std::make_shared<EaseSpec>(a.spec(), std::move(curve)));
}

Action easeIn(Action a, float rate) {
  return ease(std::move(a), [rate](float t) { return powerIn(t, rate); });
}
Action easeOut(Action a, float rate) {
  return ease(std::move(a), [rate](float t) { return powerOut(t, rate); });
}
Action easeInOut(Action a, float rate) {
  return ease(std::move(a), [rate](float t) { return powerInOut(t, rate); });
}
Action easeSineIn(Action a) { return ease(std::move(a), curves::sineIn); }
Action easeSineOut(Action a) { return ease(std::move(a), curves::sineOut); }
Action easeSineInOut(Action a) { return ease(std::move(a), curves::sineInOut); }
Action easeQuadIn(Action a) {
  return ease(std::move(a), [](float t) { return t * t; });
}
Action easeQuadOut(Action a) {
  // Equals 1 - (1 - t)^2, the mirror image of easeQuadIn: 0.5 gives 0.75.
  return ease(std::move(a), [](float t) { return -t * (t - 2); });
}
Action easeQuadInOut(Action a) {
  // Both halves give 0.5 at the midpoint, so the motion has no jump there.
  return ease(std::move(a), [](float t) { return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1; });
}
Action easeCubicIn(Action a) {
  return ease(std::move(a), [](float t) { return t * t * t; });
}
Action easeCubicOut(Action a) {
  return ease(std::move(a), [](float t) {
    t -= 1;
    return t * t * t + 1;
  });
}
Action easeCubicInOut(Action a) {
  return ease(std::move(a), [](float t) {
    // Doubling gives each half its own 0 to 1 run; the second is shifted to end at 0, where the
    // result is 1.
    t *= 2;
    if (t < 1) return 0.5f * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t + 2);
  });
}
Action easeExponentialIn(Action a) { return ease(std::move(a), expoIn); }
Action easeExponentialOut(Action a) { return ease(std::move(a), expoOut); }
Action easeExponentialInOut(Action a) { return ease(std::move(a), expoInOut); }
Action easeBackIn(Action a) { return ease(std::move(a), curves::backIn); }
Action easeBackOut(Action a) { return ease(std::move(a), curves::backOut); }
Action easeBackInOut(Action a) { return ease(std::move(a), backInOut); }
Action easeElasticIn(Action a, float period) {
  return ease(std::move(a), [period](float t) { return elasticIn(t, period); });
}
Action easeElasticOut(Action a, float period) {
  return ease(std::move(a), [period](float t) { return curves::elasticOut(t, period); });
}
Action easeElasticInOut(Action a, float period) {
  return ease(std::move(a), [period](float t) { return elasticInOut(t, period); });
}
Action easeBounceIn(Action a) { return ease(std::move(a), bounceIn); }
Action easeBounceOut(Action a) { return ease(std::move(a), curves::bounceOut); }
Action easeBounceInOut(Action a) { return ease(std::move(a), bounceInOut); }

}  // namespace engine

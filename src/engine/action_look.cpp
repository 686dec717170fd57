// Actions that change how a node looks: scale, rotation, skew, opacity, colour, blinking, plus tween and progress.
#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/action_support.h"

namespace engine {
namespace {

using detail::IntervalState;
using detail::lerp;
using detail::makeSimple;

// Holds the x and y values of a scale or skew, so that both fit the single parameter object
// makeSimple() passes to a state.
struct Pair {
  float x, y;
};

// The starting scale is read when start() builds this state, not when scaleTo() is called, so
// changes made to the node in between count. Each update writes an absolute value, so a scale set
// elsewhere while this runs is overwritten at the next step.
class ScaleToState : public IntervalState {
 public:
  ScaleToState(Seconds d, const Pair& s, Node& n)
      : IntervalState(d), sx_(n.scaleX()), sy_(n.scaleY()), ex_(s.x), ey_(s.y) {}
  void update(Node& n, float p) override { n.setScale(lerp(sx_, ex_, p), lerp(sy_, ey_, p)); }

 protected:
  float sx_, sy_, ex_, ey_;
};

class ScaleByState : public ScaleToState {
 public:
  ScaleByState(Seconds d, const Pair& s, Node& n) : ScaleToState(d, s, n) {
    // The base constructor stored the factor itself as the end scale. Here it becomes start times
    // factor: a node at scale 2 with factor 1.5 ends at 3.
    ex_ = sx_ * s.x;
    ey_ = sy_ * s.y;
  }
};

class RotateToState : public IntervalState {
 public:
  RotateToState(Seconds d, const float& deg, Node& n) : IntervalState(d), start_(n.rotation()) {
    // Takes the shortest way round: fmod leaves a difference between -360 and 360, and the two
    // checks bring it into -180 to 180. From 350 to 10 the difference is -340, which becomes 20,
    // so the node turns on to 370. The end may therefore lie outside 0 to 360.
    float diff = std::fmod(deg - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    end_ = start_ + diff;
  }
  void update(Node& n, float p) override { n.setRotation(lerp(start_, end_, p)); }

 protected:
  float start_, end_ = 0;
};

class RotateByState : public IntervalState {
 public:
  // The angle is not wrapped here, so 720 makes two full turns.
  RotateByState(Seconds d, const float& deg, Node& n) : IntervalState(d), start_(n.rotation()), end_(start_ + deg) {}
  void update(Node& n, float p) override { n.setRotation(lerp(start_, end_, p)); }

 private:
  float start_, end_;
};

class SkewToState : public IntervalState {
 public:
  SkewToState(Seconds d, const Pair& s, Node& n) : IntervalState(d), sx_(n.skewX()), sy_(n.skewY()), end_(s) {}
  void update(Node& n, float p) override { n.setSkew(lerp(sx_, end_.x, p), lerp(sy_, end_.y, p)); }

 private:
  float sx_, sy_;
  Pair end_;
};

// Eased progress can leave the range 0 to 1, and relative tints can aim past a byte, so the value
// is clamped before the cast would lose it.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

class FadeToState : public IntervalState {
 public:
  FadeToState(Seconds d, const float& to, Node& n) : IntervalState(d), start_(n.opacity()), end_(to) {}
  void update(Node& n, float p) override { n.setOpacity(toByte(lerp(start_, end_, p))); }

 private:
  float start_, end_;
};

struct Tint {
  float r, g, b;
  bool relative;
};

class TintState : public IntervalState {
 public:
  TintState(Seconds d, const Tint& t, Node& n) : IntervalState(d) {
    const Color3B c = n.color();
    start_ = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), false};
    // A relative tint is resolved once against the starting colour. The end may pass 255 and is
    // clamped only when shown: red 200 plus 100 aims at 300, shows 250 halfway and stays at 255
    // from progress 0.55 on.
    end_ = t.relative ? Tint{start_.r + t.r, start_.g + t.g, start_.b + t.b, false} : t;
  }
  void update(Node& n, float p) override {
    n.setColor(
        {toByte(lerp(start_.r, end_.r, p)), toByte(lerp(start_.g, end_.g, p)), toByte(lerp(start_.b, end_.b, p))});
  }

 private:
  Tint start_{}, end_{};
};

class BlinkState : public IntervalState {
 public:
  BlinkState(Seconds d, const int& times, Node& n)
      : IntervalState(d), times_(std::max(1, times)), original_(n.isVisible()) {}
  void update(Node& n, float p) override {
    bool v = original_;
    if (p < 1) {
      // Each blink is one slice, hidden in its first half and shown in its second. With two blinks
      // a slice is 0.5: hidden up to 0.25, shown until 0.5, then the same again. From progress 1
      // on the original visibility holds, so a node that began hidden ends hidden.
      const float slice = 1.0f / static_cast<float>(times_);
      v = std::fmod(std::max(0.0f, p), slice) > slice / 2;
    }
    if (v != n.isVisible()) n.setVisible(v);
  }
  // ActionManager calls this when the action is halted partway, which could otherwise leave the
  // node stuck in a hidden half.
  void stop(Node& n) override {
    if (n.isVisible() != original_) n.setVisible(original_);
  }

 private:
  int times_;
  bool original_;
};

struct TweenParams {
  float from, to;
  std::function<void(float)> fn;
};

class TweenState : public IntervalState {
 public:
  TweenState(Seconds d, const TweenParams& t, Node&) : IntervalState(d), t_(t) {}
  void update(Node&, float p) override {
    if (t_.fn) t_.fn(lerp(t_.from, t_.to, p));
  }

 private:
  TweenParams t_;
};

struct ProgressParams {
  float from, to;
  bool fromCurrent;
};

class ProgressState : public IntervalState {
 public:
  // The cast gives null for a node that is not a PercentageTarget; the action then still lasts its
  // full duration but changes nothing.
  ProgressState(Seconds d, const ProgressParams& pp, Node& n)
      : IntervalState(d), target_(dynamic_cast<PercentageTarget*>(&n)), pp_(pp) {
    if (target_ && pp_.fromCurrent) pp_.from = target_->percentage();
  }
  void update(Node&, float p) override {
    if (target_) target_->setPercentage(lerp(pp_.from, pp_.to, p));
  }

 private:
  PercentageTarget* target_;
  ProgressParams pp_;
};

}  // namespace

Action scaleTo(Seconds t, float s) { return scaleTo(t, s, s); }
Action scaleTo(Seconds t, float sx, float sy) { return makeSimple<ScaleToState>(t, Pair{sx, sy}); }
Action scaleBy(Seconds t, float s) { return scaleBy(t, s, s); }
Action scaleBy(Seconds t, float sx, float sy) {
  return makeSimple<ScaleByState>(t, Pair{sx, sy}, [](Seconds d, const Pair& s) {
    // The reverse uses the reciprocal, so factor 2 gives 0.5. Zero has none and stays 0 to avoid
    // dividing by it.
    return scaleBy(d, s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0);
  });
}

Action rotateTo(Seconds t, float degrees) { return makeSimple<RotateToState>(t, degrees); }
Action rotateBy(Seconds t, float degrees) {
  return makeSimple<RotateByState>(t, degrees, [](Seconds d, const float& deg) { return rotateBy(d, -deg); });
}
Action skewTo(Seconds t, float xDeg, float yDeg) { return makeSimple<SkewToState>(t, Pair{xDeg, yDeg}); }

Action fadeIn(Seconds t) {
  // The reverse fades to 0, whatever opacity the node had before the fade in.
  return makeSimple<FadeToState>(t, 255.0f, [](Seconds d, const float&) { return fadeOut(d); });
}
Action fadeOut(Seconds t) {
  return makeSimple<FadeToState>(t, 0.0f, [](Seconds d, const float&) { return fadeIn(d); });
}
Action fadeTo(Seconds t, std::uint8_t opacity) { return makeSimple<FadeToState>(t, static_cast<float>(opacity)); }

Action tintTo(Seconds t, Color3B c) {
  return makeSimple<TintState>(t,
                               Tint{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), false});
}
Action tintBy(Seconds t, int dr, int dg, int db) {
  return makeSimple<TintState>(t, Tint{static_cast<float>(dr), static_cast<float>(dg), static_cast<float>(db), true},
                               [](Seconds d, const Tint& c) {
                                 return tintBy(d, -static_cast<int>(c.r), -static_cast<int>(c.g),
                                               -static_cast<int>(c.b));
                               });
}

Action blink(Seconds t, int times) {
  return makeSimple<BlinkState>(t, times, [](Seconds d, const int& n) { return blink(d, n); });
}

Action tween(Seconds t, float from, float to, std::function<void(float)> fn) {
  return makeSimple<TweenState>(t, TweenParams{from, to, std::move(fn)},
                                [](Seconds d, const TweenParams& p) { return tween(d, p.to, p.from, p.fn); });
}

// The 0 is replaced by the node's own percentage when the state is built. As that start is unknown
// here, no reverse is offered.
Action progressTo(Seconds t, float percent) { return makeSimple<ProgressState>(t, ProgressParams{0, percent, true}); }
Action progressFromTo(Seconds t, float from, float to) {
  return makeSimple<ProgressState>(t, ProgressParams{from, to, false},
                                   [](Seconds d, const ProgressParams& p) { return progressFromTo(d, p.to, p.from); });
}

}  // namespace engine

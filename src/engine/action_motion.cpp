// Actions that move a node: delay, move, jump and Bezier paths. Relative motions on one node add up: each state
// notices how far others moved the node since its last step and carries that along, so two moveBy run together
// end at the sum of both.
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/action_support.h"

namespace engine {
namespace {

using detail::IntervalState;
using detail::makeSimple;

struct NoParams {};

class DelayState : public IntervalState {
 public:
  DelayState(Seconds d, const NoParams&, Node&) : IntervalState(d) {}
  void update(Node&, float) override {}
};

// The path of a motion as an offset from the start at progress p. "To" motions are the same with the offset
// taken at the start, so they too carry others' moves along; left alone, they end exactly on their point (game
// code compares positions).
class RelativeMotion : public IntervalState {
 public:
  RelativeMotion(Seconds d, Node& n) : IntervalState(d), origin_(n.position()), start_(origin_), previous_(start_) {}
  void update(Node& n, float p) final {
    start_ += n.position() - previous_;  // others' moves since the last step
    Vec2 next = start_ + offset(p);
    if (p == 1 && exactEnd_ && start_ == origin_) next = end_;
    n.setPosition(next);
    previous_ = next;
  }
  virtual Vec2 offset(float p) const = 0;

 protected:
  void endExactlyAt(Vec2 end) {
    exactEnd_ = true;
    end_ = end;
  }
  Vec2 origin_, start_, previous_;

 private:
  Vec2 end_;
  bool exactEnd_ = false;
};

struct MoveParams {
  Vec2 delta;     // for moveBy
  Vec2 end;       // for moveTo
  bool absolute;  // moveTo
};

class MoveByState : public RelativeMotion {
 public:
  MoveByState(Seconds d, const MoveParams& m, Node& n) : RelativeMotion(d, n), delta_(m.delta) {}
  Vec2 offset(float p) const override { return p == 1 ? delta_ : delta_ * p; }

 private:
  Vec2 delta_;
};

class MoveToState : public RelativeMotion {
 public:
  MoveToState(Seconds d, const MoveParams& m, Node& n) : RelativeMotion(d, n), delta_(m.end - n.position()) {
    endExactlyAt(m.end);
  }
  Vec2 offset(float p) const override { return p == 1 ? delta_ : delta_ * p; }

 private:
  Vec2 delta_;
};

struct JumpParams {
  Vec2 delta;
  float height;
  int jumps;
  bool absolute;
};

class JumpState : public RelativeMotion {
 public:
  JumpState(Seconds d, const JumpParams& j, Node& n)
      : RelativeMotion(d, n), delta_(j.absolute ? j.delta - n.position() : j.delta), j_(j) {
    if (j.absolute) endExactlyAt(j.delta);
  }
  Vec2 offset(float p) const override {
    const float frac = std::fmod(p * static_cast<float>(std::max(1, j_.jumps)), 1.0f);
    const float y = p >= 1 ? 0 : j_.height * 4 * frac * (1 - frac);
    return {p == 1 ? delta_.x : delta_.x * p, (p == 1 ? delta_.y : delta_.y * p) + y};
  }

 private:
  Vec2 delta_;
  JumpParams j_;
};

struct BezierParams {
  BezierConfig c;
  bool absolute;
};

float bezierAt(float a, float b, float c, float d, float t) {
  const float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

class BezierState : public RelativeMotion {
 public:
  BezierState(Seconds d, const BezierParams& b, Node& n) : RelativeMotion(d, n), c_(b.c) {
    if (b.absolute) {
      const Vec2 s = n.position();
      c_ = {c_.control1 - s, c_.control2 - s, c_.end - s};
      endExactlyAt(b.c.end);
    }
  }
  Vec2 offset(float p) const override {
    if (p == 1) return c_.end;
    return {bezierAt(0, c_.control1.x, c_.control2.x, c_.end.x, p),
            bezierAt(0, c_.control1.y, c_.control2.y, c_.end.y, p)};
  }

 private:
  BezierConfig c_;
};

}  // namespace

Action delay(Seconds t) {
  return makeSimple<DelayState>(t, NoParams{}, [](Seconds d, const NoParams&) { return delay(d); });
}

Action moveTo(Seconds t, Vec2 p) { return makeSimple<MoveToState>(t, MoveParams{{}, p, true}); }

Action moveBy(Seconds t, Vec2 d) {
  return makeSimple<MoveByState>(t, MoveParams{d, {}, false},
                                 [](Seconds s, const MoveParams& m) { return moveBy(s, -m.delta); });
}

Action jumpTo(Seconds t, Vec2 p, float height, int jumps) {
  return makeSimple<JumpState>(t, JumpParams{p, height, jumps, true});
}

Action jumpBy(Seconds t, Vec2 d, float height, int jumps) {
  return makeSimple<JumpState>(t, JumpParams{d, height, jumps, false},
                               [](Seconds s, const JumpParams& j) { return jumpBy(s, -j.delta, j.height, j.jumps); });
}

Action bezierTo(Seconds t, BezierConfig c) { return makeSimple<BezierState>(t, BezierParams{c, true}); }

Action bezierBy(Seconds t, BezierConfig c) {
  return makeSimple<BezierState>(t, BezierParams{c, false}, [](Seconds s, const BezierParams& b) {
    const BezierConfig& c = b.c;
    return bezierBy(s, {c.control2 - c.end, c.control1 - c.end, -c.end});
  });
}

}  // namespace engine

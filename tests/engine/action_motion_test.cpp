// What actions do to a node: stacking moves, "to" starts, easing of compositions, repeats, reversal.
#include <gtest/gtest.h>

#include "engine/action.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;

// Runs actions on nodes of a test scene, steps the clock by whole frames of kStep, and compares
// the nodes with values worked out by hand. The first step after run() only begins an action at
// time zero, so an action of n frames needs n + 1 steps to finish; most waits leave a few spare.
// Relative actions add to whatever the node holds, while absolute ones read their start when they
// begin. Small node subclasses stand in where a test must see which setter an action calls.
class ActionMotion : public SceneTest {};

// Three moves overlap, each adding only its own change: x is 100 + 30 + 5 = 135 and y is 100 - 20
// = 80. The jump's height has to cancel out by its end. Writing absolute positions would let one
// move erase another.
TEST_F(ActionMotion, ConcurrentRelativeMovesAddUp) {
  Node* n = add();
  n->setPosition(100, 100);
  n->run(moveBy(10 * kStep, {30, 0}));
  n->run(sequence(delay(3 * kStep), moveBy(4 * kStep, {0, -20})));
  n->run(jumpBy(6 * kStep, {5, 0}, 40, 2));
  steps(30);
  EXPECT_FLOAT_EQ(n->positionX(), 135);
  EXPECT_FLOAT_EQ(n->positionY(), 80);
}

// The moveTo begins from x = 3.4, where the moveBy ends, not from the 0.1 at run time. The end
// values are compared exactly, because adding a rounded difference to the start could miss the
// target slightly.
TEST_F(ActionMotion, ToActionsReadTheirStartWhenTheyBeginAndEndExactly) {
  Node* n = add();
  n->setPosition(0.1f, 0.7f);
  n->run(sequence(moveBy(2 * kStep, {3.3f, 0}), moveTo(7 * kStep, {0.3f, 1.9f})));
  n->run(sequence(delay(2 * kStep), scaleTo(3 * kStep, 2)));
  n->run(fadeTo(4 * kStep, 0));
  n->setScale(0.5f);  // before the first step: scaleTo starts from here
  steps(20);
  EXPECT_EQ(n->position(), Vec2(0.3f, 1.9f));
  EXPECT_EQ(n->scale(), 2);
  EXPECT_EQ(n->opacity(), 0);
}

TEST_F(ActionMotion, EasingASequenceDrivesItsPartsByEasedTime) {
  // Quadratic ease-in over two equal moves: by half time only a quarter of the way, all in the first move.
  Node* n = add();
  Node* m = add();
  n->run(easeQuadIn(sequence(moveBy(10 * kStep, {10, 0}), moveBy(10 * kStep, {0, 10}))));
  m->run(easeSineOut(easeQuadIn(spawn(moveBy(20 * kStep, {20, 0}), scaleTo(10 * kStep, 3)))));
  // Half time eases to 0.5 * 0.5 = 0.25, which is 5 of the 20 frames. The first move is then half
  // done at x = 5 and the second has not begun.
  steps(11);  // t = 10 steps of 20
  EXPECT_NEAR(n->positionX(), 5, 1e-3);
  EXPECT_EQ(n->positionY(), 0);
  steps(10);
  EXPECT_FLOAT_EQ(n->positionX(), 10);
  EXPECT_FLOAT_EQ(n->positionY(), 10);
  EXPECT_FLOAT_EQ(m->positionX(), 20);
  EXPECT_FLOAT_EQ(m->scale(), 3);
}

// The ease returns values above 1 before it settles, so the last part of the sequence must be
// carried past its own end. Clamping the time at 1 would keep x at 100 or less and fail the check
// on the peak.
TEST_F(ActionMotion, OvershootingEasesPassBeyondTheEndAndSettle) {
  Node* n = add();
  n->run(easeBackOut(sequence(delay(kStep), moveBy(10 * kStep, {100, 0}))));
  float most = 0;
  for (int i = 0; i < 15; ++i) {
    steps(1);
    most = std::max(most, n->positionX());
  }
  EXPECT_GT(most, 101);
  EXPECT_FLOAT_EQ(n->positionX(), 100);
}

TEST_F(ActionMotion, ActionsAreValuesThatRunOnManyNodes) {
  const Action pop = sequence(scaleTo(2 * kStep, 2), scaleTo(2 * kStep, 1));
  EXPECT_FLOAT_EQ(pop.duration(), 4 * kStep);
  Node* a = add();
  Node* b = add();
  a->run(pop);
  steps(2);
  // The second run starts while the first is still under way, so progress and start values must
  // belong to each run and not to the shared Action.
  b->run(pop);
  steps(10);
  EXPECT_EQ(a->scale(), 1);
  EXPECT_EQ(b->scale(), 1);
}

TEST_F(ActionMotion, RepeatRepeatForeverAndSpeed) {
  Node* n = add();
  int calls = 0;
  n->run(repeat(sequence(moveBy(2 * kStep, {1, 0}), call([&] { ++calls; })), 3));
  // A call takes no time, yet it must still run twice: 200 here and 3 from the other repeat make
  // the 203 below.
  n->run(repeat(call([&] { calls += 100; }), 2));
  Node* spin = add();
  spin->run(repeatForever(rotateBy(4 * kStep, 90)));
  Node* fast = add();
  fast->run(speed(moveBy(10 * kStep, {10, 0}), 2));
  steps(6);
  EXPECT_FLOAT_EQ(fast->positionX(), 10);
  steps(20);
  EXPECT_EQ(calls, 203);
  EXPECT_FLOAT_EQ(n->positionX(), 3);
  EXPECT_EQ(n->runningActionCount(), 0);
  EXPECT_EQ(spin->runningActionCount(), 1);
  EXPECT_NEAR(spin->rotation(), 562.5f, 1e-2);  // 25 steps of 4 per quarter turn
}

// The reversed copy plays the parts backwards with opposite changes, bringing position, scale and
// rotation back. A moveTo knows only its target, not where it came from, so its reverse is an
// invalid action.
TEST_F(ActionMotion, ReverseOfRelativeSequencesAndNoReverseForAbsolute) {
  Node* n = add();
  const Action there = sequence(moveBy(2 * kStep, {4, 0}), delay(kStep), scaleBy(2 * kStep, 2), rotateBy(kStep, 30));
  n->run(sequence(there, reverseOf(there)));
  steps(20);
  EXPECT_NEAR(n->positionX(), 0, 1e-5);
  EXPECT_NEAR(n->scale(), 1, 1e-5);
  EXPECT_NEAR(n->rotation(), 0, 1e-5);
  EXPECT_FALSE(reverseOf(moveTo(1, {1, 1})).valid());
}

// Visibility changes go through the virtual setter, so subclasses see them.
class CountingVisibility : public Node {
 public:
  // Counts calls, not real changes, and still passes the value on so that the node's visibility
  // follows.
  void setVisible(bool v) override {
    ++changes;
    Node::setVisible(v);
  }
  int changes = 0;
};

TEST_F(ActionMotion, ShowHideAndBlinkUseTheVirtualSetter) {
  auto* n = scene().addChild(make<CountingVisibility>());
  n->run(sequence(hide(), delay(kStep), show(), toggleVisibility()));
  steps(3);
  EXPECT_EQ(n->changes, 3);
  EXPECT_FALSE(n->isVisible());
  n->setVisible(true);
  n->run(blink(8 * kStep, 2));
  steps(12);
  // The sequence made 3 calls and the direct setVisible a fourth, so blink has to add at least
  // two.
  EXPECT_GT(n->changes, 5);
  EXPECT_TRUE(n->isVisible());  // back as it was
}

// Progress actions reach a node through PercentageTarget; the start of 10 differs from every
// target used below.
class Gauge : public Node, public PercentageTarget {
 public:
  void setPercentage(float p) override { percent = p; }
  float percentage() const override { return percent; }
  float percent = 10;
};

TEST_F(ActionMotion, TweenAndProgress) {
  auto* g = scene().addChild(make<Gauge>());
  std::vector<float> seen;
  g->run(tween(2 * kStep, 1, 3, [&](float v) { seen.push_back(v); }));
  g->run(progressTo(4 * kStep, 50));
  steps(6);
  EXPECT_EQ(seen, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(g->percent, 50);
  // Starts from the given 100 and not from the 50 the gauge holds now.
  g->run(progressFromTo(2 * kStep, 100, 0));
  add()->run(progressTo(kStep, 20));  // not a percentage target: left alone
  steps(4);
  EXPECT_EQ(g->percent, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Where each interval action leaves a node that starts at position (10, 20), scale 2, rotation 350, opacity 100 and
// colour (100, 100, 100).
TEST_F(ActionMotion, EveryIntervalEndsOnItsTarget) {
  // The defaults repeat the node's starting state, so a row names only what its action changes,
  // and the checks also catch an action that touches something else.
  struct Case {
    const char* name;
    Action action;
    Vec2 position{10, 20};
    float scaleX = 2, scaleY = 2, rotation = 350, skewX = 0;
    int opacity = 100;
    Color3B color{100, 100, 100};
  };
  const Seconds t = 5 * kStep;
  // By hand: bezierBy adds its last point, (10 + 60, 20 + 0). The short way from 350 to 10 is 20
  // forward, so rotation ends at 370 without wrapping. For tintBy, blue would be 100 + 200 = 300
  // and stops at 255.
  const Case cases[] = {
      {"moveTo", moveTo(t, {1, 2}), {1, 2}},
      {"moveBy", moveBy(t, {1, 2}), {11, 22}},
      {"jumpTo", jumpTo(t, {1, 2}, 30, 3), {1, 2}},
      {"jumpBy", jumpBy(t, {1, 2}, 30, 3), {11, 22}},
      {"bezierTo", bezierTo(t, {{0, 50}, {50, 50}, {60, 0}}), {60, 0}},
      {"bezierBy", bezierBy(t, {{0, 50}, {50, 50}, {60, 0}}), {70, 20}},
      {"scaleTo", scaleTo(t, 3, 4), {10, 20}, 3, 4},
      {"scaleBy", scaleBy(t, 3), {10, 20}, 6, 6},
      {"rotateTo the short way", rotateTo(t, 10), {10, 20}, 2, 2, 370},
      {"rotateBy", rotateBy(t, -40), {10, 20}, 2, 2, 310},
      {"skewTo", skewTo(t, 15, 0), {10, 20}, 2, 2, 350, 15},
      {"fadeIn", fadeIn(t), {10, 20}, 2, 2, 350, 0, 255},
      {"fadeOut", fadeOut(t), {10, 20}, 2, 2, 350, 0, 0},
      {"fadeTo", fadeTo(t, 7), {10, 20}, 2, 2, 350, 0, 7},
      {"tintTo", tintTo(t, {1, 2, 3}), {10, 20}, 2, 2, 350, 0, 100, {1, 2, 3}},
      {"tintBy", tintBy(t, 10, -20, 200), {10, 20}, 2, 2, 350, 0, 100, {110, 80, 255}},
      {"place", place({4, 5}), {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = add();
    n->setPosition(10, 20);
    n->setScale(2);
    n->setRotation(350);
    n->setOpacity(100);
    n->setColor({100, 100, 100});
    n->run(c.action);
    // One step to begin, five to run and one to spare.
    steps(7);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_NEAR(n->positionX(), c.position.x, 1e-4);
    EXPECT_NEAR(n->positionY(), c.position.y, 1e-4);
    EXPECT_FLOAT_EQ(n->scaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(n->scaleY(), c.scaleY);
    EXPECT_FLOAT_EQ(n->rotation(), c.rotation);
    EXPECT_FLOAT_EQ(n->skewX(), c.skewX);
    EXPECT_EQ(n->opacity(), c.opacity);
    EXPECT_EQ(n->color(), c.color);
  }
}

TEST_F(ActionMotion, JumpsRiseBetweenTheirEnds) {
  Node* n = add();
  // With no offset, y shows the jump's height alone; six steps are 5 of its 10 frames.
  n->run(jumpBy(10 * kStep, {0, 0}, 30, 1));
  steps(6);  // half way: the top of the jump
  EXPECT_NEAR(n->positionY(), 30, 1e-3);
}

}  // namespace
}  // namespace engine

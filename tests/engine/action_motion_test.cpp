// What actions do to a node: stacking moves, "to" starts, easing of compositions, repeats, reversal.
#include <gtest/gtest.h>

#include "engine/action.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;

class ActionMotion : public SceneTest {};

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
  steps(11);  // t = 10 steps of 20
  EXPECT_NEAR(n->positionX(), 5, 1e-3);
  EXPECT_EQ(n->positionY(), 0);
  steps(10);
  EXPECT_FLOAT_EQ(n->positionX(), 10);
  EXPECT_FLOAT_EQ(n->positionY(), 10);
  EXPECT_FLOAT_EQ(m->positionX(), 20);
  EXPECT_FLOAT_EQ(m->scale(), 3);
}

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
  b->run(pop);
  steps(10);
  EXPECT_EQ(a->scale(), 1);
  EXPECT_EQ(b->scale(), 1);
}

TEST_F(ActionMotion, RepeatRepeatForeverAndSpeed) {
  Node* n = add();
  int calls = 0;
  n->run(repeat(sequence(moveBy(2 * kStep, {1, 0}), call([&] { ++calls; })), 3));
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
  EXPECT_GT(n->changes, 5);
  EXPECT_TRUE(n->isVisible());  // back as it was
}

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
  g->run(progressFromTo(2 * kStep, 100, 0));
  add()->run(progressTo(kStep, 20));  // not a percentage target: left alone
  steps(4);
  EXPECT_EQ(g->percent, 0);
}

}  // namespace
}  // namespace engine

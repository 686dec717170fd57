// When actions run: the step after run(), oldest first, then ticks; on joining the scene; counts and tags.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/action.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;

class ActionTiming : public SceneTest {};

// For each delay the sequence and the plain call both wait for the first step and both finish in
// it, so the count goes from 2 to 0 while fired goes from 0 to 2.
TEST_F(ActionTiming, NothingRunsSynchronouslyAndZeroOrNegativeDelaysFireInTheNextStep) {
  for (Seconds d : {0.0f, -1.0f}) {
    SCOPED_TRACE(d);
    Node* n = add();
    int fired = 0;
    n->run(sequence(delay(d), call([&] { ++fired; })));
    n->run(call([&] { ++fired; }));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(n->runningActionCount(), 2);
    steps(1);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(n->runningActionCount(), 0);
  }
}

// The outer call runs in step 1 and queues the inner one while that step is still handling
// actions. The inner one has to wait for step 2, so a callback that keeps queueing itself cannot
// hold a step open.
TEST_F(ActionTiming, ActionRunFromACallbackStartsInTheFollowingStep) {
  Node* n = add();
  std::vector<std::uint64_t> at;
  n->run(call([&] {
    at.push_back(director().stepCount());
    n->run(call([&] { at.push_back(director().stepCount()); }));
  }));
  steps(3);
  EXPECT_EQ(at, (std::vector<std::uint64_t>{1, 2}));
}

// An action's first step is at time 0, so a delay is over that many steps after it. Here step 1 is
// time 0 and step 61 is the first with a full second elapsed.
TEST_F(ActionTiming, DelayOfOneSecondFiresSixtyStepsAfterItsFirst) {
  Node* n = add();
  std::uint64_t firedAt = 0;
  n->run(sequence(delay(1), call([&] { firedAt = director().stepCount(); })));
  steps(100);
  EXPECT_EQ(firedAt, 61u);
}

// The order follows the run() calls and not the tree: b goes first although a was added first. The
// tick was scheduled before b2 but still comes last, because ticks wait for the step's actions.
TEST_F(ActionTiming, DueActionsRunOldestFirstAcrossNodesThenTicks) {
  Node* a = add();
  Node* b = add();
  std::string order;
  b->run(call([&] { order += "b1 "; }));
  a->run(call([&] { order += "a1 "; }));
  b->scheduleOnce([&](Seconds) { order += "tick "; }, 0, "t");
  b->run(call([&] { order += "b2 "; }));
  steps(1);
  EXPECT_EQ(order, "b1 a1 b2 tick ");
}

TEST_F(ActionTiming, ActionsRunBeforeJoiningStartWhenTheNodeJoins) {
  auto owned = Node::create();
  Node* n = owned.get();
  // Both moves act on one position at once. From (4, 0), moveTo contributes 6 in x and moveBy 5 in
  // y, so neither may overwrite the other's share if the end is to be (10, 5).
  n->run(moveTo(2 * kStep, {10, 0}));
  n->run(moveBy(2 * kStep, {0, 5}));
  n->setPosition(4, 0);  // moveTo reads its start when it begins, not when run
  // Time does not pass for the actions of a node outside the scene: ten steps would be enough to
  // finish both moves.
  steps(10);
  EXPECT_EQ(n->position(), Vec2(4, 0));
  // The scene takes ownership here, and the raw pointer n stays usable because the node itself
  // does not move.
  scene().addChild(std::move(owned));
  steps(1);
  EXPECT_EQ(n->position(), Vec2(4, 0));  // the first step is at time 0
  steps(2);
  EXPECT_EQ(n->position(), Vec2(10, 5));
}

TEST_F(ActionTiming, HiddenNodesRunActionsAndTicks) {
  Node* n = add();
  n->setVisible(false);
  int ticks = 0;
  n->schedule([&](Seconds) { ++ticks; }, "t");
  n->run(moveBy(kStep, {1, 0}));
  steps(2);
  EXPECT_EQ(n->positionX(), 1);
  EXPECT_EQ(ticks, 2);
}

TEST_F(ActionTiming, RunningCountIsExactThroughTheLastStep) {
  Node* n = add();
  n->run(moveBy(3 * kStep, {3, 0}));
  n->run(sequence(delay(kStep), call([] {})));
  std::vector<int> counts;
  // The tick runs after the step's actions, so each entry is the count once that step's finished
  // actions are gone.
  n->schedule([&](Seconds) { counts.push_back(n->runningActionCount()); }, "count");
  steps(5);
  // step 1: both at 0; step 2: the delay is over and the call runs; step 4: the move ends.
  EXPECT_EQ(counts, (std::vector<int>{2, 1, 1, 0, 0}));
}

TEST_F(ActionTiming, StopByTagTakesTheOldestAndStopAllIsNotRecursive) {
  Node* n = add();
  Node* child = add(*n);
  std::string fired;
  n->run(sequence(delay(kStep), call([&] { fired += "1"; })), 7);
  n->run(sequence(delay(kStep), call([&] { fired += "2"; })), 7);
  n->run(sequence(delay(kStep), call([&] { fired += "3"; })), 8);
  // The child's action has the same tag 7, which shows that stopAction(7) on the parent looks only
  // at the parent's own actions.
  child->run(sequence(delay(kStep), call([&] { fired += "c"; })), 7);
  EXPECT_TRUE(n->hasAction(7));
  n->stopAction(7);
  EXPECT_EQ(n->runningActionCount(), 2);
  steps(3);
  EXPECT_EQ(fired, "23c");

  fired.clear();
  n->run(sequence(delay(kStep), call([&] { fired += "n"; })));
  child->run(sequence(delay(kStep), call([&] { fired += "c"; })));
  n->stopAllActions();
  EXPECT_FALSE(n->hasAction(7));
  steps(3);
  EXPECT_EQ(fired, "c");
}

TEST_F(ActionTiming, StopAllFromTheNodesOwnCallbackHaltsTheRestOfItsSequence) {
  Node* n = add();
  int after = 0;
  // Stopping from inside the first call must also drop the second call of the same sequence,
  // although it is due at the same instant.
  n->run(sequence(call([&] { n->stopAllActions(); }), call([&] { ++after; })));
  n->run(sequence(delay(kStep), call([&] { ++after; })));
  steps(1);
  EXPECT_EQ(n->runningActionCount(), 0);
  // Adding 10 keeps the new action apart from the stopped ones, which add 1 each: 11 or 12 would
  // mean that a stopped action had still run.
  n->run(call([&] { after += 10; }));  // the node still takes new actions
  steps(3);
  EXPECT_EQ(after, 10);
}

TEST_F(ActionTiming, InstantsDueTogetherAllRunAfterRemoveSelf) {
  Node* n = add();
  Node* child = add(*n);
  int after = 0, later = 0, childRan = 0;
  // Unlike stopAllActions(), removeSelf() lets the instants right behind it run: one adds 1 and
  // the other adds isRemoved(), which is 1 by then. The delay is where the sequence ends, so later
  // stays 0.
  n->run(sequence(removeSelf(), call([&] { ++after; }), callOn([&](Node& self) { after += self.isRemoved(); }),
                  delay(kStep), call([&] { ++later; })));
  child->run(call([&] { ++childRan; }));  // due in the same step, but cancelled with its parent
  steps(3);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(childRan, 0);
}

TEST_F(ActionTiming, RemovalCancelsTheSubtreesActionsAndTicks) {
  Node* p = add();
  Node* c = add(*p);
  int ran = 0;
  // The parent's call is the older one, so it runs first and must cancel the child's call that is
  // due in the same step.
  p->run(call([&] { p->removeFromParent(); }));
  c->run(call([&] { ++ran; }));
  c->schedule([&](Seconds) { ++ran; }, "t");
  steps(2);
  EXPECT_EQ(ran, 0);
}

TEST_F(ActionTiming, TargetedHoldsAHandle) {
  Node* n = add();
  Node* other = add();
  n->run(sequence(delay(kStep), targeted(other, moveBy(2 * kStep, {2, 0}))));
  // Step 2 ends the delay and starts the move at time 0, so step 3 finds it halfway, at 1 of 2.
  steps(3);
  EXPECT_EQ(other->positionX(), 1);
  other->removeFromParent();
  steps(5);  // the other node is gone: nothing happens, nothing crashes
  EXPECT_EQ(n->runningActionCount(), 0);
}

TEST_F(ActionTiming, SchedulerIntervalsRepeatsAndDelays) {
  Node* n = add();
  std::vector<std::uint64_t> at;
  // The arguments after the key are interval, repeats and delay. The delay of three steps puts the
  // first call in step 4, and two repeats at an interval of two steps add 6 and 8, three calls in
  // all.
  n->schedule([&](Seconds) { at.push_back(director().stepCount()); }, "k", 2 * kStep, 2, 3 * kStep);
  steps(20);
  EXPECT_EQ(at, (std::vector<std::uint64_t>{4, 6, 8}));
  EXPECT_FALSE(n->isScheduled("k"));

  at.clear();
  n->schedule(
      [&](Seconds) {
        at.push_back(director().stepCount());
        // The callback removes its own entry while it is being called. Twenty steps have passed,
        // so step 21 is the one call, and the next two steps add nothing.
        n->unschedule("self");
      },
      "self");
  steps(3);
  EXPECT_EQ(at, (std::vector<std::uint64_t>{21}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The board waits for counts to reach zero, so every composition must end on time whatever rounding its
// durations carry.
TEST_F(ActionTiming, EveryCompositionEndsWithinAStepOfItsDuration) {
  const Vec2 d{1, 0};
  // At 60 steps a second these are whole numbers of steps (3, 6, 18, 20, 42, 27 and 66), where a
  // tiny rounding error is enough to end a step early or late.
  for (Seconds t : {0.05f, 0.1f, 0.3f, 1 / 3.0f, 0.7f, 0.45f, 1.1f}) {
    const Action cases[] = {
        moveBy(t, d),
        sequence(moveBy(t, d), delay(t), moveTo(t, {3, 3})),
        spawn(moveBy(t, d), scaleTo(t * 0.3f, 2)),
        repeat(moveBy(t, d), 3),
        repeat(sequence(delay(t / 7), call([] {})), 7),
        speed(sequence(moveBy(t, d), moveBy(t, d)), 3),
        easeElasticOut(repeat(rotateBy(t / 3, 10), 3)),
        easeBackInOut(easeSineIn(sequence(delay(t), fadeOut(t)))),
    };
    for (const Action& a : cases) {
      SCOPED_TRACE(::testing::Message() << "t=" << t << " duration=" << a.duration());
      Node* n = add();
      n->run(a);
      // The 1e-3 keeps a quotient just above a whole number from rounding up a step too far, and
      // the 1 is the first step at time 0. A duration of 0.1 gives 6 + 1 = 7 steps: still running
      // after 6, gone after 7.
      const int stepsNeeded = static_cast<int>(std::ceil(a.duration() / kStep - 1e-3f)) + 1;
      steps(stepsNeeded - 1);
      EXPECT_EQ(n->runningActionCount(), 1);
      steps(1);
      EXPECT_EQ(n->runningActionCount(), 0);
      n->removeFromParent();
    }
  }
}

}  // namespace
}  // namespace engine

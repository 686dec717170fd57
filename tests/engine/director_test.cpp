// The director: fit policies, the step's phases, pausing, retiring and the process-wide instance.
#include "engine/director.h"

#include <gtest/gtest.h>

#include "engine/action.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;

class DirectorTest : public SceneTest {};

TEST_F(DirectorTest, FitPoliciesGiveVisibleRectViewportAndFrameMapping) {
  struct Case {
    FitPolicy policy;
    Size frame;
    Size visible;
    Vec2 origin;
    Rect viewport;
  };
  // Design 720 x 1280 on a wider (900 x 1280) and a taller (720 x 1440) screen.
  const Case cases[] = {
      {FitPolicy::ShowAll, {900, 1280}, {720, 1280}, {0, 0}, {90, 0, 720, 1280}},
      {FitPolicy::ShowAll, {720, 1440}, {720, 1280}, {0, 0}, {0, 80, 720, 1280}},
      {FitPolicy::NoBorder, {900, 1280}, {720, 1024}, {0, 128}, {0, -160, 900, 1600}},
      {FitPolicy::NoBorder, {720, 1440}, {640, 1280}, {40, 0}, {-45, 0, 810, 1440}},
      {FitPolicy::ExactFit, {900, 1280}, {720, 1280}, {0, 0}, {0, 0, 900, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.policy));
    director().setFrameSize(c.frame);
    director().setDesignResolution({720, 1280}, c.policy);
    EXPECT_NEAR(director().visibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(director().visibleSize().height, c.visible.height, 1e-3);
    EXPECT_NEAR(director().visibleOrigin().x, c.origin.x, 1e-3);
    EXPECT_NEAR(director().visibleOrigin().y, c.origin.y, 1e-3);
    const Rect vp = director().viewport();
    EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
    EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
    EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
    EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
    EXPECT_EQ(director().windowSize(), Size(720, 1280));
    // The viewport's top left pixel is the design's top left; its bottom right the design's bottom right.
    const Vec2 tl = director().frameToDesign(vp.origin);
    const Vec2 br = director().frameToDesign({vp.maxX(), vp.maxY()});
    EXPECT_NEAR(tl.x, 0, 1e-3);
    EXPECT_NEAR(tl.y, 1280, 1e-3);
    EXPECT_NEAR(br.x, 720, 1e-3);
    EXPECT_NEAR(br.y, 0, 1e-3);
  }
}

TEST_F(DirectorTest, StepRunsActionsThenTicksThenHooksThenFrees) {
  std::string order;
  Node* n = add();
  Handle<Node> h = n;
  n->schedule([&](Seconds) { order += "tick "; }, "t", 0, 0);
  n->run(call([&] {
    order += "action ";
    n->removeFromParent();
  }));
  const std::size_t live = director().liveNodeCount();
  director().addEndOfStepHook([&] { order += director().liveNodeCount() == live ? "hook " : "early "; });
  director().step();
  EXPECT_EQ(order, "action hook ");  // the tick went with its node
  EXPECT_FALSE(h);
  EXPECT_EQ(director().liveNodeCount(), live - 1);
}

TEST_F(DirectorTest, PausedDirectorDoesNotStep) {
  Node* n = add();
  n->run(moveBy(kStep, {1, 0}));
  director().pause();
  steps(5);
  EXPECT_EQ(director().stepCount(), 0u);
  director().resume();
  steps(2);
  EXPECT_EQ(n->positionX(), 1);
  EXPECT_FLOAT_EQ(director().time(), 2 * kStep);
}

TEST_F(DirectorTest, ReplacingTheSceneRemovesTheOldOne) {
  Handle<Node> old = add();
  int ran = 0;
  old->run(sequence(delay(kStep), call([&] { ++ran; })));
  director().runWithScene(Scene::create());
  EXPECT_FALSE(old);
  steps(3);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(scene().isRunning());
}

TEST_F(DirectorTest, ResetFreesTheSceneAndStartsFresh) {
  const std::size_t before = director().liveNodeCount();
  add(*add());
  Director::reset();
  EXPECT_EQ(Director::get().liveNodeCount(), before - 1);  // the scene went too
  EXPECT_EQ(Director::get().scene(), nullptr);
  EXPECT_EQ(Director::get().stepCount(), 0u);
}

}  // namespace
}  // namespace engine

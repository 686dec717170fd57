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

TEST_F(DirectorTest, RefitShowsTheLaidOutScreenWholeWithBars) {
  struct Case {
    FitPolicy policy;
    Size layout, refit;
    Rect shown;  // frame pixels of the laid-out screen after the refit
  };
  // A screen laid out for one window, then the window made wide, tall and square.
  const Case cases[] = {
      {FitPolicy::NoBorder, {720, 1280}, {1000, 700}, {303.125f, 0, 393.75f, 700}},
      {FitPolicy::NoBorder, {720, 1280}, {400, 1000}, {0, 144.4444f, 400, 711.1111f}},
      {FitPolicy::NoBorder, {720, 1280}, {800, 800}, {175, 0, 450, 800}},
      // A wider layout sees only the middle of the design; that middle stays what is seen.
      {FitPolicy::NoBorder, {900, 1280}, {900, 900}, {133.5938f, 0, 632.8125f, 900}},
      // A shown-whole layout keeps its bars' share of backdrop inside the refitted screen.
      {FitPolicy::ShowAll, {900, 1280}, {450, 1280}, {0, 320, 450, 640}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.refit.width << "x" << c.refit.height);
    director().setFrameSize(c.layout);
    director().setDesignResolution({720, 1280}, c.policy);
    const Rect visible = director().visibleRect();
    const Rect before = director().viewport();
    director().refitFrame(c.refit);
    // What the game laid itself out in does not move.
    EXPECT_EQ(director().visibleRect().origin, visible.origin);
    EXPECT_EQ(director().visibleRect().size, visible.size);
    EXPECT_EQ(director().frameSize(), c.refit);
    const Rect shown = director().shownRect();
    EXPECT_NEAR(shown.origin.x, c.shown.origin.x, 1e-2);
    EXPECT_NEAR(shown.origin.y, c.shown.origin.y, 1e-2);
    EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-2);
    EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-2);
    // Pointer and drawing agree: the shown rectangle's corners are the visible rectangle's (or, shown whole, the
    // design's, centred in its bars).
    const Rect vp = director().viewport();
    EXPECT_NEAR(vp.size.width / 720, vp.size.height / 1280, 1e-4);
    const Vec2 tl = director().frameToDesign(vp.origin);
    const Vec2 br = director().frameToDesign({vp.maxX(), vp.maxY()});
    EXPECT_NEAR(tl.x, 0, 1e-2);
    EXPECT_NEAR(tl.y, 1280, 1e-2);
    EXPECT_NEAR(br.x, 720, 1e-2);
    EXPECT_NEAR(br.y, 0, 1e-2);
    if (c.policy == FitPolicy::NoBorder) {
      const Vec2 corner = director().frameToDesign(shown.origin);
      EXPECT_NEAR(corner.x, visible.minX(), 1e-2);
      EXPECT_NEAR(corner.y, visible.maxY(), 1e-2);
    }
    // A window minimised to nothing keeps the last size it showed.
    director().refitFrame({0, 0});
    EXPECT_EQ(director().frameSize(), c.refit);
    // Back at the laid-out size, nothing is left of the refit.
    director().refitFrame(c.layout);
    EXPECT_EQ(director().viewport().origin, before.origin);
    EXPECT_EQ(director().viewport().size, before.size);
    EXPECT_EQ(director().shownRect().size, c.layout);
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

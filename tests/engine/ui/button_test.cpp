// Buttons in a running scene: the click rule, what blocks a touch, swallowing, looks and sizes, and removal from
// inside a callback.
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/input_dispatcher.h"
#include "engine/render/render_fixture.h"
#include "engine/text/label.h"

namespace engine::ui {
namespace {

using engine::test::SceneRenderTest;

// The counters are shared by all buttons made with addButton, so a test that loops over cases
// resets them before each one.
class ButtonTest : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    engine::test::loadTestSheet();
  }
  InputDispatcher& input() { return Director::get().input(); }
  void steps(int n) { Director::get().steps(n); }
  // A 100 x 40 hit area centred at (200, 150), counting its clicks.
  Button* addButton(Node& parent, Vec2 at = {200, 150}) {
    // The parent owns the button; the returned pointer is good only while the button stays in the
    // tree. Without pictures, the content size alone gives the hit area: x from 150 to 250 and y
    // from 130 to 170 at the default place.
    Button* b = parent.addChild(Button::create());
    b->setContentSize({100, 40});
    b->setPosition(at);
    b->addClickEventListener([this](Widget*) { ++clicks; });
    b->addTouchEventListener([this](Widget*, TouchEventType t) { events.push_back(t); });
    return b;
  }
  int clicks = 0;
  std::vector<TouchEventType> events;
};

TEST_F(ButtonTest, ClickNeedsTheTouchToBeginAndEndInside) {
  struct Case {
    const char* what;
    // The first point begins the touch and the last ends it, so a path of two points sends no move
    // at all.
    std::vector<Vec2> path;  // began, moves..., ended
    int clicks;
    TouchEventType last;
  };
  const Case cases[] = {
      {"tap in the middle", {{200, 150}, {200, 150}}, 1, TouchEventType::Ended},
      {"tap on the corner", {{150, 130}, {150, 130}}, 1, TouchEventType::Ended},
      {"released outside", {{200, 150}, {320, 150}, {320, 150}}, 0, TouchEventType::Cancelled},
      {"out and back in", {{200, 150}, {320, 150}, {210, 155}, {210, 155}}, 1, TouchEventType::Ended},
      {"began outside, ended inside", {{300, 150}, {200, 150}, {200, 150}}, 0, TouchEventType::Ended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button* b = addButton(scene());
    clicks = 0;
    events.clear();
    input().touchBegan(1, c.path.front());
    // Stops before the last point: a path of four sends points 1 and 2 as moves, and point 3 is
    // left for touchEnded.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) input().touchMoved(1, c.path[i]);
    input().touchEnded(1, c.path.back());
    EXPECT_EQ(clicks, c.clicks);
    // A touch that begins outside may reach no listener at all; then there is no first or last
    // event to compare, and the case's last value goes unused.
    if (c.clicks || !events.empty()) {
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.front(), TouchEventType::Began);
      EXPECT_EQ(events.back(), c.last);
      // Ended and the click go together: a release at x = 320, past the right edge at 250, reports
      // Cancelled instead and counts no click.
      EXPECT_EQ(std::count(events.begin(), events.end(), TouchEventType::Ended), c.clicks);
    }
    EXPECT_FALSE(b->isHighlighted());
    // The next case puts its button on the same spot, so this one must not stay there to take its
    // touches.
    b->removeFromParent();
  }
}

TEST_F(ButtonTest, HiddenOrDisabledAncestorsBlockButTransparencyDoesNot) {
  struct Case {
    const char* what;
    // Runs once the whole chain of scene, holder, panel and button is built, so a case can change
    // any link of it before the tap.
    std::function<void(Node& holder, Widget& panel, Button& b)> setup;
    int clicks;
  };
  const Case cases[] = {
      {"plain", [](Node&, Widget&, Button&) {}, 1},
      {"opacity 0", [](Node&, Widget&, Button& b) { b.setOpacity(0); }, 1},
      {"ancestors at opacity 0",
       [](Node& h, Widget& p, Button&) {
         h.setOpacity(0);
         p.setOpacity(0);
       },
       1},
      {"hidden", [](Node&, Widget&, Button& b) { b.setVisible(false); }, 0},
      {"hidden plain ancestor", [](Node& h, Widget&, Button&) { h.setVisible(false); }, 0},
      {"hidden widget ancestor", [](Node&, Widget& p, Button&) { p.setVisible(false); }, 0},
      {"disabled", [](Node&, Widget&, Button& b) { b.setEnabled(false); }, 0},
      {"disabled widget ancestor", [](Node&, Widget& p, Button&) { p.setEnabled(false); }, 0},
      {"touch off", [](Node&, Widget&, Button& b) { b.setTouchEnabled(false); }, 0},
      // The parent's box is tiny and far away; the button's own box counts.
      {"outside the parent's bounds",
       [](Node&, Widget& p, Button&) {
         p.setContentSize({1, 1});
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* holder = scene().addChild(Node::create());
    Widget* panel = holder->addChild(Widget::create());
    // With the anchor in the corner, the case that shrinks the panel to 1 x 1 does not shift the
    // button, which stays centred on the tap.
    panel->setAnchorPoint({0, 0});
    Button* b = addButton(*panel);
    c.setup(*holder, *panel, *b);
    clicks = 0;
    input().tap({200, 150});
    EXPECT_EQ(clicks, c.clicks);
    // Takes the panel and the button along, leaving the scene empty for the next case.
    holder->removeFromParent();
  }
}

// A button shrunk to nothing, by its own scale or an ancestor's, is not drawn and covers no point: neither its
// place nor the corner of the screen that its box would cover unscaled.
TEST_F(ButtonTest, AButtonShrunkToNothingTakesNoTap) {
  struct Case {
    const char* what;
    std::function<void(Node& holder, Button& b)> setup;
  };
  const Case cases[] = {
      {"scale 0", [](Node&, Button& b) { b.setScale(0); }},
      {"width scale 0", [](Node&, Button& b) { b.setScaleX(0); }},
      {"ancestor at scale 0", [](Node& h, Button&) { h.setScale(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* holder = scene().addChild(Node::create());
    Button* b = addButton(*holder);
    c.setup(*holder, *b);
    clicks = 0;
    input().tap({200, 150});
    // The middle of a 100 x 40 box whose corner is at the origin, which is where a hit test that
    // ignored the zero scale would find the button.
    input().tap({50, 20});
    EXPECT_EQ(clicks, 0);
    // Grown back, it takes taps again.
    holder->setScale(1);
    // Sets both axes, so it also undoes the case that zeroed only the width. Both nodes are
    // restored because either may hold the zero.
    b->setScale(1);
    input().tap({200, 150});
    EXPECT_EQ(clicks, 1);
    holder->removeFromParent();
  }
}

TEST_F(ButtonTest, SwallowingHidesTheTouchFromNodesBehind) {
  int behind = 0;
  Node* back = scene().addChild(Node::create());
  TouchListener l;
  // Counts the touch and then returns true to claim it. There is no test of the position, so any
  // touch that gets this far counts.
  l.onBegan = [&](const Touch&) { return ++behind, true; };
  back->addTouchListener(l);
  // Added after the node behind, so it is in front and is offered the touch first.
  Button* b = addButton(scene());
  input().tap({200, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(behind, 0);
  input().tap({400, 300});  // a miss goes through
  EXPECT_EQ(behind, 1);
  b->setSwallowTouches(false);
  // Now both receive the same tap: clicks goes from 1 to 2, and behind from 1, left by the miss,
  // to 2.
  input().tap({200, 150});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(behind, 2);
}

TEST_F(ButtonTest, SizeFollowsThePictureOrTheContentSizeWithScale9) {
  auto plain = Button::create("panel.png", "", "", TextureSource::Frame);
  EXPECT_EQ(plain->contentSize(), (Size{24, 24}));
  plain->setContentSize({120, 60});  // kept for later, the picture rules
  EXPECT_EQ(plain->contentSize(), (Size{24, 24}));
  // The 120 x 60 asked for earlier takes effect here without being set again, and the picture is
  // stretched to it and centred at half of it, (60, 30).
  plain->setScale9Enabled(true);
  EXPECT_EQ(plain->contentSize(), (Size{120, 60}));
  EXPECT_EQ(plain->rendererNormal()->contentSize(), (Size{120, 60}));
  EXPECT_EQ(plain->rendererNormal()->position(), (Vec2{60, 30}));
  plain->setContentSize({200, 80});
  EXPECT_EQ(plain->rendererNormal()->contentSize(), (Size{200, 80}));

  // Turned on before any size is asked for: starts from the picture's size.
  auto fresh = Button::create("panel.png", "square.png", "", TextureSource::Frame);
  fresh->setScale9Enabled(true);
  EXPECT_EQ(fresh->contentSize(), (Size{24, 24}));
  fresh->setContentSize({90, 30});
  // The pressed picture is resized along with the normal one, though it is not showing, so a press
  // does not change the button's size.
  EXPECT_EQ(fresh->rendererPressed()->contentSize(), (Size{90, 30}));

  // The hit area is the stretched box.
  Button* b = scene().addChild(std::move(plain));
  b->setPosition(240, 180);
  b->addClickEventListener([this](Widget*) { ++clicks; });
  // The box is now 200 wide around x = 240, so its left edge is at 140: 145 hits and 135 misses.
  // The unstretched picture, 24 wide, would reach only from 228 to 252 and miss both.
  input().tap({145, 180});
  input().tap({135, 180});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, LooksFollowPressAndEnabledAndThePressedPictureZooms) {
  Button* b = scene().addChild(Button::create("panel.png", "disc.png", "square.png", TextureSource::Frame));
  b->setPosition(240, 180);
  b->setPressedActionEnabled(true);
  b->setTitleText("Go");
  EXPECT_EQ(b->shownRenderer(), b->rendererNormal());
  // The title sits in the middle of the 24 x 24 picture.
  EXPECT_EQ(b->titleRenderer()->position(), (Vec2{12, 12}));

  input().touchBegan(1, {240, 180});
  // The picture changes as soon as the touch begins, before any step; the zoom is animated and
  // gets ten steps to reach 1.1.
  EXPECT_EQ(b->shownRenderer(), b->rendererPressed());
  EXPECT_TRUE(b->rendererPressed()->isVisible());
  EXPECT_FALSE(b->rendererNormal()->isVisible());
  steps(10);
  EXPECT_NEAR(b->rendererPressed()->scale(), 1.1f, 1e-4f);
  // The title zooms by the same factor as the picture, so the two stay in proportion.
  EXPECT_NEAR(b->titleRenderer()->scale(), 1.1f, 1e-4f);
  input().touchEnded(1, {240, 180});
  steps(10);
  EXPECT_EQ(b->shownRenderer(), b->rendererNormal());
  EXPECT_NEAR(b->rendererNormal()->scale(), 1.0f, 1e-4f);
  EXPECT_NEAR(b->titleRenderer()->scale(), 1.0f, 1e-4f);

  b->setEnabled(false);
  EXPECT_EQ(b->shownRenderer(), b->rendererDisabled());
  b->setEnabled(true);
  // Brightness changes only the look and is set apart from the enabled state, so the button has to
  // be enabled again first to show that this call alone brings up the disabled picture.
  b->setBright(false);  // the disabled look on an enabled button
  EXPECT_EQ(b->shownRenderer(), b->rendererDisabled());

  // Without a disabled picture the normal one greys out.
  auto bare = Button::create("panel.png", "", "", TextureSource::Frame);
  bare->setEnabled(false);
  EXPECT_EQ(bare->shownRenderer(), bare->rendererNormal());
  EXPECT_NE(bare->rendererNormal()->color(), colors::kWhite);
  // The empty names given for the pressed and disabled pictures mean "no picture" and must not be
  // reported as missing files.
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(ButtonTest, MissingPicturesAreReportedAndLeaveAWorkingButton) {
  auto b = Button::create("nope.png", "", "", TextureSource::Frame);
  EXPECT_EQ(b->rendererNormal(), nullptr);
  EXPECT_FALSE(missingAssets().empty());
  // With no picture to set the size, the content size applies at once even though scale 9 is off,
  // unlike the button with a picture above.
  b->setContentSize({50, 50});
  EXPECT_EQ(b->contentSize(), (Size{50, 50}));
}

// A callback may destroy the very button that is calling it. The loop removes the parent from the
// touch listener, at the beginning or the end of the touch; the last part removes the button from
// its click listener.
TEST_F(ButtonTest, RemovingTheButtonInsideItsOwnCallbacksIsSafe) {
  for (TouchEventType when : {TouchEventType::Began, TouchEventType::Ended}) {
    Node* parent = scene().addChild(Node::create());
    Button* b = addButton(*parent);
    // Turns empty once the button is gone. The plain pointer b cannot tell, and must not be used
    // after the touch.
    Handle<Button> h = b;
    b->addTouchEventListener([&, when](Widget* w, TouchEventType t) {
      // Removes the button's parent, so the button goes indirectly, as part of a larger branch.
      if (t == when) w->parent()->removeFromParent();
    });
    b->addClickEventListener([&](Widget* w) {
      ++clicks;
      w->removeFromParent();
      w->addClickEventListener(nullptr);  // replacing the running callback
    });
    input().touchBegan(1, {200, 150});
    // When the branch went at Began, this ends a touch whose target no longer exists. When it goes
    // at Ended, the touch listener runs before the click, so the click listener must not be called
    // afterwards.
    input().touchEnded(1, {200, 150});
    EXPECT_FALSE(h);
    steps(2);
  }
  EXPECT_EQ(clicks, 0);  // removed before the click could fire
  Button* b = addButton(scene());
  // Replaces the listener set by addButton, so one click adds one to the count and not two.
  b->addClickEventListener([&](Widget* w) {
    ++clicks;
    w->removeFromParent();
    // The widget is still used after its removal, and the function being run is replaced, so both
    // have to last until the callback returns. Nothing captured is read after this point.
    w->addClickEventListener(nullptr);
  });
  input().tap({200, 150});
  // The second tap finds no button on the spot, so the count stays at 1.
  input().tap({200, 150});
  steps(2);
  EXPECT_EQ(clicks, 1);
  // A touch whose target vanished midway must still be closed, or it would stay counted as active.
  EXPECT_EQ(input().activeTouchCount(), 0u);
}

}  // namespace
}  // namespace engine::ui

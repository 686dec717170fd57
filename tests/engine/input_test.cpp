// Touch order front to back, claiming, swallowing and refusal; removal during delivery; keys and custom events.
#include "engine/input_dispatcher.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;

// Tests write what each listener hears into one string, so a single comparison checks both who was
// called and in what order.
class InputTest : public SceneTest {
 protected:
  InputDispatcher& input() { return director().input(); }
  // A listener that logs its name for every event and claims as told.
  void listen(Node* n, bool claims, bool swallow) {
    TouchListener l;
    // The callbacks run long after this helper has returned, so they capture the name by value.
    const std::string name = n->name();
    l.onBegan = [this, name, claims](const Touch&) {
      log += name + "+ ";
      return claims;
    };
    l.onMoved = [this, name](const Touch&) { log += name + "~ "; };
    l.onEnded = [this, name](const Touch&) { log += name + "- "; };
    l.onCancelled = [this, name](const Touch&) { log += name + "x "; };
    l.swallow = swallow;
    n->addTouchListener(std::move(l));
  }
  std::string log;
};

// The expected order is the drawing order reversed. A child with a negative z is drawn under its
// parent and so hears after it, while a child with z 0 is drawn over its parent and hears first.
// Every listener refuses and none swallows, so the touch gets through to all five.
TEST_F(InputTest, TouchesGoFrontToBackByGlobalZThenDrawingOrder) {
  Node* back = add(0, "back");
  Node* front = add(1, "front");
  Node* behindFront = add(*front, -1, "behindFront");  // drawn before its parent
  Node* overFront = add(*front, 0, "overFront");
  Node* lifted = add(*back, 0, "lifted");
  lifted->setGlobalZOrder(5);  // beats tree order
  back->setVisible(false);     // hidden nodes still hear; widgets filter themselves
  for (Node* n : {back, front, behindFront, overFront, lifted}) listen(n, false, false);
  input().touchBegan(0, {1, 1});
  EXPECT_EQ(log, "lifted+ overFront+ front+ behindFront+ back+ ");
}

TEST_F(InputTest, RefusersGetNoMovesAndSwallowersHideTheTouchFromThoseBehind) {
  struct Case {
    bool frontClaims, frontSwallows;
    const char* expected;
  };
  const Case cases[] = {
      {false, false, "front+ back+ back~ back- "},
      {true, false, "front+ back+ front~ back~ front- back- "},
      {true, true, "front+ front~ front- "},
      {false, true, "front+ back+ back~ back- "},  // swallowing needs a claim
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Takes the previous case's nodes away together with their listeners, which would otherwise
    // log into this case too.
    scene().removeAllChildren();
    log.clear();
    listen(add(0, "back"), true, false);
    listen(add(1, "front"), c.frontClaims, c.frontSwallows);
    input().touchBegan(3, {0, 0});
    // Only those that claimed in touchBegan hear the move and the end. In the first case front
    // refused, so back alone logs them.
    input().touchMoved(3, {1, 0});
    input().touchEnded(3, {2, 0});
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(input().activeTouchCount(), 0u);
  }
}

TEST_F(InputTest, ListenersOfNodesRemovedMidDeliveryAreDroppedAtOnce) {
  Node* back = add(0, "back");
  Node* front = add(1, "front");
  listen(back, true, false);
  TouchListener l;
  l.onBegan = [&](const Touch&) {
    // Front hears first and removes back while the same touch is still on its way to it. Back
    // would have logged "back+ ", so the empty log proves that it was skipped.
    back->removeFromParent();
    return true;
  };
  // Here the listener removes the very node it belongs to from inside its own callback; the next
  // touch then finds nobody.
  l.onEnded = [&](const Touch&) { front->removeFromParent(); };
  front->addTouchListener(l);
  input().touchBegan(0, {0, 0});
  EXPECT_EQ(log, "");
  input().touchEnded(0, {0, 0});
  input().touchBegan(1, {0, 0});
  EXPECT_EQ(log, "");
  // A removed node is freed at the end of a step, so the listeners are counted after one.
  steps(1);
  EXPECT_EQ(input().listenerCount(), 0u);
}

TEST_F(InputTest, TouchLocationsAndDeltas) {
  Node* n = add(0, "n");
  std::vector<Touch> seen;
  TouchListener l;
  l.onBegan = [&](const Touch& t) {
    seen.push_back(t);
    // Without this claim the move below would not be delivered.
    return true;
  };
  l.onMoved = [&](const Touch& t) { seen.push_back(t); };
  n->addTouchListener(l);
  input().touchBegan(7, {10, 10});
  input().touchMoved(7, {15, 12});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].startLocation, Vec2(10, 10));
  // The step from the previous location to the current one: (15, 12) - (10, 10).
  EXPECT_EQ(seen[1].delta(), Vec2(5, 2));
  EXPECT_EQ(seen[1].id, 7);
}

TEST_F(InputTest, KeysMouseAndCustomEventsGoToEveryListenerInRegistrationOrder) {
  Node* a = add(0, "a");
  Node* b = add(0, "b");
  // b registers before a and so hears first, although a was added to the scene first. Its release
  // callback is left empty, so the release logs only "a^ ".
  b->addKeyListener({[&](Key k) { log += "b" + std::to_string(static_cast<int>(k)) + " "; }, {}});
  a->addKeyListener({[&](Key) { log += "a "; }, [&](Key) { log += "a^ "; }});
  a->addCustomListener("lost", [&] { log += "lost "; });
  Node* detached = add(0, "d");
  detached->addKeyListener({[&](Key) { log += "d "; }, {}});
  // The unique_ptr keeps the detached node and its listener alive, so its silence comes from being
  // outside the scene and not from being destroyed.
  std::unique_ptr<Node> keep = detached->detach();  // out of the scene: hears nothing
  MouseListener mouse;
  mouse.onDown = [&](const MouseEvent& e) { log += "down" + std::to_string(e.button) + " "; };
  mouse.onScroll = [&](const MouseEvent& e) { log += "scroll" + std::to_string(static_cast<int>(e.scrollY)) + " "; };
  b->addMouseListener(mouse);
  input().keyPressed(Key::Back);
  input().keyReleased(Key::Back);
  director().dispatchCustomEvent("lost");
  // Nobody listens for this name, so it passes without effect.
  director().dispatchCustomEvent("other");
  // The fields are location, scrollY and button: the 2 here is logged as the button, and the -3
  // below as the scroll amount.
  input().mouseDown({{1, 1}, 0, 2});
  // The listener sets no callback for moves, so this adds nothing to the log.
  input().mouseMove({{2, 2}, 0, 0});
  input().mouseScroll({{2, 2}, -3, 0});
  EXPECT_EQ(log, "b1 a a^ lost down2 scroll-3 ");
}

}  // namespace
}  // namespace engine

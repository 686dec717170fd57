/*
 * Exercises the node tree inside a running scene: child and drawing order, removal and detaching,
 * the actions and timers tied to a node, transforms, colours and draw clips. The tests build
 * nodes, let time pass with steps and then read the nodes themselves or a CommandQueue filled by
 * visiting the scene. Parents own their children, so the plain pointers kept here last only as
 * long as the node does, and a Handle is used to see when it has gone. Removal takes effect at
 * once, but memory is freed at the end of a step, and several tests depend on that gap.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/action.h"
#include "engine/input_dispatcher.h"
#include "engine/render/command_queue.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::NamedDraw;
using testing::SceneTest;

class NodeTest : public SceneTest {};

// Keeps the order in which the parent lists its children, so comparisons check the order and not
// just the set.
std::vector<std::string> names(const Node& parent) {
  std::vector<std::string> out;
  for (const Node* c : parent.children()) out.push_back(c->name());
  return out;
}

TEST_F(NodeTest, ChildrenOrderByZThenInsertionAndReorderMovesLast) {
  add(1, "a");
  add(0, "b");
  Node* c = add(1, "c");
  add(-1, "d");
  // a and c share z 1 and keep the order in which they were added.
  EXPECT_EQ(names(scene()), (std::vector<std::string>{"d", "b", "a", "c"}));
  c->setLocalZOrder(0);  // a changed z counts as a new arrival within its z
  // c now ties with b at z 0 and comes after it, although it was added later than a, which stays
  // at z 1.
  EXPECT_EQ(names(scene()), (std::vector<std::string>{"d", "b", "c", "a"}));
}

TEST_F(NodeTest, VisitDrawsNegativeZBehindParentAndSkipsHiddenSubtrees) {
  std::vector<std::string> drawn;
  // Each node made here gets the same list to write to, so the list ends up in drawing order. The
  // pointer returned is taken from addChild because n is empty once it has been moved.
  auto drawer = [&](Node& parent, std::string name, int z) {
    auto n = make<NamedDraw>(&drawn);
    n->setName(std::move(name));
    return parent.addChild(std::move(n), z);
  };
  Node* p = drawer(scene(), "parent", 0);
  drawer(*p, "front", 1);
  drawer(*p, "behind", -1);
  Node* hidden = drawer(*p, "hidden", 2);
  // This node is itself visible; its absence from the list shows that a hidden parent ends the
  // walk for its whole subtree.
  drawer(*hidden, "underHidden", 0);
  hidden->setVisible(false);
  CommandQueue ctx;
  scene().visit(ctx, Affine{}, 255);
  EXPECT_EQ(drawn, (std::vector<std::string>{"behind", "parent", "front"}));
}

TEST_F(NodeTest, RemovalNullsHandlesAtOnceAndFreesAtEndOfStep) {
  Node* parent = add();
  Node* child = add(*parent);
  Handle<Node> hp = parent, hc = child;
  // Counted before the removal, so that the wait and the freeing can both be measured against it.
  const std::size_t live = director().liveNodeCount();
  parent->removeFromParent();
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_TRUE(child->isRemoved());  // still readable within the step
  EXPECT_FALSE(parent->isRunning());
  EXPECT_EQ(scene().childCount(), 0u);
  EXPECT_EQ(director().liveNodeCount(), live);
  // The step frees both nodes, which is why the count falls by 2. The pointers parent and child
  // dangle from here on and must not be used.
  steps(1);
  EXPECT_EQ(director().liveNodeCount(), live - 2);
}

TEST_F(NodeTest, CallbacksMayRemoveTheirOwnNodeTheirParentOrASibling) {
  struct Case {
    const char* what;
    int victim;  // 0 own node, 1 parent, 2 sibling
  };
  for (const Case& c : {Case{"own", 0}, Case{"parent", 1}, Case{"sibling", 2}}) {
    SCOPED_TRACE(c.what);
    Node* parent = add();
    Node* self = add(*parent);
    Node* sibling = add(*parent);
    // The order must match the victim numbers in Case.
    Node* victims[] = {self, parent, sibling};
    Node* victim = victims[c.victim];
    Handle<Node> hv = victim;
    int siblingRan = 0;
    // The victim may be the node whose action is running at this moment, or that node's parent, so
    // the removal must not free it under the running action.
    self->run(call([victim] { victim->removeFromParent(); }));
    sibling->run(call([&] { ++siblingRan; }));
    steps(2);
    EXPECT_FALSE(hv);
    // The sibling's action is younger; it runs unless its node went with the removal.
    EXPECT_EQ(siblingRan, c.victim == 0 ? 1 : 0);
    // The next case starts with an empty scene, and the old callbacks go while the counter they
    // refer to still exists.
    scene().removeAllChildren();
    steps(1);
  }
}

TEST_F(NodeTest, MoveToKeepsActionsHandlesAndTicks) {
  Node* a = add();
  Node* b = add();
  Node* n = add(*a);
  Handle<Node> h = n;
  int ticks = 0;
  n->schedule([&](Seconds) { ++ticks; }, "t");
  n->run(moveBy(10 * kStep, {10, 0}));
  steps(5);
  // The action is under way here: its first step counts as time 0, so five steps have moved the
  // node 4 px. An action lost in the move would leave it there.
  n->moveTo(b, 3);
  EXPECT_EQ(n->parent(), b);
  EXPECT_EQ(n->localZOrder(), 3);
  EXPECT_EQ(h.get(), n);
  // The motion needs 11 steps, the first at 0 and ten of movement, and 5 + 10 = 15 is past that.
  // The timer ticks once in each of the 15, so the move costs it none.
  steps(10);
  EXPECT_FLOAT_EQ(n->positionX(), 10);
  EXPECT_EQ(ticks, 15);
}

TEST_F(NodeTest, DetachPausesUntilTheNodeJoinsAgain) {
  Node* n = add();
  n->run(moveBy(10 * kStep, {10, 0}));
  steps(6);  // first step at 0, then five steps: 5 px
  // Ownership passes to the caller, so n stays valid for as long as owned, and later the scene,
  // holds the node.
  std::unique_ptr<Node> owned = n->detach();
  ASSERT_TRUE(owned);
  EXPECT_FALSE(n->isRunning());
  steps(20);
  EXPECT_FLOAT_EQ(n->positionX(), 5);
  scene().addChild(std::move(owned));
  // Five steps cover the remaining 5 px exactly, so joining again resumes the action without
  // another step at time 0.
  steps(5);
  EXPECT_FLOAT_EQ(n->positionX(), 10);
  EXPECT_EQ(n->runningActionCount(), 0);
}

TEST_F(NodeTest, DestroyingADetachedNodeDropsItsRegistrations) {
  // The node never joins the scene, yet it takes an action, a timer and a key listener.
  auto n = Node::create();
  int calls = 0;
  n->run(sequence(delay(0), call([&] { ++calls; })));
  n->schedule([&](Seconds) { ++calls; }, "k");
  n->addKeyListener({[&](Key) { ++calls; }, {}});
  n.reset();
  // Time and a key press would reach the callbacks if destroying the node had left any of them
  // registered.
  steps(3);
  director().input().keyPressed(Key::A);
  EXPECT_EQ(calls, 0);
}

TEST_F(NodeTest, TransformsAnchorYUpClockwiseRotationMirrorAndSkew) {
  Node* n = add();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(200, 300);
  // The anchor lies at (50, 25) within the 100 by 50 node, so the lower left is (200 - 50, 300 -
  // 25).
  EXPECT_EQ(n->boundingBox(), Rect(150, 275, 100, 50));
  EXPECT_EQ(n->convertToWorldSpace({0, 0}), Vec2(150, 275));
  EXPECT_EQ(n->worldPosition(), Vec2(200, 300));

  n->setRotation(90);  // clockwise: the node's +y now points along world +x
  // (50, 35) is 10 above the anchor, and the turn carries that offset to the right.
  const Vec2 up = n->convertToWorldSpace({50, 35}) - Vec2(200, 300);
  EXPECT_NEAR(up.x, 10, 1e-4);
  EXPECT_NEAR(up.y, 0, 1e-4);
  // A quarter turn swaps the sides: 100 by 50 becomes 50 by 100.
  const Rect r = n->boundingBox();
  EXPECT_NEAR(r.size.width, 50, 1e-4);
  EXPECT_NEAR(r.size.height, 100, 1e-4);

  n->setRotation(0);
  n->setScale(-1, 1);  // mirrored: the left edge goes right of the anchor
  // The left edge lies 50 left of the anchor at x 200, and the mirror puts it 50 to the right.
  EXPECT_NEAR(n->convertToWorldSpace({0, 25}).x, 250, 1e-4);

  n->setScale(1);
  n->setAnchorPoint({0, 0});
  n->setSkew(45, 0);  // x shifts by y
  // With the anchor in the lower left, a point 50 up shifts by 50 times the tangent of 45 degrees,
  // so 200 becomes 250.
  const Vec2 top = n->convertToWorldSpace({0, 50});
  EXPECT_NEAR(top.x, 250, 1e-3);
  EXPECT_NEAR(top.y, 350, 1e-3);

  Node* child = add(*n);
  child->setContentSize({1000, 1000});
  n->setSkew(0, 0);
  EXPECT_EQ(n->boundingBox(), Rect(200, 300, 100, 50));           // children left out
  EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(200, 300));  // from the parent's lower left
  EXPECT_EQ(child->convertToNodeSpace({210, 320}), Vec2(10, 20));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyOnRequest) {
  Node* p = add();
  Node* c = add(*p);
  p->setOpacity(128);
  p->setColor({255, 0, 0});
  c->setColor({255, 255, 255});
  // Without the flags the parent's 128 and red do not reach the child.
  EXPECT_EQ(c->displayedOpacity(), 255);
  EXPECT_EQ(c->displayedColor(), (Color3B{255, 255, 255}));
  p->setCascadeOpacityEnabled(true);
  p->setCascadeColorEnabled(true);
  c->setOpacity(128);
  // The two opacities multiply: 128 * 128 / 255 is about 64. White times the parent's red gives
  // red.
  EXPECT_EQ(c->displayedOpacity(), 64);
  EXPECT_EQ(c->displayedColor(), (Color3B{255, 0, 0}));
}

TEST_F(NodeTest, LayerColorDrawsOneUntexturedPremultipliedQuad) {
  auto layer = LayerColor::create({200, 100, 0, 128}, {10, 20});
  layer->setPosition(5, 5);
  scene().addChild(std::move(layer));
  CommandQueue ctx;
  ctx.reset({0, 0, 720, 1280});
  scene().visit(ctx, Affine{}, 255);
  ctx.finish();
  ASSERT_EQ(ctx.drawCalls(), 1);
  EXPECT_EQ(ctx.steps()[0].texture, nullptr);
  ASSERT_EQ(ctx.vertices().size(), 4u);
  // The limits start far outside the scene so that the first vertex replaces them. Taking extremes
  // makes the check independent of the vertex order.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vertex& v : ctx.vertices()) {
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    // Each colour channel is scaled by the alpha: 200 * 128 / 255 is about 100, and 100 * 128 /
    // 255 about 50.
    EXPECT_EQ(v.color, (Color4B{100, 50, 0, 128}));
  }
  EXPECT_EQ(Rect(x0, y0, x1 - x0, y1 - y0), Rect(5, 5, 10, 20));
}

// A draw clip cuts the node and its children to a rectangle of the parent's space, moved into the world with the
// parent; a sibling draws outside it.
TEST_F(NodeTest, ADrawClipIsAScissorAroundTheNodeAndItsChildren) {
  Node* holder = add();
  holder->setPosition(100, 200);
  auto clipped = LayerColor::create({200, 100, 0, 255}, {10, 20});
  clipped->addChild(LayerColor::create({0, 100, 0, 255}, {5, 5}));
  Node* c = holder->addChild(std::move(clipped));
  holder->addChild(LayerColor::create({0, 0, 200, 255}, {10, 10}));
  c->setDrawClip(Rect{0, 0, 50, 8});
  CommandQueue ctx;
  ctx.reset({0, 0, 720, 1280});
  scene().visit(ctx, Affine{}, 255);
  ctx.finish();
  using K = RenderStep::Kind;
  std::vector<K> kinds;
  for (const RenderStep& s : ctx.steps()) kinds.push_back(s.kind);
  // The clipped layer and its child share the draw between push and pop. The sibling has to start
  // a second one, since it must not be cut.
  EXPECT_EQ(kinds, (std::vector<K>{K::ScissorPush, K::Draw, K::ScissorPop, K::Draw}));
  // The clip's corner (0, 0) is in the holder's space, and the holder stands at (100, 200).
  EXPECT_EQ(ctx.steps()[0].scissor, (Rect{100, 200, 50, 8}));
  c->setDrawClip(std::nullopt);
  CommandQueue plain;
  plain.reset({0, 0, 720, 1280});
  scene().visit(plain, Affine{}, 255);
  plain.finish();
  EXPECT_EQ(plain.steps().size(), 1u) << "without the clip the three quads batch together";
}

TEST_F(NodeTest, AddChildUnderARemovedNodeGoesWithIt) {
  Node* p = add();
  p->removeFromParent();
  // The parent is already removed but not yet freed, so adding to it within the same step is still
  // possible.
  Node* late = add(*p);
  EXPECT_TRUE(late->isRemoved());
  // A handle made from a node already removed is empty from the start.
  EXPECT_FALSE(Handle<Node>(late));
}

}  // namespace
}  // namespace engine

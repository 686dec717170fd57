/*
 * Checks sprites and the nodes built on them by their numbers: sizes, boxes, quads and recorded
 * draw steps, with no picture compared. Each test puts nodes into the fixture's scene, calls
 * collect() to visit that scene into a CommandQueue, and then reads the queue's draw calls,
 * vertices or steps. Tests of a single node skip the queue and ask the node itself. Frames are
 * found by name once the sheet is loaded in SetUp. Nodes that change over time are driven by
 * stepping the Director by hand.
 */
#include "engine/sprite.h"

#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/motion_streak.h"
#include "engine/progress_timer.h"
#include "engine/scale9_sprite.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

class SpriteTest : public SceneRenderTest {
 protected:
  // The base fixture goes first because it makes the scene that the tests add to; the sheet must
  // be loaded before a test asks for a frame by name.
  void SetUp() override {
    SceneRenderTest::SetUp();
    sheet = loadTestSheet();
    queue.reset({0, 0, kShotWidth, kShotHeight});
  }
  // Visits the scene into the queue and finishes it.
  void collect() {
    // Starting from an empty queue makes the counts belong to the latest visit alone, so a test
    // may change the scene and collect again.
    queue.reset({0, 0, kShotWidth, kShotHeight});
    // The identity transform and full opacity leave positions and colours as the nodes themselves
    // produce them.
    scene().visit(queue, Affine{}, 255);
    queue.finish();
  }
  TexturePtr sheet;
  CommandQueue queue;
};

TEST_F(SpriteTest, SizesAnchorsAndBoundingBoxesWithoutGl) {
  Sprite* disc = scene().addChild(Sprite::createWithFrame("disc.png"));
  ASSERT_TRUE(disc);
  EXPECT_EQ(disc->anchorPoint(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(disc->contentSize(), (Size{32, 32}));
  disc->setPosition(100, 50);
  disc->setScale(0.5f);
  // The box is in the parent's space: 32 x 0.5 = 16 wide, and the centred anchor puts its corner
  // at 100 - 8 = 92 and 50 - 8 = 42.
  EXPECT_EQ(disc->boundingBox(), (Rect{92, 42, 16, 16}));
  // A child is left out of the box; a stretched size is the new box.
  disc->addChild(Sprite::createWithFrame("square.png"))->setPosition(500, 500);
  disc->setContentSize({64, 16});
  // The scale still applies to the set size: 64 x 16 becomes 32 x 8, centred on (100, 50), hence
  // 100 - 16 = 84 and 50 - 4 = 46.
  EXPECT_EQ(disc->boundingBox(), (Rect{84, 46, 32, 8}));

  Sprite* gem = scene().addChild(Sprite::createWithFrame("gem.png"));
  EXPECT_EQ(gem->contentSize(), (Size{32, 32}));  // the untrimmed size
  Sprite* arrow = scene().addChild(Sprite::createWithFrame("arrow.png"));
  EXPECT_EQ(arrow->contentSize(), (Size{32, 16}));
  // Changing the picture takes the new picture's size.
  arrow->setSpriteFrame(SpriteFrameCache::get().frame("panel.png"));
  EXPECT_EQ(arrow->contentSize(), (Size{24, 24}));
  // A failed change returns false, keeps the picture and size there were, and records the missing
  // name.
  EXPECT_FALSE(arrow->setSpriteFrame("absent.png"));
  EXPECT_EQ(arrow->contentSize(), (Size{24, 24}));
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"frame: absent.png"}));
}

TEST_F(SpriteTest, QuadsFollowTrimStretchFlipsAndColour) {
  Sprite* gem = scene().addChild(Sprite::createWithFrame("gem.png"));
  gem->setAnchorPoint({0, 0});
  Quad q;
  // makeQuad takes the parent's transform and opacity, so one sprite can be checked without
  // visiting the scene. With the anchor at the corner, the quad's numbers are those of the
  // sprite's own box.
  ASSERT_TRUE(gem->makeQuad(Affine{}, 255, q));
  // Trimmed 16 x 16 centred in 32 x 32 and moved by (4, 4).
  EXPECT_EQ((Vec2{q.bl.x, q.bl.y}), (Vec2{12, 12}));
  // The margin is (32 - 16) / 2 = 8, plus the shift of 4, which gives 12; adding the 16 texels
  // gives 28.
  EXPECT_EQ((Vec2{q.tr.x, q.tr.y}), (Vec2{28, 28}));
  gem->setContentSize({64, 32});  // stretched twice as wide
  gem->setFlippedX(true);
  ASSERT_TRUE(gem->makeQuad(Affine{}, 255, q));
  // Stretching turns the span 12 to 28 into 24 to 56, and mirroring in a box of 64 turns that into
  // 40 and 8. The left vertices thus lie to the right of the right ones: a flip moves positions
  // and leaves texture coordinates alone.
  EXPECT_EQ(q.bl.x, 64 - 24);  // mirrored within the box
  EXPECT_EQ(q.br.x, 64 - 56);
  EXPECT_EQ(q.bl.u, 78.0f / 128);  // texture left stays with the picture's left

  Sprite* square = scene().addChild(Sprite::createWithFrame("square.png"));
  square->setColor({255, 100, 0});
  ASSERT_TRUE(square->makeQuad(Affine{}, 128, q));
  // Each channel is scaled by the opacity: 100 x 128 / 255 is about 50.
  EXPECT_EQ(q.tl.color, (Color4B{128, 50, 0, 128}));  // premultiplied
  square->setBlendFunc(blend::kAdditive);
  ASSERT_TRUE(square->makeQuad(Affine{}, 128, q));
  EXPECT_EQ(q.tl.color, (Color4B{255, 100, 0, 128}));  // straight for a straight-alpha blend
}

TEST_F(SpriteTest, MissingAndBrokenPicturesGiveNull) {
  writeFile("broken.png", "no picture here");
  EXPECT_EQ(Sprite::create("absent.png"), nullptr);
  EXPECT_EQ(Sprite::create("broken.png"), nullptr);
  EXPECT_EQ(Sprite::createWithFrame("nope.png"), nullptr);
  EXPECT_EQ(Scale9Sprite::createWithFrame("nope.png"), nullptr);
  EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
  // Two calls asked for nope.png and it is listed once. The timer made from a null sprite adds no
  // entry.
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"file: absent.png", "image: broken.png", "frame: nope.png"}));
  writeImage("pic.png", Image::filled(6, 4, kWhite));
  auto pic = Sprite::create("pic.png");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->contentSize(), (Size{6, 4}));
  auto part = Sprite::createWithTexture(pic->spriteFrame()->texture(), {1, 1, 2, 3});
  // A sprite cut from a texture takes the size of its rectangle, not that of the 6 x 4 texture.
  EXPECT_EQ(part->contentSize(), (Size{2, 3}));
}

TEST_F(SpriteTest, AlphaHitTestSeesTransparentCorners) {
  Sprite* disc = scene().addChild(Sprite::createWithFrame("disc.png"));
  EXPECT_EQ(disc->alphaAt({16, 16}), 255);
  EXPECT_EQ(disc->alphaAt({1, 1}), 0);
  // x = 40 is past the disc's width of 32; a point outside the picture reads as transparent.
  EXPECT_EQ(disc->alphaAt({40, 16}), 0);
}

TEST_F(SpriteTest, ThousandSpritesOfOneSheetAreOneDrawCall) {
  const char* names[] = {"disc.png", "panel.png", "arrow.png", "gem.png", "square.png"};
  for (int i = 0; i < 1000; ++i) {
    // Five pictures and seven z orders mix the drawing order thoroughly, so a single call shows
    // that batching depends on the shared texture and not on the frame or z.
    Sprite* s = scene().addChild(Sprite::createWithFrame(names[i % 5]), i % 7);
    const int column = i % 40, row = i / 40;
    s->setPosition(static_cast<float>(column) * 12, static_cast<float>(row) * 14);
  }
  collect();
  EXPECT_EQ(queue.drawCalls(), 1);
  // Four vertices a sprite, so none was culled, not even the one centred on (0, 0) that is partly
  // outside the view.
  EXPECT_EQ(queue.vertices().size(), 4000u);

  // Another texture in between splits; global z can bring one texture's sprites back together.
  auto other = std::make_shared<Texture>(Image::filled(4, 4, kWhite));
  std::vector<Sprite*> loose;
  loose.reserve(10);
  // The z orders 0 to 6 scatter these among the sheet's sprites, which breaks the run of one
  // texture several times.
  for (int i = 0; i < 10; ++i) loose.push_back(scene().addChild(Sprite::createWithTexture(other), i % 7));
  collect();
  EXPECT_GT(queue.drawCalls(), 2);
  for (Sprite* s : loose) s->setGlobalZOrder(5);
  collect();
  // A shared global z gathers all ten into one run apart from the sheet's sprites: one call for
  // each texture.
  EXPECT_EQ(queue.drawCalls(), 2);

  // Off-screen sprites are culled.
  for (Sprite* s : loose) s->setPosition(-1000, 0);
  collect();
  EXPECT_EQ(queue.drawCalls(), 1);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndShrinksCapsThatDoNotFit) {
  // The rectangle is the stretchable centre: 4 in from the left and bottom and 16 wide in a
  // 24-wide frame, which leaves caps of 4 on every side.
  auto panel = Scale9Sprite::createWithFrame("panel.png", {4, 4, 16, 16});
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->contentSize(), (Size{24, 24}));
  EXPECT_EQ(panel->anchorPoint(), (Vec2{0.5f, 0.5f}));
  panel->setAnchorPoint({0, 0});
  panel->setPreferredSize({100, 40});
  scene().addChild(std::move(panel));
  collect();
  ASSERT_EQ(queue.vertices().size(), 9u * 4);
  // The first quad is the top-left corner: 4 x 4 at the top left, its texture the sheet's 4 x 4 corner.
  const auto& v = queue.vertices();
  // A quad's vertices run bottom left, bottom right, top left, top right, so index 0 and index 3
  // are opposite corners. The top row starts at 40 - 4 = 36.
  EXPECT_EQ((Vec2{v[0].x, v[0].y}), (Vec2{0, 36}));
  EXPECT_EQ((Vec2{v[3].x, v[3].y}), (Vec2{4, 40}));
  EXPECT_EQ((Vec2{v[3].u, v[3].v}), (Vec2{38.0f / 128, 0}));
  // The centre stretches: 92 x 32.
  EXPECT_EQ((Vec2{v[16].x, v[16].y}), (Vec2{4, 4}));
  EXPECT_EQ((Vec2{v[19].x, v[19].y}), (Vec2{96, 36}));

  auto tiny = Scale9Sprite::createWithFrame("panel.png", {4, 4, 16, 16});
  tiny->setPreferredSize({4, 24});  // caps of 4 + 4 in 4: each shrinks to 2, no centre column
  tiny->setAnchorPoint({0, 0});
  scene().removeAllChildren();
  scene().addChild(std::move(tiny));
  collect();
  // Two columns of caps by three rows; the height of 24 still has room for a middle row of 16.
  EXPECT_EQ(queue.vertices().size(), 6u * 4);
  EXPECT_FLOAT_EQ(queue.vertices()[1].x, 2);
}

TEST_F(SpriteTest, ProgressTimerShapesCoverTheirPercentage) {
  auto timer = ProgressTimer::create(Sprite::createWithFrame("square.png"));
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->contentSize(), (Size{16, 16}));
  // Sums half the cross product of each triangle's edges. The absolute value makes winding
  // irrelevant, and overlapping triangles would count twice and show up as too large an area.
  const auto area = [](const std::vector<Vec2>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      const Vec2 u = tris[i + 1] - tris[i], w = tris[i + 2] - tris[i];
      a += std::fabs(u.x * w.y - u.y * w.x) / 2;
    }
    return a;
  };
  // The expected area and both probe points are fractions of the unit square, not of the 16 x 16
  // sprite.
  struct Case {
    ProgressType type;
    float percent;
    Vec2 midpoint, rate;
    bool reverse;
    float area;
    Vec2 inside, outside;
  };
  // Radial shapes sweep clockwise from the top, or the other way when reversed: 25 percent is the
  // upper right or upper left quarter, and 62.5 percent is 225 degrees, ending on the diagonal to
  // the bottom left corner. Bars grow from the midpoint along the axes whose rate is 1; with both
  // axes at 50 percent the area is 0.5 x 0.5 = 0.25. At 0 percent the inside point is a filler
  // that goes unchecked.
  const Case cases[] = {
      {ProgressType::Radial, 25, {0.5f, 0.5f}, {1, 1}, false, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
      {ProgressType::Radial, 25, {0.5f, 0.5f}, {1, 1}, true, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
      {ProgressType::Radial, 62.5f, {0.5f, 0.5f}, {1, 1}, false, 0.625f, {0.25f, 0.1f}, {0.1f, 0.25f}},
      {ProgressType::Radial, 100, {0.5f, 0.5f}, {1, 1}, false, 1, {0.1f, 0.9f}, {2, 2}},
      {ProgressType::Radial, 0, {0.5f, 0.5f}, {1, 1}, false, 0, {2, 2}, {0.5f, 0.5f}},
      {ProgressType::Bar, 30, {0, 0.5f}, {1, 0}, false, 0.3f, {0.2f, 0.9f}, {0.4f, 0.5f}},
      {ProgressType::Bar, 30, {0, 0.5f}, {1, 0}, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
      {ProgressType::Bar, 50, {0.5f, 0}, {0, 1}, false, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
      {ProgressType::Bar, 50, {0.5f, 0.5f}, {1, 1}, false, 0.25f, {0.5f, 0.5f}, {0.2f, 0.2f}},
  };
  const auto contains = [](const std::vector<Vec2>& tris, Vec2 p) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      const auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
      const float d1 = side(tris[i], tris[i + 1], p), d2 = side(tris[i + 1], tris[i + 2], p),
                  d3 = side(tris[i + 2], tris[i], p);
      // A point is inside when it is on one side of all three edges, whichever way the triangle
      // winds; a point on an edge counts as inside. A triangle collapsed to one point would
      // contain everything, so the outside check also rejects such leftovers.
      if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.percent << " rev " << c.reverse);
    // One timer serves all the cases, so each case sets every property and inherits nothing from
    // the one before.
    timer->setType(c.type);
    timer->setPercentage(c.percent);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setReverseDirection(c.reverse);
    const auto tris = timer->shape();
    EXPECT_NEAR(area(tris), c.area, 1e-4f);
    if (c.area > 0) {
      EXPECT_TRUE(contains(tris, c.inside));
    }
    EXPECT_FALSE(contains(tris, c.outside));
  }
  // Percentages above 100 are clamped.
  timer->setPercentage(150);
  EXPECT_EQ(timer->percentage(), 100);

  // progressTo drives it as a PercentageTarget.
  ProgressTimer* t = scene().addChild(std::move(timer));
  // The loop and the clamp check left it at 100, so it goes back to 0 for the action to climb
  // from.
  t->setPercentage(0);
  t->run(progressTo(0.5f, 80));
  Director::get().steps(40);
  EXPECT_FLOAT_EQ(t->percentage(), 80);
}

TEST_F(SpriteTest, MotionStreakRecordsPointsAndFadesThemOut) {
  MotionStreak* streak = scene().addChild(MotionStreak::create(0.5f, 5, 10, {255, 255, 255}, sheet));
  ASSERT_TRUE(streak);
  for (int i = 0; i < 10; ++i) {
    streak->setPosition(static_cast<float>(i) * 3, 0);  // 3 units a step: a point every other step
    Director::get().step();
  }
  // Points fall at x = 0, 6, 12, 18 and 24; the last position, 27, is only 3 further on, short of
  // the minimum distance of 5.
  EXPECT_EQ(streak->pointCount(), 5u);
  collect();
  EXPECT_EQ(queue.drawCalls(), 1);
  // Each point gives the ribbon two vertices, one on each side of the path.
  EXPECT_GE(queue.vertices().size(), 10u);
  // Ribbon width: the first pair straddles y = 0 by half the stroke.
  EXPECT_FLOAT_EQ(std::fabs(queue.vertices()[0].y - queue.vertices()[1].y), 10);
  Director::get().steps(40);  // still, for longer than the fade
  // Fading removes the old points but leaves one; reset() is what empties the streak.
  EXPECT_EQ(streak->pointCount(), 1u);
  streak->reset();
  EXPECT_EQ(streak->pointCount(), 0u);
}

TEST_F(SpriteTest, DrawNodeShapesAreOneBatchInStraightColours) {
  DrawNode* d = scene().addChild(DrawNode::create());
  d->setLineWidth(4);
  d->drawLine({0, 0}, {10, 0}, {1, 0, 0, 1});
  d->drawSolidRect({0, 0}, {10, 10}, {0, 0, 1, 0.5f});
  d->drawDot({5, 5}, 3, {0, 1, 0, 1});
  const Vec2 tri[3] = {{0, 0}, {4, 0}, {0, 4}};
  d->drawPolygon(tri, {1, 1, 1, 1}, 1, {0, 0, 0, 1});
  EXPECT_GT(d->triangleCount(), 10u);
  collect();
  EXPECT_EQ(queue.drawCalls(), 1);
  const auto& v = queue.vertices();
  // Vertices keep the order of the draw calls. The line is two triangles, six vertices, so the
  // rectangle starts at index 6.
  EXPECT_EQ(v[0].color, (Color4B{255, 0, 0, 255}));
  EXPECT_FLOAT_EQ(v[0].y, -2);                       // half the line width below
  EXPECT_EQ(v[6].color, (Color4B{0, 0, 128, 128}));  // premultiplied on the way out
  d->clear();
  collect();
  EXPECT_EQ(queue.drawCalls(), 0);
}

TEST_F(SpriteTest, ClippingNodeWrapsItsChildrenInAClip) {
  auto clip = ClippingNode::create(Sprite::createWithFrame("disc.png"));
  clip->setAlphaThreshold(0.5f);
  clip->setInverted(true);
  // The pointer is taken before the clip moves into the scene; the move hands over ownership and
  // the stencil node stays where it is.
  Node* stencil = clip->stencil();
  ASSERT_TRUE(stencil);
  clip->addChild(Sprite::createWithFrame("square.png"));
  ClippingNode* c = scene().addChild(std::move(clip));
  collect();
  using K = RenderStep::Kind;
  std::vector<K> kinds;
  for (const RenderStep& s : queue.steps()) kinds.push_back(s.kind);
  // The stencil is drawn between ClipBegin and ClipContent, the children between ClipContent and
  // ClipEnd. Both pictures come from one sheet, yet their draws must stay apart because the clip
  // steps stand between them.
  EXPECT_EQ(kinds, (std::vector<K>{K::ClipBegin, K::Draw, K::ClipContent, K::Draw, K::ClipEnd}));
  EXPECT_TRUE(queue.steps()[0].inverted);
  // The stencil runs actions like any node in the scene.
  stencil->run(moveBy(0.1f, {10, 0}));
  Director::get().steps(10);
  EXPECT_EQ(stencil->position(), (Vec2{10, 0}));
  // No stencil: no clip.
  c->setStencil(nullptr);
  EXPECT_EQ(c->stencil(), nullptr);
  collect();
  // What remains is the square's own draw.
  EXPECT_EQ(queue.steps().size(), 1u);
}

}  // namespace
}  // namespace engine::test

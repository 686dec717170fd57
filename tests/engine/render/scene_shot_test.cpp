// Every node kind of the renderer in one scene, drawn offscreen and checked pixel by pixel. The shot is written to
// the temporary folder (render_scene_<test>.png) for a look when something is off.
#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/motion_streak.h"
#include "engine/progress_timer.h"
#include "engine/render/render_target.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

constexpr Color4B kBackground{30, 60, 90, 255};

class SceneShotTest : public SceneShotFixture {
 protected:
  void shoot() {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    SceneShotFixture::shoot("render_scene_" + test + ".png");
  }
};

void expectNear(Color4B got, Color4B want, int tolerance, const char* what) {
  const bool close = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                     std::abs(got.b - want.b) <= tolerance;
  EXPECT_TRUE(close) << what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " want "
                     << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

TEST_F(SceneShotTest, EveryNodeKindDrawsWhereAndHowItShould) {
  scene().addChild(LayerColor::create(kBackground), -10);

  // Row 1: sprites.
  put(Sprite::createWithFrame("disc.png"), {40, 300}, 2);
  put(Sprite::createWithFrame("arrow.png"), {120, 300}, 2);
  put(Sprite::createWithFrame("arrow.png"), {200, 300}, 2)->setFlippedX(true);
  put(Sprite::createWithFrame("gem.png"), {280, 300}, 2);
  Sprite* bar = put(Sprite::createWithFrame("square.png"), {360, 300});
  bar->setContentSize({60, 20});
  bar->setColor({0, 0, 255});
  put(Sprite::createWithFrame("square.png"), {440, 300}, 3)->setOpacity(128);

  // Row 2: nine-slice, clips, radial timer.
  put(Scale9Sprite::createWithFrame("panel.png", {4, 4, 16, 16}), {80, 200})->setPreferredSize({120, 60});
  auto clip = ClippingNode::create(Sprite::createWithFrame("disc.png"));
  clip->stencil()->setScale(2);
  clip->setAlphaThreshold(0.5f);
  clip->addChild(LayerColor::create({0, 200, 0, 255}, {100, 100}))->setPosition(-50, -50);
  put(std::move(clip), {220, 200});
  auto hole = ClippingNode::create(Sprite::createWithFrame("disc.png"));
  hole->stencil()->setScale(2);
  hole->setAlphaThreshold(0.5f);
  hole->setInverted(true);
  hole->addChild(LayerColor::create({255, 220, 0, 255}, {80, 80}))->setPosition(-40, -40);
  put(std::move(hole), {330, 200});
  ProgressTimer* radial = put(ProgressTimer::create(Sprite::createWithFrame("square.png")), {430, 200}, 4);
  radial->setPercentage(25);

  // Row 3: bar timer, streak, shapes, global z.
  ProgressTimer* fill = put(ProgressTimer::create(Sprite::createWithFrame("square.png")), {80, 80});
  fill->setScale(6.25f, 1.25f);
  fill->setType(ProgressType::Bar);
  fill->setMidpoint({0, 0.5f});
  fill->setBarChangeRate({1, 0});
  fill->setPercentage(50);
  MotionStreak* streak = put(MotionStreak::create(1.0f, 2, 12, {255, 128, 0}), {160, 80});
  DrawNode* shapes = put(DrawNode::create(), {330, 40});
  shapes->setLineWidth(4);
  shapes->drawLine({0, 0}, {60, 0}, {1, 0, 0, 1});
  shapes->drawDot({30, 40}, 12, {1, 1, 0, 1});
  const Vec2 tri[3] = {{70, 0}, {100, 0}, {85, 30}};
  shapes->drawPolygon(tri, {0, 1, 1, 1}, 2, {1, 1, 1, 1});
  Sprite* front = put(Sprite::createWithFrame("square.png"), {440, 80}, 2);
  front->setColor({255, 0, 0});
  front->setGlobalZOrder(1);
  Sprite* back = put(Sprite::createWithFrame("square.png"), {450, 90}, 2);
  back->setColor({0, 0, 255});

  for (int i = 1; i <= 30; ++i) {
    streak->setPosition(160 + static_cast<float>(i) * 4, 80);
    Director::get().step();
  }
  shoot();

  expectNear(at(5, 355), kBackground, 0, "background");
  // Disc: orange inside, background in the box's corner.
  expectNear(at(40, 300), kOrange, 2, "disc centre");
  expectNear(at(12, 272), kBackground, 2, "disc corner");
  // Arrow turned back upright: white top strip, red left, green right; the flipped one mirrored.
  expectNear(at(100, 290), kRedPx, 2, "arrow left");
  expectNear(at(140, 290), kGreenPx, 2, "arrow right");
  expectNear(at(120, 313), kWhite, 2, "arrow top strip");
  expectNear(at(180, 290), kGreenPx, 2, "flipped arrow left");
  expectNear(at(220, 290), kRedPx, 2, "flipped arrow right");
  // Trimmed gem: a 64 x 64 box centred at 280, 300; its picture is 32 x 32 in the box's middle, moved up and right
  // by 8 (the offset, scaled): x 272..304, y 292..324.
  expectNear(at(280, 300), kMagenta, 2, "gem");
  expectNear(at(302, 322), kMagenta, 2, "gem picture's far corner");
  expectNear(at(268, 296), kBackground, 2, "gem left of its picture");
  expectNear(at(308, 328), kBackground, 2, "gem right of its picture");
  // Stretched, tinted bar: 60 x 20.
  expectNear(at(335, 300), {0, 0, 255, 255}, 2, "bar left end");
  expectNear(at(385, 308), {0, 0, 255, 255}, 2, "bar right end");
  expectNear(at(395, 300), kBackground, 2, "past the bar");
  // Half-transparent white square over the background.
  expectNear(at(440, 300), {143, 158, 173, 255}, 3, "half opacity");

  // Nine-slice 120 x 60 at 80, 200: 4-unit navy border, cream inside.
  expectNear(at(22, 200), kNavy, 2, "panel left border");
  expectNear(at(80, 228), kNavy, 2, "panel top border");
  expectNear(at(27, 200), kCream, 2, "panel inside near the border");
  // The stretched middle takes no colour from the border's texels.
  expectNear(at(25, 200), kCream, 2, "panel inside, right at the border");
  expectNear(at(80, 175), kCream, 2, "panel inside, right above the bottom border");
  expectNear(at(80, 200), kCream, 2, "panel centre");
  expectNear(at(18, 200), kBackground, 2, "left of the panel");
  // Clip: green only inside the disc (radius 30).
  expectNear(at(220, 200), {0, 200, 0, 255}, 2, "clip inside");
  expectNear(at(195, 175), kBackground, 2, "clip outside the disc, inside its box");
  expectNear(at(180, 200), kBackground, 2, "clip outside the box");
  // Inverted clip: yellow everywhere but the disc.
  expectNear(at(330, 200), kBackground, 2, "hole");
  expectNear(at(295, 165), {255, 220, 0, 255}, 2, "around the hole");
  // Radial 25 %: the top right quarter of the 64 x 64 square.
  expectNear(at(445, 215), kWhite, 2, "radial swept");
  expectNear(at(415, 215), kBackground, 2, "radial not yet");
  expectNear(at(445, 185), kBackground, 2, "radial not yet, below");

  // Bar 50 % from the left of a 100 x 20 bar at 80, 80.
  expectNear(at(40, 80), kWhite, 2, "bar timer filled");
  expectNear(at(110, 80), kBackground, 2, "bar timer empty");
  // Streak: the ribbon near its head is orange and fades towards the tail.
  const Color4B head = at(270, 80), mid = at(220, 80);
  EXPECT_GT(head.r, 200);
  EXPECT_GT(head.r, mid.r - 1);
  EXPECT_GT(mid.r, kBackground.r + 20);
  expectNear(at(270, 95), kBackground, 2, "beside the streak");
  // Shapes.
  expectNear(at(360, 40), {255, 0, 0, 255}, 2, "line");
  expectNear(at(360, 80), {255, 255, 0, 255}, 2, "dot");
  expectNear(at(415, 48), {0, 255, 255, 255}, 2, "polygon fill");
  // Global z: the red square is drawn last although added first.
  expectNear(at(445, 85), {255, 0, 0, 255}, 2, "global z in front");
  expectNear(at(462, 102), {0, 0, 255, 255}, 2, "the other square");

  EXPECT_TRUE(missingAssets().empty());
  EXPECT_LE(renderer->stats().drawCalls, 20);
}

TEST_F(SceneShotTest, ContextLossRecreatesEverythingAndTellsTheScene) {
  scene().addChild(LayerColor::create(kBackground), -10);
  put(Sprite::createWithFrame("disc.png"), {240, 180}, 2);
  // A file texture that drops its pixels once uploaded is read again from its file.
  writeImage("pics/plain.png", Image::filled(8, 8, kMagenta));
  Sprite* plain = put(Sprite::create("pics/plain.png"), {40, 40}, 2);
  shoot();
  expectNear(at(240, 180), kOrange, 2, "before");
  expectNear(at(40, 40), kMagenta, 2, "file texture before");
  EXPECT_FALSE(plain->texture()->holdsPixels());
  int told = 0;
  scene().addCustomListener(std::string(kRendererRecreatedEvent), [&] { ++told; });
  renderer->invalidate();
  EXPECT_EQ(told, 1);
  shot = {};
  shoot();
  expectNear(at(240, 180), kOrange, 2, "after");
  expectNear(at(40, 40), kMagenta, 2, "file texture after");
}

TEST_F(SceneShotTest, RenderTargetsCaptureATreeTheRightWayUp) {
  // A picture whose top left is blue and bottom half red, on green.
  auto picture = Node::create();
  picture->addChild(LayerColor::create({0, 255, 0, 255}, {480, 360}));
  picture->addChild(LayerColor::create({255, 0, 0, 255}, {480, 180}));
  picture->addChild(LayerColor::create({0, 0, 255, 255}, {120, 90}))->setPosition(0, 270);
  auto target = RenderTarget::create(48, 36);
  ASSERT_TRUE(target);
  ASSERT_TRUE(target->draw(*picture, {0, 0, 480, 360}));
  const Image* img = target->texture()->image();
  ASSERT_TRUE(img);
  EXPECT_EQ(img->pixelAt(2, 2), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(img->pixelAt(30, 30), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(img->pixelAt(30, 5), (Color4B{0, 255, 0, 255}));
  // Only a part: the top left quarter fills the whole target.
  ASSERT_TRUE(target->draw(*picture, {0, 180, 240, 180}));
  EXPECT_EQ(target->texture()->image()->pixelAt(5, 5), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(target->texture()->image()->pixelAt(40, 30), (Color4B{0, 255, 0, 255}));

  // Shown by a sprite in the scene, stretched back to full size.
  ASSERT_TRUE(target->draw(*picture, {0, 0, 480, 360}));
  Sprite* shown = put(Sprite::createWithTexture(target->texture()), {240, 180});
  shown->setContentSize({480, 360});
  target->texture()->setLinear(false);
  shoot();
  expectNear(at(20, 340), {0, 0, 255, 255}, 0, "top left blue");
  expectNear(at(300, 60), {255, 0, 0, 255}, 0, "bottom red");
  expectNear(at(300, 300), {0, 255, 0, 255}, 0, "top right green");
}

TEST(RenderTargetHeadless, DrawsNothingWithoutARenderer) {
  Director::reset();
  auto target = RenderTarget::create(8, 8);
  auto node = Node::create();
  EXPECT_FALSE(target->draw(*node, {0, 0, 8, 8}));
  EXPECT_EQ(target->texture()->pixelSize(), (Size{8, 8}));
  EXPECT_EQ(RenderTarget::create(0, 8), nullptr);
}

TEST_F(SceneShotTest, NoBorderFitCropsAndShowAllLettersBox) {
  Director::get().setDesignResolution({240, 240}, FitPolicy::ShowAll);  // 360 x 360 in the middle of 480 x 360
  scene().setContentSize({240, 240});
  scene().addChild(LayerColor::create({0, 200, 0, 255}, {240, 240}));
  shoot();
  EXPECT_EQ(shot.pixelAt(240, 180), (Color4B{0, 200, 0, 255}));
  EXPECT_EQ(shot.pixelAt(50, 180), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(shot.pixelAt(430, 180), (Color4B{0, 0, 0, 255}));
  Director::get().setDesignResolution({240, 240}, FitPolicy::NoBorder);  // 480 x 480, the top and bottom cut
  shoot();
  EXPECT_EQ(shot.pixelAt(5, 180), (Color4B{0, 200, 0, 255}));
  EXPECT_EQ(shot.pixelAt(475, 5), (Color4B{0, 200, 0, 255}));
}

}  // namespace
}  // namespace engine::test

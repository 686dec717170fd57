#include "engine/render/renderer.h"

#include "render_fixture.h"

namespace engine::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// Design 48 x 36 on the 480 x 360 frame: one design unit is 10 pixels.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GL();
    renderer = std::make_unique<Renderer>();
  }
  void begin() { renderer->beginFrame({48, 36}, {0, 0, kShotWidth, kShotHeight}, {kShotWidth, kShotHeight}); }
  void fill(Rect r, Color4B c, float z = 0, Texture* t = nullptr, Program* p = nullptr) {
    const Quad q = rectQuad(r, c);
    renderer->quads(t, blend::kPremultiplied, p, std::span<const Quad>(&q, 1), z);
  }
  // The colour at a design point (y up), read from the finished frame.
  Color4B at(float x, float y) {
    if (!shot.width) shot = renderer->readPixels();
    return shot.pixelAt(static_cast<int>(x * 10), kShotHeight - 1 - static_cast<int>(y * 10));
  }
  std::unique_ptr<Renderer> renderer;
  Image shot;
};

TEST_F(RendererTest, DrawsInDesignUnitsWithYUpAndSortsByGlobalZ) {
  begin();
  fill({0, 0, 10, 10}, kRed, 1);
  fill({5, 5, 10, 10}, kGreen, 0);  // later in order, lower z: behind the red
  fill({40, 30, 8, 6}, kBlue);
  renderer->endFrame();
  EXPECT_EQ(at(2, 2), kRed);
  EXPECT_EQ(at(7, 7), kRed);
  EXPECT_EQ(at(12, 12), kGreen);
  EXPECT_EQ(at(45, 34), kBlue);  // top right
  EXPECT_EQ(at(30, 20), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(renderer->stats().drawCalls, 1);  // all untextured: one batch
}

TEST_F(RendererTest, TexturesArePremultipliedAndTinted) {
  Texture half(Image::filled(2, 2, {128, 128, 128, 128}));  // white at half alpha
  begin();
  fill({0, 0, 48, 36}, kBlue);
  fill({0, 0, 20, 20}, {255, 0, 0, 255}, 0, &half);  // tinted red
  renderer->endFrame();
  const Color4B c = at(5, 5);
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_EQ(c.g, 0);
  EXPECT_NEAR(c.b, 127, 2);
  EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(RendererTest, StencilClipsWithAlphaThresholdAndInversion) {
  // Left half opaque, right half nearly transparent.
  Image mask = Image::filled(2, 1, {255, 255, 255, 255});
  mask.setPixel(1, 0, {10, 10, 10, 10});
  Texture stencil(std::move(mask));
  stencil.setLinear(false);
  for (bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    shot = {};
    begin();
    renderer->beginClip(0.5f, inverted, 0);
    fill({0, 0, 20, 36}, {255, 255, 255, 255}, 0, &stencil);
    renderer->clipContent();
    fill({0, 0, 48, 36}, kGreen);
    renderer->endClip();
    renderer->endFrame();
    const Color4B green = inverted ? Color4B{0, 0, 0, 255} : kGreen;
    const Color4B black = inverted ? kGreen : Color4B{0, 0, 0, 255};
    EXPECT_EQ(at(5, 18), green);   // opaque half of the stencil
    EXPECT_EQ(at(15, 18), black);  // under the threshold
    EXPECT_EQ(at(30, 18), black);  // outside the stencil
  }
}

TEST_F(RendererTest, NestedClipsIntersectAndScissorsNest) {
  begin();
  renderer->beginClip(1, false, 0);
  fill({0, 0, 30, 36}, {255, 255, 255, 255});
  renderer->clipContent();
  renderer->beginClip(1, false, 0);
  fill({10, 0, 38, 36}, {255, 255, 255, 255});
  renderer->clipContent();
  fill({0, 0, 48, 36}, kRed);
  renderer->endClip();
  fill({0, 30, 48, 6}, kBlue);  // back in the outer clip only
  renderer->endClip();
  renderer->pushScissor({0, 0, 24, 10});
  renderer->pushScissor({12, 0, 30, 5});
  fill({0, 0, 48, 10}, kGreen);
  renderer->popScissor();
  renderer->popScissor();
  renderer->endFrame();
  EXPECT_EQ(at(5, 20), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(at(20, 20), kRed);
  EXPECT_EQ(at(35, 20), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(at(5, 33), kBlue);
  EXPECT_EQ(at(35, 33), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(at(15, 2), kGreen);
  EXPECT_EQ(at(5, 2), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(at(15, 7), kRed);  // above the scissor: the clip's content
  EXPECT_EQ(at(30, 2), (Color4B{0, 0, 0, 255}));
}

TEST_F(RendererTest, CustomProgramsBuiltinsAndCustomCommands) {
  ProgramPtr swap = Program::fromFragment(R"(
    precision mediump float;
    varying vec4 v_color;
    uniform float u_gain;
    void main() { gl_FragColor = vec4(v_color.b, v_color.g, v_color.r, 1.0) * u_gain; }
  )");
  swap->setUniform("u_gain", 1.0f);
  ProgramPtr broken = Program::fromFragment("this is not GLSL");
  bool customRan = false;
  Texture red(Image::filled(1, 1, kRed));
  begin();
  fill({0, 0, 10, 10}, kRed, 0, nullptr, swap.get());
  fill({10, 0, 10, 10}, {255, 255, 255, 255}, 0, &red, Program::builtin(BuiltinProgram::Gray).get());
  fill({20, 0, 10, 10}, kRed, 0, nullptr, broken.get());  // skipped, logged
  renderer->custom(
      [&](Renderer& r) {
        customRan = true;
        const Quad q = rectQuad({30, 0, 10, 10}, kGreen);
        const std::uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
        r.drawNow(nullptr, blend::kPremultiplied, nullptr, std::span<const Vertex>(&q.bl, 4), idx);
      },
      0);
  fill({40, 0, 8, 10}, kBlue);
  renderer->endFrame();
  EXPECT_TRUE(customRan);
  EXPECT_EQ(at(5, 5), kBlue);
  const Color4B gray = at(15, 5);
  EXPECT_NEAR(gray.r, 76, 2);
  EXPECT_EQ(gray.r, gray.g);
  EXPECT_EQ(at(25, 5), (Color4B{0, 0, 0, 255}));
  EXPECT_FALSE(broken->error().empty());
  EXPECT_EQ(at(35, 5), kGreen);
  EXPECT_EQ(at(45, 5), kBlue);
}

TEST_F(RendererTest, ViewportLettersBoxAndShotsWriteToPng) {
  // A 48 x 18 design shown whole on 480 x 360: a 480 x 180 band in the middle.
  renderer->beginFrame({48, 18}, {0, 90, 480, 180}, {kShotWidth, kShotHeight});
  EXPECT_TRUE(renderer->isVisible({0, -5, 1, 1}));  // the bars are on screen too
  EXPECT_FALSE(renderer->isVisible({0, -30, 1, 1}));
  fill({0, 0, 48, 18}, kGreen);
  renderer->endFrame();
  shot = renderer->readPixels();
  EXPECT_EQ(shot.pixelAt(240, 180), kGreen);
  EXPECT_EQ(shot.pixelAt(240, 80), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(shot.pixelAt(240, 280), (Color4B{0, 0, 0, 255}));
  const auto file = std::filesystem::temp_directory_path() / "renderer_test_shot.png";
  ASSERT_TRUE(shot.writePng(file));
  const auto bytes = readWholeFile(file);
  ASSERT_TRUE(bytes);
  const auto back = Image::decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelAt(240, 180), kGreen);
  std::filesystem::remove(file);

  // A backdrop reaching past the design fills the bars instead of leaving the clear colour there.
  renderer->beginFrame({48, 18}, {0, 90, 480, 180}, {kShotWidth, kShotHeight});
  fill({0, -4, 48, 26}, kBlue);
  fill({0, 0, 48, 18}, kGreen);
  renderer->endFrame();
  shot = renderer->readPixels();
  EXPECT_EQ(shot.pixelAt(240, 180), kGreen);
  EXPECT_EQ(shot.pixelAt(240, 80), kBlue);
  EXPECT_EQ(shot.pixelAt(240, 280), kBlue);
  EXPECT_EQ(shot.pixelAt(240, 5), (Color4B{0, 0, 0, 255}));
}

TEST_F(RendererTest, TexelForPixelDrawsAndCutBackdropsShowTheSamePixels) {
  // A picture of 8 x 8 distinct texels; one design unit is 10 pixels, so 0.8 units show it texel for pixel.
  Image picture = Image::filled(8, 8, {0, 0, 0, 255});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      picture.setPixel(x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 30), 200, 255});
  Texture texels(picture);
  // The same picture stretched over the whole design as a backdrop, with and without an opaque board over it.
  Texture stretched(picture);
  const Rect board{8.5f, 6.25f, 32, 24};
  auto frame = [&](bool withBoard) {
    begin();
    fill({0, 0, 48, 36}, {255, 255, 255, 255}, 0, &stretched);
    if (withBoard) fill(board, kBlue, 1);
    fill({1.2f, 2.3f, 0.8f, 0.8f}, {255, 255, 255, 255}, 2, &texels);
    renderer->endFrame();
    return renderer->readPixels();
  };
  const Image whole = frame(false);
  shot = frame(true);
  // Texel (x, y) from the picture's top left lands on pixel (12 + x, 360 - 23 - 8 + y) from the frame's top left.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(shot.pixelAt(12 + x, kShotHeight - 31 + y), picture.pixelAt(x, y));
  // Round the board every pixel is as the whole backdrop gave it, up to its edges.
  int differing = 0, underBoard = 0;
  for (int y = 0; y < kShotHeight; ++y) {
    for (int x = 0; x < kShotWidth; ++x) {
      const float cx = (static_cast<float>(x) + 0.5f) / 10, cy = (kShotHeight - static_cast<float>(y) - 0.5f) / 10;
      if (board.contains({cx, cy})) {
        underBoard += shot.pixelAt(x, y) == kBlue ? 1 : 0;
        continue;
      }
      differing += shot.pixelAt(x, y) == whole.pixelAt(x, y) ? 0 : 1;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(underBoard, 320 * 240);
}

}  // namespace
}  // namespace engine::test

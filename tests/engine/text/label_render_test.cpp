// Labels drawn by the real renderer into an offscreen frame: fill, outline and shadow land where the layout puts
// them, descenders are not cut off, and every kind of label shows all its characters.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/render_fixture.h"
#include "engine/text/label.h"

namespace engine::test {
namespace {

const std::string kFontsDir = DORVY_FONTS_DIR;
const std::string kFredoka = kFontsDir + "/fredoka-one/FredokaOne_400Regular.ttf";
const std::string kNotoKr = kFontsDir + "/noto-sans-kr/500Medium/NotoSansKR_500Medium.ttf";
constexpr Color4B kBackground{20, 60, 110, 255};

// One design unit per pixel on the shared 480 x 360 frame.
class LabelRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GL();
    renderer = std::make_unique<Renderer>();
    renderer->setClearColor({kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1});
  }
  Label* add(std::unique_ptr<Label> label, Vec2 at) {
    label->setPosition(at);
    return root->addChild(std::move(label));
  }
  void shoot() {
    renderer->drawTree(*root, {kShotWidth, kShotHeight}, {0, 0, kShotWidth, kShotHeight}, {kShotWidth, kShotHeight});
    shot = renderer->readPixels();
  }
  // The colour at a design point (y up).
  Color4B at(float x, float y) const {
    return shot.pixelAt(static_cast<int>(std::floor(x)), kShotHeight - 1 - static_cast<int>(std::floor(y)));
  }
  // A glyph box's rectangle in design space, for a label drawn at its position.
  static Rect boxOf(const Label& l, const PlacedGlyph& g, const GlyphBox& b) {
    const Vec2 origin = l.position() - l.anchorPointInPoints();
    return {std::round(origin.x + g.pen.x + b.left), std::round(origin.y + g.pen.y + b.top) - b.height, b.width,
            b.height};
  }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Node> root = Node::create();
  Image shot;
};

bool near(Color4B a, Color4B b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(LabelRenderTest, FillOutlineAndShadowLandWhereTheLayoutPutsThem) {
  // A solid square makes every pixel of the glyph predictable.
  Label* square = add(Label::createWithSystemFont("\u25A0", "", 80), {240, 180});
  square->setTextColor({255, 0, 0, 255});
  square->enableOutline({0, 0, 255, 255}, 6);
  square->enableShadow({0, 255, 0, 255}, {12, -12});
  shoot();
  ASSERT_EQ(square->layout().glyphs.size(), 1u);
  const PlacedGlyph& g = square->layout().glyphs[0];
  const Rect fill = boxOf(*square, g, g.fill);
  const Rect outline = boxOf(*square, g, g.outline);
  EXPECT_TRUE(near(at(fill.midX(), fill.midY()), {255, 0, 0, 255})) << "fill";
  EXPECT_TRUE(near(at(fill.minX() - 3, fill.midY()), {0, 0, 255, 255})) << "outline left of the fill";
  EXPECT_TRUE(near(at(fill.midX(), fill.maxY() + 3), {0, 0, 255, 255})) << "outline above the fill";
  // The shadow shows below and right of the outline, and not above or left of it.
  EXPECT_TRUE(near(at(outline.maxX() + 6, outline.midY()), {0, 255, 0, 255})) << "shadow right";
  EXPECT_TRUE(near(at(outline.midX(), outline.minY() - 6), {0, 255, 0, 255})) << "shadow below";
  EXPECT_TRUE(near(at(outline.minX() - 3, outline.midY()), kBackground)) << "left of everything";
  EXPECT_TRUE(near(at(outline.midX(), outline.maxY() + 3), kBackground)) << "above everything";
}

TEST_F(LabelRenderTest, NodeOpacityColourAndGlobalZApply) {
  // Two squares on the same spot: the first one added wins by global z; its node colour tints the text.
  Label* front = add(Label::createWithSystemFont("\u25A0", "", 80), {240, 180});
  Label* back = add(Label::createWithSystemFont("\u25A0", "", 80), {240, 180});
  front->setGlobalZOrder(1);
  front->setColor({0, 255, 255});
  front->setTextColor({255, 255, 0, 255});  // times the node's cyan: green
  back->setTextColor({255, 0, 0, 255});
  shoot();
  const Vec2 centre = front->boundingBox().origin + front->layout().glyphs[0].pen;
  const GlyphBox& b = front->layout().glyphs[0].fill;
  const Vec2 mid = centre + Vec2(b.left + b.width / 2, b.top - b.height / 2);
  EXPECT_TRUE(near(at(mid.x, mid.y), {0, 255, 0, 255}));
  // At half opacity the green lies over the red behind it.
  front->setOpacity(128);
  shoot();
  EXPECT_TRUE(near(at(mid.x, mid.y), {127, 128, 0, 255}, 3));
}

TEST_F(LabelRenderTest, EveryPixelStaysInsideTheLabelWithDescendersDrawn) {
  Label* text = add(Label::createWithSystemFont("Éjpqgy|", "", 48), {240, 180});
  shoot();
  const Rect box = text->boundingBox();
  int inside = 0, outside = 0, belowBaseline = 0;
  const float baseline = box.minY() + text->layout().glyphs[0].pen.y;
  for (int y = 0; y < kShotHeight; ++y) {
    for (int x = 0; x < kShotWidth; ++x) {
      const Color4B c = at(static_cast<float>(x), static_cast<float>(y));
      if (near(c, kBackground, 40)) continue;
      const bool in = x >= box.minX() - 1 && x <= box.maxX() + 1 && y >= box.minY() - 1 && y <= box.maxY() + 1;
      (in ? inside : outside)++;
      if (in && y < baseline - 4) ++belowBaseline;
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(belowBaseline, 100) << "descenders of j, p, q, g, y";
}

// Not a check: a picture of every kind of label, for looking at.
// Every kind of label in one shot: each shows all its characters and draws inside its own box. The shot goes to the
// temporary folder, or to DORVY_TEXT_SHOT when that is set, for a look.
TEST_F(LabelRenderTest, ShotOfEveryKind) {
  const bool gameFonts = std::filesystem::exists(kFredoka);
  std::vector<Label*> labels;
  Label* title = add(Label::createWithTTF("Sweet Reef!", gameFonts ? kFredoka : "", 52), {240, 315});
  title->setTextColor({255, 236, 160, 255});
  title->enableOutline({122, 59, 12, 255}, 4);
  title->enableShadow({0, 0, 0, 140}, {3, -4});
  labels.push_back(title);
  labels.push_back(add(Label::createWithTTF("안녕하세요, 친구들!", gameFonts ? kNotoKr : "", 30), {240, 250}));
  labels.push_back(add(Label::createWithSystemFont("こんにちは、世界。漢字も", "", 30), {240, 205}));
  Label* ru = add(Label::createWithTTF("Привет, мир! Уровень 5", gameFonts ? kFredoka : "", 30), {240, 160});
  ru->setTextColor({180, 255, 200, 255});
  labels.push_back(ru);
  Label* wrapped = add(Label::createWithSystemFont("Collect 20 shells in 15 moves to win the stage", "", 20, {220, 0},
                                                   TextHAlign::Center),
                       {130, 85});
  wrapped->enableShadow();
  labels.push_back(wrapped);
  const char* package = std::getenv("DORVY_PACKAGE");
  const std::string numbers = package ? std::string(package) + "/fonts/numbers.fnt" : std::string();
  if (!numbers.empty() && std::filesystem::exists(numbers))
    labels.push_back(add(Label::createWithBMFont(numbers, "12,345"), {360, 85}));
  shoot();
  const char* path = std::getenv("DORVY_TEXT_SHOT");
  ASSERT_TRUE(shot.writePng(path ? std::filesystem::path(path)
                                 : std::filesystem::temp_directory_path() / "label_render_every_kind.png"));

  for (const Label* l : labels) {
    EXPECT_EQ(l->missingGlyphCount(), 0) << l->string();
    const Rect box = l->boundingBox();
    int lit = 0;
    for (float y = box.minY(); y < box.maxY(); y += 1)
      for (float x = box.minX(); x < box.maxX(); x += 1) lit += near(at(x, y), kBackground, 24) ? 0 : 1;
    EXPECT_GT(lit, static_cast<int>(box.size.width * box.size.height) / 20) << l->string() << " draws too little";
  }
}

}  // namespace
}  // namespace engine::test

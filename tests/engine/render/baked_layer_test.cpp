// The baked layer: its picture shows what its children would, pixel for pixel, at any screen scale; it is drawn
// again when they change; it hides what lies under its opaque rectangles as they would.
#include "engine/baked_layer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/clipping_node.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

class BakedLayerTest : public SceneShotFixture {
 protected:
  // A backdrop picture of distinct texels stretched over the scene, and a layer holding an opaque backing, tiles on
  // half units, a disc and a faded square hanging over the backing's edge.
  void build(Size design) {
    Director::get().setDesignResolution(design, FitPolicy::ShowAll);
    scene().setContentSize(design);
    Image picture = Image::filled(16, 12, {0, 0, 0, 255});
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x)
        picture.setPixel(x, y, {static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 20), 90, 255});
    auto back = Sprite::createWithTexture(std::make_shared<Texture>(picture, "backdrop"));
    back->setContentSize(design);
    put(std::move(back), {design.width / 2, design.height / 2}, 1, -10);
    auto baked = BakedLayer::create();
    layer = put(std::move(baked), {0, 0}, 1, 0);
    LayerColor* backing = layer->addChild(LayerColor::create({20, 58, 133, 255}, {120, 80}), -3);
    backing->setPosition(40, 40);
    for (int i = 0; i < 4; ++i) {
      Sprite* tile = layer->addChild(Sprite::createWithFrame("panel.png"));
      tile->setPosition(52.5f + 24 * static_cast<float>(i), 60.5f);
    }
    disc = layer->addChild(Sprite::createWithFrame("disc.png"));
    disc->setPosition(100, 100);
    Sprite* faded = layer->addChild(Sprite::createWithFrame("square.png"));
    faded->setPosition(160, 50);
    faded->setOpacity(100);
  }
  Image frame() {
    Director::get().drawFrame();
    return renderer->readPixels();
  }
  // The largest difference of any channel between two shots.
  static int largestDifference(const Image& a, const Image& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(a.rgba[i] - b.rgba[i]));
    return most;
  }
  // The vertices the backdrop's draw sends: 4 whole, more when cut round the backing.
  std::uint32_t backdropVertices() const {
    for (const RenderStep& s : renderer->steps())
      if (s.kind == RenderStep::Kind::Draw && s.texture && s.texture->name() == "backdrop") return s.vertexCount;
    return 0;
  }

  BakedLayer* layer = nullptr;
  Sprite* disc = nullptr;
};

TEST_F(BakedLayerTest, ThePictureShowsWhatTheChildrenWouldAtEveryScale) {
  struct Case {
    const char* what;
    Size design;
  };
  for (const Case& c : {Case{"one unit a pixel", {480, 360}}, Case{"two pixels a unit", {240, 180}},
                        Case{"1.2 pixels a unit", {400, 300}}}) {
    SCOPED_TRACE(c.what);
    scene().removeAllChildren();
    build(c.design);
    const Image live = frame();
    EXPECT_FALSE(layer->showedBake());
    const std::uint32_t cutLive = backdropVertices();
    EXPECT_GT(cutLive, 4u);  // the backing hides the backdrop under it
    frame();                 // the same again: the picture is drawn after this frame
    EXPECT_EQ(layer->bakeCount(), 1);
    const Image baked = frame();
    ASSERT_TRUE(layer->showedBake());
    EXPECT_EQ(renderer->stats().drawCalls, 2);  // the backdrop and the picture
    EXPECT_EQ(backdropVertices(), cutLive);     // still cut round the backing
    // The same pixels, up to a step of rounding where the faded square blends twice over instead of once.
    EXPECT_LE(largestDifference(live, baked), 1);
    baked.writePng(std::filesystem::temp_directory_path() / "render_baked_layer.png");
  }
}

TEST_F(BakedLayerTest, TheChildrenDrawAsTheyAreWhileTheyChangeAndThePictureIsRedrawnOnceTheyRest) {
  build({480, 360});
  frame();
  frame();
  frame();
  ASSERT_TRUE(layer->showedBake());
  // A child moves: that frame and the next draw the children, then a new picture shows the disc where it went.
  disc->setPosition(130, 110);
  const Image moved = frame();
  EXPECT_FALSE(layer->showedBake());
  frame();
  EXPECT_EQ(layer->bakeCount(), 2);
  EXPECT_EQ(frame().rgba, moved.rgba);
  EXPECT_TRUE(layer->showedBake());
  // One goes.
  disc->removeFromParent();
  Director::get().step();  // removed nodes are freed at the end of the step
  const Image gone = frame();
  EXPECT_FALSE(layer->showedBake());
  frame();
  EXPECT_EQ(frame().rgba, gone.rgba);
  EXPECT_EQ(layer->bakeCount(), 3);
  // The screen changes size.
  Director::get().setDesignResolution({240, 180}, FitPolicy::ShowAll);
  frame();
  EXPECT_FALSE(layer->showedBake());
  frame();
  const Image resized = frame();
  EXPECT_TRUE(layer->showedBake());
  EXPECT_EQ(layer->bakeCount(), 4);
  // A lost context: the picture keeps its pixels and uploads again; the next bake makes its GL objects anew.
  renderer->invalidate();
  EXPECT_EQ(frame().rgba, resized.rgba);
  EXPECT_TRUE(layer->showedBake());
  layer->children().back()->setPosition(30, 30);
  const Image again = frame();
  frame();
  EXPECT_EQ(frame().rgba, again.rgba);
  EXPECT_EQ(layer->bakeCount(), 5);
}

TEST_F(BakedLayerTest, ClippedChildrenAndHeadlessVisitsAreDrawnAsTheyAre) {
  build({480, 360});
  auto clip = ClippingNode::create(Sprite::createWithFrame("disc.png"));
  clip->setAlphaThreshold(0.5f);
  clip->addChild(LayerColor::create({0, 200, 0, 255}, {40, 40}));
  ClippingNode* clipped = layer->addChild(std::move(clip));
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(layer->showedBake());
  EXPECT_EQ(layer->bakeCount(), 0);
  clipped->removeFromParent();
  Director::get().step();

  // Without GL the children's own draws go into the list, frame after frame.
  for (int i = 0; i < 3; ++i) {
    CommandQueue queue;
    queue.reset({0, 0, 480, 360});
    scene().visit(queue, Affine{}, 255);
    queue.finish();
    EXPECT_GE(queue.drawCalls(), 3);  // backdrop, backing, the sheet's pictures
  }
  EXPECT_EQ(layer->bakeCount(), 0);
}

}  // namespace
}  // namespace engine::test

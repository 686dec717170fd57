// Image views and texts: their sizes follow the picture or the label, and stretch when told to.
#include <gtest/gtest.h>

#include "engine/render/render_fixture.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// Checks that an image view or a text takes its size from the picture or label it draws, until a
// fixed size or a text area is given and the drawn node follows that instead. Each test builds one
// widget and reads it back straight after the setters, with no frame steps between, so the sizes
// must be current when a setter returns. The sheet is loaded in the set-up because the pictures
// are looked up as frames.
class ImageTextTest : public engine::test::SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    engine::test::loadTestSheet();
  }
};

TEST_F(ImageTextTest, ImageViewSizesFromItsPictureOrStretches) {
  auto v = ImageView::create("disc.png", TextureSource::Frame);
  EXPECT_EQ(v->contentSize(), (Size{32, 32}));
  EXPECT_NE(dynamic_cast<Sprite*>(v->renderer()), nullptr);
  EXPECT_EQ(v->renderer()->position(), (Vec2{16, 16}));
  EXPECT_FALSE(v->isTouchEnabled());

  v->ignoreContentAdaptWithSize(false);
  v->setContentSize({64, 20});
  EXPECT_EQ(v->renderer()->contentSize(), (Size{64, 20}));  // a stretched sprite

  // The renderer is fetched again after this switch: a Scale9Sprite must now be there, with the 64
  // x 20 size carried over.
  v->setScale9Enabled(true);
  v->setCapInsets({4, 4, 16, 16});
  auto* s9 = dynamic_cast<Scale9Sprite*>(v->renderer());
  ASSERT_NE(s9, nullptr);
  EXPECT_EQ(s9->contentSize(), (Size{64, 20}));
  EXPECT_EQ(s9->capInsets(), (Rect{4, 4, 16, 16}));

  v->loadTexture("panel.png", TextureSource::Frame);  // keeps the stretched size
  EXPECT_EQ(v->contentSize(), (Size{64, 20}));
  EXPECT_EQ(v->renderer()->contentSize(), (Size{64, 20}));
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(ImageTextTest, TextFollowsItsLabelOrLaysOutInItsArea) {
  auto t = Text::create("Score", "", 30);
  const Size natural = t->labelRenderer()->contentSize();
  EXPECT_GT(natural.width, 0);
  EXPECT_EQ(t->contentSize(), natural);
  EXPECT_EQ(t->labelRenderer()->position(), natural.center());

  t->setString("Score 12345");
  EXPECT_GT(t->contentSize().width, natural.width);
  t->enableOutline({0, 0, 0, 255}, 3);
  EXPECT_EQ(t->labelRenderer()->outlineWidth(), 3);
  // Compared with the live label, not with a size taken earlier, because the outline may change
  // the label's extent.
  EXPECT_EQ(t->contentSize(), t->labelRenderer()->contentSize());

  t->setTextAreaSize({300, 80});
  EXPECT_EQ(t->contentSize(), (Size{300, 80}));
  EXPECT_EQ(t->labelRenderer()->dimensions(), (Size{300, 80}));
  EXPECT_EQ(t->labelRenderer()->position(), (Vec2{150, 40}));
}

}  // namespace
}  // namespace engine::ui

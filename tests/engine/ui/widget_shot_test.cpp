// Buttons in each look, a clipped list and a text field drawn offscreen and spot-checked by pixel. The shot is
// written to the temporary folder (widget_shot.png) for a look when something is off.
#include <gtest/gtest.h>

#include "engine/input_dispatcher.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

namespace engine::ui {
namespace {

using namespace engine::test;

constexpr Color4B kBackground{30, 60, 90, 255}, kListBack{10, 20, 30, 255}, kRow{0, 160, 80, 255};

class WidgetShotTest : public SceneShotFixture {};

bool near(Color4B a, Color4B b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

#define EXPECT_COLOR(got, want, what)                                                                              \
  do {                                                                                                             \
    const Color4B g = (got), w = (want);                                                                           \
    EXPECT_TRUE(near(g, w, 3)) << (what) << ": got " << int(g.r) << "," << int(g.g) << "," << int(g.b) << " want " \
                               << int(w.r) << "," << int(w.g) << "," << int(w.b);                                  \
  } while (0)

TEST_F(WidgetShotTest, ButtonsListAndTextFieldDrawInTheirLooks) {
  scene().addChild(LayerColor::create(kBackground), -10);
  auto button = [](std::string_view normal) {
    return Button::create(normal, "disc.png", "square.png", TextureSource::Frame);
  };
  // Row 1 at y 300: normal, pressed (held), disabled, each at scale 2; a titled nine-slice button.
  put(button("panel.png"), {40, 300}, 2);
  Button* pressed = put(button("panel.png"), {110, 300}, 2);
  pressed->setPressedActionEnabled(true);
  put(button("panel.png"), {180, 300}, 2)->setEnabled(false);
  Button* play = put(button("panel.png"), {330, 300});
  play->setScale9Enabled(true);
  play->setCapInsets({4, 4, 16, 16});
  play->setContentSize({160, 56});
  play->setTitleText("Play");
  play->setTitleFontSize(30);
  play->setTitleColor({120, 40, 0});

  // A list of rows on a dark background, scrolled so that the top row is cut by the top edge.
  ListView* list = put(ListView::create(), {100, 130});
  list->setContentSize({160, 200});  // x 20..180, y 30..230
  list->setBackgroundColor(kListBack);
  list->setItemsMargin(10);
  for (int i = 0; i < 6; ++i) {
    auto row = ImageView::create("square.png", TextureSource::Frame);
    row->ignoreContentAdaptWithSize(false);
    row->setContentSize({140, 50});
    row->setColor({kRow.r, kRow.g, kRow.b});
    list->pushBackCustomItem(std::move(row));
  }
  list->jumpToTop();
  list->setInnerContainerPosition(list->innerContainerPosition() + Vec2{0, 25});  // half a row past the top

  // A text field on a panel, attached, with the caret showing.
  auto* box = put(ImageView::create("panel.png", TextureSource::Frame), {340, 130});
  box->setScale9Enabled(true);
  box->setCapInsets({4, 4, 16, 16});
  box->setContentSize({220, 60});
  TextField* field = put(TextField::create("Name", "", 28), {340, 130});
  field->ignoreContentAdaptWithSize(false);
  field->setContentSize({190, 40});
  field->setTextColor({40, 40, 120, 255});
  field->setString("Otter");
  field->attachWithIME();
  Text* caption = put(Text::create("Your name", "", 20), {340, 185});
  caption->setTextColor({255, 255, 255, 255});

  Director::get().input().touchBegan(7, {110, 300});  // held down on the second button
  Director::get().steps(10);                          // past the zoom
  shoot("widget_shot.png");

  // Buttons: panel picture 48 x 48, 8-unit navy border, cream inside.
  EXPECT_COLOR(at(40, 300), kCream, "normal button centre");
  EXPECT_COLOR(at(19, 300), kNavy, "normal button border");
  EXPECT_COLOR(at(110, 300), kOrange, "pressed picture");
  // The disc's radius is 30 at scale 2 and 33 zoomed to 110 %.
  EXPECT_COLOR(at(110 + 31.5f, 300), kOrange, "pressed picture zoomed");
  EXPECT_COLOR(at(110 + 35, 300), kBackground, "past the zoomed disc");
  EXPECT_COLOR(at(180, 300), kWhite, "disabled picture");
  // The nine-slice button spans x 250..410, y 272..328, with a 4-unit border and a dark title in the middle.
  EXPECT_COLOR(at(252, 300), kNavy, "nine-slice border");
  EXPECT_COLOR(at(260, 300), kCream, "nine-slice inside");
  EXPECT_COLOR(at(412, 300), kBackground, "right of the nine-slice button");
  int title = 0;
  for (int y = 285; y < 315; ++y)
    for (int x = 300; x < 360; ++x) title += at(static_cast<float>(x), static_cast<float>(y)).b < 150;
  EXPECT_GT(title, 60) << "title pixels";

  // List: rows 50 tall from the view's top, moved up by 25: the first row shows y 205..230, then a gap.
  EXPECT_COLOR(at(100, 220), kRow, "first row, cut");
  EXPECT_COLOR(at(100, 233), kBackground, "nothing above the list");
  EXPECT_COLOR(at(100, 200), kListBack, "margin between rows");
  EXPECT_COLOR(at(100, 170), kRow, "second row");
  EXPECT_COLOR(at(25, 170), kListBack, "beside the row");
  EXPECT_COLOR(at(100, 27), kBackground, "below the list");

  // Text field: dark text on the cream panel, the caret after it.
  int text = 0;
  for (int y = 115; y < 145; ++y)
    for (int x = 245; x < 340; ++x) text += at(static_cast<float>(x), static_cast<float>(y)).r < 120;
  EXPECT_GT(text, 80) << "text field pixels";
  const float caretX = 340 - 95 + field->caret()->positionX() + 1;
  EXPECT_COLOR(at(caretX, 130), (Color4B{40, 40, 120, 255}), "caret");
  int captionPixels = 0;
  for (int y = 175; y < 195; ++y)
    for (int x = 280; x < 400; ++x) captionPixels += at(static_cast<float>(x), static_cast<float>(y)).r > 200;
  EXPECT_GT(captionPixels, 40) << "caption";
  EXPECT_TRUE(missingAssets().empty());
}

}  // namespace
}  // namespace engine::ui

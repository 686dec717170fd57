// The .fnt text format, bitmap glyph placement and kerning pairs, and bitmap labels.
#include "engine/text/bitmap_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/temp_dir.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Digits drawn at size 32 on two pages; "1" is narrow and kerned towards a following "2".
constexpr std::string_view kDigits =
    R"(info face="Score Digits" size=32 bold=0 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=40 base=30 scaleW=128 scaleH=64 pages=2 packed=0
page id=0 file="digits_0.png"
page id=1 file="digits 1.png"
chars count=4
char id=49   x=0   y=0   width=12  height=28  xoffset=1  yoffset=2  xadvance=14  page=0  chnl=15
char id=50   x=14  y=0   width=20  height=28  xoffset=0  yoffset=2  xadvance=22  page=0  chnl=15
char id=51   x=0   y=30  width=20  height=30  xoffset=0  yoffset=1  xadvance=22  page=1  chnl=15
char id=32   x=0   y=0   width=0   height=0   xoffset=0  yoffset=0  xadvance=10  page=0  chnl=15
kernings count=1
kerning first=49  second=50  amount=-3
)";

TEST(BitmapFont, ParsesEveryLineKind) {
  const auto font = BitmapFontData::parse(kDigits, "digits.fnt");
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->face, "Score Digits");
  EXPECT_EQ(font->size, 32);
  EXPECT_EQ(font->lineHeight, 40);
  EXPECT_EQ(font->base, 30);
  EXPECT_EQ(font->pageFiles, (std::vector<std::string>{"digits_0.png", "digits 1.png"}));
  ASSERT_EQ(font->glyphs.size(), 4u);
  const BitmapGlyph& three = font->glyphs.at(U'3');
  EXPECT_EQ(three.y, 30);
  EXPECT_EQ(three.height, 30);
  EXPECT_EQ(three.yOffset, 1);
  EXPECT_EQ(three.page, 1);
  EXPECT_EQ(font->kerning.at({U'1', U'2'}), -3);

  EXPECT_FALSE(BitmapFontData::parse("info face=x size=3\n", "x.fnt").has_value());
  EXPECT_FALSE(BitmapFontData::parse("", "x.fnt").has_value());
}

TEST(BitmapFont, PlacesGlyphsFromTheirPagesWithKerning) {
  auto data = BitmapFontData::parse(kDigits, "digits.fnt");
  Image page0 = Image::filled(128, 64, {255, 255, 255, 255});
  auto font = std::make_shared<BitmapFont>(std::move(*data), std::vector<TexturePtr>{std::make_shared<Texture>(page0)});
  BitmapSource source(font, 1.0f);
  const TextLayout l = layoutText(source, U"123", {});
  EXPECT_EQ(l.size, Size(14 - 3 + 22 + 22, 40));
  ASSERT_EQ(l.glyphs.size(), 3u);
  // Baseline 30 below the top of the 40-tall line; "2" is pulled 3 towards "1".
  EXPECT_EQ(l.glyphs[0].pen, Vec2(0, 10));
  EXPECT_EQ(l.glyphs[1].pen, Vec2(11, 10));
  const GlyphBox& one = l.glyphs[0].fill;
  EXPECT_EQ(one.left, 1);
  EXPECT_EQ(one.top, 28);  // base 30 - yoffset 2
  EXPECT_EQ(one.pixels, Rect(0, 0, 12, 28));
  EXPECT_NE(one.sheet->texture(), nullptr);
  // The second page was not given: its glyph is measured but has no texture to draw from.
  EXPECT_EQ(l.glyphs[2].fill.sheet->texture(), nullptr);

  // Scaled to size 16, everything halves.
  BitmapSource half(font, 0.5f);
  EXPECT_EQ(layoutText(half, U"123", {}).size, Size(27.5f, 20));
}

TEST(BitmapFont, LabelFromAFile) {
  clearMissingAssets();
  const TempDir temp;
  const std::filesystem::path& dir = temp.path();
  std::ofstream(dir / "digits.fnt") << kDigits;
  for (const char* page : {"digits_0.png", "digits 1.png"}) {
    const auto png = Image::filled(128, 64, {255, 255, 255, 255}).encodePng();
    std::ofstream(dir / page, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }
  auto label = Label::createWithBMFont((dir / "digits.fnt").string(), "3 2", TextHAlign::Center);
  EXPECT_EQ(label->kind(), Label::Kind::Bitmap);
  EXPECT_EQ(label->contentSize(), Size(54, 40));
  ASSERT_EQ(label->layout().glyphs.size(), 2u);
  for (const PlacedGlyph& g : label->layout().glyphs) EXPECT_EQ(g.fill.sheet->pixelSize(), Size(128, 64));
  label->setFontSize(64);
  EXPECT_EQ(label->contentSize(), Size(108, 80));
  // Fit to width scales a bitmap font down.
  label->setOverflow(LabelOverflow::Shrink);
  label->setWordWrap(false);
  label->setDimensions(50, 0);
  EXPECT_LE(label->layout().textWidth, 50.5f);
  EXPECT_GT(label->layout().textWidth, 45);
  EXPECT_TRUE(missingAssets().empty());
}

// A no-break space draws as the space, and a page count far beyond what a font can have is cut to the page ids that
// exist rather than allocated.
TEST(BitmapFont, NoBreakSpaceDrawsAsTheSpaceAndPageCountsAreCapped) {
  auto data = BitmapFontData::parse(kDigits, "digits.fnt");
  Image page0 = Image::filled(128, 64, {255, 255, 255, 255});
  auto font = std::make_shared<BitmapFont>(std::move(*data), std::vector<TexturePtr>{std::make_shared<Texture>(page0)});
  BitmapSource source(font, 1.0f);
  const TextLayout l = layoutText(source, U"1\u00A02", {});
  EXPECT_EQ(l.size, Size(14 + 10 + 22, 40));
  ASSERT_EQ(l.glyphs.size(), 2u);
  EXPECT_EQ(l.glyphs[1].pen, Vec2(24, 10));

  std::vector<std::string> log;
  setLogSink([&](std::string_view line) { log.emplace_back(line); });
  for (const char* pages : {"pages=2000000000", "pages=-5", "pages=99999999999"}) {
    SCOPED_TRACE(pages);
    const std::string text = std::string("common lineHeight=40 base=30 ") + pages + "\nchar id=49 xadvance=14\n";
    const auto big = BitmapFontData::parse(text, "big.fnt");
    ASSERT_TRUE(big.has_value());
    EXPECT_LE(big->pageFiles.size(), 256u);
  }
  setLogSink(nullptr);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find("only the first 256 are read"), std::string::npos);
}

}  // namespace
}  // namespace engine

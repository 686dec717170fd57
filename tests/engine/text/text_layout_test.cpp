// Line breaking, alignment and box sizes, with a font of fixed metrics so that every number can be worked out by
// hand: each character is 10 wide, lines are 20 apart, the baseline sits 16 below the top of a line.
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace engine {
namespace {

class FixedSource : public GlyphSource {
 public:
  FontMetrics metrics() override { return {16, -4, 20}; }
  GlyphMeasure measure(char32_t c) override {
    GlyphMeasure m;
    m.c = c;
    if (c == U'□') return m;  // a character the font lacks
    m.face = 0;
    m.glyph = static_cast<unsigned>(c);
    m.advance = c >= 0x3000 ? 20.0f : 10.0f;  // CJK is full width
    return m;
  }
  float kerning(const GlyphMeasure& l, const GlyphMeasure& r) override {
    return l.c == U'A' && r.c == U'V' ? -3.0f : 0.0f;
  }
  GlyphBox fill(const GlyphMeasure& m) override {
    GlyphBox b;
    b.sheet = &sheet;
    b.width = 8;
    b.height = 12;
    b.top = 12;
    return b;
  }
  struct Sheet : GlyphSheet {
    Texture* texture() override { return nullptr; }
    Size pixelSize() const override { return {64, 64}; }
  } sheet;
};

// The text of each line, rebuilt from the placed glyphs' baselines.
std::vector<std::u32string> linesOf(const TextLayout& l) {
  std::vector<std::u32string> out;
  float y = 1e9f;
  for (const PlacedGlyph& g : l.glyphs) {
    if (g.pen.y != y) out.emplace_back(), y = g.pen.y;
    out.back().push_back(g.c);
  }
  return out;
}

TextLayout lay(std::string_view text, LayoutParams p = {}) {
  FixedSource source;
  return layoutText(source, decodeUtf8(text), p);
}

TEST(TextLayout, SingleLineIsAsWideAsItsAdvances) {
  const TextLayout l = lay("Hello");
  EXPECT_EQ(l.size, Size(50, 20));
  ASSERT_EQ(l.glyphs.size(), 5u);
  // Pens on the baseline: 16 below the top of a 20-tall box.
  EXPECT_EQ(l.glyphs[0].pen, Vec2(0, 4));
  EXPECT_EQ(l.glyphs[4].pen, Vec2(40, 4));
  EXPECT_EQ(lay("").size, Size(0, 0));
}

TEST(TextLayout, LineBreaksAndLineSpacing) {
  struct Case {
    const char* text;
    float lineHeight, spacing;
    Size size;
    int lines;
  };
  const Case cases[] = {
      {"ab\ncdef", 0, 0, {40, 40}, 2},    {"ab\n\ncd", 0, 0, {20, 60}, 3},    // an empty line keeps its height
      {"ab\n", 0, 0, {20, 40}, 2},        {"ab\ncd\nef", 0, 5, {20, 70}, 3},  // 3 lines of 20 and 2 gaps of 5
      {"ab\ncd\nef", 30, 0, {20, 90}, 3},                                     // custom baseline-to-baseline distance
  };
  for (const Case& c : cases) {
    LayoutParams p;
    p.lineHeight = c.lineHeight;
    p.lineSpacing = c.spacing;
    const TextLayout l = lay(c.text, p);
    EXPECT_EQ(l.size, c.size) << c.text;
    EXPECT_EQ(static_cast<int>(l.lineWidths.size()), c.lines) << c.text;
  }
  LayoutParams spaced;
  spaced.lineSpacing = 5;
  const TextLayout l = lay("ab\ncd", spaced);
  EXPECT_EQ(l.glyphs[0].pen.y - l.glyphs[2].pen.y, 25);
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
  LayoutParams p;
  p.dimensions = {75, 0};
  const TextLayout l = lay("one two three four", p);
  EXPECT_EQ(linesOf(l), (std::vector<std::u32string>{U"onetwo", U"three", U"four"}));
  EXPECT_EQ(l.lineWidths, (std::vector<float>{70, 50, 40}));  // the space at the break is not counted
  EXPECT_EQ(l.size, Size(75, 60));
  EXPECT_TRUE(l.fits());

  // A word wider than the box is split, and the box no longer counts as fitting.
  const TextLayout split = lay("abcdefghij", p);
  EXPECT_EQ(linesOf(split), (std::vector<std::u32string>{U"abcdefg", U"hij"}));
  EXPECT_FALSE(split.fits());

  p.wrap = false;
  EXPECT_EQ(lay("one two three four", p).lineWidths.size(), 1u);
}

TEST(TextLayout, CjkBreaksBetweenAnyCharactersButNotBeforeClosingMarks) {
  LayoutParams p;
  p.dimensions = {60, 0};
  EXPECT_EQ(linesOf(lay("日本語の文章です", p)), (std::vector<std::u32string>{U"日本語", U"の文章", U"です"}));
  // "。" may not begin a line: the character before it moves down with it.
  EXPECT_EQ(linesOf(lay("日本語。です", p)), (std::vector<std::u32string>{U"日本", U"語。で", U"す"}));
  // Latin words beside CJK still break at the script boundary.
  EXPECT_EQ(linesOf(lay("漢字abcd", p)), (std::vector<std::u32string>{U"漢字", U"abcd"}));
}

TEST(TextLayout, AlignsLinesInTheBox) {
  struct Case {
    TextHAlign h;
    TextVAlign v;
    Vec2 firstPen;
  };
  // "ab" (20 wide, 20 tall) in a 100 x 60 box.
  const Case cases[] = {
      {TextHAlign::Left, TextVAlign::Top, {0, 44}},
      {TextHAlign::Center, TextVAlign::Center, {40, 24}},
      {TextHAlign::Right, TextVAlign::Bottom, {80, 4}},
  };
  for (const Case& c : cases) {
    LayoutParams p;
    p.dimensions = {100, 60};
    p.hAlign = c.h;
    p.vAlign = c.v;
    const TextLayout l = lay("ab", p);
    EXPECT_EQ(l.size, Size(100, 60));
    EXPECT_EQ(l.glyphs[0].pen, c.firstPen);
  }
  // Without a box, each line aligns within the widest.
  LayoutParams p;
  p.hAlign = TextHAlign::Right;
  const TextLayout l = lay("abcd\nab", p);
  EXPECT_EQ(l.glyphs[4].pen.x, 20);
}

TEST(TextLayout, KerningLetterSpacingAndPadding) {
  LayoutParams p;
  EXPECT_EQ(lay("AV", p).size.width, 17);
  p.kerning = false;
  EXPECT_EQ(lay("AV", p).size.width, 20);
  p.letterSpacing = 2;
  EXPECT_EQ(lay("AV", p).size.width, 22);  // not after the last character
  LayoutParams padded;
  padded.padding = 3;
  const TextLayout l = lay("ab", padded);
  EXPECT_EQ(l.size, Size(26, 26));
  EXPECT_EQ(l.glyphs[0].pen, Vec2(3, 7));
}

TEST(TextLayout, ClampLeavesOutWhatDoesNotFit) {
  LayoutParams p;
  p.dimensions = {30, 45};
  p.clamp = true;
  const TextLayout l = lay("aaa bbb ccc", p);  // three lines of 20; two fit in 45
  EXPECT_EQ(linesOf(l), (std::vector<std::u32string>{U"aaa", U"bbb"}));
  EXPECT_FALSE(l.fits());

  p.wrap = false;
  p.dimensions = {35, 0};
  EXPECT_EQ(linesOf(lay("abcdef", p)), (std::vector<std::u32string>{U"abc"}));
}

TEST(TextLayout, CountsCharactersNoFontHas) {
  const TextLayout l = lay("a□b□");
  EXPECT_EQ(l.missing, 2);
  EXPECT_EQ(lay("a b\tc\n").missing, 0);
}

}  // namespace
}  // namespace engine

// Lays a text out in lines: explicit line breaks, wrapping within a width (at spaces, and between any two CJK
// characters), kerning, line height and spacing, alignment in a box, and clamping to it. Positions are in design
// units with y up from the lower left of the box, which becomes the label's content size.
#pragma once

#include <string_view>
#include <vector>

#include "engine/text/glyph_source.h"
#include "engine/types.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct LayoutParams {
  Size dimensions;     // 0 = unbounded in that direction
  bool wrap = true;    // within dimensions.width, when it is set
  bool clamp = false;  // leave out lines (and, unwrapped, characters) that do not fit the box
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  float lineHeight = 0;     // baseline to baseline; 0 = the font's
  float lineSpacing = 0;    // added between lines
  float letterSpacing = 0;  // added after every character
  bool kerning = true;
  float padding = 0;  // room kept on every side (for an outline)
};

struct PlacedGlyph {
  char32_t c = 0;
  Vec2 pen;  // on the baseline
  GlyphBox fill, outline;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // drawable ones only (no spaces), when placed
  Size size;                        // the box: the dimensions, or what the text needs where unbounded
  std::vector<float> lineWidths;
  float textWidth = 0;     // widest line
  float textHeight = 0;    // all lines
  int missing = 0;         // characters that no font has
  bool brokeWord = false;  // a word was split because it was wider than the box
  // Whether the text fits the bounded dimensions without splitting a word.
  bool fits() const;
  LayoutParams params;
};

// Lines and sizes only: no glyph images are made (for measuring and for shrinking to fit).
TextLayout measureText(GlyphSource& source, std::u32string_view text, const LayoutParams& params);
// The same with every glyph placed and its images fetched.
TextLayout layoutText(GlyphSource& source, std::u32string_view text, const LayoutParams& params);

}  // namespace engine

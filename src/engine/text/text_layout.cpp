/*
 * Measures the characters of a text, breaks it into lines and, for layoutText(), puts glyphs at
 * positions in the box. measureText() takes the same path through run() but leaves before glyph
 * images are asked for, so both give the same sizes. Breaker holds the per-character measures and
 * pens, indexed like the text, and writes missing and brokeWord straight into the layout. Its
 * lines() must run before pen() is read, because that is when the pens are filled.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/utf8.h"

namespace engine {
namespace {

constexpr float kTolerance = 0.5f;  // design units a text may overrun its box by and still fit
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Characters that must not begin a line; a break that would put one first moves back by one.
bool cannotStartLine(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！）」』】〉》〕］｝ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥.,:;!?)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

// 0 stands both for no bound and for a box used up by its padding: with padding 8, a bound of 100
// leaves 84 and one of 10 leaves 0.
float innerSize(float bound, float padding) { return bound > 0 ? std::max(0.0f, bound - 2 * padding) : 0; }

struct Line {
  std::size_t begin = 0, end = 0;
  float width = 0;
};

class Breaker {
 public:
  Breaker(GlyphSource& source, std::u32string_view text, const LayoutParams& p, TextLayout& out)
      : source_(source), text_(text), p_(p), out_(out), measures_(text.size()), pens_(text.size(), 0) {
    maxWidth_ = innerSize(p.dimensions.width, p.padding);
    wrap_ = p.wrap && maxWidth_ > 0;
    for (std::size_t i = 0; i < text.size(); ++i) measures_[i] = measureOne(text[i]);
  }

  const GlyphMeasure& measure(std::size_t i) const { return measures_[i]; }
  float pen(std::size_t i) const { return pens_[i]; }

  // The do-while gives an empty paragraph a line too: "ab\n" makes two lines, the second empty,
  // while an empty text makes none. breakAt() returns a position past start whenever text remains,
  // so the loop advances.
  std::vector<Line> lines() {
    std::vector<Line> lines;
    if (text_.empty()) return lines;
    std::size_t paraStart = 0;
    for (;;) {
      std::size_t paraEnd = text_.find(U'\n', paraStart);
      if (paraEnd == std::u32string_view::npos) paraEnd = text_.size();
      std::size_t start = paraStart;
      do {
        const std::size_t end = breakAt(start, paraEnd);
        lines.push_back({start, end, widthOf(start, end)});
        start = end;
        // A wrapped line does not begin with the spaces it was broken at.
        while (start < paraEnd && isBreakingSpace(text_[start])) ++start;
      } while (start < paraEnd);
      if (paraEnd == text_.size()) break;
      paraStart = paraEnd + 1;
    }
    return lines;
  }

 private:
  GlyphMeasure measureOne(char32_t c) {
    GlyphMeasure m;
    m.c = c;
    if (c == U'\n' || isInvisible(c)) return m;
    if (c == U'\t') {
      m = source_.measure(U' ');
      m.c = c;
      m.advance *= 4;
      return m;
    }
    m = source_.measure(c);
    if (!m.found()) ++out_.missing;
    return m;
  }

  // Characters skipped by this test leave prev untouched, so the letters on both sides of a joiner
  // are kerned as neighbours, and no letter spacing is added for it.
  bool counts(std::size_t i) const { return text_[i] != U'\n' && !isInvisible(text_[i]); }

  float kern(std::size_t prev, std::size_t i) {
    if (!p_.kerning || prev == kNone) return 0;
    return source_.kerning(measures_[prev], measures_[i]);
  }

  // Where the line that starts at `start` ends (exclusive).
  std::size_t breakAt(std::size_t start, std::size_t paraEnd) {
    if (!wrap_) return paraEnd;
    float x = 0;
    std::size_t lastBreak = kNone, prev = kNone;
    for (std::size_t i = start; i < paraEnd; ++i) {
      if (!counts(i)) continue;
      const char32_t c = text_[i];
      const float right = x + kern(prev, i) + measures_[i].advance;
      // The first character of a line is taken even when it is too wide, or the loop in lines()
      // would not advance. A space may hang over the edge.
      if (i > start && !isBreakingSpace(c) && right > maxWidth_ + kTolerance / 10) {
        const bool besideCjk = breaksAnywhere(c) || (prev != kNone && breaksAnywhere(text_[prev]));
        // With a width of 50 and advances of 10, "abc defg" overflows at e (60), and the break
        // remembered after the space, 4, ends the line before d. Without such a break the word is
        // split at i.
        std::size_t at = besideCjk ? i : (lastBreak != kNone && lastBreak > start ? lastBreak : kNone);
        if (at == kNone) {
          out_.brokeWord = true;
          at = i;
        }
        // When 。 overflows at position 5 of a line begun at 0, the line ends at 4 and the
        // character before goes down with it. The test on start keeps the line from becoming
        // empty.
        if (at == i && cannotStartLine(c) && i - 1 > start) at = i - 1;
        return at;
      }
      x = right + p_.letterSpacing;
      if (isBreakingSpace(c) || c == U'-') lastBreak = i + 1;
      if (breaksAnywhere(c)) lastBreak = i + 1;
      prev = i;
    }
    return paraEnd;
  }

  // Fills the pens of a line and returns its width (trailing spaces left out).
  float widthOf(std::size_t begin, std::size_t end) {
    // Pens are counted anew from the line's start with the same sums as in breakAt(). The two must
    // stay in step, or lines would no longer match the width they were broken for.
    float x = 0, visibleRight = 0;
    std::size_t prev = kNone;
    for (std::size_t i = begin; i < end; ++i) {
      if (!counts(i)) continue;
      const float pen = x + kern(prev, i);
      pens_[i] = pen;
      // With advances of 10 and letter spacing 2, "ab " is 22 wide: b ends there, and neither the
      // spacing after it nor the space counts.
      if (!isBreakingSpace(text_[i])) visibleRight = pen + measures_[i].advance;
      x = pen + measures_[i].advance + p_.letterSpacing;
      prev = i;
    }
    return visibleRight;
  }

  GlyphSource& source_;
  std::u32string_view text_;
  const LayoutParams& p_;
  TextLayout& out_;
  std::vector<GlyphMeasure> measures_;
  std::vector<float> pens_;
  float maxWidth_ = 0;
  bool wrap_ = false;
};

float alignFactor(TextHAlign a) { return a == TextHAlign::Left ? 0.0f : a == TextHAlign::Center ? 0.5f : 1.0f; }
float alignFactor(TextVAlign a) { return a == TextVAlign::Top ? 0.0f : a == TextVAlign::Center ? 0.5f : 1.0f; }

TextLayout run(GlyphSource& source, std::u32string_view text, const LayoutParams& p, bool place) {
  TextLayout out;
  out.params = p;
  Breaker breaker(source, text, p, out);
  const std::vector<Line> lines = breaker.lines();

  const FontMetrics fm = source.metrics();
  const float lineHeight = p.lineHeight > 0 ? p.lineHeight : fm.lineHeight;
  const float n = static_cast<float>(lines.size());
  out.textHeight = lines.empty() ? 0 : n * lineHeight + (n - 1) * p.lineSpacing;
  for (const Line& l : lines) {
    out.lineWidths.push_back(l.width);
    out.textWidth = std::max(out.textWidth, l.width);
  }
  // Without a bound the inner size is the text's own, so lines are aligned against the widest one.
  const float innerW = p.dimensions.width > 0 ? innerSize(p.dimensions.width, p.padding) : out.textWidth;
  const float innerH = p.dimensions.height > 0 ? innerSize(p.dimensions.height, p.padding) : out.textHeight;
  out.size = {p.dimensions.width > 0 ? p.dimensions.width : out.textWidth + 2 * p.padding,
              p.dimensions.height > 0 ? p.dimensions.height : out.textHeight + 2 * p.padding};
  if (!place) return out;

  const bool clampLines = p.clamp && p.dimensions.height > 0;
  const bool clampChars = p.clamp && p.dimensions.width > 0 && !p.wrap;
  float top = (innerH - out.textHeight) * alignFactor(p.vAlign);
  // Centre or bottom alignment would give an overfull box a negative top and push the first lines
  // out; from 0, the last ones are left out instead.
  if (clampLines && out.textHeight > innerH) top = 0;
  // The font's own ascent-to-descent band sits in the middle of a taller or shorter line.
  const float baselineInLine = (lineHeight - (fm.ascender - fm.descender)) / 2 + fm.ascender;
  for (std::size_t li = 0; li < lines.size(); ++li, top += lineHeight + p.lineSpacing) {
    const Line& line = lines[li];
    if (clampLines && top + lineHeight > innerH + kTolerance) break;
    const float x0 = p.padding + (innerW - line.width) * alignFactor(p.hAlign);
    // top runs downwards while y runs up. In a box 100 high without padding, with a line height of
    // 30, an ascender of 16 and a descender of -4, baselineInLine is 21 and a top of 0 puts the
    // baseline at 79.
    const float baseline = out.size.height - p.padding - top - baselineInLine;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = text[i];
      if (c == U'\n' || isInvisible(c) || isBreakingSpace(c)) continue;
      const GlyphMeasure& m = breaker.measure(i);
      const float x = x0 + breaker.pen(i);
      if (clampChars && (x < p.padding - kTolerance || x + m.advance > p.padding + innerW + kTolerance)) continue;
      PlacedGlyph g{c, {x, baseline}, source.fill(m), source.outline(m)};
      if (g.fill.empty() && g.outline.empty()) continue;
      out.glyphs.push_back(g);
    }
  }
  return out;
}

}  // namespace

// A bound of 100 with padding 5 admits a text 90.5 wide. brokeWord is tested as well, since
// splitting a word can make the lines narrow enough.
bool TextLayout::fits() const {
  const float w = innerSize(params.dimensions.width, params.padding);
  const float h = innerSize(params.dimensions.height, params.padding);
  if (params.dimensions.width > 0 && textWidth > w + kTolerance) return false;
  if (params.dimensions.height > 0 && textHeight > h + kTolerance) return false;
  return !brokeWord;
}

TextLayout measureText(GlyphSource& source, std::u32string_view text, const LayoutParams& params) {
  return run(source, text, params, false);
}

TextLayout layoutText(GlyphSource& source, std::u32string_view text, const LayoutParams& params) {
  return run(source, text, params, true);
}

}  // namespace engine

// Bitmap fonts in the text .fnt format: an "info" line (face, size), "common" (lineHeight, base, pages), one
// "page" line per image, a "char" line per glyph and optional "kerning" pairs. Glyph images are cut from the page
// textures; a label may scale the font, but never re-renders it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/text/glyph_source.h"

namespace engine {

struct BitmapGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels from its top left
  int xOffset = 0, yOffset = 0;             // from the pen and the top of the line
  int xAdvance = 0;
  int page = 0;
};

struct BitmapFontData {
  std::string face;
  int size = 0;                        // the size it was drawn at
  int lineHeight = 0;                  // baseline to baseline
  int base = 0;                        // top of the line to the baseline
  std::vector<std::string> pageFiles;  // by page id, relative to the .fnt file
  std::unordered_map<char32_t, BitmapGlyph> glyphs;
  std::map<std::pair<char32_t, char32_t>, int> kerning;

  // Nothing (with the reason logged) when the text lacks a "common" line or any glyph. Pages are ids 0 to 255: a
  // larger page count is cut to 256, with a log line.
  static std::optional<BitmapFontData> parse(std::string_view text, std::string_view name);
};

class BitmapFont {
 public:
  // Pages missing from `pages` (or null) leave their glyphs blank but measured.
  BitmapFont(BitmapFontData data, std::vector<TexturePtr> pages);
  ~BitmapFont();
  const BitmapFontData& data() const { return data_; }
  GlyphSheet* page(int id) const;

 private:
  class Page;
  BitmapFontData data_;
  std::vector<std::unique_ptr<Page>> pages_;
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;

// A bitmap font drawn at `scale` times its own size.
class BitmapSource : public GlyphSource {
 public:
  BitmapSource(BitmapFontPtr font, float scale) : font_(std::move(font)), scale_(scale) {}
  FontMetrics metrics() override;
  GlyphMeasure measure(char32_t c) override;
  float kerning(const GlyphMeasure& left, const GlyphMeasure& right) override;
  GlyphBox fill(const GlyphMeasure& m) override;

 private:
  BitmapFontPtr font_;
  float scale_;
};

}  // namespace engine

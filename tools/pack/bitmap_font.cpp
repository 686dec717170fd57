/*
 * Turns a JSON description into a bitmap font: a page of painted glyphs and the text that locates
 * them. The stage reads and checks the description; renderBitmapFont then opens the face, measures
 * it, draws the characters one by one, packs the pictures and writes the text from the packed
 * positions. Glyphs, pictures and packed frames are matched by index, so their order must stay the
 * same throughout.
 */
#include "bitmap_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "sheet.h"
#include "stages.h"

namespace pack {
namespace {

using Rgb = std::array<float, 3>;

// The length test catches what sscanf would let through, such as characters after the sixth digit.
// #ffe36b gives 1.0, 0.89 and 0.42.
Rgb parseColour(const std::string& text, const std::string& display) {
  unsigned r = 0, g = 0, b = 0;
  if (text.size() != 7 || std::sscanf(text.c_str(), "#%02x%02x%02x", &r, &g, &b) != 3)
    throw BuildError(display, 0, "colours are #rrggbb, not " + text);
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
    // The mask keeps the lead byte's payload bits, and each following byte adds six more. For c3
    // a9 the lead gives 3, and 3 << 6 | 0x29 is 0xe9.
    char32_t code = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3f);
    out += code;
    i += 1 + extra;
  }
  return out;
}

// A coverage bitmap and where its top left sits relative to the pen on the baseline (y up).
struct Coverage {
  std::vector<unsigned char> alpha;
  int width = 0, height = 0, left = 0, top = 0;
  // Reads outside the bitmap count as uncovered, so drawGlyph can sample shifted positions without
  // checking bounds.
  float at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : alpha[std::size_t(y) * width + x] / 255.0f;
  }
};

Coverage rasterise(FT_Glyph glyph) {
  FT_Glyph copy = glyph;
  Coverage c;
  // FreeType is told to keep its input, so `copy` becomes a new bitmap glyph, freed below, while
  // the caller still owns `glyph`. On failure the coverage stays empty.
  if (FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 0) != 0) return c;
  auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(copy);
  c.width = static_cast<int>(bitmap->bitmap.width);
  c.height = static_cast<int>(bitmap->bitmap.rows);
  c.left = bitmap->left;
  c.top = bitmap->top;
  c.alpha.resize(std::size_t(c.width) * c.height);
  // FreeType may pad its rows, so the source steps by pitch and the destination by width.
  for (int y = 0; y < c.height; ++y)
    std::copy_n(bitmap->bitmap.buffer + std::ptrdiff_t{y} * bitmap->bitmap.pitch, c.width,
                c.alpha.begin() + std::ptrdiff_t(y) * c.width);
  FT_Done_Glyph(copy);
  return c;
}

struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;
  // Source-over blending with straight alpha. Black at 0.5 over white at 0.5 gives alpha 0.75 and
  // a grey of 0.25 / 0.75 = 0.33. The early return avoids dividing by zero where both are
  // transparent.
  void over(const Rgb& colour, float alpha) {
    float out = alpha + a * (1 - alpha);
    if (out <= 0) return;
    r = (colour[0] * alpha + r * a * (1 - alpha)) / out;
    g = (colour[1] * alpha + g * a * (1 - alpha)) / out;
    b = (colour[2] * alpha + b * a * (1 - alpha)) / out;
    a = out;
  }
};

struct GlyphPicture {
  char32_t code;
  Image image;
  int xoffset, yoffset, xadvance;
};

// The colours of one style, ready to paint with.
struct Paint {
  Rgb top, bottom, rim, edge;
  int rimWidth, edgeHeight;
  float capHeight;  // pixels from the baseline to the top of a digit: the gradient spans it
};

// A loaded face with its stroker; everything is released together.
class FontFace {
 public:
  FontFace(const BitmapFontStyle& style, const std::string& display) {
    FT_Init_FreeType(&library_);
    if (FT_New_Face(library_, style.fontFile.c_str(), 0, &face_) != 0) {
      // The destructor does not run when the constructor throws, so the library is released by
      // hand.
      FT_Done_FreeType(library_);
      throw BuildError(display, 0, "cannot load the font " + style.fontFile);
    }
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(style.size));
    FT_Stroker_New(library_, &stroker_);
    // The radius is in 26.6 fixed point, 64 units to a pixel: a rim of 5 becomes 320.
    FT_Stroker_Set(stroker_, FT_Fixed{style.rimWidth} * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  }
  ~FontFace() {
    FT_Stroker_Done(stroker_);
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  FT_Face face() const { return face_; }
  FT_Stroker stroker() const { return stroker_; }
  int ascender() const { return static_cast<int>(face_->size->metrics.ascender >> 6); }
  // FreeType's descender is negative below the baseline. Shifting before negating rounds the depth
  // up: -700 >> 6 is -11, so 10.94 pixels become 11.
  int descender() const { return static_cast<int>(-(face_->size->metrics.descender >> 6)); }
  // Loading '0' replaces whatever the face's glyph slot held. The minimum of 1 keeps drawGlyph
  // from dividing by zero.
  float capHeight() const {
    FT_Load_Char(face_, '0', FT_LOAD_NO_BITMAP);
    return std::max(1.0f, static_cast<float>(face_->glyph->metrics.horiBearingY) / 64.0f);
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  FT_Stroker stroker_ = nullptr;
};

// One glyph in layers, back to front: the lower edge (the rim shifted down), the rim, the gradient fill with its
// gloss. `base` is the baseline's distance from the top of a line.
GlyphPicture drawGlyph(const FontFace& font, char32_t code, const Paint& paint, int base, const std::string& display) {
  // Index 0 means the font lacks the character. Embedded bitmaps are refused because the stroker
  // needs an outline.
  FT_UInt index = FT_Get_Char_Index(font.face(), code);
  if (index == 0 || FT_Load_Glyph(font.face(), index, FT_LOAD_NO_BITMAP) != 0)
    throw BuildError(display, 0, "the font has no glyph for U+" + std::to_string(static_cast<unsigned>(code)));
  FT_Glyph fillGlyph = nullptr, rimGlyph = nullptr;
  FT_Get_Glyph(font.face()->glyph, &fillGlyph);
  // The stroker replaces the glyph it is given, so it gets a copy and the fill survives. The
  // outside border alone is an enlarged solid shape, not a hollow band; the fill painted later
  // covers its middle.
  FT_Glyph_Copy(fillGlyph, &rimGlyph);
  FT_Glyph_StrokeBorder(&rimGlyph, font.stroker(), false, true);
  Coverage fill = rasterise(fillGlyph), ring = rasterise(rimGlyph);
  int advance = static_cast<int>(font.face()->glyph->advance.x >> 6);
  FT_Done_Glyph(fillGlyph);
  FT_Done_Glyph(rimGlyph);

  // The extra rows leave room for the lower edge. A character without ink, such as a space, still
  // gets a transparent picture, 1 by 3 pixels for an edge of 3.
  int w = std::max(1, ring.width), h = std::max(1, ring.height + paint.edgeHeight);
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Pixel p;
      // Sampling edgeHeight rows higher moves the shape down: with 3, row 3 shows the ring's row
      // 0.
      p.over(paint.edge, ring.at(x, y - paint.edgeHeight));
      p.over(paint.rim, ring.at(x, y));
      // Pixel (x, y) of the ring's box in the fill bitmap's own coordinates.
      float f = fill.at(x + ring.left - fill.left, y - ring.top + fill.top);
      if (f > 0) {
        float height = static_cast<float>(ring.top - y);  // above the baseline, in pixels
        // k is 0 at digit height and 1 at the baseline, and the clamp holds the end colours beyond
        // them. With a capHeight of 40, a pixel 30 above the baseline has k = 0.25.
        float k = std::clamp(1.0f - height / paint.capHeight, 0.0f, 1.0f);
        Rgb c;
        for (int i = 0; i < 3; ++i) c[i] = paint.top[i] + (paint.bottom[i] - paint.top[i]) * k;
        // Each channel goes 45% of its way to white: 0.2 becomes 0.56, and 1 stays 1.
        if (height > paint.capHeight * 0.62f)  // the gloss on the upper part
          for (float& v : c) v += (1.0f - v) * 0.45f;
        p.over(c, f);
      }
      image.setPixel(x, y, p.r, p.g, p.b, p.a);
    }
  }
  // ring.top counts up from the baseline, yoffset down from the top of the line: base 55 and
  // ring.top 45 give 10.
  return {code, std::move(image), ring.left, base - ring.top, advance + paint.rimWidth};
}

// Tries every ordered pair, since "AV" and "VA" may kern differently. The lines are gathered first
// because their count has to precede them.
std::string kerningLines(const FontFace& font, const std::u32string& codes) {
  std::string lines;
  int count = 0;
  char line[128];
  if (FT_HAS_KERNING(font.face())) {
    for (char32_t a : codes)
      for (char32_t b : codes) {
        FT_Vector k{};
        FT_Get_Kerning(font.face(), FT_Get_Char_Index(font.face(), a), FT_Get_Char_Index(font.face(), b),
                       FT_KERNING_DEFAULT, &k);
        if ((k.x >> 6) == 0) continue;
        std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%ld\n", static_cast<unsigned>(a),
                      static_cast<unsigned>(b), static_cast<long>(k.x >> 6));
        lines += line;
        ++count;
      }
  }
  return "kernings count=" + std::to_string(count) + "\n" + lines;
}

}  // namespace

BitmapFont renderBitmapFont(const BitmapFontStyle& style, const std::string& pageFile, const std::string& display) {
  Paint paint;
  paint.top = parseColour(style.top, display);
  paint.bottom = parseColour(style.bottom, display);
  paint.rim = parseColour(style.rim, display);
  paint.edge = {paint.rim[0] * 0.6f, paint.rim[1] * 0.6f, paint.rim[2] * 0.6f};
  paint.rimWidth = style.rimWidth;
  paint.edgeHeight = style.edge;
  FontFace font(style, display);
  paint.capHeight = font.capHeight();
  // The rim reaches above the ascender, so it pushes the baseline down. With ascender 50,
  // descender 14, rim 5 and edge 3, base is 55 and lineHeight 50 + 14 + 10 + 3 = 77.
  const int base = font.ascender() + style.rimWidth;
  const int lineHeight = font.ascender() + font.descender() + 2 * style.rimWidth + style.edge;

  std::u32string codes = decodeUtf8(style.chars);
  std::vector<GlyphPicture> glyphs;
  for (char32_t code : codes) glyphs.push_back(drawGlyph(font, code, paint, base, display));
  std::vector<std::pair<std::string, Image>> images;
  images.reserve(glyphs.size());
  for (const GlyphPicture& g : glyphs) images.emplace_back(std::to_string(static_cast<unsigned>(g.code)), g.image);
  PackedSheet packed = packFrames(images, 1);

  char line[256];
  std::string fnt;
  std::snprintf(line, sizeof line,
                "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                "padding=0,0,0,0 spacing=2,2 outline=%d\n",
                style.face.c_str(), style.size, style.rimWidth);
  fnt += line;
  std::snprintf(line, sizeof line,
                "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=0 "
                "greenChnl=0 blueChnl=0\n",
                lineHeight, base, packed.width, packed.height);
  fnt += line;
  fnt += "page id=0 file=\"" + pageFile + "\"\n";
  fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const SheetFrame& f = packed.frames[i];
    std::snprintf(line, sizeof line,
                  "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                  static_cast<unsigned>(glyphs[i].code), f.x, f.y, f.width, f.height, glyphs[i].xoffset,
                  glyphs[i].yoffset, glyphs[i].xadvance);
    fnt += line;
  }
  fnt += kerningLines(font, codes);
  return {fnt, composeSheet(packed, images)};
}

namespace {

class BitmapFontStage : public Stage {
 public:
  std::string_view name() const override { return "bitmap-font"; }
  // 2: rows written unfiltered.
  int version() const override { return 2; }
  bool matches(std::string_view rel) const override {
    return startsWith(rel, "fonts/bitmap/") && endsWith(rel, ".json");
  }
  // Parses and checks the whole description to find the font, so a bad one already throws here.
  std::vector<fs::path> dependencies(const Source& source) const override { return {style(source).fontFile}; }
  void build(const Source& source, Output& out) const override {
    // Only the stem is kept: fonts/bitmap/score.json makes fonts/score.fnt and fonts/score.png.
    // The text names the page without a folder, as the two sit side by side.
    std::string stem = fs::path(source.rel).stem().string();
    BitmapFont font = renderBitmapFont(style(source), stem + ".png", display(source));
    out.write("fonts/" + stem + ".fnt", font.fnt);
    font.page.savePng(out.file("fonts/" + stem + ".png"));
  }

 private:
  static std::string display(const Source& source) {
    return (source.context->contentDir / source.rel).generic_string();
  }
  static BitmapFontStyle style(const Source& source) {
    std::string text = readFile(source.file);
    nlohmann::json json;
    try {
      json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
      // The parser counts bytes from 1, lineAt from 0; the test keeps a 0 from wrapping round.
      throw BuildError(display(source), lineAt(text, e.byte > 0 ? e.byte - 1 : 0), "bad JSON");
    }
    BitmapFontStyle s;
    try {
      // at() throws for a missing key, while value() falls back to the defaults in
      // BitmapFontStyle. A value of the wrong type ends in the same message below.
      std::string font = json.at("font").get<std::string>();
      s.fontFile = (source.context->nodeModulesDir / font).string();
      s.face = fs::path(font).stem().string();
      s.size = json.value("size", s.size);
      s.chars = json.at("chars").get<std::string>();
      s.top = json.value("top", s.top);
      s.bottom = json.value("bottom", s.bottom);
      s.rim = json.value("rim", s.rim);
      s.rimWidth = json.value("rimWidth", s.rimWidth);
      s.edge = json.value("edge", s.edge);
    } catch (const nlohmann::json::exception& e) {
      throw BuildError(display(source), 1,
                       "a bitmap font needs \"font\" and \"chars\" (" + std::string(e.what()) + ")");
    }
    std::error_code error;
    if (!fs::is_regular_file(s.fontFile, error))
      throw BuildError(display(source), 0, s.fontFile + " is missing: run `npm ci` in the project folder");
    return s;
  }
};

}  // namespace

std::unique_ptr<Stage> makeBitmapFontStage() { return std::make_unique<BitmapFontStage>(); }

}  // namespace pack

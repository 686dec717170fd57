/*
 * Opens scalable fonts from a file or a byte buffer with FreeType and answers metrics, advances,
 * kerning and glyph bitmaps at a requested pixel size. One FT_Library, started on first use,
 * serves both open overloads, which return null on failure. A FreeType face holds one current size
 * and one glyph slot, so the size-dependent methods go through setSize first, and each glyph load
 * overwrites the one before. FreeType's 1/64 pixel values become float pixels on the way out.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>

#include "engine/log.h"

namespace engine {
namespace {

// The static local makes FreeType start once, on the first call. A failed start is not tried
// again: the null handle stays, and open tests for it.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) log("text: FreeType failed to start");
    return l;
  }();
  return lib;
}

// FreeType positions have 64 units to the pixel, so 1248 becomes 19.5.
constexpr float fromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

// Copies a rendered FreeType bitmap into coverage bytes (grey or one bit per pixel).
void copyBitmap(const FT_Bitmap& bm, GlyphBitmap& out) {
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    // The pitch is the byte distance between rows and can include padding, so rows cannot be found
    // from the width.
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t v = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // One-bit rows hold eight pixels per byte, leftmost in the high bit: x = 10 reads byte 1
        // with mask 0x20.
        v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        v = row[x];
      }
      out.coverage[static_cast<std::size_t>(y) * out.width + x] = v;
    }
  }
}

}  // namespace

struct FontFace::Impl {
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  // FreeType reads from this buffer for as long as the face is open and takes no copy, so it must
  // neither change nor be freed earlier. The destructor body closes the face before the members
  // are destroyed.
  std::vector<std::uint8_t> bytes;  // the file, for faces opened from memory
  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
  }
};

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string name) : impl_(std::move(impl)), name_(std::move(name)) {}
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::open(const std::string& path, int index) {
  if (!library()) return nullptr;
  auto impl = std::make_unique<Impl>();
  // The scalable test runs only after a successful open, when the face is set. A face that opens
  // but has no outlines is closed again by Impl's destructor.
  if (FT_New_Face(library(), path.c_str(), index, &impl->face) != 0 || !FT_IS_SCALABLE(impl->face)) {
    log("text: cannot open the font {}", path);
    return nullptr;
  }
  FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
  // The index becomes part of the name only when it is not 0, so face 2 of a collection is called
  // "path#2".
  return std::shared_ptr<FontFace>(new FontFace(std::move(impl), index ? fmt::format("{}#{}", path, index) : path));
}

std::shared_ptr<FontFace> FontFace::open(std::vector<std::uint8_t> bytes, std::string name) {
  if (!library() || bytes.empty()) {
    log("text: the font {} is empty", name);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // The bytes move into Impl before FreeType gets their address. Impl stays at one heap address
  // afterwards, so that address remains valid when ownership passes to the FontFace.
  impl->bytes = std::move(bytes);
  if (FT_New_Memory_Face(library(), impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0, &impl->face) !=
          0 ||
      !FT_IS_SCALABLE(impl->face)) {
    log("text: {} is not a font that can be read", name);
    return nullptr;
  }
  FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
  return std::shared_ptr<FontFace>(new FontFace(std::move(impl), std::move(name)));
}

std::string FontFace::familyName() const { return impl_->face->family_name ? impl_->face->family_name : std::string(); }

unsigned FontFace::glyphIndex(char32_t c) const { return FT_Get_Char_Index(impl_->face, c); }

bool FontFace::hasKerning() const { return FT_HAS_KERNING(impl_->face); }

// Remembers the size the FreeType face is set to, so repeated requests cost nothing. On failure
// size_ keeps its old value, matching the last size that was set.
bool FontFace::setSize(int pixelSize) {
  if (pixelSize == size_) return true;
  if (FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  size_ = pixelSize;
  return true;
}

FontMetrics FontFace::metrics(int pixelSize) {
  if (!setSize(pixelSize)) return {};
  const FT_Size_Metrics& m = impl_->face->size->metrics;
  FontMetrics out{fromFixed(m.ascender), fromFixed(m.descender), fromFixed(m.height)};
  // Some fonts leave the line gap out of the height; never let lines overlap.
  out.lineHeight = std::max(out.lineHeight, out.ascender - out.descender);
  return out;
}

float FontFace::advance(unsigned glyph, int pixelSize) {
  // The size fills the upper 32 bits and the glyph index the lower, so equal glyphs at different
  // sizes get separate entries.
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  float adv = 0;
  if (setSize(pixelSize) && FT_Load_Glyph(impl_->face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
    adv = fromFixed(impl_->face->glyph->advance.x);
  }
  // A glyph that fails to load is stored with advance 0 too, so it is not loaded again on every
  // measurement.
  advances_.emplace(key, adv);
  return adv;
}

float FontFace::kerning(unsigned left, unsigned right, int pixelSize) {
  // Glyph 0 stands for a missing character, so pairs that contain it get no kerning.
  if (!hasKerning() || !left || !right || !setSize(pixelSize)) return 0;
  FT_Vector k{};
  if (FT_Get_Kerning(impl_->face, left, right, FT_KERNING_DEFAULT, &k) != 0) return 0;
  return fromFixed(k.x);
}

// Failures return a bitmap of zero width and height, which GlyphAtlas turns into a box that draws
// nothing. Glyphs that are not outlines cannot be stroked and are rendered plain, whatever outline
// asks for.
GlyphBitmap FontFace::render(unsigned glyph, int pixelSize, int outline) {
  GlyphBitmap out;
  if (!setSize(pixelSize) || FT_Load_Glyph(impl_->face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
    return out;
  }
  FT_GlyphSlot slot = impl_->face->glyph;
  if (outline <= 0 || slot->format != FT_GLYPH_FORMAT_OUTLINE) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    copyBitmap(slot->bitmap, out);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    return out;
  }
  // The stroker is created by the first outlined glyph and kept for later ones; its radius is set
  // again on each call, in 1/64 pixel, so an outline of 2 is passed as 128.
  if (!impl_->stroker && FT_Stroker_New(library(), &impl_->stroker) != 0) return out;
  FT_Stroker_Set(impl_->stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                 FT_STROKER_LINEJOIN_ROUND, 0);
  FT_Glyph shape = nullptr;
  if (FT_Get_Glyph(slot, &shape) != 0) return out;
  // The outer border alone is the filled, widened shape: the fill drawn on top of it leaves a ring.
  if (FT_Glyph_StrokeBorder(&shape, impl_->stroker, false, true) == 0 &&
      FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(shape);
    copyBitmap(bitmapGlyph->bitmap, out);
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
  }
  // Both conversions replace shape and free the glyph they were given when they succeed, and leave
  // it in place when they fail. One release here is therefore right on either path.
  FT_Done_Glyph(shape);
  return out;
}

}  // namespace engine

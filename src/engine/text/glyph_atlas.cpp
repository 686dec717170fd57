/*
 * Packs rendered glyphs into growing RGBA pages and remembers where each one went. A first request
 * for a glyph goes from box to FontFace::render and then place, which reserves room on the newest
 * page, or on a new one, and copies the pixels in. Blitting only marks the page dirty; the texture
 * is made or updated when texture() is next called. Boxes point straight at their pages, so they
 * must not outlive the atlas.
 */
#include "engine/text/glyph_atlas.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>

#include <fmt/format.h>

namespace engine {
namespace {
// Clear pixels around every glyph so that filtering never bleeds a neighbour in.
constexpr int kPadding = 1;
}  // namespace

// The packer keeps pointers into nodes_ and into itself, so a page must not move once built;
// pages_ therefore holds pages by pointer.
class GlyphAtlas::Page : public GlyphSheet {
 public:
  // One node per pixel column lets the packer place rectangles at exact widths instead of rounding
  // them up.
  explicit Page(std::string name) : name_(std::move(name)), nodes_(kPageWidth) {
    image_.width = kPageWidth;
    image_.height = kFirstPageHeight;
    image_.rgba.assign(static_cast<std::size_t>(kPageWidth) * kFirstPageHeight * 4, 0);
    stbrp_init_target(&packer_, kPageWidth, kFirstPageHeight, nodes_.data(), static_cast<int>(nodes_.size()));
  }

  Texture* texture() override {
    if (dirty_) {
      if (!texture_) {
        texture_ = std::make_shared<Texture>(image_, name_);
      } else {
        texture_->update(image_);
      }
      dirty_ = false;
    }
    return texture_.get();
  }
  Size pixelSize() const override { return {static_cast<float>(image_.width), static_cast<float>(image_.height)}; }

  // Finds room for w x h pixels, growing the page downwards when it is full. False when it cannot grow further.
  bool reserve(int w, int h, int& x, int& y) {
    for (;;) {
      stbrp_rect r{};
      r.w = w;
      r.h = h;
      stbrp_pack_rects(&packer_, &r, 1);
      if (r.was_packed) {
        x = r.x;
        y = r.y;
        return true;
      }
      if (image_.height >= kMaxPageSize) return false;
      // The skyline only records heights per column, so a taller page just moves the limit.
      image_.height *= 2;
      // The width stays fixed, so growing appends cleared rows at the bottom and glyphs already
      // placed keep their coordinates. Heights run 128, 256, 512, 1024, 2048.
      image_.rgba.resize(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
      packer_.height = image_.height;
    }
  }

  void blit(const GlyphBitmap& bm, int x, int y) {
    for (int row = 0; row < bm.height; ++row) {
      for (int col = 0; col < bm.width; ++col) {
        const std::uint8_t a = bm.coverage[static_cast<std::size_t>(row) * bm.width + col];
        std::uint8_t* px = &image_.rgba[(static_cast<std::size_t>(y + row) * image_.width + x + col) * 4];
        px[0] = px[1] = px[2] = px[3] = a;  // white, premultiplied
      }
    }
    dirty_ = true;
  }

 private:
  std::string name_;
  Image image_;
  std::vector<stbrp_node> nodes_;
  stbrp_context packer_{};
  TexturePtr texture_;
  bool dirty_ = true;
};

GlyphAtlas::GlyphAtlas(FontFacePtr face, int pixelSize, int outline)
    : face_(std::move(face)), size_(pixelSize), outline_(outline) {}

GlyphAtlas::~GlyphAtlas() = default;

GlyphSheet* GlyphAtlas::page(int i) const { return pages_.at(static_cast<std::size_t>(i)).get(); }

// Empty results are cached as well, so a space is rendered once. The returned reference survives
// later insertions, because unordered_map does not move its elements.
const GlyphBox& GlyphAtlas::box(unsigned glyph) {
  if (auto it = boxes_.find(glyph); it != boxes_.end()) return it->second;
  return boxes_.emplace(glyph, place(face_->render(glyph, size_, outline_))).first->second;
}

GlyphBox GlyphAtlas::place(const GlyphBitmap& bm) {
  GlyphBox box;
  if (bm.width <= 0 || bm.height <= 0) return box;
  // A 10 x 12 glyph reserves 12 x 14. Placed at (0, 0), its pixels start at (1, 1), and the box
  // covers only the 10 x 12 inside the padding.
  const int w = bm.width + 2 * kPadding, h = bm.height + 2 * kPadding;
  if (w > kPageWidth || h > kMaxPageSize) return box;
  int x = 0, y = 0;
  // Only the newest page is tried; gaps left on earlier pages are not filled later.
  if (pages_.empty() || !pages_.back()->reserve(w, h, x, y)) {
    pages_.push_back(
        std::make_unique<Page>(fmt::format("glyphs:{}:{}:{}:{}", face_->name(), size_, outline_, pages_.size())));
    if (!pages_.back()->reserve(w, h, x, y)) return box;
  }
  Page& page = *pages_.back();
  page.blit(bm, x + kPadding, y + kPadding);
  box.sheet = &page;
  box.pixels = Rect(static_cast<float>(x + kPadding), static_cast<float>(y + kPadding), static_cast<float>(bm.width),
                    static_cast<float>(bm.height));
  box.left = static_cast<float>(bm.left);
  box.top = static_cast<float>(bm.top);
  box.width = static_cast<float>(bm.width);
  box.height = static_cast<float>(bm.height);
  return box;
}

}  // namespace engine

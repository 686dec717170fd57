// The glyph images of one face at one size and outline width, packed on demand into atlas pages. A page starts
// small and doubles in height up to kMaxPageSize, then a new page begins; the pages' textures are refreshed from
// the pixels when they are next drawn. Atlases are shared by every label that uses the same face, size and outline.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/text/font_face.h"
#include "engine/text/glyph_sheet.h"

namespace engine {

class GlyphAtlas {
 public:
  static constexpr int kPageWidth = 1024;
  static constexpr int kFirstPageHeight = 128;
  static constexpr int kMaxPageSize = 2048;

  GlyphAtlas(FontFacePtr face, int pixelSize, int outline);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph's image, rendered and packed the first time it is asked for.
  const GlyphBox& box(unsigned glyph);
  int pageCount() const { return static_cast<int>(pages_.size()); }
  GlyphSheet* page(int i) const;
  const FontFacePtr& face() const { return face_; }
  int pixelSize() const { return size_; }
  int outline() const { return outline_; }

 private:
  class Page;
  GlyphBox place(const GlyphBitmap& bitmap);

  FontFacePtr face_;
  int size_, outline_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<unsigned, GlyphBox> boxes_;
};

}  // namespace engine

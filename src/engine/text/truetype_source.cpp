/*
 * Serves glyph measures and images from a chain of font faces. FontChain settles which face draws
 * a character, and the GlyphMeasure carries that face's index on to kerning and to the image
 * lookup. Measures use the design size, images the raster size, and scaled() brings the image
 * boxes back to design units.
 */
#include "engine/text/truetype_source.h"

#include "engine/text/font_cache.h"

namespace engine {

FontChain::FontChain(FontFacePtr primary) { faces_.push_back(std::move(primary)); }

// The answer is remembered, -1 included. Faces are appended and not removed, so an index kept here
// or in a GlyphMeasure stays valid. A fallback that is already in the chain gets its existing
// index.
int FontChain::faceFor(char32_t c) {
  if (auto it = chosen_.find(c); it != chosen_.end()) return it->second;
  int found = -1;
  for (std::size_t i = 0; i < faces_.size() && found < 0; ++i) {
    if (faces_[i]->hasGlyph(c)) found = static_cast<int>(i);
  }
  if (found < 0) {
    if (FontFacePtr standIn = FontCache::get().fallbackFace(c)) {
      for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i] == standIn) found = static_cast<int>(i);
      }
      if (found < 0) {
        faces_.push_back(std::move(standIn));
        found = static_cast<int>(faces_.size()) - 1;
      }
    }
  }
  chosen_.emplace(c, found);
  return found;
}

TrueTypeSource::TrueTypeSource(std::shared_ptr<FontChain> chain, int size, int outline, float rasterScale)
    : chain_(std::move(chain)), size_(std::max(1, size)), outline_(std::max(0, outline)) {
  rasterSize_ = std::max(1, static_cast<int>(std::lround(size_ * rasterScale)));
  rasterOutline_ = outline_ > 0 ? std::max(1, static_cast<int>(std::lround(outline_ * rasterScale))) : 0;
  // The ratio uses the rounded size: 15 at scale 1.5 is rasterised at 23 pixels, and 15 / 23
  // brings that back to 15, where dividing by the scale would not.
  toDesign_ = static_cast<float>(size_) / static_cast<float>(rasterSize_);
}

FontMetrics TrueTypeSource::metrics() { return chain_->primary()->metrics(size_); }

GlyphMeasure TrueTypeSource::measure(char32_t c) {
  GlyphMeasure m;
  m.c = c;
  m.face = chain_->faceFor(c);
  if (m.face < 0) {
    // Nothing has it: the primary's missing-glyph shape shows where it is.
    m.glyph = 0;
    m.advance = chain_->primary()->advance(0, size_);
    return m;
  }
  m.glyph = chain_->face(m.face)->glyphIndex(c);
  m.advance = chain_->face(m.face)->advance(m.glyph, size_);
  return m;
}

float TrueTypeSource::kerning(const GlyphMeasure& left, const GlyphMeasure& right) {
  // Glyph numbers have meaning within one face, so a pair from two faces gets no kerning.
  if (left.face < 0 || left.face != right.face) return 0;
  return chain_->face(left.face)->kerning(left.glyph, right.glyph, size_);
}

GlyphAtlas& TrueTypeSource::atlas(int face, int pixelSize, int outline) {
  // A missing character has face -1 and glyph 0, which the primary draws.
  const FontFacePtr& f = chain_->face(std::max(face, 0));
  for (const auto& a : atlases_) {
    if (a->face() == f && a->pixelSize() == pixelSize && a->outline() == outline) return *a;
  }
  atlases_.push_back(FontCache::get().atlas(f, pixelSize, outline));
  return *atlases_.back();
}

GlyphBox TrueTypeSource::scaled(GlyphBox box) const {
  box.left *= toDesign_;
  box.top *= toDesign_;
  box.width *= toDesign_;
  box.height *= toDesign_;
  return box;
}

GlyphBox TrueTypeSource::fill(const GlyphMeasure& m) { return scaled(atlas(m.face, rasterSize_, 0).box(m.glyph)); }

GlyphBox TrueTypeSource::outline(const GlyphMeasure& m) {
  if (outline_ <= 0) return {};
  return scaled(atlas(m.face, rasterSize_, rasterOutline_).box(m.glyph));
}

}  // namespace engine

// Glyphs of an outline face at one size, with installed faces standing in, character by character, for what the
// face lacks, so that Japanese, Chinese, Korean and Russian texts show in any label.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/text/glyph_atlas.h"
#include "engine/text/glyph_source.h"

namespace engine {

// A face and the stand-ins found for it so far. Stand-ins already in use are tried first, so that one text keeps
// to one CJK face where it can.
class FontChain {
 public:
  explicit FontChain(FontFacePtr primary);
  // The index of the face that has c (0 is the primary), -1 when no installed font has it.
  int faceFor(char32_t c);
  const FontFacePtr& face(int i) const { return faces_[static_cast<std::size_t>(i)]; }
  const FontFacePtr& primary() const { return faces_.front(); }

 private:
  std::vector<FontFacePtr> faces_;
  std::unordered_map<char32_t, int> chosen_;
};

class TrueTypeSource : public GlyphSource {
 public:
  // `size` and `outline` in design units. Metrics and advances are always those of `size`, so that a layout does
  // not depend on the screen; glyph images are rasterised `rasterScale` times larger (screen pixels per design
  // unit) and drawn back at design size, which keeps text sharp on a scaled-up screen.
  TrueTypeSource(std::shared_ptr<FontChain> chain, int size, int outline, float rasterScale = 1);

  FontMetrics metrics() override;
  GlyphMeasure measure(char32_t c) override;
  float kerning(const GlyphMeasure& left, const GlyphMeasure& right) override;
  GlyphBox fill(const GlyphMeasure& m) override;
  GlyphBox outline(const GlyphMeasure& m) override;
  // Every atlas that the boxes handed out so far point into (the caller keeps them alive).
  const std::vector<std::shared_ptr<GlyphAtlas>>& atlases() const { return atlases_; }

 private:
  GlyphAtlas& atlas(int face, int pixelSize, int outline);
  GlyphBox scaled(GlyphBox box) const;

  std::shared_ptr<FontChain> chain_;
  int size_, outline_;
  int rasterSize_, rasterOutline_;  // pixels
  float toDesign_;                  // design units per raster pixel
  std::vector<std::shared_ptr<GlyphAtlas>> atlases_;
};

}  // namespace engine

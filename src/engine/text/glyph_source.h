// What text layout asks of a font: line metrics, the advance of each character, kerning between neighbours and,
// once the lines are settled, the glyph images. TrueType faces (with their stand-ins) and bitmap fonts answer it.
#pragma once

#include "engine/text/font_face.h"
#include "engine/text/glyph_sheet.h"

namespace engine {

// A character as the font sees it.
struct GlyphMeasure {
  char32_t c = 0;
  float advance = 0;  // design units
  int face = -1;      // which face of the source has it; -1 when none does
  unsigned glyph = 0;
  bool found() const { return face >= 0; }
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual FontMetrics metrics() = 0;  // design units
  virtual GlyphMeasure measure(char32_t c) = 0;
  // Extra advance between two neighbours (usually negative); 0 across faces.
  virtual float kerning(const GlyphMeasure& left, const GlyphMeasure& right) = 0;
  // The fill image and, for outlined text, the outline image beneath it.
  virtual GlyphBox fill(const GlyphMeasure& m) = 0;
  virtual GlyphBox outline(const GlyphMeasure& m) { return {}; }
};

}  // namespace engine

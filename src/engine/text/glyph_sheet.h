// Textures that glyphs are cut from: the pages of a growing glyph atlas, or the page images of a bitmap font.
#pragma once

#include "engine/render/texture.h"
#include "engine/types.h"

namespace engine {

class GlyphSheet {
 public:
  virtual ~GlyphSheet() = default;
  // The texture with every glyph placed so far. Null when the sheet has no image (a page that failed to load).
  virtual Texture* texture() = 0;
  // The size in pixels that glyph rectangles refer to; atlas pages grow, so texture coordinates are made from it
  // when the quads are built.
  virtual Size pixelSize() const = 0;
};

// One image of a glyph ready to draw: where it sits in its sheet and where it goes relative to the pen.
struct GlyphBox {
  GlyphSheet* sheet = nullptr;  // null for glyphs that draw nothing (spaces)
  Rect pixels;                  // in the sheet, from its top left
  float left = 0, top = 0;      // the top left corner, x right and y up from the pen on the baseline
  float width = 0, height = 0;  // on screen, design units
  bool empty() const { return sheet == nullptr || width <= 0 || height <= 0; }
};

}  // namespace engine

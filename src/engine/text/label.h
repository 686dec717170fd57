// A node that shows text, anchored at its centre. The font is a TrueType/OpenType file of the package, an
// installed family (found through fontconfig) or a bitmap font (.fnt); characters that an outline font lacks come
// from an installed font that has them. A label lays its text out whenever a property changes, so its content
// size is right at once and in a headless run; glyph images go to atlases shared by all labels with the same
// face, size and outline, and quads are built when the label is drawn.
//
// Sizes are in design units: a font size of 24 makes glyphs 24 design units tall (em square). A missing or
// broken font file is logged and the default sans shows the text instead.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/render/draw_context.h"
#include "engine/text/text_layout.h"

namespace engine {

class BitmapFont;
class FontChain;
class GlyphSource;

enum class LabelOverflow {
  None,    // the text may run out of the box
  Clamp,   // lines (and, unwrapped, characters) that do not fit the box are left out
  Shrink,  // the font gets smaller until the text fits the box
};

class Label : public Node {
 public:
  enum class Kind { TrueType, System, Bitmap };
  static constexpr float kDefaultFontSize = 24;

  static std::unique_ptr<Label> createWithTTF(std::string_view text, std::string fontFile, float fontSize,
                                              Size dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                                              TextVAlign vAlign = TextVAlign::Top);
  // An installed family by name ("" = the platform's default sans).
  static std::unique_ptr<Label> createWithSystemFont(std::string_view text, std::string family, float fontSize,
                                                     Size dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                                                     TextVAlign vAlign = TextVAlign::Top);
  static std::unique_ptr<Label> createWithBMFont(std::string fntFile, std::string_view text,
                                                 TextHAlign hAlign = TextHAlign::Left, float maxLineWidth = 0);
  Label();  // empty, in the default sans
  ~Label() override;

  // ---- Text and font --------------------------------------------------------------------------------------------
  void setString(std::string_view text);
  const std::string& string() const { return text_; }
  void setTTFFont(std::string fontFile);
  void setSystemFont(std::string family);
  void setBMFont(std::string fntFile);
  Kind kind() const { return kind_; }
  const std::string& fontName() const { return fontName_; }
  // For a bitmap font, 0 means its own size and anything else scales it.
  void setFontSize(float size);
  float fontSize() const { return fontSize_; }
  // The size the text is drawn at, smaller than fontSize() when shrunk to fit.
  float renderedFontSize() const { return renderedSize_; }

  // ---- Box and lines --------------------------------------------------------------------------------------------
  // 0 leaves a direction unbounded; the content size is the box where it is bounded.
  void setDimensions(Size dimensions);
  void setDimensions(float width, float height) { setDimensions(Size{width, height}); }
  Size dimensions() const { return params_.dimensions; }
  void setWidth(float width) { setDimensions(width, params_.dimensions.height); }
  void setHeight(float height) { setDimensions(params_.dimensions.width, height); }
  void setMaxLineWidth(float width) { setWidth(width); }
  void setAlignment(TextHAlign h) { setAlignment(h, params_.vAlign); }
  void setAlignment(TextHAlign h, TextVAlign v);
  TextHAlign horizontalAlignment() const { return params_.hAlign; }
  TextVAlign verticalAlignment() const { return params_.vAlign; }
  void setWordWrap(bool on);
  void setLineHeight(float height);  // baseline to baseline; 0 = the font's
  float lineHeight() const;
  void setLineSpacing(float spacing);  // added between lines
  float lineSpacing() const { return params_.lineSpacing; }
  void setAdditionalKerning(float spacing);  // added after every character
  void setKerningEnabled(bool on);
  void setOverflow(LabelOverflow overflow);
  LabelOverflow overflow() const { return overflow_; }
  // One centred line no wider than `width`: the font shrinks when the text is longer (titles, captions, counters).
  void fitToWidth(float width);

  // ---- Look -----------------------------------------------------------------------------------------------------
  // Multiplied by the node's displayed colour and opacity.
  void setTextColor(Color4B color);
  Color4B textColor() const { return textColor_; }
  // An outline `width` pixels wide drawn beneath the glyphs (outline fonts only; the box grows by it on every side).
  void enableOutline(Color4B color, int width);
  void disableOutline() { enableOutline(outlineColor_, 0); }
  int outlineWidth() const { return outline_; }
  // A copy of the text (with its outline) in `color`, `offset` design units away (y up), beneath it all.
  void enableShadow(Color4B color = {0, 0, 0, 128}, Vec2 offset = {2, -2}, int blur = 0);
  void disableShadow() { shadow_ = false; }
  bool hasShadow() const { return shadow_; }

  // ---- Results --------------------------------------------------------------------------------------------------
  const TextLayout& layout() const { return layout_; }
  // Screen pixels per design unit that the glyph images were made for (see currentRasterScale()).
  float rasterScale() const { return rasterScale_; }
  // What the screen needs now: the Director's viewport over its design size, in steps of a quarter.
  static float currentRasterScale();
  int lineCount() const { return static_cast<int>(layout_.lineWidths.size()); }
  // Characters in the text that no font could show (drawn as the font's missing-glyph shape).
  int missingGlyphCount() const { return layout_.missing; }

  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;

 private:
  // Runs a create function's setters with layout held back, then lays out once.
  template <class Setup>
  static std::unique_ptr<Label> build(Setup&& setup);
  void setFont(Kind kind, std::string name);
  void relayout();
  std::unique_ptr<GlyphSource> makeSource(float size);
  float fitSize(float size);
  void emit(DrawContext& ctx, const Affine& world, Color4B color, Vec2 offset, bool outlineBoxes);

  std::string text_;
  std::u32string chars_;
  Kind kind_ = Kind::System;
  std::string fontName_;
  float fontSize_ = kDefaultFontSize;
  float renderedSize_ = kDefaultFontSize;
  LayoutParams params_;
  LabelOverflow overflow_ = LabelOverflow::None;
  Color4B textColor_;
  Color4B outlineColor_{0, 0, 0, 255};
  int outline_ = 0;
  bool shadow_ = false;
  Color4B shadowColor_{0, 0, 0, 128};
  Vec2 shadowOffset_{2, -2};

  float rasterScale_ = 1;
  bool building_ = false;                // setters inside create() lay out once at the end
  std::shared_ptr<FontChain> chain_;     // outline fonts
  std::shared_ptr<BitmapFont> bitmap_;   // bitmap fonts
  std::unique_ptr<GlyphSource> source_;  // keeps the atlases of the current layout alive
  TextLayout layout_;
  std::vector<Quad> quads_;  // reused while drawing
};

}  // namespace engine

/*
 * Turns a string and its font settings into laid-out glyphs, then into textured quads. Setters
 * that affect the layout store their value and call relayout, which makes a glyph source, shrinks
 * the size if asked, lays the text out and sets the content size. Drawing reuses that layout and
 * lays out again only when an outline font needs another raster scale. While building_ is set
 * relayout does nothing, so several setters can share one pass. The loaded font stays in chain_ or
 * bitmap_ until setFont drops it.
 */
#include "engine/text/label.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/render/draw_context.h"
#include "engine/text/bitmap_font.h"
#include "engine/text/font_cache.h"
#include "engine/text/truetype_source.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Shrinking to fit never goes below this.
constexpr float kSmallestFontSize = 4;

// Multiplies two values on the 0 to 255 scale with rounding: 255 leaves the other unchanged, and
// 128 by 128 gives 64.
std::uint8_t mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }
Label::~Label() = default;

template <class Setup>
std::unique_ptr<Label> Label::build(Setup&& setup) {
  auto label = make<Label>();
  label->building_ = true;
  setup(*label);
  label->building_ = false;
  // The setters' own relayout calls returned early, so this is the call that first loads the font
  // and sets the content size.
  label->relayout();
  return label;
}

std::unique_ptr<Label> Label::createWithTTF(std::string_view text, std::string fontFile, float fontSize,
                                            Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
  return build([&](Label& l) {
    l.setString(text);
    l.setTTFFont(std::move(fontFile));
    l.setFontSize(fontSize);
    l.setDimensions(dimensions);
    l.setAlignment(hAlign, vAlign);
  });
}

std::unique_ptr<Label> Label::createWithSystemFont(std::string_view text, std::string family, float fontSize,
                                                   Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
  return build([&](Label& l) {
    l.setString(text);
    l.setSystemFont(std::move(family));
    l.setFontSize(fontSize);
    l.setDimensions(dimensions);
    l.setAlignment(hAlign, vAlign);
  });
}

std::unique_ptr<Label> Label::createWithBMFont(std::string fntFile, std::string_view text, TextHAlign hAlign,
                                               float maxLineWidth) {
  return build([&](Label& l) {
    l.setString(text);
    l.setBMFont(std::move(fntFile));
    // Size 0 selects the bitmap font's own size, so its images are drawn unscaled.
    l.setFontSize(0);
    l.setDimensions(maxLineWidth, 0);
    l.setAlignment(hAlign);
  });
}

void Label::setString(std::string_view text) {
  if (text == text_ && !chars_.empty()) return;
  text_ = std::string(text);
  chars_ = decodeUtf8(text_);
  relayout();
}

void Label::setFont(Kind kind, std::string name) {
  // The same font is skipped only if it has been loaded; otherwise the call goes on and relayout
  // tries again.
  if (kind == kind_ && name == fontName_ && (chain_ || bitmap_)) return;
  kind_ = kind;
  fontName_ = std::move(name);
  // makeSource loads a font only when these are empty, so both must go or the old font would stay
  // in use.
  chain_.reset();
  bitmap_.reset();
  relayout();
}

void Label::setTTFFont(std::string fontFile) { setFont(Kind::TrueType, std::move(fontFile)); }
void Label::setSystemFont(std::string family) { setFont(Kind::System, std::move(family)); }
void Label::setBMFont(std::string fntFile) { setFont(Kind::Bitmap, std::move(fntFile)); }

void Label::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = std::max(0.0f, size);
  relayout();
}

void Label::setDimensions(Size dimensions) {
  dimensions = {std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
  if (dimensions == params_.dimensions) return;
  params_.dimensions = dimensions;
  relayout();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
  if (h == params_.hAlign && v == params_.vAlign) return;
  params_.hAlign = h;
  params_.vAlign = v;
  relayout();
}

void Label::setWordWrap(bool on) {
  if (on == params_.wrap) return;
  params_.wrap = on;
  relayout();
}

void Label::setLineHeight(float height) {
  params_.lineHeight = std::max(0.0f, height);
  relayout();
}

float Label::lineHeight() const {
  if (params_.lineHeight > 0) return params_.lineHeight;
  return source_ ? source_->metrics().lineHeight : 0;
}

void Label::setLineSpacing(float spacing) {
  params_.lineSpacing = spacing;
  relayout();
}

void Label::setAdditionalKerning(float spacing) {
  params_.letterSpacing = spacing;
  relayout();
}

void Label::setKerningEnabled(bool on) {
  params_.kerning = on;
  relayout();
}

void Label::setOverflow(LabelOverflow overflow) {
  if (overflow == overflow_) return;
  overflow_ = overflow;
  relayout();
}

void Label::fitToWidth(float width) {
  // Holds layout back so that the four changes are laid out together instead of one after another.
  building_ = true;
  setWordWrap(false);
  setOverflow(LabelOverflow::Shrink);
  setAlignment(TextHAlign::Center, params_.vAlign);
  setDimensions(width, params_.dimensions.height);
  building_ = false;
  relayout();
}

// Colours are read when drawing, so changing one needs no new layout.
void Label::setTextColor(Color4B color) { textColor_ = color; }

void Label::enableOutline(Color4B color, int width) {
  // The colour is stored before the early return, so a call that changes only the colour still
  // takes effect. A new width changes the glyph images and the padding and needs a layout.
  outlineColor_ = color;
  width = std::max(0, width);
  if (width == outline_) return;
  outline_ = width;
  relayout();
}

void Label::enableShadow(Color4B color, Vec2 offset, int blur) {
  // Shadows are hard-edged; a blur radius is accepted and drawn as 0.
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
}

std::unique_ptr<GlyphSource> Label::makeSource(float size) {
  if (kind_ == Kind::Bitmap && !bitmap_ && !chain_) {
    bitmap_ = FontCache::get().bitmapFont(fontName_);
    if (!bitmap_) log("text: the bitmap font {} cannot be used; showing the default sans instead", fontName_);
  }
  if (bitmap_) {
    // A bitmap font of size 32 asked for at 48 is scaled by 1.5. The lower limit of 1 keeps a font
    // that reports size 0 from causing a division by zero.
    const float native = static_cast<float>(std::max(1, bitmap_->data().size));
    return std::make_unique<BitmapSource>(bitmap_, size > 0 ? size / native : 1.0f);
  }
  if (!chain_) {
    FontCache& cache = FontCache::get();
    FontFacePtr face = kind_ == Kind::TrueType ? cache.fileFaceOrFallback(fontName_)
                       : kind_ == Kind::System ? cache.systemFace(fontName_)
                                               : cache.systemFace({});
    if (!face) return nullptr;
    chain_ = std::make_shared<FontChain>(std::move(face));
  }
  const float px = size > 0 ? size : kDefaultFontSize;
  // Outline fonts use whole sizes, so 23.6 is made as 24; relayout rounds renderedSize_ in the
  // same way.
  return std::make_unique<TrueTypeSource>(chain_, static_cast<int>(std::lround(px)), outline_, rasterScale_);
}

// The largest size not above `size` at which the text fits the box (outline fonts step by whole pixels, bitmap
// fonts scale freely).
float Label::fitSize(float size) {
  // bitmap_ is already settled here, because relayout makes a source before it calls this.
  if (size <= 0 && bitmap_) size = static_cast<float>(bitmap_->data().size);
  if (size <= 0) size = kDefaultFontSize;
  auto fitsAt = [&](float s) {
    auto source = makeSource(s);
    // Having no source counts as fitting, so the function returns early in that case and the
    // source used below is not null.
    return !source || measureText(*source, chars_, params_).fits();
  };
  if (fitsAt(size)) return size;
  const bool whole = !bitmap_;
  auto source = makeSource(size);
  const TextLayout full = measureText(*source, chars_, params_);
  const Size box = params_.dimensions;
  float ratio = 1;
  // Estimates the size from the overflow, with the outline taken off both sides: text 200 wide in
  // a box of 100, without outline, gives a ratio of 0.5, so size 40 starts at 20.
  if (box.width > 0 && full.textWidth > 0) ratio = std::min(ratio, (box.width - 2.0f * outline_) / full.textWidth);
  if (box.height > 0 && full.textHeight > 0) {
    const float h = (box.height - 2.0f * outline_) / full.textHeight;
    // Smaller wrapped text has both lower lines and fewer of them, so its height falls roughly
    // with the square of the size: a height ratio of 0.25 needs about half the size.
    ratio = std::min(ratio, params_.wrap && box.width > 0 ? std::sqrt(h) : h);
  }
  float s = std::clamp(size * ratio, kSmallestFontSize, size);
  if (whole) s = std::floor(s);
  const float step = whole ? 1.0f : std::max(0.01f, size * 0.02f);
  // The estimate can be off either way. If it fits, larger sizes are tried up to, but not
  // including, the full size, which has already failed; if not, smaller ones follow.
  if (fitsAt(s)) {
    while (s + step < size && fitsAt(s + step)) s += step;
    return s;
  }
  while (s - step >= kSmallestFontSize && !fitsAt(s)) s -= step;
  // At the smallest size the text is accepted even if it still does not fit.
  return std::max(s, kSmallestFontSize);
}

float Label::currentRasterScale() {
  const Director& d = Director::get();
  const float design = d.designSize().width;
  if (design <= 0) return 1;
  const float scale = d.viewport().size.width / design;
  // Quarter steps keep small window changes from forcing new glyph images: a viewport of 1366 over
  // a design width of 1280 gives 1.07, which rounds to 1.
  return std::clamp(std::round(scale * 4) / 4, 0.5f, 4.0f);
}

void Label::relayout() {
  if (building_) return;
  // Must come before makeSource, which passes the scale on to the TrueType source.
  rasterScale_ = currentRasterScale();
  params_.clamp = overflow_ == LabelOverflow::Clamp;
  params_.padding = kind_ == Kind::Bitmap ? 0.0f : static_cast<float>(outline_);
  float size = fontSize_;
  const bool bounded = params_.dimensions.width > 0 || params_.dimensions.height > 0;
  // This first call also loads the font, and the code below relies on knowing whether chain_ or
  // bitmap_ resulted.
  source_ = makeSource(size);
  // A bitmap font that failed to load is drawn with the default sans: outline and padding apply again.
  if (chain_) params_.padding = static_cast<float>(outline_);
  if (overflow_ == LabelOverflow::Shrink && bounded && source_) {
    size = fitSize(size);
    // fitSize discards its trial sources, so the one for the chosen size is made here and kept.
    source_ = makeSource(size);
  }
  // The old glyph boxes point at sheets that the previous source may have kept alive, so the
  // layout is cleared. The content size falls back to the requested box.
  if (!source_) {
    layout_ = TextLayout{};
    layout_.size = params_.dimensions;
    setContentSize(layout_.size);
    return;
  }
  if (size <= 0) size = bitmap_ ? static_cast<float>(bitmap_->data().size) : kDefaultFontSize;
  renderedSize_ = bitmap_ ? size : std::round(size);
  layout_ = layoutText(*source_, chars_, params_);
  setContentSize(layout_.size);
}

// Draws one layer of the text, either the fill images or the outline images, in a single colour
// and shifted by offset in the label's own space.
void Label::emit(DrawContext& ctx, const Affine& world, Color4B color, Vec2 offset, bool outlineBoxes) {
  // Glyphs may come from several sheets (stand-in faces, atlas pages): one batch per sheet, in first-use order.
  std::vector<GlyphSheet*> sheets;
  for (const PlacedGlyph& g : layout_.glyphs) {
    GlyphSheet* s = (outlineBoxes ? g.outline : g.fill).sheet;
    if (s && std::find(sheets.begin(), sheets.end(), s) == sheets.end()) sheets.push_back(s);
  }
  // Whole screen pixels keep unscaled, unrotated text sharp.
  const bool snap = world.a == 1 && world.d == 1 && world.b == 0 && world.c == 0;
  // Outline glyphs are snapped to steps of 1/k design units: with k = 1.5, x = 10.2 becomes 15.3,
  // rounds to 15 and lands on 10.
  const float k = bitmap_ ? 1.0f : rasterScale_;
  for (GlyphSheet* sheet : sheets) {
    Texture* texture = sheet->texture();
    if (!texture) continue;
    // Read at draw time because a page may have grown since layout: row 64 is at v = 0.5 on a page
    // 128 high, but at 0.25 once it is 256 high.
    const Size px = sheet->pixelSize();
    quads_.clear();
    for (const PlacedGlyph& g : layout_.glyphs) {
      const GlyphBox& b = outlineBoxes ? g.outline : g.fill;
      if (b.sheet != sheet || b.empty()) continue;
      Vec2 tl = world.apply({g.pen.x + b.left + offset.x, g.pen.y + b.top + offset.y});
      if (snap) tl = {std::round(tl.x * k) / k, std::round(tl.y * k) / k};
      // Subtracting the transformed origin removes the translation and leaves the glyph's edge
      // vectors, so rotation and scale reach all four corners.
      const Vec2 right = world.apply({b.width, 0}) - world.apply({0, 0});
      const Vec2 down = world.apply({0, -b.height}) - world.apply({0, 0});
      const float u0 = b.pixels.minX() / px.width, u1 = b.pixels.maxX() / px.width;
      const float v0 = b.pixels.minY() / px.height, v1 = b.pixels.maxY() / px.height;
      Quad q;
      q.tl = {tl.x, tl.y, u0, v0, color};
      q.tr = {tl.x + right.x, tl.y + right.y, u1, v0, color};
      q.bl = {tl.x + down.x, tl.y + down.y, u0, v1, color};
      q.br = {tl.x + right.x + down.x, tl.y + right.y + down.y, u1, v1, color};
      quads_.push_back(q);
    }
    if (!quads_.empty()) ctx.quads(texture, blend::kPremultiplied, nullptr, quads_, globalZOrder());
  }
}

void Label::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  // The window was resized: the same layout with glyph images for the new screen.
  if (!bitmap_ && currentRasterScale() != rasterScale_) relayout();
  if (layout_.glyphs.empty()) return;
  const Color3B tint = displayedColor();
  // Vertex colours are premultiplied by their alpha.
  auto premultiplied = [&](Color4B c, bool tinted) {
    const std::uint8_t a = mul(c.a, opacity);
    // The tint is applied before the premultiplication and leaves alpha alone. With a white tint,
    // white at alpha 128 and opacity 128 becomes 64 in all four channels.
    if (tinted) c = {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), c.a};
    return Color4B{mul(c.r, a), mul(c.g, a), mul(c.b, a), a};
  };
  const bool outlined = outline_ > 0 && !bitmap_;
  // Layers go from back to front: shadow, outline, fill. The shadow uses the outline images when
  // there are any, so it matches the full outer shape. Only the fill takes the node's tint; all
  // three follow its opacity.
  if (shadow_) emit(ctx, world, premultiplied(shadowColor_, false), shadowOffset_, outlined);
  if (outlined) emit(ctx, world, premultiplied(outlineColor_, false), {}, true);
  emit(ctx, world, premultiplied(textColor_, true), {}, false);
}

}  // namespace engine

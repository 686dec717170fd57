/*
 * Builds a panel from one sprite frame and draws it as up to nine quads. The factories funnel into
 * the overload that takes a frame, which sets the insets and starting size. Nothing is cached
 * between draws: draw() works out the caps again from the current frame, insets and content size,
 * so the setters may be called in any order. It then submits the quads in a single call.
 */
#include "engine/scale9_sprite.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/render/draw_context.h"
#include "engine/sprite.h"

namespace engine {

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Scale9Sprite> Scale9Sprite::create(std::string_view file, Rect capInsets) {
  return createWithFrame(SpriteFrame::create(TextureCache::get().load(file)), capInsets);
}

std::unique_ptr<Scale9Sprite> Scale9Sprite::createWithFrame(std::string_view frameName, Rect capInsets) {
  return createWithFrame(SpriteFrameCache::get().frame(frameName), capInsets);
}

std::unique_ptr<Scale9Sprite> Scale9Sprite::createWithFrame(SpriteFramePtr frame, Rect capInsets) {
  if (!frame) return nullptr;
  auto s = std::make_unique<Scale9Sprite>();
  s->insets_ = capInsets;
  // The size is read before the next line moves the frame away.
  s->setContentSize(frame->rect().size);
  s->setSpriteFrame(std::move(frame));
  return s;
}

// Null is accepted: originalSize() then gives an empty size and draw() returns early.
void Scale9Sprite::setSpriteFrame(SpriteFramePtr frame) { frame_ = std::move(frame); }

Size Scale9Sprite::originalSize() const { return frame_ ? frame_->rect().size : Size{}; }

Rect Scale9Sprite::effectiveCapInsets() const {
  const Size o = originalSize();
  // Both sides must be empty to get the middle third; insets of 20 x 0 are used as given, with a
  // middle row that has no height in the picture.
  if (insets_.size.width <= 0 && insets_.size.height <= 0)
    return {o.width / 3, o.height / 3, o.width / 3, o.height / 3};
  // Clamp into the picture.
  const float x0 = std::clamp(insets_.minX(), 0.0f, o.width), x1 = std::clamp(insets_.maxX(), x0, o.width);
  // The lower bound y0 keeps the far edge from crossing the near one, so a negative height becomes
  // zero.
  const float y0 = std::clamp(insets_.minY(), 0.0f, o.height), y1 = std::clamp(insets_.maxY(), y0, o.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

void Scale9Sprite::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  if (!frame_ || opacity == 0) return;
  const Size o = originalSize();
  const Size s = contentSize();
  if (o.width <= 0 || o.height <= 0 || s.width <= 0 || s.height <= 0) return;
  const Rect in = effectiveCapInsets();
  // Caps in picture pixels: left, right, top, bottom; shrunk together when the size cannot hold them.
  const float left = in.minX(), right = o.width - in.maxX(), top = in.minY(), bottom = o.height - in.maxY();
  // Caps of 40 and 40 in a width of 60 give 0.75: each is drawn 30 wide and the middle column
  // vanishes. The picture fractions below stay unscaled, so a shrunk cap still shows its whole
  // slice.
  const float kx = left + right > s.width ? s.width / (left + right) : 1;
  const float ky = top + bottom > s.height ? s.height / (top + bottom) : 1;
  // Columns left to right, rows top to bottom: positions (y up) and picture fractions (from the top left).
  const std::array<float, 4> xs = {0, left * kx, s.width - right * kx, s.width};
  const std::array<float, 4> ys = {s.height, s.height - top * ky, bottom * ky, 0};
  const std::array<float, 4> fx = {0, left / o.width, in.maxX() / o.width, 1};
  const std::array<float, 4> fy = {0, top / o.height, in.maxY() / o.height, 1};
  // The stretched middle column and row sample half a texel inside their edges, so that linear filtering does not
  // smear the caps' border texels across the stretch.
  const auto inset = [](float a, float b, float texel) -> std::pair<float, float> {
    // A middle of one texel or less has no room for the inset, so both ends sample its centre.
    if (b - a <= 2 * texel) return {(a + b) / 2, (a + b) / 2};
    return {a + texel, b - texel};
  };
  const auto [mx0, mx1] = inset(fx[1], fx[2], 0.5f / o.width);
  const auto [my0, my1] = inset(fy[1], fy[2], 0.5f / o.height);
  const std::array<std::array<float, 2>, 3> us = {{{fx[0], fx[1]}, {mx0, mx1}, {fx[2], fx[3]}}};
  const std::array<std::array<float, 2>, 3> vs = {{{fy[0], fy[1]}, {my0, my1}, {fy[2], fy[3]}}};
  const Color4B color = vertexColor(displayedColor(), opacity, blend_);
  std::array<Quad, 9> quads;
  std::size_t n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Skips cells without area, such as a zero cap or a squeezed-out middle; n counts the quads
      // really filled.
      if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
      const auto corner = [&](int c, int r) {
        const Vec2 p = world.apply({xs[col + c], ys[row + r]});
        const Vec2 uv = frame_->texCoord(us[col][c], vs[row][r]);
        return Vertex{p.x, p.y, uv.x, uv.y, color};
      };
      // Corner order is bottom left, bottom right, top left, top right; r = 1 is the lower edge
      // because ys runs downwards.
      quads[n++] = {corner(0, 1), corner(1, 1), corner(0, 0), corner(1, 0)};
    }
  }
  ctx.quads(frame_->texture().get(), blend_, program_.get(), std::span<const Quad>(quads.data(), n), globalZOrder());
}

}  // namespace engine

/*
 * Draws one frame as a quad or a tight mesh, and builds action steps that change the frame over
 * time. The factories that take a picture end in setSpriteFrame, which also sets the content size.
 * makeQuad combines that size with the trimmed rectangle, flips and colour into world-space
 * corners, and draw submits them or spreads the mesh between them. The frame steps go through
 * setSpriteFrame as well, so each change resets the size.
 */
#include "engine/sprite.h"

#include <array>
#include <vector>

#include <fmt/printf.h>

#include "engine/render/draw_context.h"
#include "engine/render/region_mesh.h"
#include "engine/render/texture_region.h"

namespace engine {

Color4B vertexColor(Color3B c, std::uint8_t opacity, BlendFunc blend) {
  // A source factor other than one leaves the colour straight, with opacity in alpha only.
  if (blend.src != blend::kOne) return {c.r, c.g, c.b, opacity};
  // Adding 127 rounds to the nearest value: 3 at opacity 128 gives 511 / 255 = 2, where plain
  // division would give 1.
  const auto mul = [opacity](std::uint8_t v) { return static_cast<std::uint8_t>((v * opacity + 127) / 255); };
  return {mul(c.r), mul(c.g), mul(c.b), opacity};
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create() { return std::make_unique<Sprite>(); }

std::unique_ptr<Sprite> Sprite::create(std::string_view file) {
  return createWithTexture(TextureCache::get().load(file));
}

std::unique_ptr<Sprite> Sprite::createWithFrame(std::string_view frameName) {
  return createWithFrame(SpriteFrameCache::get().frame(frameName));
}

std::unique_ptr<Sprite> Sprite::createWithFrameOrBlank(std::string_view frameName) {
  auto sprite = createWithFrame(frameName);
  // The move is required, as a unique_ptr cannot be copied out of the conditional.
  return sprite ? std::move(sprite) : create();
}

std::unique_ptr<Sprite> Sprite::createWithFrame(SpriteFramePtr frame) {
  if (!frame) return nullptr;
  auto s = std::make_unique<Sprite>();
  s->setSpriteFrame(std::move(frame));
  return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture, Rect rect) {
  if (!texture) return nullptr;
  // A rect with either side zero or negative means the whole texture. The size has to be read
  // before the texture is moved away below.
  if (rect.size.width <= 0 || rect.size.height <= 0) rect = Rect({}, texture->pixelSize());
  return createWithFrame(SpriteFrame::create(std::move(texture), rect));
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
  frame_ = std::move(frame);
  if (frame_ && frame_->texture()) frame_->texture()->prefetch();
  // Replaces any size set by hand, so a stretched sprite must be resized after a frame change. A
  // null frame leaves a zero size.
  setContentSize(frame_ ? frame_->originalSize() : Size{});
}

bool Sprite::setSpriteFrame(std::string_view frameName) {
  SpriteFramePtr f = SpriteFrameCache::get().frame(frameName);
  if (!f) return false;
  setSpriteFrame(std::move(f));
  return true;
}

std::uint8_t Sprite::alphaAt(Vec2 local) const {
  if (!frame_) return 0;
  const Size content = contentSize();
  const Size original = frame_->originalSize();
  if (content.width <= 0 || content.height <= 0) return 0;
  // Undoes the stretch, then the flips: with content 200 wide and an original of 100, x = 50
  // becomes 25, or 75 when flipped.
  Vec2 p{local.x * original.width / content.width, local.y * original.height / content.height};
  if (flipX_) p.x = original.width - p.x;
  if (flipY_) p.y = original.height - p.y;
  return frame_->alphaAt(p);
}

bool Sprite::makeQuad(const Affine& world, std::uint8_t opacity, Quad& q) const {
  if (!frame_) return false;
  const Size content = contentSize();
  const Size original = frame_->originalSize();
  // A zero original size would divide by zero, so the scale falls back to 1.
  const float sx = original.width > 0 ? content.width / original.width : 1;
  const float sy = original.height > 0 ? content.height / original.height : 1;
  const Rect t = frame_->trimmedRect();
  float x0 = t.minX() * sx, x1 = t.maxX() * sx;
  float y0 = t.minY() * sy, y1 = t.maxY() * sy;
  // Flips mirror the trimmed rectangle within the box and swap the texture corners.
  if (flipX_) {
    // With content width 200, edges 20 and 80 become 180 and 120. x0 is now the right edge but
    // keeps the left texture corner, which mirrors the picture.
    x0 = content.width - x0;
    x1 = content.width - x1;
  }
  if (flipY_) {
    y0 = content.height - y0;
    y1 = content.height - y1;
  }
  const Color4B color = vertexColor(displayedColor(), opacity, blend_);
  std::array<Vec2, 4> uv;  // top left, top right, bottom left, bottom right of the picture
  frame_->cornerTexCoords(uv);
  const auto corner = [&](float x, float y, Vec2 t) {
    return Vertex{world.a * x + world.c * y + world.tx, world.b * x + world.d * y + world.ty, t.x, t.y, color};
  };
  // The uv array starts at the top left, so the bottom corners take entries 2 and 3.
  q.bl = corner(x0, y0, uv[2]);
  q.br = corner(x1, y0, uv[3]);
  q.tl = corner(x0, y1, uv[0]);
  q.tr = corner(x1, y1, uv[1]);
  return true;
}

void Sprite::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  Quad q;
  if (opacity == 0 || !makeQuad(world, opacity, q)) return;
  if (!ctx.isVisible(q.bounds())) return;
  if (tightFit_) {
    if (const RegionMesh* mesh = tightMesh(regionOf(*frame_)); mesh && mesh->tight) {
      if (mesh->indices.empty()) return;
      // The mesh runs over the picture from its bottom left corner, as the quad's corners carry it.
      static std::vector<Vertex> vertices;
      // The buffer is static and shared by all sprites, so it must be emptied first, and drawing
      // has to stay on one thread.
      vertices.clear();
      for (const Vec2 p : mesh->points) {
        // Three corners suffice because an affine transform keeps the quad a parallelogram;
        // stretch, flips and rotation are already in them. With bl and tl at 20 and br at 80, p.x
        // = 0.5 gives 50.
        auto mix = [&](float bl, float br, float tl) { return bl + (br - bl) * p.x + (tl - bl) * p.y; };
        vertices.push_back({mix(q.bl.x, q.br.x, q.tl.x), mix(q.bl.y, q.br.y, q.tl.y), mix(q.bl.u, q.br.u, q.tl.u),
                            mix(q.bl.v, q.br.v, q.tl.v), q.bl.color});
      }
      ctx.triangles(frame_->texture().get(), blend_, program_.get(), vertices, mesh->indices, globalZOrder());
      return;
    }
  }
  ctx.quads(frame_->texture().get(), blend_, program_.get(), std::span<const Quad>(&q, 1), globalZOrder());
}

std::vector<std::string> frameNames(const std::string& format, int first, int last) {
  std::vector<std::string> out;
  // The format must take one integer. Both ends are included, and first > last gives an empty
  // list.
  for (int i = first; i <= last; ++i) out.push_back(fmt::sprintf(format, i));
  return out;
}

namespace {

template <class Frame>
void appendFrameSteps(std::vector<Action>& steps, const std::vector<Frame>& frames, Seconds perFrame) {
  for (const Frame& f : frames) {
    // f is captured by value because the steps run after the caller's list may be gone. On a node
    // that is not a Sprite the change is skipped but the delays still pass.
    steps.push_back(callOn([f](Node& n) {
      if (auto* s = dynamic_cast<Sprite*>(&n)) s->setSpriteFrame(f);
    }));
    // The delay follows its frame, so the last one is held too: 3 frames at 0.1 take 0.3 seconds.
    steps.push_back(delay(perFrame));
  }
}

}  // namespace

// Names are looked up when each step runs, so a missing frame leaves the previous picture showing
// for its turn.
void appendFrames(std::vector<Action>& steps, const std::vector<std::string>& frames, Seconds perFrame) {
  appendFrameSteps(steps, frames, perFrame);
}

void appendFrames(std::vector<Action>& steps, const std::vector<SpriteFramePtr>& frames, Seconds perFrame) {
  appendFrameSteps(steps, frames, perFrame);
}

Action playFrames(const std::vector<std::string>& frames, Seconds perFrame) {
  std::vector<Action> steps;
  appendFrames(steps, frames, perFrame);
  return sequence(std::move(steps));
}

}  // namespace engine

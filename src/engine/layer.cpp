// The scene root and full-screen layers. A LayerColor fills its rectangle with one colour: a quad with no texture.
#include "engine/director.h"
#include "engine/node.h"
#include "engine/render/draw_context.h"

namespace engine {

std::unique_ptr<Scene> Scene::create() {
  auto s = std::make_unique<Scene>();
  s->setContentSize(Director::get().designSize());
  return s;
}

// The design size is read when the layer is constructed, so the Director must have it by then.
Layer::Layer() { setContentSize(Director::get().designSize()); }

std::unique_ptr<Layer> Layer::create() { return std::make_unique<Layer>(); }

std::unique_ptr<LayerColor> LayerColor::create(Color4B color) { return create(color, Director::get().designSize()); }

std::unique_ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
  auto l = std::make_unique<LayerColor>();
  // The colour is split: red, green and blue go to the node's colour and alpha becomes its
  // opacity, so later fades change the alpha without touching the colour.
  l->setColor({color.r, color.g, color.b});
  l->setOpacity(color.a);
  l->setContentSize(size);
  return l;
}

void LayerColor::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  const Size s = contentSize();
  const Color3B c = displayedColor();
  // Premultiplies a channel to match the blend mode used below, with 127 added for rounding. For
  // 200 at opacity 128 this gives (25600 + 127) / 255 = 100; at opacity 255 the value is
  // unchanged.
  auto pre = [opacity](std::uint8_t v) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(v) * opacity + 127) / 255);
  };
  const Color4B col{pre(c.r), pre(c.g), pre(c.b), opacity};
  auto corner = [&](float x, float y, float u, float v) {
    const Vec2 p = world.apply({x, y});
    return Vertex{p.x, p.y, u, v, col};
  };
  // Corners run along the y = 0 edge first, then the opposite edge.
  const Quad q{corner(0, 0, 0, 1), corner(s.width, 0, 1, 1), corner(0, s.height, 0, 0),
               corner(s.width, s.height, 1, 0)};
  ctx.quads(nullptr, blend::kPremultiplied, nullptr, std::span<const Quad>(&q, 1), globalZOrder());
}

}  // namespace engine

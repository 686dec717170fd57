// A fading ribbon that follows the node's position: a point is kept each time the node has moved `minSegment`
// units since the last one, and each point fades out over `fade` seconds. The ribbon is `stroke` units wide, in the
// node's colour and opacity, textured across its width (v) and along its length (u) when it has a texture.
//
// The points live in the parent's space, so the ribbon moves with the parent but not with this node's own scale or
// rotation. Move the node (by actions or by hand) and the ribbon follows; it ticks itself once in the scene.
//
//   auto trail = MotionStreak::create(0.3f, 4, 18, {255, 240, 160}, "fx/streak.png");
//   trail->run(bezierTo(0.6f, path));
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/render/draw_context.h"
#include "engine/render/texture.h"

namespace engine {

class MotionStreak : public Node {
 public:
  static std::unique_ptr<MotionStreak> create(Seconds fade, float minSegment, float stroke, Color3B color,
                                              TexturePtr texture = nullptr);
  static std::unique_ptr<MotionStreak> create(Seconds fade, float minSegment, float stroke, Color3B color,
                                              std::string_view textureFile);
  MotionStreak(Seconds fade, float minSegment, float stroke, Color3B color, TexturePtr texture);

  void setStroke(float w) { stroke_ = w; }
  float stroke() const { return stroke_; }
  void setFadeTime(Seconds t) { fade_ = t; }
  Seconds fadeTime() const { return fade_; }
  void setMinSegment(float d) { minSegment_ = d; }
  void setTexture(TexturePtr t) { texture_ = std::move(t); }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  // Forgets the ribbon (after a jump that should leave no trail).
  void reset() { points_.clear(); }
  std::size_t pointCount() const { return points_.size(); }

  // Ages the points by dt and records the current position.
  void update(Seconds dt) override;
  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;

 protected:
  void onEnter() override;

 private:
  struct Point {
    Vec2 position;  // parent space
    Seconds age;
  };
  Seconds fade_;
  float minSegment_, stroke_;
  TexturePtr texture_;
  BlendFunc blend_ = blend::kPremultiplied;
  std::vector<Point> points_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
};

}  // namespace engine

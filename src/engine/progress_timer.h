// A progress timer shows part of a sprite: a pie that sweeps clockwise from twelve o'clock (radial) or a rectangle
// that grows from a side (bar). The percentage runs 0..100 and is driven by progressTo / progressFromTo like any
// PercentageTarget. It anchors at its centre, and its content size is the sprite's.
//
// Radial: the pie's centre is the midpoint (fractions of the size, default the middle); reversed, it sweeps
// anticlockwise. Bar: the bar change rate says which axes grow ((1, 0) horizontal only, (0, 1) vertical only); the
// midpoint is the point the bar grows from ((0, y): from the left, (1, y): from the right, 0.5: from the centre
// outwards); reversed, it grows from the opposite side.
//
//   auto ring = ProgressTimer::create(Sprite::createWithFrame("timer_ring.png"));
//   ring->setPercentage(100);
//   ring->run(progressTo(5.0f, 0));
#pragma once

#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/sprite.h"

namespace engine {

enum class ProgressType { Radial, Bar };

class ProgressTimer : public Node, public PercentageTarget {
 public:
  // Null for a null sprite.
  static std::unique_ptr<ProgressTimer> create(std::unique_ptr<Sprite> sprite);
  explicit ProgressTimer(std::unique_ptr<Sprite> sprite);

  void setType(ProgressType t) { type_ = t; }
  ProgressType type() const { return type_; }
  // Clamped to 0..100.
  void setPercentage(float percent) override;
  float percentage() const override { return percentage_; }
  void setMidpoint(Vec2 m);
  Vec2 midpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 rate);
  Vec2 barChangeRate() const { return rate_; }
  void setReverseDirection(bool on) { reverse_ = on; }
  bool isReverseDirection() const { return reverse_; }
  // The sprite whose picture, flips, blend and program are shown; its colour and opacity are not (the timer's
  // own are). Changing the sprite's frame changes the picture, not the timer's size.
  Sprite* sprite() const { return sprite_.get(); }

  // The shape shown, as triangles in fractions of the content size (0..1, y up): three points each.
  std::vector<Vec2> shape() const;
  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;

 private:
  std::vector<Vec2> radialShape() const;
  std::vector<Vec2> barShape() const;

  std::unique_ptr<Sprite> sprite_;
  ProgressType type_ = ProgressType::Radial;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  bool reverse_ = false;
  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
};

}  // namespace engine

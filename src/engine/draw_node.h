// A node that draws shapes in its own space: lines, segments with round ends, dots, rectangles, circles and
// polygons, filled or outlined. Shapes add up until clear(); they draw in the order they were added, all in one
// batch. Colours are straight (not premultiplied) and fade with the node's opacity.
//
//   auto debug = DrawNode::create();
//   debug->setLineWidth(2);
//   debug->drawRect({0, 0}, {76, 75}, {1, 0, 0, 1});
//   debug->drawDot(center, 4, {1, 1, 0, 1});
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/node.h"
#include "engine/render/draw_context.h"

namespace engine {

class DrawNode : public Node {
 public:
  static std::unique_ptr<DrawNode> create();

  // The width of lines, rectangle and circle outlines, in this node's units (default 1).
  void setLineWidth(float w) { lineWidth_ = w; }
  float lineWidth() const { return lineWidth_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }

  void drawLine(Vec2 from, Vec2 to, Color4F color);
  // A thick line with round ends of the given radius.
  void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
  void drawDot(Vec2 center, float radius, Color4F color);
  void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color);
  // Corners `origin` and `dest`.
  void drawRect(Vec2 origin, Vec2 dest, Color4F color);
  void drawSolidRect(Vec2 origin, Vec2 dest, Color4F color);
  void drawCircle(Vec2 center, float radius, int segments, Color4F color);
  void drawSolidCircle(Vec2 center, float radius, int segments, Color4F color);
  // A polyline, closed back to its first point when asked.
  void drawPoly(std::span<const Vec2> points, bool closed, Color4F color);
  // A convex (or star-shaped around its first point) polygon, filled, with an optional border.
  void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth = 0, Color4F border = {});

  void clear() {
    points_.clear();
    colors_.clear();
  }
  std::size_t triangleCount() const { return points_.size() / 3; }

  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;

 private:
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color4F color);
  void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4F color);  // a b c d around

  std::vector<Vec2> points_;  // three per triangle
  std::vector<Color4F> colors_;
  float lineWidth_ = 1;
  BlendFunc blend_ = blend::kPremultiplied;
  std::vector<Vertex> scratch_;
  std::vector<std::uint16_t> indices_;
};

}  // namespace engine

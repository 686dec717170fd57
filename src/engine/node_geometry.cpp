// Where a node is and how it looks: its transform in the parent (anchor, y up, clockwise rotation, skew, scale),
// bounding box, space conversions, cascaded opacity and colour, and the drawing walk.
#include <cmath>
#include <numbers>

#include "engine/node.h"
#include "engine/render/draw_context.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
  // Adding 127 rounds to nearest: 200 and 128 give 25727 / 255 = 100. 255 leaves the other value
  // unchanged and 0 gives 0.
  return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

}  // namespace

void Node::setPosition(Vec2 p) { position_ = p; }

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
}

void Node::setRotation(float degrees) { rotation_ = degrees; }

void Node::setSkew(float xDeg, float yDeg) {
  skewX_ = xDeg;
  skewY_ = yDeg;
}

void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }

void Node::setContentSize(Size s) { contentSize_ = s; }

// translate(position) * rotate(clockwise) * scale * skew * translate(-anchor in points)
Affine Node::nodeToParentTransform() const {
  Affine m = Affine::translation(position_);
  if (rotation_ != 0 || scaleX_ != 1 || scaleY_ != 1) {
    const float r = rotation_ * kRadiansPerDegree;
    const float c = rotation_ != 0 ? std::cos(r) : 1, s = rotation_ != 0 ? std::sin(r) : 0;
    // Writes the four linear terms straight over the identity and leaves the translation alone.
    // With a rotation of 90 and a scale of 2, a and d are about 0, b is -2 and c is 2, so the x
    // axis turns to point down.
    m.a = c * scaleX_;
    m.b = -s * scaleX_;
    m.c = s * scaleY_;
    m.d = c * scaleY_;
  }
  if (skewX_ != 0 || skewY_ != 0) {
    const Affine skew{1, std::tan(skewY_ * kRadiansPerDegree), std::tan(skewX_ * kRadiansPerDegree), 1, 0, 0};
    m = m * skew;
  }
  const Vec2 ap = anchorPointInPoints();
  // Applied to a point first, so the anchor lands on position_ and rotation, scale and skew all
  // turn about it.
  if (ap.x != 0 || ap.y != 0) m = m * Affine::translation(-ap);
  return m;
}

Affine Node::nodeToWorldTransform() const {
  Affine m = nodeToParentTransform();
  // Each ancestor multiplies from the left, up to the root. Nothing is cached, so the cost grows
  // with depth on each call.
  for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
  return m;
}

Rect Node::boundingBox() const {
  // The rectangle starts at the local origin because the transform already subtracts the anchor. A
  // 100 by 40 node anchored at (0.5, 0.5) and placed at (200, 100) starts at (150, 80).
  return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::worldPosition() const { return convertToWorldSpace(anchorPointInPoints()); }

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

std::uint8_t Node::displayedOpacity() const {
  // The flag that counts is the parent's, not this node's. The recursion stops at the first parent
  // that does not cascade, so opacities above it have no effect.
  if (parent_ && parent_->cascadeOpacity_) return multiply(opacity_, parent_->displayedOpacity());
  return opacity_;
}

Color3B Node::displayedColor() const {
  if (!parent_ || !parent_->cascadeColor_) return color_;
  const Color3B p = parent_->displayedColor();
  return {multiply(color_.r, p.r), multiply(color_.g, p.g), multiply(color_.b, p.b)};
}

// parentOpacity is what this node inherits: the parent's displayed opacity when the parent cascades, else 255.
void Node::visit(DrawContext& ctx, const Affine& parentWorld, std::uint8_t parentOpacity) {
  if (!visible_) return;
  // The clip is in the parent's space, so it uses parentWorld, before this node's own transform is
  // applied.
  if (drawClip_) ctx.pushScissor(parentWorld.applyToRect(*drawClip_), globalZ_);
  const Affine world = parentWorld * nodeToParentTransform();
  const std::uint8_t shown = multiply(opacity_, parentOpacity);
  // With opacity 128 and 128 inherited, this node shows at 64; its children inherit 64 if it
  // cascades, else 255.
  const std::uint8_t passed = cascadeOpacity_ ? shown : 255;
  const auto& kids = children();
  std::size_t i = 0;
  // The children are sorted by z, so the negative ones come first and the second loop resumes at
  // the same index. The list is held by reference, so children must not be added or removed during
  // the walk.
  for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(ctx, world, passed);
  draw(ctx, world, shown);
  for (; i < kids.size(); ++i) kids[i]->visit(ctx, world, passed);
  if (drawClip_) ctx.popScissor();
}

}  // namespace engine

/*
 * Draws the children between the opening and closing of a clip: first the stencil, then the switch
 * to content, then the children. The stencil hangs under a holder child whose own visit is empty,
 * so the ordinary pass over the children leaves it out.
 */
#include "engine/clipping_node.h"

#include <limits>

#include "engine/render/draw_context.h"

namespace engine {

// Holds the stencil in the tree; the ordinary visit skips it, the clipping node draws it into the stencil.
class ClippingNode::Holder : public Node {
 public:
  void visit(DrawContext&, const Affine&, std::uint8_t) override {}
  // Starts from full opacity, so this node's fading does not alter the alpha that the threshold
  // tests.
  void drawStencil(DrawContext& ctx, const Affine& world) { Node::visit(ctx, world, 255); }
};

std::unique_ptr<ClippingNode> ClippingNode::create(std::unique_ptr<Node> stencil) {
  auto clip = std::make_unique<ClippingNode>();
  if (stencil) clip->setStencil(std::move(stencil));
  return clip;
}

ClippingNode::ClippingNode() = default;

Node* ClippingNode::setStencil(std::unique_ptr<Node> stencil) {
  if (Node* old = holder_.get()) old->removeFromParent();
  holder_ = nullptr;
  if (!stencil) return nullptr;
  Holder* holder = addChild(std::make_unique<Holder>(), std::numeric_limits<int>::min());
  holder->setName("stencil");
  holder_ = holder;
  return holder->addChild(std::move(stencil));
}

Node* ClippingNode::stencil() const {
  Node* holder = holder_.get();
  // The holder is an ordinary child and can be taken away from outside. Checking its parent makes
  // visit fall back to unclipped drawing then.
  if (!holder || holder->parent() != this || holder->childCount() == 0) return nullptr;
  return holder->children().front();
}

void ClippingNode::visit(DrawContext& ctx, const Affine& parentWorld, std::uint8_t parentOpacity) {
  if (!isVisible()) return;
  if (!stencil()) {
    Node::visit(ctx, parentWorld, parentOpacity);
    return;
  }
  const Affine world = parentWorld * nodeToParentTransform();
  ctx.beginClip(alphaThreshold_, inverted_, globalZOrder());
  static_cast<Holder*>(holder_.get())->drawStencil(ctx, world);
  ctx.clipContent();
  Node::visit(ctx, parentWorld, parentOpacity);
  ctx.endClip();
}

}  // namespace engine

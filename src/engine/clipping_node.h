// A node whose children show only where its stencil is drawn (or, inverted, only where it is not). The stencil is
// any node tree, placed in this node's space; with an alpha threshold below 1 only the stencil's pixels whose alpha
// is above it count, so a sprite's transparent corners cut no hole.
//
//   auto clip = ClippingNode::create(Sprite::createWithFrame("hole.png"));
//   clip->setInverted(true);          // darken everything but the hole
//   clip->setAlphaThreshold(0.05f);
//   clip->addChild(LayerColor::create({0, 0, 0, 160}));
//
// The stencil lives in the tree as the child of a hidden holder (so it runs actions and ticks like any node); that
// holder is one of this node's children and draws nothing itself. Without a stencil the children draw unclipped.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr);
  ClippingNode();

  // Replaces the stencil (null removes it); returns the new one.
  Node* setStencil(std::unique_ptr<Node> stencil);
  Node* stencil() const;

  // 1 (the default) lets every stencil fragment count; below 1 only those with alpha above it.
  void setAlphaThreshold(float t) { alphaThreshold_ = t; }
  float alphaThreshold() const { return alphaThreshold_; }
  void setInverted(bool on) { inverted_ = on; }
  bool isInverted() const { return inverted_; }

  void visit(DrawContext& ctx, const Affine& parentWorld, std::uint8_t parentOpacity) override;

 private:
  class Holder;
  Handle<Node> holder_;
  float alphaThreshold_ = 1;
  bool inverted_ = false;
};

}  // namespace engine

// A nine-slice sprite: the picture is cut by its cap insets into corners that keep their size, edges that stretch
// one way and a centre that stretches both, so one small panel picture fills any size. It anchors at its centre;
// setPreferredSize (or setContentSize) sets the size to fill. When the size is smaller than the two caps together,
// the caps shrink in proportion.
//
// The insets are the stretchable centre of the picture: a rectangle in its pixels from the top left. An empty one
// takes the middle third each way. Frames for nine-slices are best left untrimmed; a trimmed frame is sliced as
// its trimmed picture.
//
//   auto panel = Scale9Sprite::createWithFrame("panel_cream.png", {40, 40, 20, 20});
//   panel->setPreferredSize({560, 420});
#pragma once

#include <memory>
#include <string_view>

#include "engine/node.h"
#include "engine/render/program.h"
#include "engine/sprite_frame.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  static std::unique_ptr<Scale9Sprite> create(std::string_view file, Rect capInsets = {});
  static std::unique_ptr<Scale9Sprite> createWithFrame(std::string_view frameName, Rect capInsets = {});
  static std::unique_ptr<Scale9Sprite> createWithFrame(SpriteFramePtr frame, Rect capInsets = {});

  Scale9Sprite();

  // Changes the picture, keeping the insets and the size.
  void setSpriteFrame(SpriteFramePtr frame);
  const SpriteFramePtr& spriteFrame() const { return frame_; }
  void setCapInsets(Rect insets) { insets_ = insets; }
  Rect capInsets() const { return insets_; }
  // The insets in effect (the middle third for empty ones).
  Rect effectiveCapInsets() const;
  void setPreferredSize(Size s) { setContentSize(s); }
  Size preferredSize() const { return contentSize(); }
  // The picture's own size.
  Size originalSize() const;

  void setBlendFunc(BlendFunc b) { blend_ = b; }
  void setProgram(ProgramPtr p) { program_ = std::move(p); }

  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;

 private:
  SpriteFramePtr frame_;
  Rect insets_;
  ProgramPtr program_;
  BlendFunc blend_ = blend::kPremultiplied;
};

}  // namespace engine

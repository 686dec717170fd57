// A sprite draws one sprite frame as a textured quad. It anchors at its centre; its content size starts as the
// frame's original size, and setting another size stretches the picture to fill it. Flips mirror the picture within
// its box. Colour tints (multiplies) and opacity fades; both reach the vertices premultiplied.
//
//   auto block = Sprite::createWithFrame("block_red.png");   // null, reported once, if no sheet has the frame
//   block->setScale(0.5f);
//   board->addChild(std::move(block), 1);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/render/draw_context.h"
#include "engine/render/program.h"
#include "engine/sprite_frame.h"

namespace engine {

class Sprite : public Node {
 public:
  // A whole image file, through TextureCache. Null when the file is missing or broken.
  static std::unique_ptr<Sprite> create(std::string_view file);
  // A frame of a loaded sheet. Null (reported once) when no sheet has it.
  static std::unique_ptr<Sprite> createWithFrame(std::string_view frameName);
  static std::unique_ptr<Sprite> createWithFrame(SpriteFramePtr frame);
  // A frame of a loaded sheet, or a sprite with no picture where no sheet has it (reported once), for the
  // callers that need a node in either case.
  static std::unique_ptr<Sprite> createWithFrameOrBlank(std::string_view frameName);
  // A rectangle of a texture, in pixels from its top left (the whole texture when rect is empty).
  static std::unique_ptr<Sprite> createWithTexture(TexturePtr texture, Rect rect = {});
  // A sprite with no picture yet: draws nothing until it gets a frame.
  static std::unique_ptr<Sprite> create();

  Sprite();

  // Changes the picture; the content size becomes the new frame's original size.
  void setSpriteFrame(SpriteFramePtr frame);
  // By name; keeps the old picture (and reports) if the frame is missing.
  bool setSpriteFrame(std::string_view frameName);
  const SpriteFramePtr& spriteFrame() const { return frame_; }
  Texture* texture() const { return frame_ ? frame_->texture().get() : nullptr; }

  void setFlippedX(bool on) { flipX_ = on; }
  void setFlippedY(bool on) { flipY_ = on; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }
  // A custom program (null: the built-in textured one).
  void setProgram(ProgramPtr p) { program_ = std::move(p); }
  const ProgramPtr& program() const { return program_; }

  // Draws only the part of the picture that can show, once its outline is known, in place of the whole quad: for
  // pictures that are mostly transparent, such as frames and rims. The pixels drawn are the same.
  void setTightFit(bool on) { tightFit_ = on; }
  bool tightFit() const { return tightFit_; }

  // The alpha of the picture at a point in this node's space (for hit tests that ignore transparent corners);
  // 0 outside the picture or when the texture keeps no pixels.
  std::uint8_t alphaAt(Vec2 local) const;

  // The quad as it is drawn: corners in world space, colour premultiplied by opacity. False without a frame.
  bool makeQuad(const Affine& world, std::uint8_t opacity, Quad& out) const;
  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;

 private:
  SpriteFramePtr frame_;
  ProgramPtr program_;
  BlendFunc blend_ = blend::kPremultiplied;
  bool flipX_ = false, flipY_ = false;
  bool tightFit_ = false;
};

// The vertex colour for a node colour and opacity under a blend: premultiplied when the blend expects it.
Color4B vertexColor(Color3B color, std::uint8_t opacity, BlendFunc blend);

// A frame series: the numbered frame names a printf `format` gives for first..last
// ("eff_light_circle00%02d.png", 1, 12).
std::vector<std::string> frameNames(const std::string& format, int first, int last);
// Adds to `steps` the frames shown one after another on the sprite the steps run on, `perFrame` seconds each, so
// that they sit in the same sequence as the steps around them.
void appendFrames(std::vector<Action>& steps, const std::vector<std::string>& frames, Seconds perFrame);
void appendFrames(std::vector<Action>& steps, const std::vector<SpriteFramePtr>& frames, Seconds perFrame);
// The frames alone, as one action.
Action playFrames(const std::vector<std::string>& frames, Seconds perFrame);

}  // namespace engine

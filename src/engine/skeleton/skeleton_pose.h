// The pose of one skeleton: every bone's local values and world transform, every slot's picture and colour. A pose
// starts from the skeleton's setup, takes an animation at a time, and can be blended with another pose (a mix).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/texture_region.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/types.h"

namespace engine {

struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // rotation in degrees, clockwise
};

struct SlotPose {
  const std::string* attachment = nullptr;  // a frame name held by the skeleton data; null hides the slot
  Color4F color;
};

class SkeletonPose {
 public:
  explicit SkeletonPose(SkeletonDataPtr data);

  void setToSetupPose();
  // Sets the channels the animation keys to their values at `time` (seconds into the animation, already looped or
  // clamped). Channels it does not key are left as they are.
  void apply(const Animation& animation, float time);
  // This pose moved towards `to` by alpha (0 stays, 1 becomes `to`). Rotations take the short way round; pictures
  // switch to those of `to` at once.
  void blendTowards(const SkeletonPose& to, float alpha);
  // Recomputes the bones' world transforms (skeleton space) from their local values.
  void updateWorldTransforms();

  const SkeletonData& data() const { return *data_; }
  const std::vector<BonePose>& bones() const { return bones_; }
  const std::vector<SlotPose>& slots() const { return slots_; }
  const Affine& boneWorld(int bone) const { return world_[static_cast<std::size_t>(bone)]; }

 private:
  SkeletonDataPtr data_;
  std::vector<BonePose> bones_;
  std::vector<SlotPose> slots_;
  std::vector<Affine> world_;
};

// Draws a pose: each slot's picture placed by its bone, back to front, with the slot's colour times `tint` and
// `opacity`. A picture that is mostly transparent draws as its tight mesh (region_mesh.h), others as a quad.
// Pictures are looked up by frame name once and remembered.
class SkeletonPainter {
 public:
  void draw(DrawContext& ctx, const SkeletonPose& pose, const Affine& world, Color3B tint, std::uint8_t opacity,
            BlendFunc blend, float globalZ);

 private:
  const TextureRegion* region(const std::string& frame);
  std::map<std::string, std::optional<TextureRegion>, std::less<>> regions_;
  // The batch of pictures drawn from one texture, reused by every draw.
  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
};

// Translation, clockwise rotation (degrees) and scale as one transform: scale first, then rotate, then move.
Affine composeTransform(float x, float y, float rotation, float scaleX, float scaleY);

}  // namespace engine

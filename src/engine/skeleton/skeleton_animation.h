// A node that plays a skeleton: it ticks its animation state every step and draws each slot's picture as a
// textured quad placed by its bone, back to front in slot order, with the slot's colour times the node's colour and
// opacity. It is built on skeleton data it shares and does not own (see SkeletonCache). Its content size is empty:
// the skeleton's origin sits at the node's position whatever the anchor.
//
//   auto otter = SkeletonAnimation::create(SkeletonCache::get().load("skeletons/otter.json", "skeletons/otter.plist"));
//   if (otter) { otter->setAnimation(0, "swim", true); layer->addChild(std::move(otter), 1000); }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

class SkeletonAnimation : public Node {
 public:
  // Null (and a log line) for null data.
  static std::unique_ptr<SkeletonAnimation> create(const SkeletonDataPtr& data,
                                                   std::shared_ptr<MixTable> mixes = nullptr);
  SkeletonAnimation(const SkeletonDataPtr& data, std::shared_ptr<MixTable> mixes);

  // ---- Playing (track 0) ----------------------------------------------------------------------------------------
  TrackEntryPtr setAnimation(int track, std::string_view name, bool loop);
  TrackEntryPtr addAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void clearTrack() {
    state_.clearTrack();
    refreshPose();
  }
  TrackEntry* current(int track = 0) const { return track == 0 ? state_.current() : nullptr; }
  // The name of the current animation, empty when none plays.
  std::string currentAnimationName() const;

  void setMix(std::string_view from, std::string_view to, float seconds) { state_.setMix(from, to, seconds); }
  void setDefaultMix(float seconds) { state_.setDefaultMix(seconds); }
  void setMixTable(std::shared_ptr<MixTable> mixes) { state_.setMixTable(std::move(mixes)); }
  void setTimeScale(float s) { state_.timeScale = s; }
  float timeScale() const { return state_.timeScale; }
  // Listeners for every entry: each completed loop or non-looping end, and each entry's replacement.
  void setCompleteListener(std::function<void(TrackEntry&)> fn) { state_.onComplete = std::move(fn); }
  void setEndListener(std::function<void(TrackEntry&)> fn) { state_.onEnd = std::move(fn); }

  const Animation* findAnimation(std::string_view name) const { return data_->findAnimation(name); }
  float animationDuration(std::string_view name) const { return data_->animationDuration(name); }

  // ---- Pose -----------------------------------------------------------------------------------------------------
  // A bone's origin in this node's space, for attaching other nodes; (0, 0) for an unknown bone.
  Vec2 boneWorldPosition(std::string_view bone) const;
  // A bone's rotation in this node's space, degrees clockwise.
  float boneWorldRotation(std::string_view bone) const;
  void setToSetupPose();
  const SkeletonPose& pose() const { return pose_; }
  const SkeletonData& data() const { return *data_; }
  AnimationState& state() { return state_; }

  void setBlendFunc(BlendFunc b) { blend_ = b; }

  void update(Seconds dt) override;
  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;

 private:
  void refreshPose() { state_.apply(pose_); }

  SkeletonDataPtr data_;
  AnimationState state_;
  SkeletonPose pose_;
  BlendFunc blend_ = blend::kPremultiplied;
  SkeletonPainter painter_;
};

}  // namespace engine

/*
 * Ties the timing in state_ to the pose in pose_ for one node. Calls that change what plays, and
 * each update(), rebuild the pose through refreshPose(), so bone queries and draw() read a stored
 * pose and never advance time themselves.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <cmath>
#include <numbers>

#include "engine/log.h"

namespace engine {

std::unique_ptr<SkeletonAnimation> SkeletonAnimation::create(const SkeletonDataPtr& data,
                                                             std::shared_ptr<MixTable> mixes) {
  // Checked before construction because the members are built from this data and the bone queries
  // dereference it unchecked.
  if (!data) {
    log("skeleton: no skeleton data to play");
    return nullptr;
  }
  return std::make_unique<SkeletonAnimation>(data, std::move(mixes));
}

SkeletonAnimation::SkeletonAnimation(const SkeletonDataPtr& data, std::shared_ptr<MixTable> mixes)
    : data_(data), state_(data, std::move(mixes)), pose_(data) {
  scheduleUpdate();
}

TrackEntryPtr SkeletonAnimation::setAnimation(int track, std::string_view name, bool loop) {
  TrackEntryPtr e = state_.setAnimation(track, name, loop);
  refreshPose();
  return e;
}

TrackEntryPtr SkeletonAnimation::addAnimation(int track, std::string_view name, bool loop, float delay) {
  TrackEntryPtr e = state_.addAnimation(track, name, loop, delay);
  refreshPose();
  return e;
}

std::string SkeletonAnimation::currentAnimationName() const {
  const TrackEntry* e = state_.current();
  return e ? e->name() : std::string{};
}

Vec2 SkeletonAnimation::boneWorldPosition(std::string_view bone) const {
  const int i = data_->findBone(bone);
  if (i < 0) return {};
  const Affine& w = pose_.boneWorld(i);
  return {w.tx, w.ty};
}

float SkeletonAnimation::boneWorldRotation(std::string_view bone) const {
  const int i = data_->findBone(bone);
  if (i < 0) return 0;
  // A bone whose x axis points along +y (a = 0, b = 1) gives -90.
  const Affine& w = pose_.boneWorld(i);
  // The bone's x axis (a, b) turned clockwise from +x.
  return -std::atan2(w.b, w.a) * 180 / std::numbers::pi_v<float>;
}

// Lasts only until the next pose rebuild; the playing animation is not stopped.
void SkeletonAnimation::setToSetupPose() {
  pose_.setToSetupPose();
  pose_.updateWorldTransforms();
}

void SkeletonAnimation::update(Seconds dt) {
  // Listeners run inside this call, before the rebuild below, so an animation they set shows in
  // the same step.
  state_.update(dt);
  refreshPose();
}

void SkeletonAnimation::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  painter_.draw(ctx, pose_, world, displayedColor(), opacity, blend_, globalZOrder());
}

}  // namespace engine

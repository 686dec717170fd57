#include "engine/skeleton/skeleton_animation.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/log.h"
#include "engine/render/draw_context.h"

namespace engine {

std::unique_ptr<SkeletonAnimation> SkeletonAnimation::create(SkeletonDataPtr data, std::shared_ptr<MixTable> mixes) {
  if (!data) {
    log("skeleton: no skeleton data to play");
    return nullptr;
  }
  return std::make_unique<SkeletonAnimation>(std::move(data), std::move(mixes));
}

SkeletonAnimation::SkeletonAnimation(SkeletonDataPtr data, std::shared_ptr<MixTable> mixes)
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
  const Affine& w = pose_.boneWorld(i);
  // The bone's x axis (a, b) turned clockwise from +x.
  return -std::atan2(w.b, w.a) * 180 / std::numbers::pi_v<float>;
}

void SkeletonAnimation::setToSetupPose() {
  pose_.setToSetupPose();
  pose_.updateWorldTransforms();
}

void SkeletonAnimation::update(Seconds dt) {
  state_.update(dt);
  refreshPose();
}

const TextureRegion* SkeletonAnimation::region(const std::string& frame) {
  auto it = regions_.find(frame);
  if (it == regions_.end()) it = regions_.emplace(frame, findTextureRegion(frame)).first;
  return it->second ? &*it->second : nullptr;
}

void SkeletonAnimation::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  const Color3B tint = displayedColor();
  const float nodeAlpha = static_cast<float>(opacity) / 255.0f;
  std::vector<Quad> batch;
  Texture* batchTexture = nullptr;
  auto flush = [&] {
    if (!batch.empty()) ctx.quads(batchTexture, blend_, nullptr, batch, globalZOrder());
    batch.clear();
  };

  const auto& slots = data_->slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const SlotPose& sp = pose_.slots()[i];
    if (!sp.attachment || sp.color.a <= 0) continue;
    const TextureRegion* r = region(*sp.attachment);
    if (!r || !r->texture) continue;
    const SlotData& sd = slots[i];
    const Affine m = world * pose_.boneWorld(sd.bone) * composeTransform(sd.x, sd.y, sd.rotation, sd.scaleX, sd.scaleY);
    // The picture is centred on the attachment's origin; a trimmed frame keeps its place in the untrimmed box.
    const float x0 = r->offset.x - r->size.width / 2, x1 = r->offset.x + r->size.width / 2;
    const float y0 = r->offset.y - r->size.height / 2, y1 = r->offset.y + r->size.height / 2;
    const float a = sp.color.a * nodeAlpha;
    const Color4B col{static_cast<std::uint8_t>(std::lround(sp.color.r * tint.r * a)),
                      static_cast<std::uint8_t>(std::lround(sp.color.g * tint.g * a)),
                      static_cast<std::uint8_t>(std::lround(sp.color.b * tint.b * a)),
                      static_cast<std::uint8_t>(std::lround(a * 255))};
    const Vec2 bl = m.apply({x0, y0}), br = m.apply({x1, y0}), tl = m.apply({x0, y1}), tr = m.apply({x1, y1});
    Quad q;
    q.bl = {bl.x, bl.y, r->uvBL.x, r->uvBL.y, col};
    q.br = {br.x, br.y, r->uvBR.x, r->uvBR.y, col};
    q.tl = {tl.x, tl.y, r->uvTL.x, r->uvTL.y, col};
    q.tr = {tr.x, tr.y, r->uvTR.x, r->uvTR.y, col};
    if (r->texture.get() != batchTexture) {
      flush();
      batchTexture = r->texture.get();
    }
    batch.push_back(q);
  }
  flush();
}

}  // namespace engine

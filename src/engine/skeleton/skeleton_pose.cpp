/*
 * Turns keyframes into bone transforms and draws the pictures that hang on them. A pose keeps
 * local bone values, slot states and world transforms in vectors indexed like the skeleton data.
 * The usual round is setup pose, apply, perhaps a blend with another pose, then
 * updateWorldTransforms, since the earlier steps change local values only. The painter then reads
 * the world transforms and slots, gathers the pictures into triangle batches in slot order, and
 * hands each batch to the draw context.
 */
#include "engine/skeleton/skeleton_pose.h"

#include "engine/render/draw_context.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

// 16-bit indices: one batch of a skeleton's pictures holds at most this many vertices.
constexpr std::size_t kMaxBatchVertices = 65535;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The way from a to b in degrees, the short way round.
float angleDelta(float a, float b) {
  // fmod keeps the sign of its input, so d lies between -360 and 360 before the two corrections.
  // From 350 to 10, b - a is -340, which becomes +20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

Affine composeTransform(float x, float y, float rotation, float scaleX, float scaleY) {
  // At 90 degrees c is 0 and s is -1, so the x axis maps to (0, -scaleX) and points down.
  const float r = -rotation * std::numbers::pi_v<float> / 180;  // clockwise with y up
  const float c = std::cos(r), s = std::sin(r);
  return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}

SkeletonPose::SkeletonPose(SkeletonDataPtr data) : data_(std::move(data)) {
  // Sized once here, so data must not be null. The other methods index these vectors without
  // checks.
  bones_.resize(data_->bones().size());
  slots_.resize(data_->slots().size());
  world_.resize(data_->bones().size());
  setToSetupPose();
  updateWorldTransforms();
}

void SkeletonPose::setToSetupPose() {
  const auto& bones = data_->bones();
  for (std::size_t i = 0; i < bones.size(); ++i) {
    bones_[i] = {bones[i].x, bones[i].y, bones[i].rotation, bones[i].scaleX, bones[i].scaleY};
  }
  const auto& slots = data_->slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Points into the data's own string, which the shared data_ keeps alive. World transforms are
    // not refreshed here.
    slots_[i].attachment = slots[i].attachment.empty() ? nullptr : &slots[i].attachment;
    slots_[i].color = slots[i].color;
  }
}

// Keyed values are built from the setup values, not the current ones, so applying twice does not
// add up: setup rotation 10 with key 8 gives 18 each time. Attachment pointers refer to names
// inside the animation, which must therefore outlive their use, as one held by this pose's data
// does.
void SkeletonPose::apply(const Animation& animation, float time) {
  float v[4];
  for (const BoneTimeline& tl : animation.bones) {
    const BoneData& setup = data_->bones()[static_cast<std::size_t>(tl.bone)];
    BonePose& b = bones_[static_cast<std::size_t>(tl.bone)];
    if (!tl.rotate.empty()) {
      sampleKeys(tl.rotate, time, 1, v);
      b.rotation = setup.rotation + v[0];
    }
    if (!tl.translate.empty()) {
      sampleKeys(tl.translate, time, 2, v);
      b.x = setup.x + v[0];
      b.y = setup.y + v[1];
    }
    if (!tl.scale.empty()) {
      sampleKeys(tl.scale, time, 2, v);
      b.scaleX = setup.scaleX * v[0];
      b.scaleY = setup.scaleY * v[1];
    }
  }
  for (const SlotTimeline& tl : animation.slots) {
    SlotPose& s = slots_[static_cast<std::size_t>(tl.slot)];
    // The last attachment key at or before the time; before the first key the setup picture shows.
    const AttachmentKey* shown = nullptr;
    for (const AttachmentKey& k : tl.attachment) {
      // Relies on keys sorted by time. A key exactly at the time already counts.
      if (k.time > time) break;
      shown = &k;
    }
    // Two kinds of null: no key reached leaves the slot as it was, while a reached key without a
    // name hides it.
    if (shown) s.attachment = shown->name ? &*shown->name : nullptr;
    if (!tl.color.empty()) {
      sampleKeys(tl.color, time, 4, v);
      s.color = {v[0], v[1], v[2], v[3]};
    }
  }
}

// Both poses must come from the same skeleton, because bones and slots are paired by index.
void SkeletonPose::blendTowards(const SkeletonPose& to, float alpha) {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    BonePose& a = bones_[i];
    const BonePose& b = to.bones_[i];
    a.x = lerp(a.x, b.x, alpha);
    a.y = lerp(a.y, b.y, alpha);
    // The angle is not wrapped: halfway from 350 to 10 gives 360, which cosine and sine treat as
    // 0.
    a.rotation += angleDelta(a.rotation, b.rotation) * alpha;
    a.scaleX = lerp(a.scaleX, b.scaleX, alpha);
    a.scaleY = lerp(a.scaleY, b.scaleY, alpha);
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    SlotPose& a = slots_[i];
    const SlotPose& b = to.slots_[i];
    a.attachment = b.attachment;
    a.color = {lerp(a.color.r, b.color.r, alpha), lerp(a.color.g, b.color.g, alpha), lerp(a.color.b, b.color.b, alpha),
               lerp(a.color.a, b.color.a, alpha)};
  }
}

void SkeletonPose::updateWorldTransforms() {
  const auto& bones = data_->bones();
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const BonePose& b = bones_[i];
    const Affine local = composeTransform(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
    // One pass is enough because parents come before their children, so the parent's entry is
    // already fresh. The parent stands on the left: a point goes through the bone's local
    // transform first.
    world_[i] = bones[i].parent < 0 ? local : world_[static_cast<std::size_t>(bones[i].parent)] * local;
  }
}

const TextureRegion* SkeletonPainter::region(const std::string& frame) {
  auto it = regions_.find(frame);
  // A failed lookup is stored as an empty optional, so it is not repeated. Map entries stay in
  // place as others are added, which keeps returned pointers valid.
  if (it == regions_.end()) it = regions_.emplace(frame, findTextureRegion(frame)).first;
  return it->second ? &*it->second : nullptr;
}

void SkeletonPainter::draw(DrawContext& ctx, const SkeletonPose& pose, const Affine& world, Color3B tint,
                           std::uint8_t opacity, BlendFunc blend, float globalZ) {
  const float nodeAlpha = static_cast<float>(opacity) / 255.0f;
  vertices_.clear();
  indices_.clear();
  Texture* batchTexture = nullptr;
  auto flush = [&] {
    if (!indices_.empty()) ctx.triangles(batchTexture, blend, nullptr, vertices_, indices_, globalZ);
    vertices_.clear();
    indices_.clear();
  };

  const auto& slots = pose.data().slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const SlotPose& sp = pose.slots()[i];
    if (!sp.attachment || sp.color.a <= 0) continue;
    const TextureRegion* r = region(*sp.attachment);
    if (!r || !r->texture) continue;
    const RegionMesh* mesh = tightMesh(*r);
    const bool tight = mesh && mesh->tight;
    if (tight && mesh->indices.empty()) continue;  // nothing of the picture shows
    const SlotData& sd = slots[i];
    // Read from right to left: placement on the bone, then the bone in the skeleton, then the node
    // in the world.
    const Affine m = world * pose.boneWorld(sd.bone) * composeTransform(sd.x, sd.y, sd.rotation, sd.scaleX, sd.scaleY);
    // The picture is centred on the attachment's origin; a trimmed frame keeps its place in the untrimmed box.
    const float x0 = r->offset.x - r->size.width / 2, x1 = r->offset.x + r->size.width / 2;
    const float y0 = r->offset.y - r->size.height / 2, y1 = r->offset.y + r->size.height / 2;
    const float a = sp.color.a * nodeAlpha;
    // Colours are premultiplied whatever the blend. Slot channels run 0..1 and the tint 0..255:
    // red 1, tint 200 and a = 0.5 give 100, with alpha 128.
    const Color4B col{static_cast<std::uint8_t>(std::lround(sp.color.r * tint.r * a)),
                      static_cast<std::uint8_t>(std::lround(sp.color.g * tint.g * a)),
                      static_cast<std::uint8_t>(std::lround(sp.color.b * tint.b * a)),
                      static_cast<std::uint8_t>(std::lround(a * 255))};
    const std::size_t points = tight ? mesh->points.size() : 4;
    // Tested before base is taken, so the indices of a picture refer to the batch it lands in.
    // Only neighbouring slots with one texture share a batch, which preserves back-to-front order.
    if (r->texture.get() != batchTexture || vertices_.size() + points > kMaxBatchVertices) {
      flush();
      batchTexture = r->texture.get();
    }
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    // A point of the box, 0..1 from its bottom left corner, where it is drawn and what it shows.
    auto vertex = [&](Vec2 p) {
      const Vec2 at = m.apply({x0 + (x1 - x0) * p.x, y0 + (y1 - y0) * p.y});
      // Steps along the bottom and left edges of the region rather than along u and v, so a
      // picture lying turned in its texture still maps correctly.
      const Vec2 uv = r->uvBL + (r->uvBR - r->uvBL) * p.x + (r->uvTL - r->uvBL) * p.y;
      vertices_.push_back({at.x, at.y, uv.x, uv.y, col});
    };
    if (tight) {
      for (const Vec2 p : mesh->points) vertex(p);
      for (const std::uint16_t index : mesh->indices) indices_.push_back(static_cast<std::uint16_t>(base + index));
    } else {
      // Corners as exactly as the frame gives them: bottom left, bottom right, top left, top right.
      const Vec2 bl = m.apply({x0, y0}), br = m.apply({x1, y0}), tl = m.apply({x0, y1}), tr = m.apply({x1, y1});
      vertices_.push_back({bl.x, bl.y, r->uvBL.x, r->uvBL.y, col});
      vertices_.push_back({br.x, br.y, r->uvBR.x, r->uvBR.y, col});
      vertices_.push_back({tl.x, tl.y, r->uvTL.x, r->uvTL.y, col});
      vertices_.push_back({tr.x, tr.y, r->uvTR.x, r->uvTR.y, col});
      // Two triangles sharing the edge from bottom right to top left.
      for (const std::uint16_t index : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<std::uint16_t>(base + index));
    }
  }
  // Sends the last batch, which no later texture change would flush.
  flush();
}

}  // namespace engine

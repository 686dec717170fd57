#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/draw_context.h"

namespace engine {

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;

// Textures are premultiplied, so a source factor of "source alpha" becomes "one" with premultiplied colours: the
// same picture, without dark fringes.
BlendFunc premultipliedBlend(BlendFunc b) {
  if (b.src == blend::kSrcAlpha) b.src = blend::kOne;
  return b;
}

Affine linearPart(Affine a) {
  a.tx = 0;
  a.ty = 0;
  return a;
}

std::string folderOf(std::string_view file) {
  const auto slash = file.rfind('/');
  return slash == std::string_view::npos ? std::string{} : std::string(file.substr(0, slash + 1));
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config) : emitter_(std::move(config)), blend_(emitter_.config().blend) {
  scheduleUpdate();
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(std::string_view file) {
  std::optional<ValueMap> map = readPlist(file);
  if (!map) {
    log("particles: cannot read {}", file);
    return nullptr;
  }
  std::optional<ParticleConfig> config = ParticleConfig::fromValueMap(*map, file);
  if (!config) return nullptr;
  auto system = std::make_unique<ParticleSystem>(*config);
  if (!config->texture.empty()) {
    // The texture name is relative to the particle file; a bare frame or package name is the fallback.
    const std::string local = folderOf(file) + config->texture;
    if (!folderOf(file).empty() && Files::get().exists(local)) {
      system->setTextureRegion(findTextureRegion(local));
    } else {
      system->setTextureRegion(findTextureRegion(config->texture));
    }
  }
  return system;
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const ValueMap& description, std::string_view dir) {
  std::optional<ParticleConfig> config = ParticleConfig::fromValueMap(description);
  if (!config) return nullptr;
  if (!dir.empty() && !config->texture.empty()) {
    std::string local(dir);
    if (local.back() != '/') local += '/';
    local += config->texture;
    if (Files::get().exists(local)) config->texture = local;
  }
  return create(*config);
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
  if (config.maxParticles <= 0) {
    log("particles: a system needs a positive particle count");
    return nullptr;
  }
  auto system = std::make_unique<ParticleSystem>(config);
  if (!config.texture.empty()) system->setTextureRegion(findTextureRegion(config.texture));
  return system;
}

void ParticleSystem::setTexture(TexturePtr texture) {
  if (texture) {
    region_ = TextureRegion::whole(std::move(texture));
  } else {
    region_.reset();
  }
}

Vec2 ParticleSystem::currentOrigin() const {
  switch (emitter_.config().positionType) {
    case PositionType::Free:
      return nodeToWorldTransform().apply({0, 0});
    case PositionType::Relative:
      return position();
    case PositionType::Grouped:
      break;
  }
  return {0, 0};
}

Affine ParticleSystem::originSpaceToWorld(const Affine& world) const {
  switch (emitter_.config().positionType) {
    case PositionType::Free:
      return {};
    case PositionType::Relative:
      return world * nodeToParentTransform().inverse();
    case PositionType::Grouped:
      break;
  }
  return world;
}

Affine ParticleSystem::displacementToOriginSpace(const Affine& world) const {
  switch (emitter_.config().positionType) {
    case PositionType::Free:
      return linearPart(world);
    case PositionType::Relative:
      return linearPart(nodeToParentTransform());
    case PositionType::Grouped:
      break;
  }
  return {};
}

Vec2 ParticleSystem::particleWorldPosition(int i) const {
  const Particle& p = emitter_.particles().at(static_cast<std::size_t>(i));
  const Affine world = nodeToWorldTransform();
  const Affine toWorld = originSpaceToWorld(world);
  const Affine lin = displacementToOriginSpace(world);
  return toWorld.apply(p.origin + lin.apply(p.pos));
}

void ParticleSystem::update(Seconds dt) {
  emitter_.update(dt, currentOrigin());
  if (autoRemove_ && emitter_.isFinished()) removeFromParent();
}

void ParticleSystem::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  if (!region_ || !region_->texture || emitter_.particles().empty()) return;
  const TextureRegion& r = *region_;
  const Affine toWorld = originSpaceToWorld(world);
  const Affine lin = displacementToOriginSpace(world);
  // The longer side of the picture spans the particle's size.
  const float longest = std::max({r.size.width, r.size.height, 1.0f});
  const float aspectW = r.size.width / longest, aspectH = r.size.height / longest;
  const Color3B tint = displayedColor();
  const float alphaScale = static_cast<float>(opacity) / 255.0f;

  std::vector<Quad> quads;
  quads.reserve(emitter_.particles().size());
  for (const Particle& p : emitter_.particles()) {
    const float hw = p.size * aspectW / 2, hh = p.size * aspectH / 2;
    // Spin is clockwise; y points up.
    const float s = std::sin(-p.spin * kRadians), c = std::cos(-p.spin * kRadians);
    auto corner = [&](float x, float y) {
      const Vec2 local{x * c - y * s, x * s + y * c};
      return toWorld.apply(p.origin + lin.apply(p.pos + local));
    };
    const float a = p.color.a * alphaScale;
    const Color4B col{static_cast<std::uint8_t>(std::lround(p.color.r * tint.r * a)),
                      static_cast<std::uint8_t>(std::lround(p.color.g * tint.g * a)),
                      static_cast<std::uint8_t>(std::lround(p.color.b * tint.b * a)),
                      static_cast<std::uint8_t>(std::lround(a * 255))};
    Quad q;
    const Vec2 bl = corner(-hw, -hh), br = corner(hw, -hh), tl = corner(-hw, hh), tr = corner(hw, hh);
    q.bl = {bl.x, bl.y, r.uvBL.x, r.uvBL.y, col};
    q.br = {br.x, br.y, r.uvBR.x, r.uvBR.y, col};
    q.tl = {tl.x, tl.y, r.uvTL.x, r.uvTL.y, col};
    q.tr = {tr.x, tr.y, r.uvTR.x, r.uvTR.y, col};
    quads.push_back(q);
  }
  ctx.quads(r.texture.get(), premultipliedBlend(blend_), nullptr, quads, globalZOrder());
}

}  // namespace engine

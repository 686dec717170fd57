/*
 * Wraps an emitter in a scene node and finds its picture. The create functions reject bad
 * descriptions and resolve the texture name, while the constructor only sets up the emitter and
 * schedules updates. Each update passes the emitter the current origin, and draw maps the stored
 * particles back to the world. The three position-type switches must agree on which space an
 * origin lives in, or particles are drawn in the wrong place.
 */
#include "engine/particles/particle_system.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/draw_context.h"

namespace engine {

namespace {

Affine linearPart(Affine a) {
  a.tx = 0;
  a.ty = 0;
  return a;
}

// Keeps the trailing slash so a name can be appended directly: "Particles/a.plist" gives
// "Particles/", and a name without a slash gives an empty string.
std::string folderOf(std::string_view file) {
  const auto slash = file.rfind('/');
  return slash == std::string_view::npos ? std::string{} : std::string(file.substr(0, slash + 1));
}

}  // namespace

// emitter_ is declared before blend_, so the blend is read from the configuration the emitter now
// owns and not from the moved-from argument.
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
    // With no folder, the local name equals the bare name, so the lookup goes straight to the
    // fallback.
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
    // The name is replaced only when the file exists in that folder; otherwise the original goes
    // on to findTextureRegion, which may know it as a frame.
    if (Files::get().exists(local)) config->texture = local;
  }
  return create(*config);
}

// The count is checked here because a configuration filled in by code has not been through
// fromValueMap.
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
    // Without a region draw() returns early, but the simulation keeps running.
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
      // The world transform includes the node's own step to its parent; multiplying by that step's
      // inverse leaves the parent's transform to the world.
      return world * nodeToParentTransform().inverse();
    case PositionType::Grouped:
      break;
  }
  return world;
}

Affine ParticleSystem::displacementToOriginSpace(const Affine& world) const {
  switch (emitter_.config().positionType) {
    case PositionType::Free:
      // The translation is dropped because the particle's origin already holds the node's place;
      // keeping it would count the position twice.
      return linearPart(world);
    case PositionType::Relative:
      return linearPart(nodeToParentTransform());
    case PositionType::Grouped:
      break;
  }
  return {};
}

Vec2 ParticleSystem::particleWorldPosition(int i) const {
  // at() throws for an index out of range, including a negative one, which the cast turns into a
  // huge value.
  const Particle& p = emitter_.particles().at(static_cast<std::size_t>(i));
  const Affine world = nodeToWorldTransform();
  const Affine toWorld = originSpaceToWorld(world);
  const Affine lin = displacementToOriginSpace(world);
  return toWorld.apply(p.origin + lin.apply(p.pos));
}

void ParticleSystem::update(Seconds dt) {
  // The origin is taken once per step, so particles emitted in the same step share it.
  emitter_.update(dt, currentOrigin());
  // Removal comes last, so no member is used once the node has left its parent.
  if (autoRemove_ && emitter_.isFinished()) removeFromParent();
}

void ParticleSystem::draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) {
  if (!region_) return;
  drawParticles(ctx, emitter_, *region_, originSpaceToWorld(world), displacementToOriginSpace(world), displayedColor(),
                opacity, blend_, globalZOrder(), quads_);
}

}  // namespace engine

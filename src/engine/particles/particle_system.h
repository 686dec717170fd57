// A node that draws a particle emitter as textured quads. It is made from a particle file (a property list in the
// usual particle-designer keys, see ParticleConfig), from a description parsed once and kept, or from code. It ticks
// itself: each step it emits and moves its particles, and once its duration is over and its last particle gone it
// can remove itself. Random draws come from the particle stream (Random::particles()).
//
//   auto burst = ParticleSystem::create("Particles/result_boom.plist");
//   if (burst) { burst->setAutoRemoveOnFinish(true); board->addChild(std::move(burst), 10); }
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/draw_context.h"
#include "engine/render/texture_region.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  // From a particle file. Null (and a log line) when the file is missing or is not a particle description.
  static std::unique_ptr<ParticleSystem> create(std::string_view file);
  // From a parsed particle file; `dir` is the folder its texture name is relative to (the file's own folder).
  static std::unique_ptr<ParticleSystem> create(const ValueMap& description, std::string_view dir = {});
  // From code. The texture is config.texture (an image or a frame); an empty name draws nothing until
  // setTexture is called.
  static std::unique_ptr<ParticleSystem> create(const ParticleConfig& config);

  explicit ParticleSystem(ParticleConfig config);

  // ---- Life -----------------------------------------------------------------------------------------------------
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  // Stops emitting; the live particles run out their lives.
  void stopSystem() { emitter_.stop(); }
  // Starts over: the duration restarts and the live particles vanish.
  void resetSystem() { emitter_.reset(); }
  bool isActive() const { return emitter_.isActive(); }
  int particleCount() const { return emitter_.particleCount(); }

  // ---- Settings -------------------------------------------------------------------------------------------------
  void setTotalParticles(int n) { emitter_.setTotalParticles(n); }
  int totalParticles() const { return emitter_.totalParticles(); }
  void setDuration(float seconds) { emitter_.setDuration(seconds); }
  float duration() const { return emitter_.config().duration; }
  void setEmissionRate(float perSecond) { emitter_.setEmissionRate(perSecond); }
  float emissionRate() const { return emitter_.emissionRate(); }
  void setPositionType(PositionType t) { emitter_.setPositionType(t); }
  PositionType positionType() const { return emitter_.config().positionType; }
  void setGravity(Vec2 g) { emitter_.setGravity(g); }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc blendFunc() const { return blend_; }
  void setTexture(TexturePtr texture);
  void setTextureRegion(std::optional<TextureRegion> region) { region_ = std::move(region); }
  const std::optional<TextureRegion>& textureRegion() const { return region_; }
  const ParticleEmitter& emitter() const { return emitter_; }

  // Where particle i is drawn, in world space (its centre).
  Vec2 particleWorldPosition(int i) const;

  void update(Seconds dt) override;
  void draw(DrawContext& ctx, const Affine& world, std::uint8_t opacity) override;

 private:
  // The origin of particles emitted now, in the space their position type keeps them in.
  Vec2 currentOrigin() const;
  // The transform from that space to the world.
  Affine originSpaceToWorld(const Affine& world) const;
  // The linear map from the emitter's space (particle displacements) to that space.
  Affine displacementToOriginSpace(const Affine& world) const;

  ParticleEmitter emitter_;
  std::optional<TextureRegion> region_;
  BlendFunc blend_;
  bool autoRemove_ = false;
  std::vector<Quad> quads_;  // reused by every draw
};

}  // namespace engine

// The simulation behind a particle system, free of nodes and textures: it emits particles at the configured rate,
// moves and ages them in fixed steps, and stops emitting when its duration is over. Every random draw comes from
// the stream it is given (the game's particle stream), so a seeded stream gives the same particles every run.
//
// Particle positions are displacements from an origin in design units. The owner says, at each step, where the
// origin of newly emitted particles lies in the space the position type keeps them in (world, parent or own
// space); each particle remembers its origin, so a moving emitter leaves free particles behind.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/particles/particle_config.h"
#include "engine/random.h"
#include "engine/render/texture_region.h"
#include "engine/types.h"

namespace engine {

struct Particle {
  Vec2 pos;     // displacement from `origin`, in the emitter's space
  Vec2 origin;  // where the emitter was when it was emitted, in the position type's space
  Color4F color, deltaColor;
  float size = 0, deltaSize = 0;
  float spin = 0, deltaSpin = 0;  // degrees, clockwise
  float timeToLive = 0;
  // Gravity mode.
  Vec2 velocity;
  float radialAccel = 0, tangentialAccel = 0;
  // Radial mode.
  float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // angle and its speed in radians
};

class ParticleEmitter {
 public:
  // The most particles one emitter keeps; a file or caller asking for more gets this many, and the log says so.
  // The package's effects use well under a hundred.
  static constexpr int kMaxParticles = 2000;

  explicit ParticleEmitter(ParticleConfig config, Random& random = Random::particles());

  const ParticleConfig& config() const { return config_; }
  // Emits, moves and ages by dt seconds; new particles start at `origin`.
  void update(Seconds dt, Vec2 origin);

  // Stops emitting; live particles run out their lives.
  void stop();
  // Starts again from the beginning of the duration, with no live particles.
  void reset();
  bool isActive() const { return active_; }
  // Active, or still has live particles.
  bool isFinished() const { return !active_ && particles_.empty(); }

  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  Seconds elapsed() const { return elapsed_; }

  // Capacity, from 0 to kMaxParticles; live particles beyond it are dropped.
  void setTotalParticles(int n);
  int totalParticles() const { return config_.maxParticles; }
  void setDuration(float seconds) { config_.duration = seconds; }
  void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
  float emissionRate() const { return config_.effectiveEmissionRate(); }
  void setPositionType(PositionType t) { config_.positionType = t; }
  void setGravity(Vec2 g) { config_.gravity = g; }

 private:
  void emit(Vec2 origin);
  void advance(Particle& p, Seconds dt) const;
  float spread() { return random_.uniformReal(-1, 1); }

  ParticleConfig config_;
  Random& random_;
  std::vector<Particle> particles_;
  float owed_ = 0;  // particles due but not yet emitted
  Seconds elapsed_ = 0;
  bool active_ = true;
};

class DrawContext;
struct Quad;

// Draws the particles as quads of `region`, each centred on toWorld(origin + displacement(pos)), `displacement` being
// the linear map from the emitter's space into the origin's space. Colours are premultiplied; a "source alpha"
// blend becomes "one". `scratch` keeps the quads between frames, so that a warm draw allocates nothing.
void drawParticles(DrawContext& ctx, const ParticleEmitter& emitter, const TextureRegion& region, const Affine& toWorld,
                   const Affine& displacement, Color3B tint, std::uint8_t opacity, BlendFunc blend, float globalZ,
                   std::vector<Quad>& scratch);
BlendFunc premultipliedBlend(BlendFunc b);

}  // namespace engine

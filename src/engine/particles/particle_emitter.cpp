/*
 * Simulates a bounded set of particles and turns them into quads. update() ages and moves the
 * living, drops the expired, then converts elapsed time into a fractional debt of particles that
 * emit() pays off one by one. emit() draws the random values once and stores per-second changes,
 * so advance() needs no randomness. drawParticles only reads the resulting state and maps each
 * particle's corners to the world.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/log.h"
#include "engine/render/draw_context.h"

namespace engine {

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;
// Slack for float sums of fixed steps, so that 60 steps of 1/60 s at 50 per second owe exactly 50 particles.
constexpr float kOwedSlack = 1e-3f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Forces a requested count into 0 to kMaxParticles: 5000 is logged and becomes 2000, while a
// negative count silently becomes 0.
int cappedCount(int n) {
  if (n > ParticleEmitter::kMaxParticles) {
    log("particles: {} particles asked for; an emitter keeps at most {}", n, ParticleEmitter::kMaxParticles);
  }
  return std::clamp(n, 0, ParticleEmitter::kMaxParticles);
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleConfig config, Random& random) : config_(std::move(config)), random_(random) {
  // The cap comes before the rate is derived, so a derived rate matches the capacity really kept:
  // 5000 particles with a life of 2 seconds give 1000 per second, not 2500.
  config_.maxParticles = cappedCount(config_.maxParticles);
  // A rate left to the count and life is fixed now, so that a later change of capacity leaves it alone.
  config_.emissionRate = config_.effectiveEmissionRate();
  // Reserving the full capacity up front avoids reallocation while emitting, unless
  // setTotalParticles raises it later.
  particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

void ParticleEmitter::setTotalParticles(int n) {
  config_.maxParticles = cappedCount(n);
  // New particles are appended, so shrinking from the end drops the most recently emitted ones.
  if (particleCount() > config_.maxParticles) particles_.resize(static_cast<std::size_t>(config_.maxParticles));
}

void ParticleEmitter::stop() {
  active_ = false;
  // Clearing the debt keeps a leftover fraction from counting towards a later run.
  owed_ = 0;
}

void ParticleEmitter::reset() {
  active_ = true;
  elapsed_ = 0;
  owed_ = 0;
  particles_.clear();
}

void ParticleEmitter::update(Seconds dt, Vec2 origin) {
  // A negative step would lengthen lives and run the clock backwards, so it counts as no time.
  if (dt < 0) dt = 0;
  // Age and move the living first, so that a particle emitted in this step starts at its source. Removal keeps the
  // order, which is the drawing order.
  for (Particle& p : particles_) {
    p.timeToLive -= dt;
    if (p.timeToLive > 0) advance(p, dt);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });

  if (!active_) return;
  const float rate = config_.effectiveEmissionRate();
  // Emission stops at the end of the duration: only the part of this step inside it counts.
  Seconds emitting = dt;
  // With a duration of 1, 0.95 elapsed and a step of 0.1, only 0.05 seconds emit; at 100 per
  // second that owes 5 particles. A negative duration skips this limit and emits without end.
  if (config_.duration >= 0) emitting = std::clamp(config_.duration - elapsed_, 0.0f, dt);
  elapsed_ += dt;
  if (particleCount() < config_.maxParticles) {
    // The fraction carries over between steps. At 50 per second and 1/60 s steps, the first step
    // owes 0.83 and emits nothing; the second reaches 1.67, emits one and keeps 0.67.
    owed_ += emitting * rate;
    while (owed_ >= 1 - kOwedSlack && particleCount() < config_.maxParticles) {
      emit(origin);
      owed_ -= 1;
    }
    // The slack lets a debt just under 1 pay for a particle, which leaves a tiny negative
    // remainder; it is dropped here.
    owed_ = std::max(owed_, 0.0f);
  } else {
    // No debt builds up while the emitter is full, so slots that free up later are not filled in
    // one burst.
    owed_ = 0;
  }
  // The check follows emission, so the last partial step still gives its particles.
  if (config_.duration >= 0 && elapsed_ >= config_.duration) stop();
}

// Creates one particle from the configuration, each varied value being its base plus its variance
// times a draw from -1 to 1. The order and number of draws decide what a seeded stream produces,
// so adding or moving a spread() call changes the particles that follow.
void ParticleEmitter::emit(Vec2 origin) {
  const ParticleConfig& c = config_;
  Particle p;
  p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * spread());
  // Nothing is stored for a particle without life, which also keeps the divisions below from
  // dividing by zero. The caller still deducts it from the debt, so its loop moves on.
  if (p.timeToLive <= 0) return;
  const float life = p.timeToLive;
  p.origin = origin;
  p.pos = {c.sourcePosition.x + c.positionVariance.x * spread(), c.sourcePosition.y + c.positionVariance.y * spread()};

  const Color4F start{clamp01(c.startColor.r + c.startColorVariance.r * spread()),
                      clamp01(c.startColor.g + c.startColorVariance.g * spread()),
                      clamp01(c.startColor.b + c.startColorVariance.b * spread()),
                      clamp01(c.startColor.a + c.startColorVariance.a * spread())};
  const Color4F end{
      clamp01(c.endColor.r + c.endColorVariance.r * spread()), clamp01(c.endColor.g + c.endColorVariance.g * spread()),
      clamp01(c.endColor.b + c.endColorVariance.b * spread()), clamp01(c.endColor.a + c.endColorVariance.a * spread())};
  p.color = start;
  // Rates are the difference over this particle's own life, so it reaches its end values as it
  // expires. Red going from 1 to 0 over 2 seconds changes by -0.5 per second.
  p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                  (end.a - start.a) / life};

  p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
  if (c.endSize != kStartSizeEqualToEndSize) {
    const float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * spread());
    p.deltaSize = (endSize - p.size) / life;
  }
  p.spin = c.startSpin + c.startSpinVariance * spread();
  p.deltaSpin = (c.endSpin + c.endSpinVariance * spread() - p.spin) / life;

  const float angle = (c.angle + c.angleVariance * spread()) * kRadians;
  if (c.mode == EmitterMode::Gravity) {
    const float speed = c.speed + c.speedVariance * spread();
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVariance * spread();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * spread();
    // atan2 measures counter-clockwise and spin is clockwise, hence the minus: a particle flying
    // straight up gets a spin of -90.
    if (c.rotationIsDir) p.spin = -std::atan2(p.velocity.y, p.velocity.x) / kRadians;
  } else {
    p.radius = c.startRadius + c.startRadiusVariance * spread();
    if (c.endRadius != kStartRadiusEqualToEndRadius) {
      p.deltaRadius = (c.endRadius + c.endRadiusVariance * spread() - p.radius) / life;
    }
    p.angle = angle;
    // Despite the field's name, the stored value is in radians per second, which advance() adds
    // straight to the angle.
    p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * spread()) * kRadians;
    // Radial motion is set by angle and radius alone, so this replaces the position drawn above
    // and the position variance has no effect.
    p.pos = c.sourcePosition + Vec2{std::cos(angle), std::sin(angle)} * p.radius;
  }
  particles_.push_back(p);
}

void ParticleEmitter::advance(Particle& p, Seconds dt) const {
  if (config_.mode == EmitterMode::Gravity) {
    // Radial acceleration pushes away from the source, tangential acceleration turns counter-clockwise about it.
    const Vec2 offset = p.pos - config_.sourcePosition;
    Vec2 radial;
    const float len = offset.length();
    // At the exact source there is no outward direction; radial stays zero and only gravity acts.
    if (len > 0) radial = offset / len;
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    // Velocity changes before position, so this step's acceleration already affects this step's
    // move.
    p.velocity += accel * dt;
    p.pos += p.velocity * dt;
    if (config_.rotationIsDir) p.spin = -std::atan2(p.velocity.y, p.velocity.x) / kRadians;
  } else {
    p.angle += p.degreesPerSecond * dt;
    // The radius stops at 0; a negative one would put the particle on the opposite side of the
    // source.
    p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
    p.pos = config_.sourcePosition + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
  }
  p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
  p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
  p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
  p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  if (!config_.rotationIsDir) p.spin += p.deltaSpin * dt;
}

// Textures are premultiplied, so a source factor of "source alpha" becomes "one" with premultiplied colours: the
// same picture, without dark fringes.
BlendFunc premultipliedBlend(BlendFunc b) {
  // Only the source factor is replaced: (source alpha, one) becomes (one, one) and stays additive.
  if (b.src == blend::kSrcAlpha) b.src = blend::kOne;
  return b;
}

void drawParticles(DrawContext& ctx, const ParticleEmitter& emitter, const TextureRegion& r, const Affine& toWorld,
                   const Affine& lin, Color3B tint, std::uint8_t opacity, BlendFunc blend, float globalZ,
                   std::vector<Quad>& scratch) {
  if (!r.texture || emitter.particles().empty()) return;
  // The longer side of the picture spans the particle's size.
  const float longest = std::max({r.size.width, r.size.height, 1.0f});
  const float aspectW = r.size.width / longest, aspectH = r.size.height / longest;
  const float alphaScale = static_cast<float>(opacity) / 255.0f;

  std::vector<Quad>& quads = scratch;
  quads.clear();
  for (const Particle& p : emitter.particles()) {
    const float hw = p.size * aspectW / 2, hh = p.size * aspectH / 2;
    // Spin is clockwise; y points up.
    const float s = std::sin(-p.spin * kRadians), c = std::cos(-p.spin * kRadians);
    auto corner = [&](float x, float y) {
      const Vec2 local{x * c - y * s, x * s + y * c};
      // The emitter's linear map applies to the displacement and the corner together, so its scale
      // and rotation affect the particle's shape as well as its place.
      return toWorld.apply(p.origin + lin.apply(p.pos + local));
    };
    const float a = p.color.a * alphaScale;
    // Colour channels run from 0 to 1 and the tint from 0 to 255, so the product is already in
    // byte range: red 1, tint 200 and alpha 0.5 give 100. Multiplying by alpha here premultiplies
    // the colour.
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
  ctx.quads(r.texture.get(), premultipliedBlend(blend), nullptr, quads, globalZ);
}

}  // namespace engine

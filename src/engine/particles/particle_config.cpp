/*
 * Turns a parsed particle property list into a ParticleConfig of plain values. The particle count
 * and the emitter type are checked first, and a bad one gives a log line and nullopt; after that,
 * missing keys just take defaults. Both modes' fields are read whichever mode is chosen, and the
 * emitter later uses those its mode needs. The small helpers keep the key lookup and its fallback
 * in one place.
 */
#include "engine/particles/particle_config.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

namespace {

float num(const ValueMap& m, std::string_view key, float fallback = 0) { return valueAt(m, key).asFloat(fallback); }

// Builds four keys from one prefix, so "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha. Each channel falls back on its own, so a file may give only
// some of them.
Color4F color(const ValueMap& m, std::string_view prefix, Color4F fallback) {
  const std::string p(prefix);
  return {num(m, p + "Red", fallback.r), num(m, p + "Green", fallback.g), num(m, p + "Blue", fallback.b),
          num(m, p + "Alpha", fallback.a)};
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromValueMap(const ValueMap& m, std::string_view origin) {
  const Value& count = valueAt(m, "maxParticles");
  // A missing count is refused rather than replaced by the struct's default of 50.
  if (count.isNull() || count.asInt() <= 0) {
    log("particles: {} has no positive maxParticles", origin);
    return std::nullopt;
  }
  const int type = valueAt(m, "emitterType").asInt(0);
  if (type != 0 && type != 1) {
    log("particles: {} has an unknown emitterType {}", origin, type);
    return std::nullopt;
  }

  ParticleConfig c;
  c.maxParticles = count.asInt();
  c.duration = num(m, "duration", kDurationInfinity);
  // A negative rate becomes 0, which effectiveEmissionRate takes as "derive it": 100 particles
  // living 2 seconds give 50 per second.
  c.emissionRate = std::max(0.0f, num(m, "emissionRate", 0));
  c.mode = type == 1 ? EmitterMode::Radial : EmitterMode::Gravity;
  const int position = valueAt(m, "positionType").asInt(0);
  // Unlike the emitter type, an unknown position type is accepted and treated as Free.
  c.positionType = position == 1 ? PositionType::Relative : position == 2 ? PositionType::Grouped : PositionType::Free;

  c.angle = num(m, "angle", 90);
  c.angleVariance = num(m, "angleVariance");
  c.life = num(m, "particleLifespan", 1);
  c.lifeVariance = num(m, "particleLifespanVariance");
  c.positionVariance = {num(m, "sourcePositionVariancex"), num(m, "sourcePositionVariancey")};

  c.startSize = num(m, "startParticleSize", 10);
  c.startSizeVariance = num(m, "startParticleSizeVariance");
  // Without an end size the -1 marker is stored, and emit() then leaves the size constant.
  c.endSize = num(m, "finishParticleSize", kStartSizeEqualToEndSize);
  c.endSizeVariance = num(m, "finishParticleSizeVariance");
  c.startSpin = num(m, "rotationStart");
  c.startSpinVariance = num(m, "rotationStartVariance");
  c.endSpin = num(m, "rotationEnd");
  c.endSpinVariance = num(m, "rotationEndVariance");

  c.startColor = color(m, "startColor", {1, 1, 1, 1});
  c.startColorVariance = color(m, "startColorVariance", {0, 0, 0, 0});
  c.endColor = color(m, "finishColor", {1, 1, 1, 1});
  c.endColorVariance = color(m, "finishColorVariance", {0, 0, 0, 0});

  c.gravity = {num(m, "gravityx"), num(m, "gravityy")};
  c.speed = num(m, "speed");
  c.speedVariance = num(m, "speedVariance");
  c.radialAccel = num(m, "radialAcceleration");
  c.radialAccelVariance = num(m, "radialAccelVariance");
  c.tangentialAccel = num(m, "tangentialAcceleration");
  c.tangentialAccelVariance = num(m, "tangentialAccelVariance");
  c.rotationIsDir = valueAt(m, "rotationIsDir").asBool(false);

  // Radial particles start at maxRadius and move to minRadius: 100 to 0 over 2 seconds shrinks the
  // radius by 50 units per second.
  c.startRadius = num(m, "maxRadius");
  c.startRadiusVariance = num(m, "maxRadiusVariance");
  c.endRadius = num(m, "minRadius");
  c.endRadiusVariance = num(m, "minRadiusVariance");
  c.rotatePerSecond = num(m, "rotatePerSecond");
  c.rotatePerSecondVariance = num(m, "rotatePerSecondVariance");

  // The fallback pair, source alpha and one, is additive blending.
  c.blend = {static_cast<unsigned>(valueAt(m, "blendFuncSource").asInt(blend::kSrcAlpha)),
             static_cast<unsigned>(valueAt(m, "blendFuncDestination").asInt(blend::kOne))};
  c.texture = valueAt(m, "textureFileName").asString();
  return c;
}

}  // namespace engine

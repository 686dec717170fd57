// The description of a particle emitter: what a particle file holds, as plain values. A description is read from a
// property list (the usual particle-designer keys, listed with each field) or filled in by code, and is cheap to
// copy, so a frequently used effect is parsed once and its description kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/plist.h"
#include "engine/types.h"

namespace engine {

// How particles move: pushed by gravity and accelerations, or circling the source on a shrinking radius.
enum class EmitterMode { Gravity = 0, Radial = 1 };

// Where live particles stay when the emitter moves after emitting them.
enum class PositionType {
  Free,      // in world space: a moving emitter leaves a trail
  Relative,  // in the emitter's parent's space: they follow the parent, not the emitter
  Grouped,   // in the emitter's own space: they move with it
};

inline constexpr float kDurationInfinity = -1;
inline constexpr float kStartSizeEqualToEndSize = -1;
inline constexpr float kStartRadiusEqualToEndRadius = -1;

struct ParticleConfig {
  int maxParticles = 50;                           // maxParticles
  float duration = kDurationInfinity;              // duration, seconds of emission; -1 for ever
  float emissionRate = 0;                          // emissionRate, particles per second; 0 = maxParticles / life
  EmitterMode mode = EmitterMode::Gravity;         // emitterType
  PositionType positionType = PositionType::Free;  // positionType (0 free, 1 relative, 2 grouped)

  float angle = 90, angleVariance = 0;  // angle, angleVariance: degrees, counter-clockwise from +x
  float life = 1, lifeVariance = 0;     // particleLifespan(+Variance), seconds
  Vec2 positionVariance;                // sourcePositionVariancex/y, design units
  Vec2 sourcePosition;                  // where particles start in the emitter's space (code only)

  float startSize = 10, startSizeVariance = 0;                    // startParticleSize(+Variance), design units
  float endSize = kStartSizeEqualToEndSize, endSizeVariance = 0;  // finishParticleSize(+Variance)
  float startSpin = 0, startSpinVariance = 0;                     // rotationStart(+Variance), degrees, clockwise
  float endSpin = 0, endSpinVariance = 0;                         // rotationEnd(+Variance)

  Color4F startColor, startColorVariance{0, 0, 0, 0};  // startColorRed/Green/Blue/Alpha, startColorVariance...
  Color4F endColor, endColorVariance{0, 0, 0, 0};      // finishColor..., finishColorVariance...

  // Gravity mode.
  Vec2 gravity;                                            // gravityx, gravityy, units per second squared
  float speed = 0, speedVariance = 0;                      // speed(+Variance), units per second
  float radialAccel = 0, radialAccelVariance = 0;          // radialAcceleration, radialAccelVariance
  float tangentialAccel = 0, tangentialAccelVariance = 0;  // tangentialAcceleration, tangentialAccelVariance
  bool rotationIsDir = false;                              // rotationIsDir: particles turn to face their direction

  // Radial mode.
  float startRadius = 0, startRadiusVariance = 0;          // maxRadius, maxRadiusVariance
  float endRadius = 0, endRadiusVariance = 0;              // minRadius, minRadiusVariance; -1 keeps the start radius
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // rotatePerSecond(+Variance), degrees

  BlendFunc blend = blend::kAdditive;  // blendFuncSource, blendFuncDestination (GL enums)
  std::string texture;                 // textureFileName: a package image or a sprite frame name

  // The emission rate in use: the explicit one, else enough to keep maxParticles alive.
  float effectiveEmissionRate() const {
    if (emissionRate > 0) return emissionRate;
    return life > 0 ? static_cast<float>(maxParticles) / life : static_cast<float>(maxParticles);
  }
  // Reads a particle property list. Null (and a log line naming `origin`) when it is not one: no maxParticles,
  // a non-positive particle count or an unknown emitter type.
  static std::optional<ParticleConfig> fromValueMap(const ValueMap& map, std::string_view origin = "particles");
};

}  // namespace engine

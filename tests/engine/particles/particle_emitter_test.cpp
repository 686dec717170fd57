#include "engine/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

ParticleConfig steady(int maxParticles, float rate, float life = 10) {
  ParticleConfig c;
  c.maxParticles = maxParticles;
  c.emissionRate = rate;
  c.life = life;
  return c;
}

void run(ParticleEmitter& e, int steps, Vec2 origin = {}) {
  for (int i = 0; i < steps; ++i) e.update(kStep, origin);
}

TEST(ParticleEmitter, EmitsAtItsRateInFixedStepsUpToItsCapacity) {
  struct Case {
    int maxParticles;
    float rate;  // 0: maxParticles / life
    float life;
    int steps;
    int expected;
  };
  const Case cases[] = {
      {1000, 50, 10, 60, 50},                           // one second at 50/s
      {1000, 50, 10, 30, 25},                           // half a second
      {1000, 60, 10, 1, 1},                             // one per step
      {1000, 60, 10, 600, 600},  {10, 50, 10, 60, 10},  // capped by the capacity
      {20, 0, 2, 60, 10},                               // default rate: 20 particles over a 2 s life
      {1000, 50, 0.5f, 120, 25},                        // steady state: half a second of particles alive
  };
  for (const Case& c : cases) {
    Random random;
    ParticleEmitter e(steady(c.maxParticles, c.rate, c.life), random);
    run(e, c.steps);
    EXPECT_EQ(e.particleCount(), c.expected) << c.maxParticles << " " << c.rate << " " << c.steps;
  }
}

// A count from a file is a request, not an allocation: far too many particles give the emitter's cap, with a log line,
// and the default rate follows the capped count.
TEST(ParticleEmitter, CapacityIsCappedAndSaysSo) {
  std::vector<std::string> log;
  setLogSink([&](std::string_view line) { log.emplace_back(line); });
  Random random;
  ParticleEmitter e(steady(std::numeric_limits<int>::max(), 0, 1), random);
  EXPECT_EQ(e.totalParticles(), ParticleEmitter::kMaxParticles);
  EXPECT_FLOAT_EQ(e.emissionRate(), static_cast<float>(ParticleEmitter::kMaxParticles));
  run(e, 120);
  EXPECT_EQ(e.particleCount(), ParticleEmitter::kMaxParticles);
  e.setTotalParticles(1'000'000'000);
  EXPECT_EQ(e.totalParticles(), ParticleEmitter::kMaxParticles);
  e.setTotalParticles(-3);
  EXPECT_EQ(e.totalParticles(), 0);
  setLogSink(nullptr);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("at most 2000"), std::string::npos);
}

TEST(ParticleEmitter, StopsEmittingAtTheEndOfItsDurationAndFinishesWhenTheLastDies) {
  Random random;
  ParticleConfig c = steady(100, 10, 1);
  c.duration = 0.5f;
  ParticleEmitter e(c, random);
  run(e, 29);
  EXPECT_TRUE(e.isActive());
  run(e, 2);
  EXPECT_FALSE(e.isActive());
  EXPECT_EQ(e.particleCount(), 5);
  run(e, 60);  // a second later every particle has lived its life
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_TRUE(e.isFinished());

  e.reset();
  EXPECT_TRUE(e.isActive());
  run(e, 6);
  EXPECT_EQ(e.particleCount(), 1);
}

TEST(ParticleEmitter, AShortBurstEmitsAllItsParticlesWithinItsDuration) {
  // Three particles in 0.23 s: the rate must be raised for them to make it.
  Random random;
  ParticleConfig c = steady(3, 3 / 0.2f, 0.3f);
  c.duration = 0.23f;
  ParticleEmitter e(c, random);
  int most = 0;
  for (int i = 0; i < 60 && !e.isFinished(); ++i) {
    e.update(kStep, {});
    most = std::max(most, e.particleCount());
  }
  EXPECT_EQ(most, 3);
  EXPECT_TRUE(e.isFinished());
}

TEST(ParticleEmitter, StopKeepsTheLivingAndSmallerCapacityDropsTheRest) {
  Random random;
  ParticleEmitter e(steady(100, 60), random);
  run(e, 30);
  e.stop();
  run(e, 30);
  EXPECT_EQ(e.particleCount(), 30);
  e.setTotalParticles(12);
  EXPECT_EQ(e.particleCount(), 12);

  ParticleEmitter derived(steady(20, 0, 2), random);  // 10 per second from the count and the life
  derived.setTotalParticles(200);
  EXPECT_FLOAT_EQ(derived.emissionRate(), 10);
}

TEST(ParticleEmitter, ParticlesKeepTheOriginTheyWereEmittedAt) {
  Random random;
  ParticleConfig c = steady(100, 60);
  c.speed = 0;
  ParticleEmitter e(c, random);
  e.update(kStep, {10, 20});
  e.update(kStep, {300, 400});
  ASSERT_EQ(e.particleCount(), 2);
  EXPECT_EQ(e.particles()[0].origin, (Vec2{10, 20}));
  EXPECT_EQ(e.particles()[1].origin, (Vec2{300, 400}));
}

TEST(ParticleEmitter, GravityModeMovesBySpeedAndGravity) {
  Random random;
  ParticleConfig c = steady(1, 60);
  c.angle = 0;
  c.speed = 100;
  c.gravity = {0, -60};
  ParticleEmitter e(c, random);
  run(e, 61);  // emitted in the first step, then one second of motion
  ASSERT_EQ(e.particleCount(), 1);
  const Particle& p = e.particles()[0];
  EXPECT_NEAR(p.pos.x, 100, 0.5f);
  EXPECT_NEAR(p.velocity.y, -60, 0.01f);
  EXPECT_LT(p.pos.y, -25);  // about -30 by the step sum
}

TEST(ParticleEmitter, RadialModeCirclesAndShrinksTowardTheEndRadius) {
  Random random;
  ParticleConfig c = steady(1, 60, 1);
  c.mode = EmitterMode::Radial;
  c.angle = 0;
  c.startRadius = 100;
  c.endRadius = 0;
  c.rotatePerSecond = 90;
  ParticleEmitter e(c, random);
  e.update(kStep, {});
  EXPECT_NEAR(e.particles()[0].pos.x, 100, 0.01f);
  run(e, 30);  // half its life: half the radius, 45 degrees counter-clockwise
  const Particle& p = e.particles()[0];
  EXPECT_NEAR(p.radius, 50, 0.5f);
  EXPECT_NEAR(p.pos.x, p.pos.y, 1.0f);
  EXPECT_GT(p.pos.y, 0);
}

TEST(ParticleEmitter, ColourAndSizeReachTheirEndValuesOverALife) {
  Random random;
  ParticleConfig c = steady(1, 60, 1);
  c.startSize = 40;
  c.endSize = 10;
  c.startColor = {1, 1, 1, 1};
  c.endColor = {1, 0, 0, 0};
  ParticleEmitter e(c, random);
  run(e, 31);
  const Particle& p = e.particles()[0];
  EXPECT_NEAR(p.size, 25, 0.5f);
  EXPECT_NEAR(p.color.g, 0.5f, 0.02f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(p.color.r, 1);
}

TEST(ParticleEmitter, ASeededStreamGivesTheSameParticles) {
  ParticleConfig c = steady(200, 60, 2);
  c.angleVariance = 180;
  c.speed = 80;
  c.speedVariance = 40;
  c.positionVariance = {30, 10};
  c.lifeVariance = 0.5f;
  c.startColorVariance = {0.2f, 0.2f, 0.2f, 0.2f};
  auto shoot = [&](std::uint32_t seed) {
    Random random;
    random.seed(seed);
    ParticleEmitter e(c, random);
    run(e, 90);
    return e.particles();
  };
  const auto a = shoot(7), b = shoot(7), other = shoot(8);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].pos, b[i].pos);
    EXPECT_EQ(a[i].timeToLive, b[i].timeToLive);
  }
  EXPECT_NE(a.front().pos, other.front().pos);
}

}  // namespace
}  // namespace engine

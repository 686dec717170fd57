#include "board/rules/missile_flight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorvy::rules {
namespace {

constexpr float kDt = 1.0f / 60;

TEST(MissileFlight, LaunchFanAndCarriers) {
  engine::Random random;
  for (float d : {0.0f, 0.1f, 0.2f}) {
    const MissileFlight m = launchMissile(0, {0, 0}, d, random);
    EXPECT_FLOAT_EQ(m.heading, 45 + 450 * d);
    EXPECT_FLOAT_EQ(m.launchDelay, d + 0.3f);
    EXPECT_EQ(m.speed, 0);
    EXPECT_GE(m.straightTime, 0.6f);
    EXPECT_LT(m.straightTime, 0.7f);
  }
  const MissileFlight carrier = launchMissile(3, {0, 0}, 0, random);
  EXPECT_EQ(carrier.heading, 45);
  EXPECT_EQ(carrier.speed, 300);
  EXPECT_EQ(carrier.launchDelay, 0);
}

// Flies a missile until it hits, assigning `target` when asked; the number of frames, or -1.
int flyTo(MissileFlight& m, engine::Vec2 target, int maxFrames = 600) {
  for (int i = 0; i < maxFrames; ++i) {
    FlightEvent e = stepFlight(m, kDt);
    if (e == FlightEvent::NeedsTarget) {
      aimAt(m, {3, 3}, target);
      e = stepFlight(m, kDt);
    }
    if (e == FlightEvent::Hit) return i;
  }
  return -1;
}

TEST(MissileFlight, WaitsFliesStraightThenHomesAndHits) {
  engine::Random random;
  MissileFlight m = launchMissile(0, {0, 0}, 0, random);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(stepFlight(m, kDt), FlightEvent::None);
  EXPECT_EQ(m.position, (engine::Vec2{0, 0}));  // the pop: it has not moved
  const int frames = flyTo(m, {200, -300});
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(m.hasTarget);
  // It either arrived within 20 units or gave up turning after 1.9 s of flight.
  const float d = std::hypot(m.position.x - 200, m.position.y + 300);
  EXPECT_TRUE(d < 20 || m.elapsed > 1.9f) << d << " " << m.elapsed;
  EXPECT_LE(m.speed, m.maxSpeed);
}

TEST(MissileFlight, AsksForATargetOnlyAfterTheStraightFlight) {
  engine::Random random;
  MissileFlight m = launchMissile(1, {0, 0}, 0, random);
  int asked = -1;
  for (int i = 0; i < 60 && asked < 0; ++i)
    if (stepFlight(m, kDt) == FlightEvent::NeedsTarget) asked = i;
  EXPECT_GE(asked, 36);  // 0.6 s at least
  EXPECT_LE(asked, 43);
  EXPECT_EQ(stepFlight(m, kDt), FlightEvent::NeedsTarget);  // until it is given one
}

}  // namespace
}  // namespace dorvy::rules

/*
 * Builds a missile's flight record and advances it one frame at a time. The caller steps the
 * record until stepFlight answers NeedsTarget, supplies a cell and a point through aimAt, then
 * goes on stepping until Hit. All state stays in the MissileFlight passed in, and a NeedsTarget
 * answer returns before anything is written, so that frame does not move the missile.
 */
#include "board/rules/missile_flight.h"

#include <cmath>
#include <numbers>

namespace dorvy::rules {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Wraps at the low end only: -190 becomes 170 and -180 becomes 180, while a heading above 180
// passes unchanged.
float wrapLow(float h) { return h <= -180 ? h + 360 : h; }

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

MissileFlight launchMissile(int kind, engine::Vec2 from, float delay, engine::Random& random) {
  MissileFlight m;
  m.position = from;
  m.targetPos = {100, 100};
  m.kind = kind;
  const bool plain = kind < 1 || kind > 3;
  m.heading = plain ? 45 + 450 * delay : 45;
  m.speed = plain ? 0 : 300;
  m.straightTime = random.uniformReal(0.6f, 0.7f);
  m.launchDelay = plain ? delay + 0.3f : 0;
  return m;
}

void aimAt(MissileFlight& m, Cell target, engine::Vec2 point) {
  m.target = target;
  m.targetPos = point;
  m.hasTarget = true;
}

FlightEvent stepFlight(MissileFlight& m, float dt) {
  if (m.launchDelay > 0) {
    m.launchDelay -= dt;
    return FlightEvent::None;
  }
  const engine::Vec2 p = m.position;
  const float h1 = wrapLow(m.heading - m.turnRate * dt * static_cast<float>(m.turnSign));
  // atan2 counts anticlockwise from the x axis, so 90 minus it gives degrees clockwise from up: a
  // target straight to the right yields 90. The result spans -90 to 270 and is folded further
  // down.
  const float bearing = 90 - std::atan2(m.targetPos.y - p.y, m.targetPos.x - p.x) * kDegrees;
  float heading;
  // The tests run in this order, so two of them keep the plain turn.
  if (m.straightTime + m.launchDelay > 0) {  // NOLINT(bugprone-branch-clone)
    heading = h1;
  } else if (!m.hasTarget) {
    return FlightEvent::NeedsTarget;
  } else if (bearing > m.heading - 8 && bearing < m.heading + 8 && m.elapsed > 0.5f) {
    heading = bearing;
  } else if (m.elapsed <= 1.3f) {
    heading = h1;
  } else {
    float b = bearing;
    if (b < -180) b += 360;
    if (b > 180) b -= 360;
    const float turn = m.elapsed > 1.5f ? 680.0f : 580.0f;
    if (m.heading >= b - 0.5f && m.heading <= b + 0.5f) {
      heading = b;
    } else if (m.elapsed > 1.9f) {
      return FlightEvent::Hit;
    } else {
      const float step = turn * dt * static_cast<float>(m.turnSign);
      const float h2 = wrapLow(m.heading - step);
      // With turnSign 1, a bearing within one step of the new heading is taken as it is; fixed
      // steps could otherwise jump over it and circle on.
      heading = (b >= h2 - step && b < h2 + step) || distance(p, m.targetPos) < 50 ? b : h2;
    }
  }
  const float a = (90 - heading) / kDegrees;
  m.position = {p.x + std::cos(a) * m.speed * dt, p.y + std::sin(a) * m.speed * dt};
  m.elapsed += dt;
  m.speed = m.speed < m.maxSpeed ? m.speed + 1000 * dt : m.maxSpeed;
  m.straightTime -= dt;
  if (m.turnRate < m.maxTurnRate) m.turnRate += (m.straightTime + m.launchDelay > 0 ? 180.0f : 640.0f) * dt;
  m.heading = heading;
  if (m.straightTime + m.launchDelay < 0 && m.hasTarget && distance(m.targetPos, m.position) < 20)
    return FlightEvent::Hit;
  return FlightEvent::None;
}

}  // namespace dorvy::rules

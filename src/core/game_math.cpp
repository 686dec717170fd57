/*
 * Answers the game's questions about scaling, random numbers, angles, segments and polygons from
 * its arguments, plus the visible area held by the director and the shared random engine.
 * Directions come from one helper and are compared as exact floats, so both sides of a comparison
 * must come from it. The segment tests work with cross products: the rectangle test runs one of
 * them against its four sides, and the polygon crossing test uses the other. Sorting points into a
 * polygon is built on the single-point test.
 */
#include "core/game_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <random>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"

namespace dorvy {

namespace {

using engine::Size;
using engine::Vec2;

constexpr Size kDesignSize{720, 1280};
constexpr float kDegreesPerRadian = 57.29747f;  // 180 / 3.1415
constexpr float kPiApprox = 3.1415f;
constexpr float kRadiansPerDegreeApprox = 0.017444445f;  // 3.14 / 180

// The tolerance is absolute, about 1.19e-7. From 2 upward neighbouring floats lie further apart
// than that, so for pixel-sized values this amounts to exact equality.
bool nearlyEqual(float a, float b) { return std::fabs(a - b) <= FLT_EPSILON; }
bool samePoint(Vec2 a, Vec2 b) { return nearlyEqual(a.x, b.x) && nearlyEqual(a.y, b.y); }
bool sameSize(Size a, Size b) { return nearlyEqual(a.width, b.width) && nearlyEqual(a.height, b.height); }
float cross(Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; }

// The direction from b to a in the game's degrees; equal directions compare equal as floats.
float direction(Vec2 a, Vec2 b) {
  // atan2 spans -pi to pi, so the result runs from about 0 to 360. With b at the origin, a at (1,
  // 0) gives 180 and a at (0, 1) about 90.
  return 180.0f - kDegreesPerRadian * static_cast<float>(std::atan2(a.y - b.y, a.x - b.x));
}

}  // namespace

GameMath* GameMath::getShareGameMath() {
  static GameMath sm_pGameMath;
  return &sm_pGameMath;
}

Vec2 GameMath::fnDisPlaySizeToPos(Size area, Vec2 position, Size reference) const {
  // Position (360, 640) on a 720 x 1280 reference lands on (180, 320) in a 360 x 640 area, before
  // the origin is added. Neither side of the reference may be 0.
  Vec2 p{area.width * position.x / reference.width, area.height * position.y / reference.height};
  if (sameSize(reference, kDesignSize)) p += engine::Director::get().visibleOrigin();
  return p;
}

float GameMath::fnScreenViewSizeScale() const {
  const Size v = engine::Director::get().visibleSize();
  // Wide screens are measured against a taller canvas: 768 x 1024 has the ratio 0.75, so its
  // height scale is 1024 / 1380, about 0.74, instead of 0.8. The caps at 1 below mean the result
  // only ever shrinks.
  const float tall = v.width / v.height > 0.74f ? 1380.0f : 1280.0f;
  return std::min(std::min(v.width / 720.0f, 1.0f), std::min(v.height / tall, 1.0f));
}

float GameMath::fnScreenViewWidthSizeScale() const {
  return std::min(engine::Director::get().visibleSize().width / 720.0f, 1.0f);
}

float GameMath::fnScreenViewHeightSizeScale() const {
  return std::min(engine::Director::get().visibleSize().height / 1280.0f, 1.0f);
}

int GameMath::fnRandom(int a, int b) const {
  // The distribution requires a lower bound no greater than the upper one. With a = 5 and b = 2
  // both become 5, so 5 is returned.
  std::uniform_int_distribution<int> dist(a, std::max(a, b));
  return dist(engine::Random::shared().engine());
}

std::vector<int> GameMath::fnRandomNumber(int a, int b) const {
  std::vector<int> out;
  if (b < a) return out;
  const auto target = static_cast<std::size_t>(static_cast<long long>(b) - a + 1);
  std::vector<bool> seen(target, false);
  std::uniform_int_distribution<int> dist(a, b);
  // Repeats are thrown away until each value has come up, so the number of draws taken from the
  // shared generator varies. For 3..5 the target is 3 and v - a indexes seen from 0 to 2.
  while (out.size() < target) {
    const int v = dist(engine::Random::shared().engine());
    if (seen[static_cast<std::size_t>(v - a)]) continue;
    seen[static_cast<std::size_t>(v - a)] = true;
    out.push_back(v);
  }
  return out;
}

float GameMath::fnConvertToDegreeToRadian(float degrees) const {
  return static_cast<float>(static_cast<double>(degrees) * M_PI / 180.0);
}

float GameMath::fnDegreeOfPointInPoint(Vec2 a, Vec2 b) const { return direction(a, b); }

float GameMath::fnDegreeOfPointInPoint_ForColorGlow(Vec2 a, Vec2 b) const {
  return -180.0f * static_cast<float>(std::atan2(a.y - b.y, a.x - b.x)) / kPiApprox;
}

Vec2 GameMath::fnGetCoordinates(Vec2 point, float angle, float radius) const {
  const float r = angle * kRadiansPerDegreeApprox;
  // Only the offset is cut toward zero; the fraction of point itself stays. Angle 90 with radius
  // 100 makes r about 1.57 and the offset (0, 99), because the sine falls just short of 1.
  return {point.x + std::trunc(std::cos(r) * radius), point.y + std::trunc(std::sin(r) * radius)};
}

float GameMath::fnDistanceOfPointInPoint(Vec2 a, Vec2 b) const {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

bool GameMath::fnCheckPointsINCircles(Vec2 centre, float radius, Vec2 point) const {
  return fnDistanceOfPointInPoint(centre, point) <= radius;
}

float GameMath::fnMoveTimeCalculator(Vec2 from, Vec2 to, float speed) const {
  return fnDistanceOfPointInPoint(from, to) / speed;
}

float GameMath::fnChildScale(float x, float y) const { return (x == 0 || y == 0) ? 0.0f : x / y; }

bool GameMath::fnLinetoLineCollition(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) const {
  const float d = cross(p2 - p1, p4 - p3);
  if (d == 0) return false;
  // t and u are the fractions of p1-p2 and p3-p4 at which the lines meet. For (0,0)-(2,2) and
  // (0,2)-(2,0), d is -8 and both are -4 / -8 = 0.5. Parallel segments, even overlapping ones,
  // have already left with false.
  const float t = cross(p3 - p1, p4 - p3) / d;
  const float u = cross(p3 - p1, p2 - p1) / d;
  return t > 0 && t <= 1 && u > 0 && u <= 1;
}

int GameMath::fnLinetoLineCollition2(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, bool inclusive) const {
  const float ax0 = std::min(p1.x, p2.x), ax1 = std::max(p1.x, p2.x);
  const float ay0 = std::min(p1.y, p2.y), ay1 = std::max(p1.y, p2.y);
  const float bx0 = std::min(p3.x, p4.x), bx1 = std::max(p3.x, p4.x);
  const float by0 = std::min(p3.y, p4.y), by1 = std::max(p3.y, p4.y);
  if (inclusive) {
    if (ax1 < bx0 || ax0 > bx1 || ay1 < by0 || ay0 > by1) return 0;
  } else {
    if (ax1 <= bx0 || ax0 >= bx1 || ay1 <= by0 || ay0 >= by1) return 0;
  }
  // Each sign tells on which side of one segment's line an end of the other lies, so a negative
  // product means the two ends lie on opposite sides.
  const double o1 = cross(p2 - p1, p3 - p1), o2 = cross(p2 - p1, p4 - p1);
  const double o3 = cross(p4 - p3, p1 - p3), o4 = cross(p4 - p3, p2 - p3);
  // Four zeros prove only a common line; that the segments also overlap follows from the box test
  // above.
  if (o1 == 0 && o2 == 0 && o3 == 0 && o4 == 0) return 2;
  if (inclusive) return (o1 * o2 <= 0 && o3 * o4 <= 0) ? 1 : 0;
  return (o1 * o2 < 0 && o3 * o4 < 0) ? 1 : 0;
}

Vec2 GameMath::fnTheIntersectionOfTwoLines(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) const {
  const float d = (p1.x - p2.x) * (p3.y - p4.y) - (p1.y - p2.y) * (p3.x - p4.x);
  // Both lines are treated as endless. Parallel ones yield (0, 0), which looks the same as a real
  // crossing at the origin.
  if (d == 0) return {0, 0};
  const float l = p1.x * p2.y - p1.y * p2.x;
  const float m = p3.x * p4.y - p3.y * p4.x;
  return {(l * (p3.x - p4.x) - (p1.x - p2.x) * m) / d, (l * (p3.y - p4.y) - (p1.y - p2.y) * m) / d};
}

bool GameMath::fnTwoPointPassingPoint(Vec2 a, Vec2 b, Vec2 c) const {
  if (samePoint(a, c)) return true;
  // True when b and c lie the same way from a. Distance plays no part, so c may be beyond b.
  return direction(a, b) == direction(a, c);
}

bool GameMath::fnLineISPassingThroughTheRectangle(Vec2 p1, Vec2 p2, Vec2 anchor, Vec2 position, Size size) const {
  const float x0 = position.x - anchor.x * size.width, x1 = position.x + (1 - anchor.x) * size.width;
  const float y0 = position.y - anchor.y * size.height, y1 = position.y + (1 - anchor.y) * size.height;
  const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // Bottom, right, top, left.
  for (int i = 0; i < 4; ++i) {
    if (fnLinetoLineCollition(p1, p2, corners[i], corners[(i + 1) % 4])) return true;
  }
  return false;
}

float GameMath::fnGetPolygonArea(const std::vector<Vec2>& points) const {
  float sum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  // The sum is twice the area, signed by the winding; the absolute value makes either order of
  // points give the same answer.
  return std::fabs(sum / 2);
}

bool GameMath::fnPolygonInOutCheck(Vec2 point, const std::vector<Vec2>& polygon, bool lineCheck) const {
  const std::size_t n = polygon.size();
  for (const Vec2& v : polygon) {
    if (samePoint(point, v)) return false;
  }
  if (lineCheck) {
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 vi = polygon[i], vj = polygon[(i + 1) % n];
      if (direction(vi, vj) == direction(vi, point)) {
        engine::log("### fnPolygonInOutCheck islinecheck false ###");
        return false;
      }
    }
  }
  int crosses = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
    // Exactly one end must be above the point. That skips level edges, so the division below never
    // meets b.y == a.y, and a corner at the point's height is treated alike by both its edges.
    if ((a.y > point.y) != (b.y > point.y)) {
      const float xc = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (std::fabs(xc) > point.x) ++crosses;
    }
  }
  if (crosses % 2 == 1) return true;
  engine::log("### fnPolygonInOutCheck crosses {} false ###", crosses);
  return false;
}

bool GameMath::fnCrossCheckofLinesAndArea(const std::vector<Vec2>& polygon, Vec2 a, Vec2 b, bool) const {
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 start = polygon[i], end = polygon[(i + 1) % n];
    // Only a proper crossing (1) counts; the first edge that has one settles the answer and later
    // edges are not tried.
    if (fnLinetoLineCollition2(a, b, start, end, false) != 1) continue;
    const float along = direction(a, b);
    return !(along == direction(start, end) || along == direction(end, start));
  }
  return false;
}

std::vector<Vec2> GameMath::fnPolygonAreaInOutPointCheck(const std::vector<Vec2>& polygon, std::vector<Vec2> points,
                                                         bool lineCheck) const {
  std::vector<Vec2> inside;
  if (polygon.size() < 3) return inside;
  // Moves the points that pass into inside and packs the rest to the front, so a point once taken
  // cannot be collected again by a later shape.
  auto moveInside = [&](const std::vector<Vec2>& shape) {
    auto keep = points.begin();
    for (auto it = points.begin(); it != points.end(); ++it) {
      if (fnPolygonInOutCheck(*it, shape, lineCheck))
        inside.push_back(*it);
      else
        *keep++ = *it;
    }
    points.erase(keep, points.end());
  };
  // A fan of triangles from corner 0: four corners give (0, 1, 2) and (0, 2, 3). The result is
  // therefore ordered by triangle first, then by input order.
  for (std::size_t i = 0; i + 2 < polygon.size(); ++i) moveInside({polygon[0], polygon[i + 1], polygon[i + 2]});
  // Picks up points that the triangles turned down, such as ones on a shared diagonal with
  // lineCheck set. For three corners it would repeat the same test.
  if (polygon.size() > 3) moveInside(polygon);
  return inside;
}

}  // namespace dorvy

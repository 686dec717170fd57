// GameMath: screen mapping from the 720 x 1280 design canvas onto the visible area, the screen scales, random
// integers from the game's shared generator, angles, and a few segment and polygon tests. No state of its own.
// Several constants below (3.1415, 57.29747, 3.14 / 180) are the game's own approximations of pi and are kept:
// layouts and effects were tuned with them.
#pragma once

#include <vector>

#include "engine/types.h"

namespace dorvy {

class GameMath {
 public:
  static GameMath* getShareGameMath();

  // ---- Screen -----------------------------------------------------------------------------------------------------
  // The position scaled from the reference size onto the area; against the 720 x 1280 design canvas the visible
  // origin is added as well.
  engine::Vec2 fnDisPlaySizeToPos(engine::Size area, engine::Vec2 position, engine::Size reference) const;
  float fnScreenViewSizeScale() const;
  float fnScreenViewWidthSizeScale() const;
  float fnScreenViewHeightSizeScale() const;

  // ---- Random -----------------------------------------------------------------------------------------------------
  // Uniform in [a, max(a, b)].
  int fnRandom(int a, int b) const;
  // a..b, each once, in the order first drawn; empty for b < a.
  std::vector<int> fnRandomNumber(int a, int b) const;

  // ---- Angles -----------------------------------------------------------------------------------------------------
  float fnConvertToDegreeToRadian(float degrees) const;
  float fnDegreeOfPointInPoint(engine::Vec2 a, engine::Vec2 b) const;
  float fnDegreeOfPointInPoint_ForColorGlow(engine::Vec2 a, engine::Vec2 b) const;
  engine::Vec2 fnGetCoordinates(engine::Vec2 point, float angle, float radius) const;

  // ---- Distances and speeds ---------------------------------------------------------------------------------------
  float fnDistanceOfPointInPoint(engine::Vec2 a, engine::Vec2 b) const;
  bool fnCheckPointsINCircles(engine::Vec2 centre, float radius, engine::Vec2 point) const;
  float fnSpeedCalculator(float a, float b) const { return a / b; }
  float fnMoveTimeCalculator(engine::Vec2 from, engine::Vec2 to, float speed) const;
  float fnChildScale(float x, float y) const;

  // ---- Lines ------------------------------------------------------------------------------------------------------
  // Segment p1-p2 crosses p3-p4; start points excluded, end points included.
  bool fnLinetoLineCollition(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4) const;
  // 0 apart, 1 crossing, 2 on one line. `inclusive` counts touching boxes and end points as meeting.
  int fnLinetoLineCollition2(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4, bool inclusive) const;
  engine::Vec2 fnTheIntersectionOfTwoLines(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4) const;
  bool fnTwoPointPassingPoint(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) const;
  bool fnLineISPassingThroughTheRectangle(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 anchor, engine::Vec2 position,
                                          engine::Size size) const;

  // ---- Polygons (edge i runs from point i to point i + 1, wrapping) -----------------------------------------------
  float fnGetPolygonArea(const std::vector<engine::Vec2>& points) const;
  bool fnPolygonInOutCheck(engine::Vec2 point, const std::vector<engine::Vec2>& polygon, bool lineCheck) const;
  bool fnCrossCheckofLinesAndArea(const std::vector<engine::Vec2>& polygon, engine::Vec2 a, engine::Vec2 b,
                                  bool flag) const;
  std::vector<engine::Vec2> fnPolygonAreaInOutPointCheck(const std::vector<engine::Vec2>& polygon,
                                                         std::vector<engine::Vec2> points, bool lineCheck) const;
};

}  // namespace dorvy

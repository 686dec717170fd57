#include "tutorial_board/tuto_spawn_draws.h"

#include <algorithm>

namespace dorvy::tuto {

namespace {
// The ending plays out with six colours.
constexpr int kEndingColours = 6;
// The lesson whose spawn points keep colour 1 out: level 3, step 1.
constexpr int kLessonLevel = 3, kLessonStep = 1;
}  // namespace

int drawSpawnIndex(engine::Random& random, int colourCount, bool skipFirst) {
  const int n = std::clamp(colourCount, 1, kMostSpawnColours);
  if (!skipFirst) return random.uniform(0, n - 1);
  // Redrawing each 0 until another comes is a uniform draw among the others; alone, colour 1 would come for ever.
  if (n == 1) return 1;
  return random.uniform(1, n - 1);
}

int TutoSpawnDraws::draw(bool lessonRule) {
  BoardCounters& k = ctx_.counters;
  if (k.IsEnddingAction) ctx_.state.colourCount = kEndingColours;
  const bool skipFirst = lessonRule && k.MapIndex == kLessonLevel && k.TutoIndex == kLessonStep;
  return drawSpawnIndex(ctx_.random, ctx_.state.colourCount, skipFirst) + 1;
}

int TutoSpawnDraws::pointCode(const MapData&, std::size_t, Cell) { return draw(true); }

int TutoSpawnDraws::connectionCode(const MapData&, std::size_t, Cell) { return draw(false); }

}  // namespace dorvy::tuto

/*
 * Draws each new block's code in steps where a later one can replace an earlier: a colour, then
 * the mission's odds or extras, then, for spawn points alone, the preset and the coin rule. Both
 * methods write the ending's six colours into the shared board state before drawing.
 */
#include "board/play_spawn_draws.h"

#include "board/rules/spawn.h"

namespace dorvy {

int PlaySpawnDraws::pointCode(const MapData& a, std::size_t pointIndex, Cell c) {
  if (ctx_.counters.IsEnddingAction) ctx_.state.colourCount = 6;
  const MapDataLight* m = ctx_.level.mission();
  engine::Random& random = ctx_.random;
  const int n = ctx_.state.colourCount;
  const int retries = ctx_.flow.failuresInARow();
  int code = rules::drawSpawnColour(random, n, retries);
  if (m && !ctx_.counters.IsEnddingAction) {
    int picked = 0;
    // A point without an odds entry keeps picked at 0 and so falls back to the stage percentages.
    if (pointIndex < a.createOdds.size()) picked = rules::drawFromOdds(random, a.createOdds[pointIndex]);
    code = picked ? picked : rules::rollBalloonOrCoin(random, code, m->balloonPercent, m->coinPercent);
  }
  if (ctx_.level.presetDrop) {
    if (const int preset = ctx_.level.presetDrop(c.x)) code = preset;
  }
  // Runs last, so that a preset code passes through the coin rule too.
  if (ctx_.counters.IsCoinMission) code = rules::coinMissionCode(random, code, n);
  return code;
}

int PlaySpawnDraws::connectionCode(const MapData& a, std::size_t i, Cell) {
  BoardState& s = ctx_.state;
  const MapDataLight* m = ctx_.level.mission();
  if (ctx_.counters.IsEnddingAction) s.colourCount = 6;
  const bool tutorial = ctx_.counters.MapIndex == 3 && ctx_.counters.TutoIndex == 1;
  int code = rules::drawConnectionCode(ctx_.random, s.colourCount, tutorial);
  if (m && !ctx_.counters.IsEnddingAction) {
    int picked = 0;
    if (i < a.createOdds.size()) picked = rules::drawFromOdds(ctx_.random, a.createOdds[i]);
    code = picked ? picked : rules::rollConnectionExtras(ctx_.random, code, m->balloonPercent, m->coinPercent);
  }
  return code;
}

}  // namespace dorvy

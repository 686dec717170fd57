// TutoSpawnDraws: the demonstration board's new blocks. Every spawn point, and every exit of the previous area
// that feeds the live one, drops a colour drawn uniformly among the colours in play, from the board's own random
// source: a draw i of 0..n - 1 is colour i + 1, the seventh being the balloon. Nothing else is rolled (no odds of
// the point, no balloons, coins or preset drops). While the ending runs six colours are in play. In the lesson of
// level 3, step 1, the spawn points never drop colour 1.
#pragma once

#include "board/board_context.h"
#include "board/spawn_draws.h"
#include "engine/random.h"

namespace dorvy::tuto {

// The colours a new block may take: at most seven (the seventh is the balloon; there are no pictures beyond it).
constexpr int kMostSpawnColours = 7;

// One uniform draw of 0..n - 1 (n clamped to 1..7). With `skipFirst` the draw is made among 1..n - 1, so that
// colour 1 never comes; with one colour in play that leaves nothing, and the draw is 1 (colour 2).
int drawSpawnIndex(engine::Random& random, int colourCount, bool skipFirst);

class TutoSpawnDraws : public SpawnDraws {
 public:
  explicit TutoSpawnDraws(BoardContext& context) : ctx_(context) {}

  int pointCode(const MapData& area, std::size_t point, Cell c) override;
  int connectionCode(const MapData& area, std::size_t connection, Cell c) override;

 private:
  BoardContext& ctx_;
  // The block-layer code of one draw; the level 3 lesson's rule only where `lessonRule` says.
  int draw(bool lessonRule);
};

}  // namespace dorvy::tuto

// PlaySpawnDraws: the play board's new blocks. A spawn point drops a colour (one colour favoured after repeated
// failures), unless the point's own odds or the stage's balloon and coin percentages pick something else, a preset
// drop of the column comes first, and a coin-mission stage keeps colour 1 out. A block fed from the previous area
// is any colour or one of the first n - 1, with the same odds and extras. During the ending six colours drop.
#pragma once

#include "board/board_context.h"
#include "board/spawn_draws.h"

namespace dorvy {

class PlaySpawnDraws : public SpawnDraws {
 public:
  explicit PlaySpawnDraws(BoardContext& context) : ctx_(context) {}

  int pointCode(const MapData& area, std::size_t point, Cell c) override;
  int connectionCode(const MapData& area, std::size_t connection, Cell c) override;

 private:
  BoardContext& ctx_;
};

}  // namespace dorvy

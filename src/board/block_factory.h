// The block factory: turns a block-layer code into a cell's record and its sprite. Builders, the refill, the
// reshuffle's new deal and the developer keys all make their blocks here.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class BlockFactory {
 public:
  // The hint is taken off a cell (through the services) before its sprite is replaced.
  // Big blocks and a pinwheel's wings are made by their own families, through the services.
  BlockFactory(BoardContext& context, HintServices& hintOps, ObstacleServices& obstacleOps, MissionServices& missionOps)
      : ctx_(context), hintOps_(hintOps), obstacleOps_(obstacleOps), missionOps_(missionOps) {}

  // Fills the cell from a block-layer code and makes its sprite under `parent` (stones go under the block batch
  // node). Staggered: the sprite pops in after 0.84 - 0.01 * x * y seconds. Returns the cell record.
  BlockType* MakeBlockSprite(Cell cell, int code, engine::Node* parent, bool staggered);

  // The arrival look of a block: its block scale, and an armed bomb blinks for as long as it waits.
  void Make_Block_Action(Cell cell);

  // Some colour 1..6 has more than two plain blocks.
  bool isBlockCountThree() const;
  // A cell that exists, holds kind 1..7 and has no cover and no special.
  bool isPossible_NormalBlock(Cell cell) const;
  // The same with coins allowed.
  bool isPossible_NormalBlockAndCoin(Cell cell) const;

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  ObstacleServices& obstacleOps_;
  MissionServices& missionOps_;

  void finish(engine::Node* sprite, Cell cell, float endScale, bool staggered);
  void makeMagicHat(Cell cell, engine::Node* parent, engine::Node* hat);
};

}  // namespace dorvy

// SpawnDraws: what a block that the settling board brings in is. Gravity asks it for the block-layer code of each
// block that a spawn point of the live area drops and of each block that an exit of the previous area feeds in;
// the board's assembler gives it, so that each board draws its new blocks by its own rule while the fall, the
// entry and the rest stay the shared family's.
#pragma once

#include <cstddef>

#include "board/board_types.h"
#include "level/map_data.h"

namespace dorvy {

class SpawnDraws {
 public:
  virtual ~SpawnDraws() = default;

  // The code of the block that spawn point number `point` of the live area `area` drops into its cell `c`.
  virtual int pointCode(const MapData& area, std::size_t point, Cell c) = 0;
  // The code of the block that connection number `connection` of the previous area feeds into cell `c` of the live
  // area `area`.
  virtual int connectionCode(const MapData& area, std::size_t connection, Cell c) = 0;
};

}  // namespace dorvy

// The families of the board's dynamite, magic hats, other mission objects, in-game items and start boosters, made
// together over the board's context and owned by the board as one.
#pragma once

#include <memory>

#include "board/objects/board_bush_and_birds.h"
#include "board/objects/board_dynamite.h"
#include "board/objects/board_items.h"
#include "board/objects/board_magic_hat.h"
#include "board/objects/board_mission_objects.h"

namespace dorvy {

struct BoardObjects {
  std::unique_ptr<BoardDynamite> dynamite;
  std::unique_ptr<BoardMagicHat> hats;
  std::unique_ptr<BoardMissionObjects> missionObjects;
  std::unique_ptr<BoardBushAndBirds> bushAndBirds;
  std::unique_ptr<BoardItems> items;
};

}  // namespace dorvy

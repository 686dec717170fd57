// Makes special blocks: the cell keeps its colour, takes the special of a shape code and a new picture that pops
// in, plays its sound and adds its score. Matches, combinations, boosters, the butler, the ending and the
// developer keys all make their specials here.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class SpecialMaker {
 public:
  // The position that stands for "no cell": the new picture takes the old one's place and nothing is collected.
  static constexpr Cell kNoPosition{100, 100};

  // Through the services the hint ends (guide lines hidden, hint forgotten) and the block counts as collected for its
  // colour.
  SpecialMaker(BoardContext& context, HintServices& hintOps, BlockServices& blockOps, MissionServices& missionOps)
      : ctx_(context), hintOps_(hintOps), blockOps_(blockOps), missionOps_(missionOps) {}

  // mode 1: a combination will fire the special shortly after it shows. `ending` is the success ending's flag.
  void Make_SpecialBlockInfo(Cell cell, ShapeCode shape, Cell position, int mode, bool quiet, engine::Seconds delay,
                             bool pulse, bool ending = false);

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  BlockServices& blockOps_;
  MissionServices& missionOps_;
};

}  // namespace dorvy

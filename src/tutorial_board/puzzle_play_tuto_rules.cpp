// The demonstration board's own rules: what a hit does to a cell, which swapped pairs combine, what a removal
// does by the block's kind, what the new blocks are and which cells serve a mission. They are values and policies of
// the board; the shared families read them.
#include "tutorial_board/bottom_layer_table.h"
#include "tutorial_board/combination_table.h"
#include "tutorial_board/mission_cells.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/removal_table.h"
#include "tutorial_board/tuto_hit_rules.h"
#include "tutorial_board/tuto_spawn_draws.h"

namespace dorvy {

void PuzzlePlaytuto::useTutoRules() {
  tuning_.combinations = tuto::tutoCombinations();
  tuning_.removal.kinds = tuto::tutoRemovalTable();
  tuning_.bottomLayer = tuto::tutoBottomLayerTable();
  // A removed block shrinks for 0.3 s after its own delay.
  tuning_.removal.shrink = 0.3f;
  // A bomb blasts 5 x 5; the armed bombs of the turn's end 3 x 3, the armed big bomb 5 x 5.
  tuning_.blasts.bombRadius = 2;
  tuning_.blasts.armedBombRadius = 1;
  tuning_.blasts.bigArmedBombRadius = 2;
  tuning_.blasts.loneBigBombRadius = 2;
  if (!tutoSpecials_) tutoSpecials_ = std::make_unique<tuto::TutoSpecials>(parts_);
  if (!tutoCombinations_) tutoCombinations_ = std::make_unique<tuto::TutoCombinations>(*this);
  tutoSpecials_->launchFish = [this](Cell c, float delay) {
    items_->Serch_CrashBlock_for_Fish(state_.cells[c], 0, delay);
  };
  tutoSpecials_->beamFrames = {&animationFrames(2), &animationFrames(3), &animationFrames(1)};
  parts_.hitRules = std::make_unique<tuto::TutoHitRules>(parts_, tutoSpecials_.get());
  parts_.firing = tutoSpecials_.get();
  parts_.spawnDraws = std::make_unique<tuto::TutoSpawnDraws>(*parts_.context);
  // A burst balloon reaches the stones and infection areas of the 5 x 5 square around it, nearer ones first.
  parts_.groundReach = [this](Cell c, int mode) {
    tutoSpecials_->infectionHits(c, mode, 0);
    tutoSpecials_->stoneHits(c, mode, 0);
  };
  parts_.missionCells = [this](int type, std::vector<Cell>& list) {
    tuto::missionCells(state_, area(), counters_.IsCanBreakMagicHat, type, list);
  };
}

}  // namespace dorvy

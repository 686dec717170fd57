// The demonstration board's own rules: what a hit does to a cell, which swapped pairs combine, what a removal
// does by the block's kind and what the new blocks are. They are values and policies of the board; the shared
// families read them.
#include "tutorial_board/combination_table.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/removal_table.h"
#include "tutorial_board/tuto_hit_rules.h"
#include "tutorial_board/tuto_spawn_draws.h"

namespace dorvy {

void PuzzlePlaytuto::useTutoRules() {
  tuning_.combinations = tuto::tutoCombinations();
  tuning_.removal.kinds = tuto::tutoRemovalTable();
  // A removed block shrinks for 0.3 s after its own delay.
  tuning_.removal.shrink = 0.3f;
  // A bomb blasts 5 x 5; the armed bombs of the turn's end 3 x 3, the armed big bomb 5 x 5.
  tuning_.blasts.bombRadius = 2;
  tuning_.blasts.armedBombRadius = 1;
  tuning_.blasts.bigArmedBombRadius = 2;
  tuning_.blasts.loneBigBombRadius = 2;
  if (!tutoSpecials_) tutoSpecials_ = std::make_unique<tuto::TutoSpecials>(parts_);
  if (!tutoCombinations_) tutoCombinations_ = std::make_unique<tuto::TutoCombinations>(*this);
  tutoSpecials_->beamFrames = {&animationFrames(2), &animationFrames(3), &animationFrames(1)};
  parts_.hitRules = std::make_unique<tuto::TutoHitRules>(parts_, tutoSpecials_.get());
  parts_.firing = tutoSpecials_.get();
  parts_.spawnDraws = std::make_unique<tuto::TutoSpawnDraws>(*parts_.context);
}

}  // namespace dorvy

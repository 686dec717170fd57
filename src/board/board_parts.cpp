/*
 * Starts a board's set of families empty and drops it through clear(), so that the order of
 * destruction is written out instead of following from the member order, with the includes
 * supplying the complete types that unique_ptr needs to delete them.
 */
#include "board/board_parts.h"

#include "board/block_factory.h"
#include "board/board_builder.h"
#include "board/board_butler.h"
#include "board/board_context.h"
#include "board/board_gravity.h"
#include "board/board_guide_lines.h"
#include "board/board_hints.h"
#include "board/board_input.h"
#include "board/board_matcher.h"
#include "board/board_removal.h"
#include "board/board_swap.h"
#include "board/board_tutorial_hooks.h"
#include "board/ending/board_clear_show.h"
#include "board/ending/board_ending.h"
#include "board/objects/board_objects.h"
#include "board/obstacles/board_big_blocks.h"
#include "board/obstacles/board_bottom_layer.h"
#include "board/obstacles/board_covers.h"
#include "board/obstacles/board_infection.h"
#include "board/obstacles/board_statues.h"
#include "board/obstacles/board_stones.h"
#include "board/rules/hit_rules.h"
#include "board/special_maker.h"
#include "board/specials/board_combinations.h"
#include "board/specials/board_gun.h"
#include "board/specials/board_missiles.h"
#include "board/specials/board_specials.h"
#include "board/turn_flow.h"

namespace dorvy {

BoardParts::BoardParts() = default;
BoardParts::~BoardParts() { clear(); }

// Resetting an empty pointer does nothing, so this may run on a partly assembled set, or a second
// time from the destructor. reset() nulls the pointer before it deletes the family, so a guarded
// operation called during that deletion finds no target.
void BoardParts::clear() {
  tutorial.reset();
  butler.reset();
  ending.reset();
  clearShow.reset();
  gun.reset();
  missiles.reset();
  combinations.reset();
  specials.reset();
  guides.reset();
  removal.reset();
  input.reset();
  swap.reset();
  builder.reset();
  matcher.reset();
  hints.reset();
  specialMaker.reset();
  gravity.reset();
  factory.reset();
  bigBlocks.reset();
  covers.reset();
  statues.reset();
  stones.reset();
  infection.reset();
  bottomLayer.reset();
  objects.reset();
  hitRules.reset();
  spawnDraws.reset();
  context.reset();
}

}  // namespace dorvy

// BoardMissiles: the fish missiles in flight. A firing fish (or a fish pair) launches one; every frame the tick
// flies them all in launch order, asks the mission-target search for a cell when a missile's straight flight is
// over, and lands the impact of what the missile carries: an ordinary hit, a line from the cell, or a bomb's 5 x 5
// blast around it. A missile that finds no cell at all leaves without an impact. The flights are kept beside the
// board's missile records, one for one.
#pragma once

#include <functional>
#include <vector>

#include "board/board_context.h"
#include "board/rules/missile_flight.h"
#include "board/rules/targets.h"
#include "board/specials/board_specials.h"

namespace dorvy {

class BoardMissiles {
 public:
  // The impacts land through `specials`; the mission's cells that a missile aims at come from the services.
  BoardMissiles(BoardContext& context, BlockServices& blockOps, SpecialServices& specialOps,
                ObstacleServices& obstacleOps, MissionServices& missionOps, BoardSpecials& specials)
      : ctx_(context),
        blockOps_(blockOps),
        specialOps_(specialOps),
        obstacleOps_(obstacleOps),
        missionOps_(missionOps),
        specials_(specials) {}

  // Launches a missile of `kind` (0 plain, 1 horizontal line, 2 vertical line, 3 bomb) from `from` after `delay`.
  void Serch_CrashBlock_for_Fish(Cell from, int kind, float delay);
  // Flies every missile one frame of `dt` seconds.
  void tick_for_Fish_Missile(float dt);
  std::size_t inFlight() const { return flights_.size(); }

  // The target of the missile at `index`, with the others' choices discounted. None when no cell exists.
  std::optional<Cell> getTargetPos_Serch_CrashBlock_for_Fish(std::size_t index);

  // The impacts on a target cell.
  void Remove_Block_at_BubbleGun_Fish(Cell c);
  void Remove_Block_at_BubbleGun_Width(Cell c);
  void Remove_Block_at_BubbleGun_Height(Cell c);
  void Remove_Block_at_BubbleGun_Boom(Cell c);
  // A bubble-gun shot that landed as a missile of a kind would: the impact of that kind on the cell. The colour
  // bomb's does nothing.
  void Delay_Remove_Block_at_BubbleGun_Fish(Cell c) { Remove_Block_at_BubbleGun_Fish(c); }
  void Delay_Remove_Block_at_BubbleGun_Width(Cell c) { Remove_Block_at_BubbleGun_Width(c); }
  void Delay_Remove_Block_at_BubbleGun_Height(Cell c) { Remove_Block_at_BubbleGun_Height(c); }
  void Delay_Remove_Block_at_BubbleGun_Boom(Cell c) { Remove_Block_at_BubbleGun_Boom(c); }
  void Delay_Remove_Block_at_BubbleGun_Equal(Cell) {}

 private:
  BoardContext& ctx_;
  BlockServices& blockOps_;
  SpecialServices& specialOps_;
  ObstacleServices& obstacleOps_;
  MissionServices& missionOps_;
  BoardSpecials& specials_;
  std::vector<rules::MissileFlight> flights_;  // one per entry of the board's missile list

  // Handles one missile; false when it left the list.
  bool flyOne(std::size_t index, float dt);
  void remove(std::size_t index);
  void impact(std::size_t index);
  // A line missile's impact: its cell is hit and a sweep runs along its row or column.
  void lineImpact(Cell c, bool horizontal);
  void after(float delay, std::function<void()> fn, int tag = -1);
};

}  // namespace dorvy

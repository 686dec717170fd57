// TutoItems: the demonstration board's throws at a cell: the three in-game items (a hammer on one cell, a cross of
// two lines, a colour bomb on one colour), the bubble gun's shot and the fish, which loops through a random
// waypoint and lands on a cell the missions choose. An item used here is counted on the board only: the player's
// stock is the real game's and a demonstration never spends it.
#pragma once

#include <optional>

#include "board/board_types.h"
#include "engine/types.h"
#include "tutorial_board/tuto_records.h"

namespace dorvy {

class PuzzlePlaytuto;

namespace tuto {

class TutoItems {
 public:
  explicit TutoItems(PuzzlePlaytuto& board);

  // The in-game item that is being used and its target (the touch end that starts an item sets both).
  void setItemUse(int item, Cell target);
  // The touch that ends on the chosen item's target starts the item there: false when it cannot (item 3 wants an
  // uncovered colour block), and the touch is then a tap.
  bool useItemOnTarget(int item);
  void Make_ItemUseAction_1();
  void Make_ItemUseAction_2();
  void Make_ItemUseAction_3();
  void Play_Item_Action_1();
  void Play_Item_Action_2();
  void Play_Item_Action_3();
  void End_Action_BubbleGun();
  void Serch_CrashBlock_for_Fish(BlockTypeTuto& cell, int type, float delay);
  void Delay_Remove_Block_at_BubbleGun(int x, int y);
  void Delay_Remove_Block_at_BubbleGun_Fish(int x, int y);
  void Delay_Remove_Block_at_BubbleGun_Width(int x, int y);
  void Delay_Remove_Block_at_BubbleGun_Height(int x, int y);
  void Delay_Remove_Block_at_BubbleGun_Boom(int x, int y);
  void Delay_Remove_Block_at_BubbleGun_Equal(int, int) {}
  // The cell the bubble gun and the fish aim at by the missions; none without a candidate.
  std::optional<Cell> missionTarget();

 private:
  void itemDone(int item);
  void fishLanded(int x, int y);
  void stripeLanded(int x, int y, bool vertical);
  // A landing's own stop of the pending refill, and its refill after `wait`.
  void stopLandingRefill();
  void landingRefill(engine::Seconds wait);

  PuzzlePlaytuto& board_;
  int itemInUse_ = 0;
};

}  // namespace tuto
}  // namespace dorvy

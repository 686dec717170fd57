// BoardBushAndBirds: what two big blocks leave on the board. A destroyed bush throws weed tiles onto its own cells
// and the cells around it; a bird house hit hard enough sends its birds off to turn up to three blocks near the top
// into drop items. The birds that sit on the house between hits are kept here while its picture is replaced. The
// big-block rules decide when; this class does the rest.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/board_context.h"
#include "board/objects/block_landing.h"

namespace dorvy {

class BoardBushAndBirds {
 public:
  // The landing's mission, hint and falling tick, and the block layer's world points come through the services; the
  // birds fly on the host's effects when it has them.
  BoardBushAndBirds(BoardContext& context, TurnServices& turnOps, HintServices& hintOps, MissionServices& missionOps)
      : ctx_(context), turnOps_(turnOps), hintOps_(hintOps), missionOps_(missionOps) {}

  // ---- Bush ------------------------------------------------------------------------------------------------------
  std::vector<Cell> Get_PossiblePos_Mission20_For_Bush(int row, int column) const;
  // The bush anchored at (column, row) is gone: its weeds fly out from `centre` (board space).
  void spreadWeeds(int row, int column, engine::Vec2 centre);
  // One weed tile's flight under the block layer.
  void MakeBlock_Effect_Bush(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay, float scale,
                             std::function<void()> halfway, std::function<void()> landed);
  void HideOriginalBlock_For_Bush(int row, int column);
  // Weeds of two hit points on the cell.
  void ChangeBlock20_For_Bush(int row, int column);

  // ---- Bird house ------------------------------------------------------------------------------------------------
  std::vector<Cell> Get_PossiblePos_Mission30_For_BirdHouse();
  // The birds leave the house at `from` (board space) for their cells.
  void releaseBirds(engine::Vec2 from);
  void HideOriginalBlock_For_BirdHouse(int row, int column);
  // The cell becomes drop item 1.
  void ChangeBlockMissionA_For_BirdHouse(int row, int column);
  // The cell's block goes outright, with no effect and no count, and the cell is no longer aimed at.
  void RemoveBlock_For_BirdHouse(int row, int column);
  // Bird 1..3 lands on its perch on the house picture.
  void Make_Bird_For_BirdHouse(int bird, engine::Node* house);
  // Takes a bird off the house and keeps it; `reattachBirds` puts the kept birds on the new picture.
  bool CallFuncInsertBird(engine::Node* bird, engine::Node* house);
  void reattachBirds(engine::Node* house);
  std::size_t savedBirdCount() const { return savedBirds_.size(); }

 private:
  BoardContext& ctx_;
  TurnServices& turnOps_;
  HintServices& hintOps_;
  MissionServices& missionOps_;
  std::vector<std::pair<std::unique_ptr<engine::Node>, int>> savedBirds_;
};

}  // namespace dorvy

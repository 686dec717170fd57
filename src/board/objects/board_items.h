// BoardItems: the board side of the three in-game items and of the start boosters. The HUD selects an item and the
// board darkens; the next release on a cell spends it: its icon flies from the HUD button to the cell in a show of
// about two seconds, then item 1 breaks the cell, item 2 clears its row and column and item 3 removes every block
// of its colour. At stage start the chosen boosters become specials on cells that no mission needs. A tapped
// special fires here too, with its touch effect.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/board_stage.h"
#include "board/rules/boosters.h"
#include "board/rules/targets.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardItems {
 public:
  // Seconds from the release to each item's effect and to the end of its action.
  static constexpr float kEffectAt[4] = {0, 2.6f, 2.0f, 1.9f};
  static constexpr float kEndAt[4] = {0, 2.9f, 2.3f, 0};

  // The board settles through `turn`; a cell an item reaches takes its hit, a special there fires, the sweeps and
  // strikes go off, boosters become specials and a colour bomb's action ends through the services. The stock, the
  // booster choice and the HUD's buttons are the host's; the boosters' carrier, the end of their delivery and the
  // node under the dark overlay are the stage's.
  BoardItems(BoardContext& context, BlockServices& blockOps, SpecialServices& specialOps, MissionServices& missionOps,
             TurnFlow& turn, BoardStage& stage)
      : ctx_(context),
        blockOps_(blockOps),
        specialOps_(specialOps),
        missionOps_(missionOps),
        turn_(turn),
        stage_(stage) {}

  // ---- In-game items ---------------------------------------------------------------------------------------------
  void Use_Item_Mode_Change(int item);
  void setting_Dark_BackGround(bool on, float fadeTime, float delay);
  bool itemTakes(int item, Cell target) const { return rules::itemTakes(ctx_.state, item, target); }
  // The release spent `item` on `target`: its show, then its effect.
  void useItem(int item, Cell target);
  // Each item's effect on its target and its bookkeeping: item 1 breaks the cell, item 2 clears its row and
  // column, item 3 strikes every block of its colour.
  void Play_Item_Action_1(Cell target);
  void Play_Item_Action_2(Cell target);
  void Play_Item_Action_3(Cell target);
  // The next item use leaves the stock alone (the tutorial's).
  void setFreeUse(bool on) { ctx_.state.freeItemUse = on; }

  // ---- Tapped specials -------------------------------------------------------------------------------------------
  // Fires the special of a tapped or swapped cell with the touch effect; a bomb swells first. The player's touch
  // always fires it: a skip-once flag left on the cell is cleared.
  void Make_Use_Item_Effect(Cell c);
  void Delay_SpecialCrash_for_UseItem(Cell c);

  // ---- Start boosters --------------------------------------------------------------------------------------------
  void setting_StartItem_Action();
  // The propeller's reward: nothing calls it and it does nothing.
  void fnPropellerGetProduction() {}
  // The i-th booster (in delivery order) reached its cell.
  void arrive(int index);
  // The video's booster reached position n; nothing when n is not its position.
  void arriveVideo(int n) {
    if (n == videoIndex_) arrive(n);
  }
  const std::vector<Cell>& boosterCells() const { return ctx_.state.startItemCells; }

 private:
  BoardContext& ctx_;
  BlockServices& blockOps_;
  SpecialServices& specialOps_;
  MissionServices& missionOps_;
  TurnFlow& turn_;
  BoardStage& stage_;
  std::vector<ShapeCode> shapes_;
  int videoIndex_ = -1;

  engine::Vec2 itemButton(int item) const;
  engine::Vec2 colourBombStart() const;
  // The shows: each item's icon flies from its HUD button to the target.
  void Make_ItemUseAction_1(Cell target);
  void Make_ItemUseAction_2(Cell target);
  void Make_ItemUseAction_3();
  engine::Node* flyingIcon(const char* frame, engine::Vec2 from, float scale);
  void bookkeeping(int item);
  // A cell that can still take a booster: a plain, uncovered colour block.
  bool takesBooster(Cell c) const;
  // Another cell no mission needs and no booster has, drawn at random; none when the board has none.
  std::optional<Cell> freeBoosterCell();
};

}  // namespace dorvy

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
#include "board/rules/boosters.h"
#include "board/rules/targets.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardItems {
 public:
  // Seconds from the release to each item's effect and to the end of its action.
  static constexpr float kEffectAt[4] = {0, 2.6f, 2.0f, 1.9f};
  static constexpr float kEndAt[4] = {0, 2.9f, 2.3f, 0};

  struct Hooks {
    std::function<void(Cell cell, bool horizontal, float delay)> stripe;
    std::function<void(Cell cell, bool horizontal, float delay)> lineCrash;
    // The colour bomb's strike of `kind` from a board position; it settles the board itself.
    std::function<void(int kind, engine::Vec2 from)> colourStrike;
    std::function<void()> quake;
    std::function<void(int item)> takeFromStock;
    // Where the HUD's button of item 1 to 3 sits, in board space; none without a HUD.
    std::function<std::optional<engine::Vec2>(int item)> itemButton;
    // ---- Start boosters ----
    rules::MissionCellFinder findCells;
    std::function<rules::BoosterChoice()> boosterChoice;
    std::function<void()> videoBoosterUsed;
    std::function<void(Cell cell, ShapeCode shape)> makeSpecial;
    // Carries the boosters to their cells, calling arrive(i) for the i-th and then StartItem_Action_End. The
    // carrier may reorder the cells (the i-th arrival then serves the i-th cell of the new order).
    std::function<void(std::vector<Cell>& cells, std::function<void(int)> arrive)> deliver;
    std::function<void()> startItemEnd;
    // The node the dark overlay goes under (the board); the families' parent without it.
    std::function<engine::Node*()> overlayParent;
  };

  // The board settles through `turn`; a cell an item reaches takes its hit, a special there fires and a colour
  // bomb's action ends through `board`.
  BoardItems(BoardContext& context, BoardServices& board, TurnFlow& turn, Hooks hooks)
      : ctx_(context), board_(board), turn_(turn), hooks_(std::move(hooks)) {}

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
  // The i-th booster (in delivery order) reached its cell.
  void arrive(int index);
  // The video's booster reached position n; nothing when n is not its position.
  void arriveVideo(int n) {
    if (n == videoIndex_) arrive(n);
  }
  const std::vector<Cell>& boosterCells() const { return ctx_.state.startItemCells; }

 private:
  BoardContext& ctx_;
  BoardServices& board_;
  TurnFlow& turn_;
  Hooks hooks_;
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

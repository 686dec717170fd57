// The board's in-game items and start boosters, wired to the parts, the player's stock and the deliveries.
#include "board/board_effects.h"
#include "board/board_families.h"
#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"
#include "engine/action.h"

namespace dorvy {

// The context, objects and turnFlow parts must exist before this runs, as all three are
// dereferenced here. The hooks capture this, so they must not be called once the board is gone.
void PuzzlePlay::makeItems() {
  BoardContext& ctx = *parts_->context;
  auto findCells = [this](int type, std::vector<Cell>& list) { parts_->findCells(type, list); };

  BoardItems::Hooks itemHooks;
  // specials() is asked when a hook runs, not when it is made, so the specials may be created
  // after the items. While there are none, the four hooks that use them do nothing.
  itemHooks.stripe = [this](Cell c, bool horizontal, float delay) {
    if (BoardSpecials* sp = specials()) sp->Create_Eff_Stripe(c, horizontal, delay, true);
  };
  itemHooks.lineCrash = [this](Cell c, bool horizontal, float delay) {
    if (BoardSpecials* sp = specials()) horizontal ? sp->Width_Crash(c, delay) : sp->Height_Crash(c, delay);
  };
  itemHooks.colourStrike = [this](int kind, engine::Vec2 from) {
    if (BoardSpecials* sp = specials()) sp->FiveMatchBlock_Action(kind, from);
  };
  itemHooks.quake = [this] {
    if (BoardSpecials* sp = specials()) sp->Action_Quake();
  };
  itemHooks.takeFromStock = [this](int item) { host().changeStock(item, -1); };
  itemHooks.findCells = findCells;
  itemHooks.boosterChoice = [this] { return host().startBoosterChoice(); };
  itemHooks.videoBoosterUsed = [this] { host().videoBoosterUsed(); };
  itemHooks.makeSpecial = [this](Cell c, ShapeCode shape) { Make_SpecialBlockInfo(c, shape, c, 0, false, 0, true); };
  // The end of a delivery counts down prePlayPending: with 2 pending, the first call leaves 1 and
  // the second starts play.
  itemHooks.startItemEnd = [this] { StartItem_Action_End(); };
  itemHooks.deliver = [this](std::vector<Cell>& cells, const std::function<void(int)>& arrive) {
    deliverBoosters(cells, arrive);
  };
  itemHooks.overlayParent = [this]() -> engine::Node* { return this; };
  // The host's button point is converted into the block layer's space, so the result can be used
  // together with positions on that layer. No button or no layer gives nullopt.
  itemHooks.itemButton = [this](int item) -> std::optional<engine::Vec2> {
    const engine::Node* layer = childByTag(kBlockLayerTag);
    const std::optional<engine::Vec2> button = host().itemButtonPoint(item);
    if (!button || !layer) return std::nullopt;
    return layer->convertToNodeSpace(*button);
  };
  parts_->objects->items = std::make_unique<BoardItems>(ctx, *parts_, *parts_->turnFlow, itemHooks);
}

}  // namespace dorvy

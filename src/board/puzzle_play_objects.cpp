// The board's dynamite, magic-hat, mission-object, bush and bird-house, and item families, wired to the board.
#include "board/board_effects.h"
#include "board/objects/board_objects.h"
#include "board/puzzle_play.h"
#include "engine/action.h"

namespace dorvy {

void PuzzlePlay::makeObjectFamilies() {
  parts_->objects = std::make_unique<BoardObjects>();
  BoardContext& ctx = *parts_->context;
  auto remove = [this](Cell c, float delay) { Delete_Block_Action(c.x, c.y, delay); };
  auto fire = [this](Cell c) { SpecialBlock_Crash(c.x, c.y, 0); };
  // The effects over the screen; null in a board without them (tests, tools).
  auto effects = [this] { return host().effects(); };
  auto world = [this](engine::Vec2 boardPoint) {
    const engine::Node* layer = childByTag(kBlockLayerTag);
    return layer ? layer->convertToWorldSpace(boardPoint) : boardPoint;
  };

  BoardMissionObjects::Hooks objectHooks;
  objectHooks.removeBlock = remove;
  objectHooks.fireSpecial = fire;
  objectHooks.settle = [this] { BlockMove_EmptyPos(); };
  objectHooks.bottomHit = [this](Cell c) { Crash_Ice_Object(&state_.ice[c]); };
  objectHooks.groundHits = [this](Cell c) {
    Crash_Stone_Infection_Object(c.x, c.y, 0, 0);
    Crash_Stone_Object_Delay(c.x, c.y, 0, 0);
  };
  objectHooks.fillInfection = [this](Cell c, int size) { Create_Fill_Infection_Object(c.x, c.y, size); };
  objectHooks.boxHit = [this](Cell c) { CrashObject_Box(c.x, c.y); };
  objectHooks.debris = [this](engine::Vec2 at, bool web) {
    if (web) {
      CreateEffect_LockCrash(at);
    } else {
      CreateEffect_InfectIceCrash(at);
    }
  };
  objectHooks.balloonFlight = [this, effects, world](Cell c, std::function<void()> popped) {
    BoardEffects* fx = effects();
    if (!fx) {
      runAfter(*parts_->context, 0.6f, std::move(popped));
      return;
    }
    fx->Effect_for_BalloonAdds({}, c.x, c.y, world(geometry_.centre(c)), 0, engine::call(std::move(popped)));
  };
  objectHooks.pinwheelSparkle = [effects](engine::Vec2 at) {
    if (BoardEffects* fx = effects()) fx->Particle_Pinwheel_small(at);
  };
  objectHooks.pinwheelFlight = [this, effects](engine::Vec2 at, std::function<void()> arrived) {
    if (BoardEffects* fx = effects()) {
      fx->Effect_for_GetPinWheel(at, 0, engine::call(std::move(arrived)));
    } else {
      runAfter(*parts_->context, 0.6f, std::move(arrived));
    }
  };
  objectHooks.vaseBurst = [this, effects](engine::Vec2 at, bool broken, std::function<void()> done) {
    BoardEffects* fx = effects();
    if (!fx) {
      if (done) runAfter(*parts_->context, 0.4f, std::move(done));
      return;
    }
    fx->MakeEffect(at, "eff_block_special_cookieoven.png", 0.5f);
    fx->Make_Break_Effect_Big(at, "eff_block_special_bowl_a%02d.png", 5, 1, 0, 0.8f, {}, 1.0f);
    if (broken)
      fx->Make_Break_Effect_Big(at, "eff_block_special_bowl_b%02d.png", 4, 1, 0, 0.5f, engine::call(std::move(done)),
                                1.0f);
  };
  parts_->objects->missionObjects = std::make_unique<BoardMissionObjects>(ctx, objectHooks);

  BoardMagicHat::Hooks hatHooks;
  hatHooks.findCells = [this](int type, std::vector<Cell>& list) { FindBlockPos_at_MissionType(type, list); };
  hatHooks.collect = [this](Cell c, float delay) { getBlock_forMission(c.x, c.y, delay); };
  hatHooks.stopHint = [this] {
    if (parts_->hints) parts_->hints->MatchAble_Action_Stop();
  };
  hatHooks.restartFalling = [this] { Switch_Tick_Moving(true); };
  hatHooks.throwFlight = [this, effects, world](engine::Vec2 from, engine::Vec2 to, std::function<void()> halfway,
                                                std::function<void()> landed) {
    BoardEffects* fx = effects();
    if (!fx) {
      runAfter(*parts_->context, 0.25f, std::move(halfway));
      runAfter(*parts_->context, 0.5f, std::move(landed));
      return;
    }
    const engine::Node* layer = childByTag(kBlockLayerTag);
    const float scale = 0.5f * (layer ? layer->scale() : 1.0f);
    fx->MakeBlock_Effect_MagicHat(world(from), world(to), "block_basic0006.png", 0, scale,
                                  engine::call(std::move(halfway)), engine::call(std::move(landed)));
  };
  parts_->objects->hats = std::make_unique<BoardMagicHat>(ctx, hatHooks);

  BoardBushAndBirds::Hooks bushHooks;
  bushHooks.collect = hatHooks.collect;
  bushHooks.stopHint = hatHooks.stopHint;
  bushHooks.restartFalling = hatHooks.restartFalling;
  bushHooks.birdFlight = [this, effects, world](engine::Vec2 from, engine::Vec2 to, float delay,
                                                std::function<void()> halfway, std::function<void()> landed) {
    BoardEffects* fx = effects();
    if (!fx) {
      runAfter(*parts_->context, delay + 0.25f, std::move(halfway));
      runAfter(*parts_->context, delay + 0.5f, std::move(landed));
      return;
    }
    fx->MakeBlock_Effect_BirdHouse(world(from), world(to), "object_mission_a.png", delay, 0.5f,
                                   engine::call(std::move(halfway)), engine::call(std::move(landed)));
  };
  parts_->objects->bushAndBirds = std::make_unique<BoardBushAndBirds>(ctx, bushHooks);

  BoardDynamite::Hooks dynamiteHooks;
  dynamiteHooks.removeBlock = [remove](Cell c, bool, float delay) { remove(c, delay); };
  dynamiteHooks.hit = [this](Cell c, rules::HitKind kind, float) {
    switch (kind) {
      case rules::HitKind::TakeWeb:
        parts_->objects->missionObjects->Take_Web(c);
        break;
      case rules::HitKind::HitBox:
        CrashObject_Box(c.x, c.y);
        break;
      case rules::HitKind::StoneHit:
        Crash_Stone_Object(c.x, c.y);
        break;
      default:
        break;
    }
  };
  dynamiteHooks.blastAnimation = [this](engine::Vec2 centre) {
    host().playSkeleton({.directory = "spine/dynamite/",
                         .name = "dynamite",
                         .animation = "cake",
                         .parent = childByTag(kBlockLayerTag),
                         .z = 10000,
                         .at = centre});
  };
  dynamiteHooks.colourBombEnd = [this] { EqualBlock_Crash_End(); };
  dynamiteHooks.settle = [this] { BlockMove_EmptyPos(); };
  parts_->objects->dynamite = std::make_unique<BoardDynamite>(ctx, dynamiteHooks);

  BoardItems::Hooks itemHooks;
  itemHooks.hitCell = [this](Cell c) { CrashBlock_at_Point(c.x, c.y, 0); };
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
  itemHooks.fireSpecial = fire;
  itemHooks.colourBombEnd = [this] { EqualBlock_Crash_End(); };
  itemHooks.settle = [this] { BlockMove_EmptyPos(); };
  itemHooks.takeFromStock = [this](int item) { host().changeStock(item, -1); };
  itemHooks.findCells = hatHooks.findCells;
  itemHooks.boosterChoice = [this] { return host().startBoosterChoice(); };
  itemHooks.videoBoosterUsed = [this] { host().videoBoosterUsed(); };
  itemHooks.makeSpecial = [this](Cell c, ShapeCode shape) { Make_SpecialBlockInfo(c, shape, c, 0, false, 0, true); };
  itemHooks.startItemEnd = [this] { StartItem_Action_End(); };
  itemHooks.deliver = [this](std::vector<Cell>& cells, const std::function<void(int)>& arrive) {
    deliverBoosters(cells, arrive);
  };
  itemHooks.overlayParent = [this]() -> engine::Node* { return this; };
  itemHooks.itemButton = [this](int item) -> std::optional<engine::Vec2> {
    const engine::Node* layer = childByTag(kBlockLayerTag);
    const std::optional<engine::Vec2> button = host().itemButtonPoint(item);
    if (!button || !layer) return std::nullopt;
    return layer->convertToNodeSpace(*button);
  };
  parts_->objects->items = std::make_unique<BoardItems>(ctx, itemHooks);
}

}  // namespace dorvy

/*
 * Applies hits on balloons, webs, pinwheels and vases to the shared board state, and keeps the
 * mission counters in step with what the HUD shows. A completed pinwheel, a broken vase or a
 * wanted coloured block raises an in-flight counter at once; a later callback lowers it and raises
 * the main counter through arrive or upCountBreakBlock. Where the host has no effects layer, a
 * plain timer runs the same callback, so the counts do not depend on drawing. Balloons chain the
 * same way: Balloon_Crash takes a neighbouring balloon, CrashAction_Balloon blasts from its cell
 * later, and each blast puts off the board's settling.
 */
#include "board/objects/board_mission_objects.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/board_effects.h"
#include "board/rules/mission_objects.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "level/map_data.h"

namespace dorvy {

namespace {

// The scale shakeVase gives a vase back before moving it.
constexpr float kBlockScale = 0.5f;
// Seconds until a balloon's or pinwheel's callback runs when there is no effects layer to run it
// after a flight.
constexpr float kFallbackFlight = 0.6f;
// How long a broken vase's pieces take to fly off when no effect layer shows them.
constexpr float kVaseWait = 0.4f;

}  // namespace

// Without a parent node there is no world space to convert to, so the centre comes back in the
// board's own coordinates.
engine::Vec2 BoardMissionObjects::worldOf(Cell c) const {
  const engine::Vec2 centre = ctx_.geometry.centre(c);
  return ctx_.parent ? ctx_.parent->convertToWorldSpace(centre) : centre;
}

// ---- Balloons ----------------------------------------------------------------------------------------------------

void BoardMissionObjects::CrashAction_Balloon(int x, int y) {
  const Cell c{x, y};
  if (c.onBoard()) {
    const BlockType& b = ctx_.state.cells[c];
    // Only a plain balloon still in the cell is removed here. Otherwise, as when a chained blast
    // has already taken it, the call just lifts the move lock that Balloon_Crash put on the cell.
    if (b.kind == BLOCK_BALLOON && b.special == SPECIAL_NONE) {
      blockOps_.remove(c, 0);
    } else {
      ctx_.state.moveLock[c] = false;
    }
  }
  // Radius -1 gives a one-cell blast and, not being above 0, keeps Balloon_Crash from removing
  // whatever is in the centre.
  Balloon_Crash(x, y, -1, 0);
}

void BoardMissionObjects::Take_Web(Cell c) {
  BlockType& b = ctx_.state.cells[c];
  // The picture is optional: with no sprite or no "Spider" child the cover still comes off in the
  // state below.
  if (engine::Node* sprite = b.sprite.get())
    if (engine::Node* web = sprite->childByName("Spider")) {
      obstacleOps_.webDebris(sprite->position());
      web->run(engine::sequence(engine::fadeOut(0.1f), engine::removeSelf()));
    }
  // The cover goes at once, not after the 0.1 s fade, so rules that read the cell next already see
  // it uncovered.
  b.cover = COVER_NONE;
  ctx_.hud.playSound("sound/EFF_map_bl_remove");
}

// Clears the floor record of an infected cell. The debris needs the node's position, so it is made
// before the node is removed, and the counter rises before the HUD is told to refresh.
void BoardMissionObjects::breakBadInfection(Cell c) {
  Object_Ice_Type& floor = ctx_.state.ice[c];
  if (engine::Node* n = floor.sprite.get()) {
    obstacleOps_.badInfectionDebris(n->position());
    n->removeFromParent();
  }
  floor = Object_Ice_Type{};
  ++ctx_.counters.BreakIceInfectionObject;
  ctx_.hud.updateMissionCount(MISSION_BAD_INFECTION);
  ctx_.state.badInfectionBroken = true;
}

// Hits the centre first, then the ground and infection around it, then the cells that balloonBlast
// lists. The delay reaches only the listed removals and the settling; the centre's removal,
// specials, webs and boxes are handled at once. An off-board centre skips the centre and ground
// work.
void BoardMissionObjects::Balloon_Crash(int x, int y, int radius, float delay) {
  BoardState& s = ctx_.state;
  const Cell centre{x, y};
  ctx_.hud.playCharacterFace(1);
  if (centre.onBoard()) {
    if (radius > 0 && s.cells[centre].hasBlock()) blockOps_.remove(centre, 0);
    hitOps_.hitBottom(centre);
    if (s.ice[centre].type == ICE_BAD_INFECTION) breakBadInfection(centre);
  }
  // A radius of -1 becomes 1, so the ground hits and the infection fill below get 2, one more than
  // the blast itself.
  const int r = radius < 0 ? 1 : radius;
  if (centre.onBoard()) hitOps_.groundHitsAround(centre, r + 1);
  if (centre.onBoard()) hitOps_.fillInfection(centre, r + 1);
  for (const rules::BalloonStep& step : rules::balloonBlast(s, centre, r)) {
    const Cell c = step.cell;
    switch (step.hit) {
      case rules::BalloonHit::FireSpecial:
        specialOps_.fireSpecial(c);
        break;
      case rules::BalloonHit::Remove:
        blockOps_.remove(c, delay);
        break;
      case rules::BalloonHit::Balloon: {
        blockOps_.remove(c, delay);
        // The cell stays locked while the burst is in flight; CrashAction_Balloon runs at the end
        // of it and starts the next blast from this cell.
        s.moveLock[c] = true;
        auto popped = [this, c] { CrashAction_Balloon(c.x, c.y); };
        if (BoardEffects* fx = ctx_.flow.effects()) {
          fx->Effect_for_BalloonAdds({}, c.x, c.y, ctx_.toWorld(ctx_.geometry.centre(c)), 0, engine::call(popped));
        } else {
          runAfter(ctx_, kFallbackFlight, popped);
        }
        break;
      }
      case rules::BalloonHit::TakeWeb:
        Take_Web(c);
        break;
      case rules::BalloonHit::HitBox:
        hitOps_.hitBox(c);
        // The mark is cleared right after the hit, so it does not outlast this step of the blast.
        s.boxHitMark[c] = false;
        break;
    }
  }
  s.scoreStep += 5;
  // Any settling still waiting under this tag is dropped before a new one is scheduled, so in a
  // chain of balloons each blast restarts the wait and the board settles after the last one.
  if (ctx_.parent) ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
  engine::log("stopAllActions Point :: 8");
  runAfter(
      ctx_, delay + ctx_.tuning.settle.balloon, [this] { turn_.settle(); }, static_cast<int>(BoardTag::Settle));
}

// ---- Arrivals ----------------------------------------------------------------------------------------------------

void BoardMissionObjects::arrive(std::int32_t& main, std::int32_t* inFlight, int missionCode) {
  ++main;
  if (inFlight) *inFlight = std::max(0, *inFlight - 1);
  ctx_.hud.updateMissionCount(missionCode);
}

void BoardMissionObjects::UpCount_PetSnack() {
  BoardCounters& k = ctx_.counters;
  arrive(k.BreakPetSnackCount, &k.BreakPetSnackCount_After, MISSION_PET_SNACK);
}
void BoardMissionObjects::UpCount_PinWheel() {
  BoardCounters& k = ctx_.counters;
  arrive(k.BreakPinWheelCount, &k.BreakPinWheelCount_After, MISSION_PINWHEEL);
}
void BoardMissionObjects::UpCount_MailBox() {
  BoardCounters& k = ctx_.counters;
  arrive(k.BreakMailBoxCount, &k.BreakMailBoxCount_After, MISSION_MAILBOX);
}
void BoardMissionObjects::UpCount_SpecialPig() { arrive(ctx_.counters.BreakSpecialPigCount, nullptr, MISSION_PIG); }
void BoardMissionObjects::UpCount_BreakCoin() {
  BoardCounters& k = ctx_.counters;
  arrive(k.BreakCoinCount, &k.BreakCoinCount_After, MISSION_COIN);
}
void BoardMissionObjects::UpCount_BreakVase() {
  BoardCounters& k = ctx_.counters;
  arrive(k.BreakVaseCount, &k.BreakVaseCount_After, MISSION_VASE);
}
// The three clock counters refresh the HUD with code 0, the same one upCountBreakBlock passes.
void BoardMissionObjects::UpCount_BreakClock() {
  BoardCounters& k = ctx_.counters;
  arrive(k.BreakDropObject_1, &k.BreakDropObject_1After, 0);
}
void BoardMissionObjects::UpCount_BreakClock_2() {
  BoardCounters& k = ctx_.counters;
  arrive(k.BreakDropObject_2, &k.BreakDropObject_2After, 0);
}
void BoardMissionObjects::UpCount_BreakClock_3() {
  BoardCounters& k = ctx_.counters;
  arrive(k.BreakDropObject_3, &k.BreakDropObject_3After, 0);
}

void BoardMissionObjects::upCountBreakBlock(int kind) {
  // Kinds 1 to 9 map to slots 0 to 8 of collected and inFlight; anything else is ignored.
  if (kind < 1 || kind > 9) return;
  const auto i = static_cast<std::size_t>(kind - 1);
  BoardState& s = ctx_.state;
  ++s.collected[i];
  s.inFlight[i] = std::max(0, s.inFlight[i] - 1);
  ctx_.hud.updateMissionCount(0);
}

// Reads the kind from the cell, so it has to run before the block is cleared. The kind and
// position are captured now and used after the delay, when the cell may hold something else.
void BoardMissionObjects::getBlock_forMission(int x, int y, float delay) {
  const MapDataLight* m = ctx_.level.mission();
  const Cell c{x, y};
  if (!m || !c.onBoard()) return;
  const auto& types = m->targetTypes;
  const bool colourMission = std::any_of(types.begin(), types.end(), [](int t) {
    return (t >= MISSION_COLOR_1 && t <= MISSION_KIND_9) || t == MISSION_BALLOON;
  });
  if (!colourMission) return;
  const int kind = ctx_.state.cells[c].kind;
  if (kind < BLOCK_COLOR_1 || kind > BLOCK_BALLOON) return;
  BoardState& s = ctx_.state;
  const auto i = static_cast<std::size_t>(kind - 1);
  // A target without a matching count is worth 0, so nothing flies for it.
  auto countOf = [&](std::size_t slot) { return slot < m->targetCounts.size() ? m->targetCounts[slot] : 0; };
  bool flies = false;
  // Only the first three targets can send an icon. The test looks at collected blocks and leaves
  // out those in flight: with a target of 10, 9 collected and 1 on its way, one more block still
  // flies.
  for (std::size_t slot = 0; slot < types.size() && slot < 3; ++slot)
    if (types[slot] == kind && s.collected[i] < countOf(slot)) {
      flies = true;
      break;
    }
  // A balloon can also be wanted through MISSION_BALLOON instead of its own kind number. It is
  // then announced as in flight, but no icon is sent.
  bool balloonWanted = false;
  if (!flies && kind == BLOCK_BALLOON)
    for (std::size_t slot = 0; slot < types.size(); ++slot)
      if (types[slot] == MISSION_BALLOON && s.collected[i] < countOf(slot)) balloonWanted = true;
  if (flies || balloonWanted) ++s.inFlight[i];

  const engine::Vec2 from = worldOf(c);
  using Arrival = void (BoardMissionObjects::*)();
  // Indexed by kind - 1, so the order must follow the block kinds, and the table must reach as far
  // as the range test above lets kinds through.
  static constexpr Arrival kArrivals[] = {
      &BoardMissionObjects::UpCount_BreakBlock1, &BoardMissionObjects::UpCount_BreakBlock2,
      &BoardMissionObjects::UpCount_BreakBlock3, &BoardMissionObjects::UpCount_BreakBlock4,
      &BoardMissionObjects::UpCount_BreakBlock5, &BoardMissionObjects::UpCount_BreakBlock6,
      &BoardMissionObjects::UpCount_BreakBlock7};
  auto counted = [this, arrival = kArrivals[kind - 1]] { (this->*arrival)(); };
  if (flies && kind != BLOCK_BALLOON) {
    // The count follows the icon's arrival.
    runAfter(ctx_, delay, [this, kind, from, counted] { ctx_.hud.flyToMission(kind, from, counted); });
    return;
  }
  // A balloon's icon gets an empty callback, because its count runs on the delay alone. Colours
  // that send no icon are counted the same way.
  if (flies) runAfter(ctx_, delay, [this, from] { ctx_.hud.flyToMission(BLOCK_BALLOON, from, {}); });
  runAfter(ctx_, delay, counted);
}

// ---- Pinwheels ---------------------------------------------------------------------------------------------------

void BoardMissionObjects::Make_PinWheel_Wing_setting(engine::Node* pinwheel) {
  const int n = ctx_.state.colourCount;
  if (!pinwheel || n <= 0) return;
  const engine::Vec2 centre{pinwheel->contentSize().width / 2, pinwheel->contentSize().height / 2};
  for (int i = 1; i <= n && i <= 6; ++i) {
    const std::string name = fmt::format("tag_wing_{}", i);
    if (pinwheel->childByName(name)) continue;
    auto wing = engine::Sprite::createWithFrameOrBlank(fmt::format("block_special_pinwheel_white{:02}.png", i));
    wing->setName(name);
    // The anchor lies near one end of the wing, and that point sits on the pinwheel's centre, so
    // rotation fans the wings out.
    wing->setAnchorPoint({0.37f, 0.05f});
    wing->setPosition(centre);
    wing->setRotation(360.0f / static_cast<float>(n) * static_cast<float>(i - 1));
    pinwheel->addChild(std::move(wing), i - 10);
  }
}

engine::Vec2 BoardMissionObjects::getBlockOriPos_WorldPosition(const BlockType* cell) const {
  if (!cell || !cell->sprite) return {};
  engine::Vec2 found{};
  bool done = false;
  forEachCell([&](Cell c) {
    // Records are matched by their sprite, so a copy of a cell's record finds its cell too. The
    // first match wins.
    if (!done && ctx_.state.cells[c].sprite == cell->sprite) {
      found = worldOf(c);
      done = true;
    }
  });
  return found;
}

// The record's hp serves as a bit mask here, with wing k in bit k - 1: wings 1 and 3 filled give
// 5. A true result tells the caller the pinwheel is complete; the cell itself is not emptied here.
bool BoardMissionObjects::Update_PinWheel_Wing_setting(BlockType* cell, int colour, bool random) {
  if (!cell) return false;
  engine::Node* pinwheel = cell->sprite.get();
  // Answers no for every wing when the record has no sprite.
  auto hasWing = [pinwheel](int k) {
    return pinwheel && pinwheel->childByName(fmt::format("tag_wing_{}", k)) != nullptr;
  };
  const int k = rules::pinwheelWingToFill(cell->hp, colour, random, ctx_.state.colourCount, ctx_.random, hasWing);
  if (k == 0) return false;
  cell->hp |= 1 << (k - 1);
  if (auto* wing = dynamic_cast<engine::Sprite*>(pinwheel->childByName(fmt::format("tag_wing_{}", k))))
    wing->setSpriteFrame(fmt::format("block_special_pinwheel_color{:02}.png", k));
  pinwheel->run(engine::easeSineInOut(engine::rotateBy(1.0f, 360)));
  const engine::Vec2 world = getBlockOriPos_WorldPosition(cell);
  if (BoardEffects* fx = ctx_.flow.effects()) fx->Particle_Pinwheel_small(world);
  if (!rules::pinwheelComplete(cell->hp, ctx_.state.colourCount)) {
    ctx_.hud.playSound("sound/Propeller_Match");
    return false;
  }
  // Announced before the flight starts; UpCount_PinWheel takes it back when the flight ends.
  ++ctx_.counters.BreakPinWheelCount_After;
  auto arrived = [this] { UpCount_PinWheel(); };
  if (BoardEffects* fx = ctx_.flow.effects()) {
    fx->Effect_for_GetPinWheel(fx->fromWorld(world), 0, engine::call(arrived));
  } else {
    runAfter(ctx_, kFallbackFlight, arrived);
  }
  ctx_.hud.playSound("sound/Propeller_Get");
  return true;
}

// ---- Vases and cabinets ------------------------------------------------------------------------------------------

bool BoardMissionObjects::vaseBurst(engine::Vec2 world, bool broken, std::function<void()> done) {
  BoardEffects* fx = ctx_.flow.effects();
  if (!fx) return false;
  world = fx->fromWorld(world);
  fx->MakeEffect(world, "eff_block_special_cookieoven.png", 0.5f);
  fx->Make_Break_Effect_Big(world, "eff_block_special_bowl_a%02d.png", 5, 1, 0, 0.8f, {}, 1.0f);
  if (broken)
    fx->Make_Break_Effect_Big(world, "eff_block_special_bowl_b%02d.png", 4, 1, 0, 0.5f, engine::call(std::move(done)),
                              1.0f);
  return true;
}

void BoardMissionObjects::Action_For_Vase(int row, int column, float delay) {
  // The arguments come as row then column, while a Cell takes x first.
  const Cell c{column, row};
  if (!c.onBoard()) return;
  BoardState& s = ctx_.state;
  BlockType& b = s.cells[c];
  if (b.kind != BLOCK_VASE) return;
  --b.hp;
  const engine::Vec2 world = worldOf(c);
  if (b.hp <= 0) {
    ++ctx_.counters.BreakVaseCount_After;
    auto arrived = [this] { UpCount_BreakVase(); };
    // The callback is handed over as a copy, so it is still usable for the timer when there are no
    // effects.
    if (!vaseBurst(world, true, arrived)) runAfter(ctx_, kVaseWait, arrived);
    if (engine::Node* vase = b.sprite.get()) {
      using namespace engine;
      // The parameter hides the engine's delay function, hence the qualified name. Only the
      // shrinking waits for it; the count and the burst do not.
      vase->run(sequence(engine::delay(delay), easeBackIn(scaleTo(0, 0)), engine::delay(0.3f), removeSelf()));
    }
    // The cell is free at once, while the old picture stays with its parent node until removeSelf
    // ends its shrinking.
    b = BlockType{};
    s.fall[c].reset();
    return;
  }
  vaseBurst(world, false, {});
  // A vase with 2 hp shows the cracked picture after the first hit and breaks on the second; one
  // with 3 only shakes on its first.
  if (b.hp == 1) Change_Sprite_For_Vase(row, column, "block_special_bowl_02.png");
  // Comes after the picture change, because the change removes the old node and any action running
  // on it.
  shakeVase(c);
}

void BoardMissionObjects::Change_Sprite_For_Vase(int row, int column, const std::string& frame) {
  const Cell c{column, row};
  if (!c.onBoard()) return;
  BlockType& b = ctx_.state.cells[c];
  engine::Node* old = b.sprite.get();
  if (!old) return;
  // Read before the removal, which detaches the old node. Position, scale and z order carry over;
  // children and running actions do not.
  engine::Node* parent = old->parent();
  auto fresh = engine::Sprite::createWithFrameOrBlank(frame);
  fresh->setPosition(old->position());
  fresh->setScale(old->scaleX(), old->scaleY());
  const int z = old->localZOrder();
  old->removeFromParent();
  if (parent) b.sprite = parent->addChild(std::move(fresh), z);
}

void BoardMissionObjects::shakeVase(Cell c) {
  engine::Node* vase = ctx_.state.cells[c].sprite.get();
  if (!vase) return;
  // A second hit may interrupt a shake halfway, so the vase first returns to its cell's centre;
  // otherwise the offsets would add up.
  vase->stopAllActions();
  vase->setPosition(ctx_.geometry.centre(c));
  vase->setScale(kBlockScale);
  const float side = ctx_.random.uniform(0, 1) == 0 ? -1.0f : 1.0f;
  using namespace engine;
  constexpr float kPause = 0.01875f;
  // The moves add up to zero, 4 - 7 + 5 - 2, so the vase ends where it began whichever side comes
  // first.
  vase->run(sequence(moveBy(0.05f, {4 * side, 0}), delay(kPause), moveBy(0.05f, {-7 * side, 0}), delay(kPause),
                     moveBy(0.05f, {5 * side, 0}), moveBy(0.05f, {-2 * side, 0})));
}

void BoardMissionObjects::Make_Cookie_For_Cabinet(engine::Node* cabinet, int count) {
  if (!cabinet) return;
  for (const rules::CookieSlot& slot : rules::cookieSlots(count, cabinet->contentSize().width)) {
    auto cookie = engine::Sprite::createWithFrameOrBlank("block_special_cookieoven_03.png");
    // All cookies share one name. Earlier ones are not cleared, so a second call on the same
    // picture adds another set.
    cookie->setName("Tag_Cookie");
    cookie->setPosition(slot.position);
    cookie->setRotation(slot.rotation);
    cabinet->addChild(std::move(cookie), slot.z);
  }
}

}  // namespace dorvy

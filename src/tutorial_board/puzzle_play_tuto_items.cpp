// The demonstration board's throws at a cell: the three in-game items (a hammer on one cell, a cross of two lines,
// a colour bomb on one colour), the bubble gun's shot and the fish, which loops through a random waypoint and
// lands on a cell the missions choose. An item used here is counted on the board only: the player's stock is the
// real game's and a demonstration never spends it.
#include <cmath>

#include "board/board_families.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/target_search.h"

namespace dorvy {

namespace {

using namespace engine;

constexpr int kShowZ = 10000;
constexpr float kShowGlobalZ = 1000;
// When each item's impact lands after its use, and when the fall after items 1 and 2 starts (the colour bomb of
// item 3 starts its own).
constexpr Seconds kImpactAt[4] = {0, 2.6f, 2.0f, 1.9f};
// Each fall starts 0.3 s after its impact: 2.6 becomes 2.9 and 2.0 becomes 2.3. There is no entry
// for item 3, so the table must not be indexed with it.
constexpr Seconds kSettleAt[3] = {0, 2.9f, 2.3f};

// Angle to the x axis in degrees, from 0 to 180. The sign of y is lost, so (3, 4) and (3, -4) both
// give about 53.1, and the caller has to tell up from down itself. A zero vector gives 0 instead
// of a division by zero.
float headingOf(Vec2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0 ? std::acos(v.x / length) * 180.0f / 3.141592f : 0.0f;
}

// A wobble of rotations, each `step` long, then back to 0 in 0.15 s.
Action wobble(std::initializer_list<float> angles, Seconds step) {
  // The total is the number of angles times the step, plus 0.15 s: six angles at 0.2 s last 1.35
  // s, which is the length of the flight the wobble accompanies in item 1.
  std::vector<Action> turns;
  for (float a : angles) turns.push_back(rotateTo(step, a));
  turns.push_back(rotateTo(0.15f, 0));
  return sequence(std::move(turns));
}

}  // namespace

// ---- Items ---------------------------------------------------------------------------------------------------------

void PuzzlePlaytuto::setItemUse(int item, Cell target) {
  itemInUse_ = item;
  records_.SelectPos = target;
}

// Starts an item on the cell in SelectPos. A refusal returns false before anything is changed or
// locked; item 3 is refused on a covered block or one without a colour. An accepted use runs on
// timers: the show starts now, the impact follows, and itemDone gives the touch back.
bool PuzzlePlaytuto::useItemOnTarget(int item) {
  const Cell at = records_.SelectPos;
  if (!at.onBoard() || item < 1 || item > 3 || !parts_.context) return false;
  const BlockType& b = state_.cells[at];
  if (item == 3 && (!isColourKind(b.kind) || b.cover != COVER_NONE)) return false;
  setItemUse(item, at);
  // The board takes no touch until the impact frees it.
  records_.TouchLock = true;
  // Item 3 has to stay out of here, both because kSettleAt ends at item 2 and because its strike
  // brings the board to rest by its own route.
  if (item != 3)
    runAfter(
        *parts_.context, kSettleAt[item],
        [this] {
          EqualBlock_Crash_End();
          BlockMove_EmptyPos();
        },
        kRefillTag);
  // The impact reads SelectPos when it fires, not a captured cell, so the selection must stay
  // untouched until itemDone clears it.
  runAfter(*parts_.context, kImpactAt[item], [this, item] {
    if (item == 1) Play_Item_Action_1();
    if (item == 2) Play_Item_Action_2();
    if (item == 3) Play_Item_Action_3();
  });
  // The HUD of the board's host hears that no item is chosen; the board's own choice stays.
  host().clearItemSelection();
  if (item == 1) Make_ItemUseAction_1();
  if (item == 2) Make_ItemUseAction_2();
  if (item == 3) Make_ItemUseAction_3();
  return true;
}

namespace {

// The item's icon leaves its button (below the board without one), with its trail of bubbles.
Node* itemIcon(PuzzlePlaytuto& board, const char* frame, int item) {
  // Without a button the icon starts 150 units below the centre of cell (4, 0).
  Vec2 from = board.cellCentre({4, 0}) + Vec2{0, -150};
  if (const std::optional<Vec2> button = board.host().itemButtonPoint(item)) from = board.convertToNodeSpace(*button);
  auto icon = Sprite::createWithFrameOrBlank(frame);
  icon->setPosition(from);
  icon->setScale(0.5f);
  icon->setGlobalZOrder(kShowGlobalZ);
  Node* placed = board.addChild(std::move(icon), kShowZ);
  if (auto bubbles = ParticleSystem::create("Particles/bubble_gun_effect.plist")) {
    bubbles->setAutoRemoveOnFinish(true);
    bubbles->setTotalParticles(30);
    bubbles->setGlobalZOrder(kShowGlobalZ);
    // The bubbles are a child placed at the icon's middle, so they travel with it and leave the
    // board when it removes itself.
    bubbles->setPosition({placed->contentSize().width / 2, placed->contentSize().height / 2});
    placed->addChild(std::move(bubbles), 1000);
  }
  board.host().playSound("sound/Growing Bubbles");
  return placed;
}

}  // namespace

// Shows the hammer only; the block is struck by Play_Item_Action_1. The icon flies for 1.35 s,
// waits 0.3, swings back for 0.8 and down for 0.2, so the blow ends at 2.65 s, next to the impact
// at 2.6. A change to these times needs the same change in kImpactAt.
void PuzzlePlaytuto::Make_ItemUseAction_1() {
  const Cell target = records_.SelectPos;
  if (!target.onBoard()) return;
  const Vec2 p = geometry_.centre(target);
  Node* icon = itemIcon(*this, "eff_play_item_icon1.png", 1);
  // With the anchor at the top middle and the end point one icon height above the cell, the
  // unrotated icon's lower edge rests on the cell centre and the swing turns about its top.
  icon->setAnchorPoint({0.5f, 1});
  icon->run(sequence(spawn(easeSineOut(engine::moveTo(1.35f, p + Vec2{0, icon->contentSize().height})),
                           easeSineOut(scaleTo(1.0f, 1)), wobble({5, -5, 5, -5, 5, -5}, 0.2f)),
                     engine::delay(0.3f), easeSineOut(rotateTo(0.8f, 60)), easeSineIn(rotateTo(0.2f, 0)),
                     engine::delay(0.1f), removeSelf()));
  auto hit = Sprite::createWithFrameOrBlank("eff_play_item_icon1_13.png");
  hit->setAnchorPoint({0, 0.5f});
  hit->setPosition(p + Vec2{-35, 20});
  hit->setGlobalZOrder(kShowGlobalZ);
  hit->setVisible(false);
  // The sprite waits unseen until the impact time, then steps through its frames at 0.05 s each.
  std::vector<Action> frames{engine::delay(kImpactAt[1]), show()};
  for (const SpriteFramePtr& frame : animationFrames(7)) {
    frames.push_back(callOn([frame](Node& n) {
      if (auto* s = dynamic_cast<Sprite*>(&n)) s->setSpriteFrame(frame);
    }));
    frames.push_back(engine::delay(0.05f));
  }
  frames.push_back(removeSelf());
  addChild(std::move(hit), kShowZ)->run(sequence(std::move(frames)));
  const char* fogs[2] = {"eff_play_item_icon1_fog01.png", "eff_play_item_icon1_fog02.png"};
  for (int i = 0; i < 2; ++i) {
    auto fog = Sprite::createWithFrameOrBlank(fogs[i]);
    const Vec2 at = p + Vec2{i == 0 ? -70.0f : -80.0f, 20};
    fog->setAnchorPoint({0, 0.5f});
    fog->setPosition(at);
    fog->setOpacity(0);
    fog->setGlobalZOrder(kShowGlobalZ + 1);
    // One puff lasts 0.2 s and drifts 80 units while fading in and out. The zero-length move puts
    // the fog back at its start, so that the second puff does not begin 80 units further on.
    auto puff = [at] {
      return sequence(spawn(fadeTo(0.1f, 255), moveBy(0.1f, {10, 0})), spawn(fadeTo(0.1f, 0), moveBy(0.1f, {70, 0})),
                      engine::moveTo(0, at));
    };
    addChild(std::move(fog), kShowZ)->run(sequence(engine::delay(i == 0 ? 2.6f : 2.65f), puff(), puff(), removeSelf()));
  }
}

void PuzzlePlaytuto::Make_ItemUseAction_2() {
  const Cell target = records_.SelectPos;
  if (!target.onBoard()) return;
  const Vec2 p = geometry_.centre(target);
  Node* icon = itemIcon(*this, "eff_play_item_icon2.png", 2);
  // The shake follows the 1.35 s flight: a pause of 0.2 s, ten jolts of 0.05 s to alternate sides,
  // and one last move back to the exact centre, ending at 2.1 s.
  std::vector<Action> shake{engine::delay(0.2f)};
  for (int i = 0; i < 10; ++i) shake.push_back(engine::moveTo(0.05f, p + (i % 2 == 0 ? Vec2{3, 3} : Vec2{-3, -3})));
  shake.push_back(engine::moveTo(0.05f, p));
  icon->run(
      sequence(spawn(easeSineOut(engine::moveTo(1.35f, p)), easeSineOut(scaleTo(0.8f, 2)),
                     sequence(engine::delay(0.8f), easeSineOut(scaleTo(0.55f, 0.75f))), wobble({8, -8, 8, -4}, 0.3f)),
               sequence(std::move(shake)), fadeOut(0.1f), removeSelf()));
  auto flash = Sprite::createWithFrameOrBlank("eff_play_item_icon2_01.png");
  flash->setPosition(p);
  flash->setOpacity(0);
  flash->setScale(0.1f);
  flash->setGlobalZOrder(kShowGlobalZ);
  // The flash waits 1.3 s, grows for 0.3 and bursts for 0.4, so it is over at 2.0 s, just when
  // item 2 strikes.
  addChild(std::move(flash), kShowZ + 1)
      ->run(sequence(engine::delay(1.3f), spawn(easeSineOut(scaleTo(0.3f, 4)), easeSineOut(fadeIn(0.25f))),
                     spawn(easeSineIn(scaleTo(0.4f, 10)), easeSineIn(fadeOut(0.35f))), removeSelf()));
}

void PuzzlePlaytuto::Make_ItemUseAction_3() {
  // The icon gathers at the middle of the visible width and two thirds of its height: a 720 by
  // 1280 view gives (360, 853.3) from the visible origin. Play_Item_Action_3 strikes from the same
  // point, so the two formulas must stay alike.
  const Vec2 q = parts_.context ? convertToNodeSpace(parts_.context->display.visibleOrigin() +
                                                     Vec2{parts_.context->display.visibleSize().width * 0.5f,
                                                          parts_.context->display.visibleSize().height / 1.5f})
                                : Vec2{};
  Node* icon = itemIcon(*this, "eff_play_item_icon3_01.png", 3);
  icon->run(sequence(spawn(easeSineOut(engine::moveTo(1.95f, q)), easeSineOut(scaleTo(1.5f, 2)),
                           sequence(engine::delay(1.5f), easeSineOut(scaleTo(0.35f, 0.8f)), scaleTo(0.1f, 1)),
                           wobble({8, -8, 8, -8, 8, -8}, 0.3f)),
                     engine::delay(1.0f), removeSelf()));
}

void PuzzlePlaytuto::Play_Item_Action_1() {
  const Cell c = records_.SelectPos;
  if (c.onBoard()) CrashBlock_at_Point(c.x, c.y, 0);
  host().playSound("sound/BigBalloon");
  ++counters_.UseItemCount_1;
  itemDone(1);
}

// Strikes the cell itself, then the two lines through it. The second line's stripe and crash share
// a delay of 0.3 s so that picture and damage stay together.
void PuzzlePlaytuto::Play_Item_Action_2() {
  const Cell c = records_.SelectPos;
  if (c.onBoard()) {
    Create_Eff_Stripe(c.x, c.y, 0, 0);
    Create_Eff_Stripe(c.x, c.y, 1, 0.3f);
    CrashBlock_at_Point(c.x, c.y, 0);
    Width_Crash(c.x, c.y, 0);
    Height_Crash(c.x, c.y, 0.3f);
  }
  ++counters_.UseItemCount_2;
  itemDone(2);
}

void PuzzlePlaytuto::Play_Item_Action_3() {
  const Cell c = records_.SelectPos;
  // The kind is read at the impact, since the block may have changed or gone in the 1.9 s after
  // the item was accepted.
  const int kind = c.onBoard() ? state_.cells[c].kind : BLOCK_EMPTY;
  if (isColourKind(kind)) {
    const Vec2 q = parts_.context->display.visibleOrigin() + Vec2{parts_.context->display.visibleSize().width * 0.5f,
                                                                  parts_.context->display.visibleSize().height / 1.5f};
    FiveMatchBlock_Action(static_cast<ENUM_BLOCK_TYPE>(kind), blockLayer() ? blockLayer()->convertToNodeSpace(q) : q);
  } else {
    // The block went meanwhile: nothing to strike, and the board still settles.
    BlockMove_EmptyPos();
  }
  ++counters_.UseItemCount_3;
  itemDone(3);
}

// The item is counted on the board and its use reported to the host; the touch state is free again.
void PuzzlePlaytuto::itemDone(int item) {
  host().lessonItemUsed(item);
  // With no cell selected, useItemOnTarget refuses the next call until a new target is set. This
  // also means that itemDone must come after the strike has read the cell.
  records_.SelectPos = kNoCell;
  records_.MoveDirection = 0;
  records_.TouchLock = false;
  records_.SelectSprite = nullptr;
  records_.ItemTargetSprite = nullptr;
  itemInUse_ = 0;
}

// ---- Bubble gun
// ------------------------------------------------------------------------------------------------------

// The shot or the fish is over. The gun flag is the real game's; a demonstration leaves it alone.
void PuzzlePlaytuto::End_Action_BubbleGun() {}

// Picks the cell a fish flies to. Missions are tried in list order, and the search ends at the
// first one that is still wanted and has cells on the board. The cells for the score mission serve
// as the fallback, and the final choice is made by tuto::fishTarget. Without a mission there is no
// target.
std::optional<Cell> PuzzlePlaytuto::missionTarget() {
  const MapDataLight* m = mission();
  if (!m) return std::nullopt;
  const BoardCounters& k = counters_;
  auto short_of = [](int have, int want) { return have < want; };
  auto wanted = [&](int code, int count) {
    // Codes 1 to 9 index the collected counts from 0, so code 3 reads collected[2] and is wanted
    // while that is below its count.
    if (code >= 1 && code <= 9) return short_of(state_.collected[static_cast<std::size_t>(code - 1)], count);
    switch (code) {
      case MISSION_SCORE:
        return true;
      case MISSION_ICE:
        return short_of(k.BreakIceObject, count);
      case MISSION_DROP_1:
        return short_of(k.BreakDropObject_1, count);
      case MISSION_DROP_2:
        return short_of(k.BreakDropObject_2, count);
      case MISSION_DROP_3:
        return short_of(k.BreakDropObject_3, count);
      case MISSION_BAD_INFECTION:
        return getIceBlockCount(ICE_BAD_INFECTION) > 0;
      // The special missions aim at their specials once the count is reached.
      case MISSION_LINE_VERTICAL:
        return k.BreakSpecialLineHeight >= count;
      case MISSION_LINE_HORIZONTAL:
        return k.BreakSpecialLineWidth >= count;
      case MISSION_BOMB:
        return k.BreakSpecialBoom >= count;
      case MISSION_COLOR_BOMB:
        return k.BreakSpecialFiveCrash >= count;
      case MISSION_FISH:
        return k.BreakSpecialFish >= count;
      case MISSION_INFECTION_AREA:
        return getBlockCount(BLOCK_INFECTION_AREA, SPECIAL_NONE) > 0;
      case MISSION_MISSION_B:
        return short_of(k.BreakBoxObject_1, count);
      case MISSION_FILL_INFECTION:
        // Wanted until the good infection covers as many cells as are in use: 60 of 63 still
        // counts, 63 of 63 does not.
        return getIceBlockCount(ICE_GOOD_INFECTION) < getUseBlockCount();
      case MISSION_STATUE_1X2:
      case MISSION_STATUE_2X2:
      case MISSION_STATUE_2X3:
        // The statue is chosen by the code's distance from MISSION_STATUE_1X2, so the order of
        // these codes matters.
        return getStatueCount(code - MISSION_STATUE_1X2) > 0;
      case MISSION_BUTTERFLY:
        return short_of(k.BreakButterFly, count);
      default:
        return false;
    }
  };
  // The number of positive codes serves as the length of the list's front part, so the codes must
  // be packed at the front, with unused slots after them.
  int positive = 0;
  for (int t : m->targetTypes) positive += t > 0;
  std::vector<std::vector<Cell>> entries;
  for (int i = 0; i < positive && static_cast<std::size_t>(i) < m->targetTypes.size(); ++i) {
    const int code = m->targetTypes[static_cast<std::size_t>(i)];
    const int count =
        static_cast<std::size_t>(i) < m->targetCounts.size() ? m->targetCounts[static_cast<std::size_t>(i)] : 0;
    if (!wanted(code, count)) continue;
    std::vector<Cell> cells;
    parts_.findCells(code, cells);
    // Emptiness is noted before the move below, because a moved-from vector no longer tells what
    // it held.
    const bool found = !cells.empty();
    entries.push_back(std::move(cells));
    if (found) break;
  }
  std::vector<Cell> fallback;
  parts_.findCells(MISSION_SCORE, fallback);
  return tuto::fishTarget(state_, entries, std::move(fallback), random_);
}

// ---- Fish
// ------------------------------------------------------------------------------------------------------------

void PuzzlePlaytuto::Serch_CrashBlock_for_Fish(tuto::BlockTypeTuto& cell, int type, float delay) {
  const std::optional<Cell> target = missionTarget();
  if (target && type >= 0 && type <= 5) {
    const Cell c = *target;
    const Vec2 to = geometry_.centre(c);
    const Vec2 from = cell.sprite ? cell.sprite->position() : to;
    const Vec2 w{static_cast<float>(random_.uniform(-150, 150)), static_cast<float>(random_.uniform(250, 450))};
    const bool left = w.x < 0;
    float heading = 0;
    // headingOf cannot tell up from down, so the two directions are worked out apart. From
    // waypoint (0, 300) to target (100, 100) the angle is 63.4, giving 153.4; to target (100, 500)
    // the reversed vector gives 116.6, and adding 270 makes 386.6, the same as 26.6.
    if (to.y > w.y && to.x != w.x)
      heading = headingOf(w - to) + 270;
    else
      heading = headingOf(to - w) + 90;
    // The curve comes into the waypoint from the centre side and leaves on the outer side. For a
    // waypoint at (-100, 300) the first control points are (0, 300) and (100, 300), the second
    // (-200, 400) and (-300, 400).
    const float side = left ? 1.0f : -1.0f;
    const BezierConfig first{w + Vec2{side * 100, 0} - Vec2{0, 0}, w + Vec2{side * 200, 0}, w};
    const BezierConfig second{w + Vec2{-side * 100, 100}, w + Vec2{-side * 200, 100}, to};
    auto rocket = Sprite::createWithFrameOrBlank("block_rocket0000.png");
    rocket->setPosition(from);
    rocket->setScale(0.5f);
    rocket->setRotation(heading);
    rocket->setGlobalZOrder(1000);
    rocket->setVisible(false);
    Node* placed = addChild(std::move(rocket), 10001);
    if (auto flame = ParticleSystem::create("Particles/roket_effect.plist")) {
      flame->setGlobalZOrder(999);
      flame->setPosition({placed->contentSize().width * 0.5f, 0});
      placed->addChild(std::move(flame), 1000);
    }
    // The cell and type are captured by value because the landing runs 1.8 s after the delay, long
    // after this method has returned. Types 0 and 5 both take the default landing.
    auto landing = [this, c, type] {
      switch (type) {
        case 1:
          return Delay_Remove_Block_at_BubbleGun_Width(c.x, c.y);
        case 2:
          return Delay_Remove_Block_at_BubbleGun_Height(c.x, c.y);
        case 3:
          return Delay_Remove_Block_at_BubbleGun_Boom(c.x, c.y);
        case 4:
          return Delay_Remove_Block_at_BubbleGun_Equal(c.x, c.y);
        default:
          return Delay_Remove_Block_at_BubbleGun_Fish(c.x, c.y);
      }
    };
    // The 720 degree spin is two whole turns, so the rocket reaches the waypoint at the heading it
    // was given.
    placed->run(sequence(engine::delay(delay), show(),
                         spawn(rotateBy(1.0f, 720), sequence(scaleTo(0.5f, 1.1f), scaleTo(0.5f, 0.5f)),
                               easeSineOut(bezierTo(1.0f, first))),
                         spawn(rotateBy(0.8f, left ? -30.0f : 30.0f), bezierTo(0.8f, second)), call(landing),
                         fadeOut(0), removeSelf()));
    run(sequence(engine::delay(delay), call([this] { host().playBubbleSound(); })));
    delay += 0.2f;
  }
  // After a flight this fires 2.7 s past the original delay, 0.9 s after the landing; without one
  // it fires at 2.5 s.
  run(sequence(engine::delay(delay + 2.5f), call([this] { End_Action_BubbleGun(); })));
}

void PuzzlePlaytuto::fishLanded(int x, int y) {
  const Cell c{x, y};
  if (!c.onBoard()) return;
  // The target mark comes off before the strike, so the crash already finds the cell unmarked.
  state_.targetMark[c] = false;
  CrashBlock_at_Point(x, y, 0);
}

// A landing stops the board's pending refill and schedules its own, both on the block layer where every other
// pending refill of the board runs, so that the board stays busy until it.
void PuzzlePlaytuto::stopLandingRefill() {
  engine::log("stopAllActions Point :: 13");
  // The tag is cleared on the board node as well as on the block layer. This must run before the
  // landing schedules its own refill, which carries the same tag and would be stopped with the
  // rest.
  stopAction(kRefillTag);
  if (Node* layer = blockLayer()) layer->stopAction(kRefillTag);
}

void PuzzlePlaytuto::landingRefill(Seconds wait) {
  if (Node* layer = blockLayer())
    layer->run(sequence(engine::delay(wait), call([this] {
                          // The crash is closed first and the blocks fall after it, the same order
                          // as when items 1 and 2 settle.
                          EqualBlock_Crash_End();
                          BlockMove_EmptyPos();
                        })),
               kRefillTag);
}

// The plain landing strikes one cell, plays the stone crash after 0.1 s and starts the fall 0.05 s
// later. An off-board cell strikes nothing, but the fall is still scheduled.
void PuzzlePlaytuto::Delay_Remove_Block_at_BubbleGun(int x, int y) {
  fishLanded(x, y);
  stopLandingRefill();
  if (Node* layer = blockLayer())
    layer->run(sequence(engine::delay(0.1f), call([this] { Crash_Stone_Play(); }), engine::delay(0.05f),
                        call([this] { BlockMove_EmptyPos(); })),
               kRefillTag);
}

void PuzzlePlaytuto::Delay_Remove_Block_at_BubbleGun_Fish(int x, int y) { Delay_Remove_Block_at_BubbleGun(x, y); }

void PuzzlePlaytuto::Delay_Remove_Block_at_BubbleGun_Width(int x, int y) {
  fishLanded(x, y);
  // fishLanded checks only for itself, so the test is repeated here before the line effects use
  // the cell.
  if (!Cell{x, y}.onBoard()) return;
  Create_Eff_Stripe(x, y, 0, 0);
  stopLandingRefill();
  Width_Crash(x, y, 0);
  landingRefill(0.8f);
}

void PuzzlePlaytuto::Delay_Remove_Block_at_BubbleGun_Height(int x, int y) {
  fishLanded(x, y);
  if (!Cell{x, y}.onBoard()) return;
  Create_Eff_Stripe(x, y, 1, 0);
  stopLandingRefill();
  Height_Crash(x, y, 0);
  // The fall waits 0.8 s, as for the other line, against 0.4 s after a bomb.
  landingRefill(0.8f);
}

void PuzzlePlaytuto::Delay_Remove_Block_at_BubbleGun_Boom(int x, int y) {
  fishLanded(x, y);
  if (!Cell{x, y}.onBoard()) return;
  host().playSound("sound/EFF_spec_bl_bomb");
  Boom_Crash_Part1(x, y, -1, 0);
  // The bomb's landing leaves a pending refill running.
  landingRefill(0.4f);
}

}  // namespace dorvy

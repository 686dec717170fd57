// The demonstration board's throws at a cell: the three in-game items (a hammer on one cell, a cross of two lines,
// a colour bomb on one colour), the bubble gun's shot and the fish, which loops through a random waypoint and
// lands on a cell the missions choose. An item used here is counted on the board only: the player's stock is the
// real game's and a demonstration never spends it.
#include <cmath>

#include "board/board_families.h"
#include "board/rules/missions.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/target_search.h"
#include "tutorial_board/tuto_items.h"

namespace dorvy {

namespace {

using namespace engine;

// Local order among the board's children. The flash of item 2 goes one above it and the fish's
// rocket is added at 10001, so both sit over an item icon.
constexpr int kShowZ = 10000;
constexpr float kShowGlobalZ = 1000;
// When each item's impact lands after its use, and when the fall after items 1 and 2 starts (the colour bomb of
// item 3 starts its own).
constexpr Seconds kImpactAt[4] = {0, 2.6f, 2.0f, 1.9f};
// Each fall starts 0.3 s after its impact: 2.6 to 2.9 for item 1, 2.0 to 2.3 for item 2. Index 0
// is only a filler so that the item number can index the table, and there is no entry for item 3,
// so a caller must rule that item out before reading it.
constexpr Seconds kSettleAt[3] = {0, 2.9f, 2.3f};

// The unsigned angle between `v` and the positive x axis in degrees, 0 to 180: {3, 4} gives
// acos(3/5), about 53. The sign of y is lost ({0, 5} and {0, -5} both give 90), so the caller has
// to choose which way the vector points and add its own offset.
float headingOf(Vec2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // A zero vector would divide by zero, so it counts as 0 degrees.
  return length > 0 ? std::acos(v.x / length) * 180.0f / 3.141592f : 0.0f;
}

// A wobble of rotations, each `step` long, then back to 0 in 0.15 s.
Action wobble(std::initializer_list<float> angles, Seconds step) {
  // The whole takes count * step + 0.15 s, which the callers match to their flight: six turns of
  // 0.2 s make 1.35 s for item 1, four of 0.3 s make 1.35 s for item 2, six of 0.3 s make 1.95 s
  // for item 3. Change one of them and the icon wobbles on after it has arrived, or stops too
  // early.
  std::vector<Action> turns;
  for (float a : angles) turns.push_back(rotateTo(step, a));
  turns.push_back(rotateTo(0.15f, 0));
  return sequence(std::move(turns));
}

}  // namespace

namespace {

// The item's icon leaves its button (below the board without one), with its trail of bubbles.
Node* itemIcon(PuzzlePlaytuto& board, const char* frame, int item) {
  Vec2 from = board.cellCentre({4, 0}) + Vec2{0, -150};
  if (const std::optional<Vec2> button = board.host().hud.itemButtonPoint(item))
    from = board.convertToNodeSpace(*button);
  auto icon = Sprite::createWithFrameOrBlank(frame);
  icon->setPosition(from);
  icon->setScale(0.5f);
  icon->setGlobalZOrder(kShowGlobalZ);
  Node* placed = board.addChild(std::move(icon), kShowZ);
  if (auto bubbles = ParticleSystem::create("Particles/bubble_gun_effect.plist")) {
    bubbles->setAutoRemoveOnFinish(true);
    bubbles->setTotalParticles(30);
    bubbles->setGlobalZOrder(kShowGlobalZ);
    // The position is in the icon's own space, so the trail sits at its middle and moves along
    // with it.
    bubbles->setPosition({placed->contentSize().width / 2, placed->contentSize().height / 2});
    placed->addChild(std::move(bubbles), 1000);
  }
  board.host().hud.playSound("sound/Growing Bubbles");
  // The board owns the icon and the caller only borrows the pointer; each caller ends its sequence
  // with removeSelf(), which is what takes the icon off again.
  return placed;
}

}  // namespace

namespace tuto {

TutoItems::TutoItems(PuzzlePlaytuto& board) : board_(board) {}

// The target is kept in SelectPos because both the show, started at once, and the impact, some 2 s
// later, read it from there. It therefore has to be set before either of them runs.
void TutoItems::setItemUse(int item, Cell target) {
  itemInUse_ = item;
  board_.records_.SelectPos = target;
}

// Starts the show at once and schedules the impact and the fall. False means that nothing was
// changed, and the touch end then clears the selection as for an unused item; true makes it return
// early, so the touch is not taken for a tap as well.
bool TutoItems::useItemOnTarget(int item) {
  const Cell at = board_.records_.SelectPos;
  // The range check also guards the two time tables, which are indexed by the item below.
  if (!at.onBoard() || item < 1 || item > 3 || !board_.parts_.context) return false;
  const BlockType& b = board_.state_.cells[at];
  // The colour bomb needs a colour to strike, so it refuses other kinds and covered blocks. Items
  // 1 and 2 may be aimed at either.
  if (item == 3 && (!isColourKind(b.kind) || b.cover != COVER_NONE)) return false;
  setItemUse(item, at);
  // The board takes no touch until the impact frees it.
  board_.records_.TouchLock = true;
  if (item != 3)
    runAfter(
        *board_.parts_.context, kSettleAt[item],
        [this] {
          // The crash is closed before the blocks fall. Under the refill tag this call can be
          // stopped and replaced by a later refill.
          board_.tutoSpecials_->EqualBlock_Crash_End();
          board_.BlockMove_EmptyPos();
        },
        PuzzlePlaytuto::kRefillTag);
  // The impact does not get the refill tag: it ends in itemDone, which lifts the touch lock set
  // above, so a stopped refill must not take it along.
  runAfter(*board_.parts_.context, kImpactAt[item], [this, item] {
    if (item == 1) Play_Item_Action_1();
    if (item == 2) Play_Item_Action_2();
    if (item == 3) Play_Item_Action_3();
  });
  // The HUD of the board's host hears that no item is chosen; the board's own choice stays.
  board_.host().hud.clearItemSelection();
  if (item == 1) Make_ItemUseAction_1();
  if (item == 2) Make_ItemUseAction_2();
  if (item == 3) Make_ItemUseAction_3();
  return true;
}

// Only the show of the hammer; the block is hit by Play_Item_Action_1. The two are tied together
// by time alone, so a changed duration here needs a look at kImpactAt.
void TutoItems::Make_ItemUseAction_1() {
  const Cell target = board_.records_.SelectPos;
  if (!target.onBoard()) return;
  const Vec2 p = board_.geometry_.centre(target);
  Node* icon = itemIcon(board_, "eff_play_item_icon1.png", 1);
  // The icon turns about the middle of its top edge. Placed one icon height above the cell, its
  // lower edge meets the cell's centre at full scale.
  icon->setAnchorPoint({0.5f, 1});
  // Flight 1.35 s, pause 0.3 s and backswing 0.8 s end at 2.45 s; the 0.2 s stroke back to 0 ends
  // at 2.65 s, so the impact at 2.6 s falls into its last, fastest part.
  icon->run(sequence(spawn(easeSineOut(engine::moveTo(1.35f, p + Vec2{0, icon->contentSize().height})),
                           easeSineOut(scaleTo(1.0f, 1)), wobble({5, -5, 5, -5, 5, -5}, 0.2f)),
                     engine::delay(0.3f), easeSineOut(rotateTo(0.8f, 60)), easeSineIn(rotateTo(0.2f, 0)),
                     engine::delay(0.1f), removeSelf()));
  auto hit = Sprite::createWithFrameOrBlank("eff_play_item_icon1_13.png");
  hit->setAnchorPoint({0, 0.5f});
  hit->setPosition(p + Vec2{-35, 20});
  hit->setGlobalZOrder(kShowGlobalZ);
  hit->setVisible(false);
  // The burst waits unseen until the impact, then plays its frames and removes itself.
  std::vector<Action> frames{engine::delay(kImpactAt[1]), show()};
  appendFrames(frames, board_.animationFrames(7), 0.05f);
  frames.push_back(removeSelf());
  board_.addChild(std::move(hit), kShowZ)->run(sequence(std::move(frames)));
  const char* fogs[2] = {"eff_play_item_icon1_fog01.png", "eff_play_item_icon1_fog02.png"};
  for (int i = 0; i < 2; ++i) {
    auto fog = Sprite::createWithFrameOrBlank(fogs[i]);
    const Vec2 at = p + Vec2{i == 0 ? -70.0f : -80.0f, 20};
    fog->setAnchorPoint({0, 0.5f});
    fog->setPosition(at);
    fog->setOpacity(0);
    fog->setGlobalZOrder(kShowGlobalZ + 1);
    // One puff drifts 10 while it appears and 70 more while it fades, 0.2 s in all, then jumps
    // back to its start; without the jump the second puff would begin 80 further right.
    auto puff = [at] {
      return sequence(spawn(fadeTo(0.1f, 255), moveBy(0.1f, {10, 0})), spawn(fadeTo(0.1f, 0), moveBy(0.1f, {70, 0})),
                      engine::moveTo(0, at));
    };
    board_.addChild(std::move(fog), kShowZ)
        ->run(sequence(engine::delay(i == 0 ? 2.6f : 2.65f), puff(), puff(), removeSelf()));
  }
}

// Only the show of the cross; the lines are crashed by Play_Item_Action_2 at 2.0 s.
void TutoItems::Make_ItemUseAction_2() {
  const Cell target = board_.records_.SelectPos;
  if (!target.onBoard()) return;
  const Vec2 p = board_.geometry_.centre(target);
  Node* icon = itemIcon(board_, "eff_play_item_icon2.png", 2);
  std::vector<Action> shake{engine::delay(0.2f)};
  // The jolts are offsets from the fixed point `p`, not from the last position, so they cannot
  // drift, and the move after the loop brings the icon back to `p` exactly.
  for (int i = 0; i < 10; ++i) shake.push_back(engine::moveTo(0.05f, p + (i % 2 == 0 ? Vec2{3, 3} : Vec2{-3, -3})));
  shake.push_back(engine::moveTo(0.05f, p));
  // Arrival at 1.35 s and 0.2 s of rest put the jolts between 1.55 and 2.05 s, so the icon is
  // still shaking when the impact comes at 2.0 s.
  icon->run(
      sequence(spawn(easeSineOut(engine::moveTo(1.35f, p)), easeSineOut(scaleTo(0.8f, 2)),
                     sequence(engine::delay(0.8f), easeSineOut(scaleTo(0.55f, 0.75f))), wobble({8, -8, 8, -4}, 0.3f)),
               sequence(std::move(shake)), fadeOut(0.1f), removeSelf()));
  auto flash = Sprite::createWithFrameOrBlank("eff_play_item_icon2_01.png");
  flash->setPosition(p);
  flash->setOpacity(0);
  flash->setScale(0.1f);
  flash->setGlobalZOrder(kShowGlobalZ);
  // 1.3 + 0.3 + 0.4 s: the flash has grown and faded out just as the impact lands.
  board_.addChild(std::move(flash), kShowZ + 1)
      ->run(sequence(engine::delay(1.3f), spawn(easeSineOut(scaleTo(0.3f, 4)), easeSineOut(fadeIn(0.25f))),
                     spawn(easeSineIn(scaleTo(0.4f, 10)), easeSineIn(fadeOut(0.35f))), removeSelf()));
}

void TutoItems::Make_ItemUseAction_3() {
  // The middle of the visible width and two thirds of its height (960 / 1.5 = 640), turned into
  // the board's space. Play_Item_Action_3 works out the same point for the strike, so both must be
  // changed together.
  const Vec2 q = board_.parts_.context
                     ? board_.convertToNodeSpace(board_.parts_.context->display.visibleOrigin() +
                                                 Vec2{board_.parts_.context->display.visibleSize().width * 0.5f,
                                                      board_.parts_.context->display.visibleSize().height / 1.5f})
                     : Vec2{};
  Node* icon = itemIcon(board_, "eff_play_item_icon3_01.png", 3);
  icon->run(sequence(spawn(easeSineOut(engine::moveTo(1.95f, q)), easeSineOut(scaleTo(1.5f, 2)),
                           sequence(engine::delay(1.5f), easeSineOut(scaleTo(0.35f, 0.8f)), scaleTo(0.1f, 1)),
                           wobble({8, -8, 8, -8, 8, -8}, 0.3f)),
                     engine::delay(1.0f), removeSelf()));
}

// SelectPos still holds the target here, since only itemDone clears it; so itemDone has to stay
// last. The fall is not started here but by the call scheduled in useItemOnTarget.
void TutoItems::Play_Item_Action_1() {
  const Cell c = board_.records_.SelectPos;
  if (c.onBoard()) board_.tutoSpecials_->CrashBlock_at_Point({c.x, c.y}, 0);
  board_.host().hud.playSound("sound/BigBalloon");
  ++board_.counters_.UseItemCount_1;
  itemDone(1);
}

void TutoItems::Play_Item_Action_2() {
  const Cell c = board_.records_.SelectPos;
  if (c.onBoard()) {
    board_.Create_Eff_Stripe(c.x, c.y, 0, 0);
    // The column follows the row by 0.3 s, stripe and crash alike. The impact at 2.0 s plus this
    // 0.3 s gives the 2.3 s of kSettleAt[2], so a longer delay here needs a later fall.
    board_.Create_Eff_Stripe(c.x, c.y, 1, 0.3f);
    board_.tutoSpecials_->CrashBlock_at_Point({c.x, c.y}, 0);
    board_.Width_Crash(c.x, c.y, 0);
    board_.Height_Crash(c.x, c.y, 0.3f);
  }
  ++board_.counters_.UseItemCount_2;
  itemDone(2);
}

void TutoItems::Play_Item_Action_3() {
  const Cell c = board_.records_.SelectPos;
  // The kind is read again because 1.9 s have passed since the item was accepted and the cell may
  // hold something else by now.
  const int kind = c.onBoard() ? board_.state_.cells[c].kind : BLOCK_EMPTY;
  if (isColourKind(kind)) {
    const Vec2 q = board_.parts_.context->display.visibleOrigin() +
                   Vec2{board_.parts_.context->display.visibleSize().width * 0.5f,
                        board_.parts_.context->display.visibleSize().height / 1.5f};
    board_.tutoSpecials_->FiveMatchBlock_Action(static_cast<ENUM_BLOCK_TYPE>(kind),
                                                board_.blockLayer() ? board_.blockLayer()->convertToNodeSpace(q) : q);
  } else {
    // The block went meanwhile: nothing to strike, and the board still settles.
    board_.BlockMove_EmptyPos();
  }
  ++board_.counters_.UseItemCount_3;
  itemDone(3);
}

// The item is counted on the board and its use reported to the host; the touch state is free again.
void TutoItems::itemDone(int item) {
  // The lock and the selection are released at the impact, not at the end of the fall: for item 1
  // that is 2.6 s after the use, 0.3 s before the blocks start to drop.
  board_.host().flow.lessonItemUsed(item);
  board_.records_.SelectPos = kNoCell;
  board_.records_.MoveDirection = 0;
  board_.records_.TouchLock = false;
  board_.records_.SelectSprite = nullptr;
  board_.records_.ItemTargetSprite = nullptr;
  itemInUse_ = 0;
}

// The shot or the fish is over. The gun flag is the real game's; a demonstration leaves it alone.
void TutoItems::End_Action_BubbleGun() {}

// Goes through the level's missions in order, collects the cells that serve each one still wanted,
// and stops at the first that has cells on the board. The cells of a score mission are handed over
// as a fallback, and fishTarget makes the choice. Without mission data there is no target.
std::optional<Cell> TutoItems::missionTarget() {
  const MapDataLight* m = board_.mission();
  if (!m) return std::nullopt;
  const BoardCounters& k = board_.counters_;
  auto short_of = [](int have, int want) { return have < want; };
  auto wanted = [&](int code, int count) {
    // Codes 1 to 9 are the collected kinds, stored from index 0: code 3 reads collected[2].
    if (code >= 1 && code <= 9) return short_of(board_.state_.collected[static_cast<std::size_t>(code - 1)], count);
    // The special missions aim at their specials once the count is reached.
    if (const std::optional<int> used = rules::specialsUsed(k, code)) return *used >= count;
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
        // Here the board itself is counted instead of the mission's number: the mission is wanted
        // as long as one such cell is left.
        return rules::getIceBlockCount(board_.state_, ICE_BAD_INFECTION) > 0;
      case MISSION_INFECTION_AREA:
        return rules::blockCount(board_.state_, BLOCK_INFECTION_AREA, SPECIAL_NONE) > 0;
      case MISSION_MISSION_B:
        return short_of(k.BreakBoxObject_1, count);
      case MISSION_FILL_INFECTION:
        // Wanted until the good infection covers as many cells as the board uses; the mission's
        // count plays no part.
        return rules::getIceBlockCount(board_.state_, ICE_GOOD_INFECTION) < rules::getUseBlockCount(board_.state_);
      case MISSION_STATUE_1X2:
      case MISSION_STATUE_2X2:
      case MISSION_STATUE_2X3:
        // The offset from the 1x2 code tells the statue sizes apart, 0 being the 1x2 one.
        return rules::getStatueCount(board_.state_, code - MISSION_STATUE_1X2) > 0;
      case MISSION_BUTTERFLY:
        return short_of(k.BreakButterFly, count);
      default:
        return false;
    }
  };
  // The number of positive codes serves as the length of the list, so the codes have to stand in
  // front and the zeros behind: {3, 5, 0} gives 2 and reads 3 and 5.
  int positive = 0;
  for (int t : m->targetTypes) positive += t > 0;
  std::vector<std::vector<Cell>> entries;
  for (int i = 0; i < positive && static_cast<std::size_t>(i) < m->targetTypes.size(); ++i) {
    const int code = m->targetTypes[static_cast<std::size_t>(i)];
    // A mission without a count gets 0, so one that compares its progress with the count is
    // already met and is passed over.
    const int count =
        static_cast<std::size_t>(i) < m->targetCounts.size() ? m->targetCounts[static_cast<std::size_t>(i)] : 0;
    if (!wanted(code, count)) continue;
    std::vector<Cell> cells;
    board_.parts_.findCells(code, cells);
    // Has to be noted before the move below, which empties `cells`. A wanted mission without cells
    // still adds its empty list, and the search goes on.
    const bool found = !cells.empty();
    entries.push_back(std::move(cells));
    if (found) break;
  }
  std::vector<Cell> fallback;
  board_.parts_.findCells(MISSION_SCORE, fallback);
  return tuto::fishTarget(board_.state_, entries, std::move(fallback), board_.random_);
}

// Sends a rocket through a random waypoint to the target, landing 1.8 s after `delay`. The target
// is chosen at launch, so the block there may have changed by the landing. Without a target, or
// with a type outside 0 to 5, no rocket flies.
void TutoItems::Serch_CrashBlock_for_Fish(tuto::BlockTypeTuto& cell, int type, float delay) {
  const std::optional<Cell> target = missionTarget();
  if (target && type >= 0 && type <= 5) {
    const Cell c = *target;
    const Vec2 to = board_.geometry_.centre(c);
    const Vec2 from = cell.sprite ? cell.sprite->position() : to;
    const Vec2 w{static_cast<float>(board_.random_.uniform(-150, 150)),
                 static_cast<float>(board_.random_.uniform(250, 450))};
    const bool left = w.x < 0;
    float heading = 0;
    // The heading is that of the second leg, from the waypoint to the target. With the waypoint at
    // {100, 300} and the target at {400, 600}, the vector {-300, -300} gives 135 + 270 = 405, a
    // turn of 45; with the target at {400, 0}, {300, -300} gives 45 + 90 = 135.
    if (to.y > w.y && to.x != w.x)
      heading = headingOf(w - to) + 270;
    else
      heading = headingOf(to - w) + 90;
    // The control points lie on opposite sides of the waypoint, which makes the loop. For a
    // waypoint at {-100, 300} the first curve comes in from {100, 300} and the second leaves by
    // {-200, 400}, so the rocket passes it moving left both times, without a kink.
    const float side = left ? 1.0f : -1.0f;
    const BezierConfig first{w + Vec2{side * 100, 0} - Vec2{0, 0}, w + Vec2{side * 200, 0}, w};
    const BezierConfig second{w + Vec2{-side * 100, 100}, w + Vec2{-side * 200, 100}, to};
    auto rocket = Sprite::createWithFrameOrBlank("block_rocket0000.png");
    rocket->setPosition(from);
    rocket->setScale(0.5f);
    rocket->setRotation(heading);
    rocket->setGlobalZOrder(1000);
    rocket->setVisible(false);
    Node* placed = board_.addChild(std::move(rocket), 10001);
    if (auto flame = ParticleSystem::create("Particles/roket_effect.plist")) {
      flame->setGlobalZOrder(999);
      flame->setPosition({placed->contentSize().width * 0.5f, 0});
      placed->addChild(std::move(flame), 1000);
    }
    // The cell and the type are captured by value, since the landing runs long after this call has
    // returned. Types 0 and 5 both land as a plain fish.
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
    // The 720 degrees are two full turns, so the rocket leaves the waypoint with the heading set
    // above; the second leg then bends it by 30.
    placed->run(sequence(engine::delay(delay), show(),
                         spawn(rotateBy(1.0f, 720), sequence(scaleTo(0.5f, 1.1f), scaleTo(0.5f, 0.5f)),
                               easeSineOut(bezierTo(1.0f, first))),
                         spawn(rotateBy(0.8f, left ? -30.0f : 30.0f), bezierTo(0.8f, second)), call(landing),
                         fadeOut(0), removeSelf()));
    board_.run(sequence(engine::delay(delay), call([this] { board_.host().hud.playBubbleSound(); })));
    delay += 0.2f;
  }
  board_.run(sequence(engine::delay(delay + 2.5f), call([this] { End_Action_BubbleGun(); })));
}

// The part common to the landings: the cell's target mark is taken off, then its block is crashed.
// A cell off the board is ignored without telling the caller, so those that go on to index or
// crash a line check it again.
void TutoItems::fishLanded(int x, int y) {
  const Cell c{x, y};
  if (!c.onBoard()) return;
  board_.state_.targetMark[c] = false;
  board_.tutoSpecials_->CrashBlock_at_Point({x, y}, 0);
}

// A landing stops the board's pending refill and schedules its own, both on the block layer where every other
// pending refill of the board runs, so that the board stays busy until it.
void TutoItems::stopLandingRefill() {
  engine::log("stopAllActions Point :: 13");
  // Both nodes are searched, because a refill may be pending on the board as well as on its block
  // layer.
  board_.stopAction(PuzzlePlaytuto::kRefillTag);
  if (Node* layer = board_.blockLayer()) layer->stopAction(PuzzlePlaytuto::kRefillTag);
}

void TutoItems::landingRefill(Seconds wait) {
  if (Node* layer = board_.blockLayer())
    layer->run(sequence(engine::delay(wait), call([this] {
                          board_.tutoSpecials_->EqualBlock_Crash_End();
                          board_.BlockMove_EmptyPos();
                        })),
               PuzzlePlaytuto::kRefillTag);
}

// A plain fish takes one cell only, so its wait is short: the stone pass after 0.1 s and the fall
// 0.05 s later. The stones come first, so that what the pass clears is gone before the blocks
// drop.
void TutoItems::Delay_Remove_Block_at_BubbleGun(int x, int y) {
  fishLanded(x, y);
  stopLandingRefill();
  if (Node* layer = board_.blockLayer())
    layer->run(sequence(engine::delay(0.1f), call([this] { board_.parts_.stonePass(); }), engine::delay(0.05f),
                        call([this] { board_.BlockMove_EmptyPos(); })),
               PuzzlePlaytuto::kRefillTag);
}

void TutoItems::Delay_Remove_Block_at_BubbleGun_Fish(int x, int y) { Delay_Remove_Block_at_BubbleGun(x, y); }

void TutoItems::Delay_Remove_Block_at_BubbleGun_Width(int x, int y) { stripeLanded(x, y, false); }

void TutoItems::Delay_Remove_Block_at_BubbleGun_Height(int x, int y) { stripeLanded(x, y, true); }

// A line fish landed: its stripe shows and its row or column goes, then the board refills.
void TutoItems::stripeLanded(int x, int y, bool vertical) {
  fishLanded(x, y);
  if (!Cell{x, y}.onBoard()) return;
  board_.Create_Eff_Stripe(x, y, vertical ? 1 : 0, 0);
  // Stopped before the line is crashed, so that nothing the crash itself schedules is cancelled
  // with the old refill.
  stopLandingRefill();
  if (vertical)
    board_.Height_Crash(x, y, 0);
  else
    board_.Width_Crash(x, y, 0);
  landingRefill(0.8f);
}

void TutoItems::Delay_Remove_Block_at_BubbleGun_Boom(int x, int y) {
  fishLanded(x, y);
  if (!Cell{x, y}.onBoard()) return;
  board_.host().hud.playSound("sound/EFF_spec_bl_bomb");
  board_.Boom_Crash_Part1(x, y, -1, 0);
  // The bomb's landing leaves a pending refill running.
  landingRefill(0.4f);
}

}  // namespace tuto
}  // namespace dorvy

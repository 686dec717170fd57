/*
 * Settles the board tick by tick. While Moving is set, tick_for_moving steps the falling blocks
 * through stepCell, then lets new blocks in at spawn points and carries others through portals. A
 * cell's fall record holds the speed and target of its block's sprite, so an entering block
 * already belongs to its cell while its picture still travels there. A tick in which nothing
 * moves, enters or breaks clears Moving, hands over to the turn flow and tidies the sprites.
 */
#include "board/board_gravity.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/rules/gravity.h"
#include "engine/action.h"

namespace dorvy {

namespace {

constexpr float kEntryScale = 0.1f;
constexpr float kBlockScale = 0.5f;
constexpr engine::Seconds kEntryGrowTime = 0.1f;
constexpr engine::Seconds kTidyTime = 0.1f;

// Takes the raw layer value. One that is no direction gives a zero offset, which land() treats as
// no bounce.
engine::Vec2 dipOffset(int direction, float dip) {
  switch (direction) {
    case GRAVITY_LEFT:
      return {-dip, 0};
    case GRAVITY_RIGHT:
      return {dip, 0};
    case GRAVITY_UP:
      return {0, dip};
    case GRAVITY_DOWN:
      return {0, -dip};
    default:
      return {};
  }
}

// Half a block upstream of a cell centre, where a block that enters the cell appears.
engine::Vec2 upstreamOffset(ENUM_GRAVITY_DIRECTION d, engine::Size size) {
  switch (d) {
    case GRAVITY_LEFT:
      return {size.width / 2, 0};
    case GRAVITY_RIGHT:
      return {-size.width / 2, 0};
    case GRAVITY_UP:
      return {0, -size.height / 2};
    case GRAVITY_DOWN:
      break;
  }
  return {0, size.height / 2};
}

// What an entering block may show of itself: the side of the edge it enters by that holds its cell, so that it comes
// out from under the board's rim (above a spawn point, beyond a portal's exit) in place of popping in over it. In
// the blocks' parent space; the far sides reach well past the board, and blocks entering by one line share one
// rectangle, so that they draw as one batch.
engine::Rect enteringClip(engine::Vec2 centre, ENUM_GRAVITY_DIRECTION d, const BoardGeometry& g) {
  // With columns 76 apart and a centre at x = 0, a block falling left gets a rectangle from -9962
  // to 38. It enters over the cell's right edge at 38, and nothing beyond that edge is drawn.
  constexpr float kFar = 10000;
  switch (d) {
    case GRAVITY_LEFT:
      return {centre.x + g.columnSpacing / 2 - kFar, -kFar, kFar, 2 * kFar};
    case GRAVITY_RIGHT:
      return {centre.x - g.columnSpacing / 2, -kFar, kFar, 2 * kFar};
    case GRAVITY_UP:
      return {-kFar, centre.y - g.rowSpacing / 2, 2 * kFar, kFar};
    case GRAVITY_DOWN:
      break;
  }
  return {-kFar, centre.y + g.rowSpacing / 2 - kFar, 2 * kFar, kFar};
}

// Clamps at the target: from 10 to 12 with a step of 5 gives 12. stepCell relies on this when it
// compares positions exactly.
float approach(float from, float to, float step) {
  if (to > from) return std::min(to, from + step);
  if (to < from) return std::max(to, from - step);
  return from;
}

}  // namespace

void BoardGravity::Switch_Tick_Moving(bool on) {
  if (!on) {
    // Switching off leaves the turn's busy flag set; only the board's own flag is cleared.
    ctx_.counters.Moving = false;
    ctx_.hud.setBoardActionBusy(false);
    return;
  }
  if (ctx_.state.tickLock) return;
  ctx_.counters.Moving = true;
  ctx_.state.matchMark.fill(false);
  ctx_.hud.setBoardActionBusy(true);
  ctx_.hud.setTurnActionBusy(true);
}

bool BoardGravity::stepCell(const MapData& a, Cell c, float dt, bool& landed) {
  BoardState& s = ctx_.state;
  // The rule runs before the record is read, and its result counts as movement even when the cell
  // is locked or has no fall under way.
  bool moved =
      rules::setting_Moving_Block(s, a, previousArea(), ctx_.geometry.centres, c, false, ctx_.tuning.unknownFall);
  tagBLOCKMOVEINFO& f = s.fall[c];
  if (s.moveLock[c] || !f.moving) return moved;
  moved = true;
  engine::Node* sprite = s.cells[c].sprite.get();
  // A block without a sprite, or one already on its target, ends its fall here with no bounce, no
  // sound and no landed flag.
  if (!sprite || sprite->position() == f.target) {
    if (sprite) sprite->setDrawClip(std::nullopt);
    f.reset();
    return moved;
  }
  const float step = f.speed * dt;
  const engine::Vec2 p = sprite->position();
  sprite->setPosition(approach(p.x, f.target.x, step), approach(p.y, f.target.y, step));
  const BoardTuning& t = ctx_.tuning;
  // Growth is added once per tick, whatever dt is. At speed 100, a divisor of 10 and a step of 5
  // would give 115. The limit is tested before growing, so one tick can end above it; the next
  // brings it back unless the tuning keeps the overshoot.
  if (f.speed < t.fallMaxSpeed)
    f.speed += f.speed / t.fallGrowthDivisor + t.fallGrowthStep;
  else if (!t.fallKeepsOvershoot)
    f.speed = t.fallMaxSpeed;
  if (sprite->position() != f.target) return moved;
  // Set on reaching any cell centre, even if the block then falls on or enters a portal, so drops
  // are checked at each cell passed.
  landed = true;
  // The order matters: first the rule may send the block on, then a portal may take it, and only a
  // block that neither moves on lands.
  if (rules::setting_Moving_Block(s, a, previousArea(), ctx_.geometry.centres, c, true, ctx_.tuning.unknownFall))
    return moved;
  if (!ConnectPoint_Moving(c)) land(a, c);
  return moved;
}

void BoardGravity::land(const MapData& a, Cell c) {
  BoardState& s = ctx_.state;
  engine::Node* sprite = s.cells[c].sprite.get();
  const int direction = a.gravityLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
  const engine::Vec2 dip = dipOffset(direction, ctx_.tuning.landingDip);
  // Landed, the block is whole again: its effects may reach past the rim.
  if (sprite) sprite->setDrawClip(std::nullopt);
  if (sprite && (dip.x != 0 || dip.y != 0)) {
    using namespace engine;
    const Vec2 centre = ctx_.geometry.centre(c);
    // The bounce ends on the exact centre, so the sprite needs no correction afterwards.
    sprite->run(sequence(easeSineOut(moveTo(ctx_.tuning.landingTime, centre + dip)),
                         easeSineIn(moveTo(ctx_.tuning.landingTime, centre))),
                BoardTag::LandingBounce);
  }
  s.fall[c].reset();
  ctx_.hud.playSound("sound/Block Drop");
}

// The block must already be stored in the cell. Without a sprite the record is still written, and
// the next stepCell drops it.
void BoardGravity::enter(Cell c, ENUM_GRAVITY_DIRECTION d, float speed, bool grow) {
  BoardState& s = ctx_.state;
  engine::Node* sprite = s.cells[c].sprite.get();
  if (sprite) {
    const engine::Size size = sprite->contentSize();
    sprite->setPosition(ctx_.geometry.centre(c) + upstreamOffset(d, size));
    sprite->setDrawClip(enteringClip(ctx_.geometry.centre(c), d, ctx_.geometry));
    if (grow) sprite->setScale(kEntryScale);
    // Runs without `grow` too, bringing a block whose earlier growth was stopped to its full
    // scale.
    sprite->run(engine::scaleTo(kEntryGrowTime, kBlockScale));
  }
  tagBLOCKMOVEINFO& f = s.fall[c];
  f.moving = true;
  f.speed = speed;
  f.direction = d;
  f.target = ctx_.geometry.centre(c);
}

bool BoardGravity::ConnectPoint_Moving(Cell entry) {
  const MapData* a = area();
  if (!a) return false;
  BoardState& s = ctx_.state;
  const Cell exit = rules::portalExit(s, *a, entry);
  if (exit == kNoCell) return false;
  // The whole cell content changes places, so the entry receives whatever the exit held.
  std::swap(s.cells[entry], s.cells[exit]);
  // A move or bounce still running would pull the sprite away from the position enter() gives it.
  if (engine::Node* sprite = s.cells[exit].sprite.get()) sprite->stopAllActions();
  // Read before the reset, so that the block keeps its speed across the portal.
  const float speed = s.fall[entry].speed;
  s.fall[entry].reset();
  enter(exit, rules::fallDirection(*a, exit), speed, false);
  return true;
}

bool BoardGravity::CreateBlock_ConnectPoint_forMoving() { return carryThroughWarps(true); }

// Each warp of the area whose entry holds a falling block and whose exit is free carries that block across; it
// falls on from the exit at the speed it had, or, outside the falling tick, slides in from the exit's upstream side.
bool BoardGravity::carryThroughWarps(bool falling) {
  const MapData* a = area();
  if (!a) return false;
  BoardState& s = ctx_.state;
  bool carried = false;
  for (const MapConnect& k : a->connects) {
    // Links between areas are left to the spawning step, which makes new blocks at their exits.
    if (k.startArea != k.endArea) continue;
    const Cell entry{k.startX, k.startY};
    const Cell exit{k.endX, k.endY};
    if (!entry.onBoard() || !s.inUse(exit) || s.cells[exit].hasBlock()) continue;
    const BlockType& b = s.cells[entry];
    if (!b.hasBlock() || !rules::isFallingBlock(b) || s.moveLock[entry]) continue;
    // Warps are taken in list order, so with A to B listed before B to C, a block can cross both
    // in one call if B and C are free.
    std::swap(s.cells[entry], s.cells[exit]);
    if (engine::Node* sprite = s.cells[exit].sprite.get()) sprite->stopAllActions();
    const float speed = s.fall[entry].speed;
    s.fall[entry].reset();
    if (falling) {
      enter(exit, rules::fallDirection(*a, exit), speed, true);
    } else {
      slideIn(*a, exit);
    }
    carried = true;
  }
  return carried;
}

bool BoardGravity::CreateBlock_CreatePoint_forMoving() {
  const MapData* a = area();
  BoardState& s = ctx_.state;
  if (!a || s.colourCount == 0) return false;
  bool spawned = false;
  auto makeAt = [&](Cell c, int code) {
    // A cell without a block may still hold a sprite, which has to leave its parent before the new
    // block is made.
    if (engine::Node* old = s.cells[c].sprite.get()) old->removeFromParent();
    s.cells[c].sprite.reset();
    blockOps_.makeBlock(c, code, false);
    enter(c, rules::fallDirection(*a, c), rules::kStepStartSpeed, true);
    spawned = true;
  };
  for (std::size_t i = 0; i < a->createPoints.size(); ++i) {
    const Cell c{static_cast<int>(a->createPoints[i].x), static_cast<int>(a->createPoints[i].y)};
    if (!s.inUse(c) || s.cells[c].hasBlock() || s.moveLock[c]) continue;
    makeAt(c, draws_.pointCode(*a, i, c));
  }
  // Links leaving the previous area act as extra spawn points here. The index goes along because
  // the draw is made per link.
  if (const MapData* previous = previousArea()) {
    for (std::size_t i = 0; i < previous->connects.size(); ++i) {
      const MapConnect& k = previous->connects[i];
      const Cell c{k.endX, k.endY};
      if (k.startArea == k.endArea || !s.inUse(c) || s.cells[c].hasBlock() || s.moveLock[c]) continue;
      makeAt(c, draws_.connectionCode(*a, i, c));
    }
  }
  return spawned;
}

bool BoardGravity::CreateBlock_CreatePoint() {
  const MapData* a = area();
  BoardState& s = ctx_.state;
  if (!a || s.colourCount == 0) return false;
  bool spawned = false;
  for (std::size_t i = 0; i < a->createPoints.size(); ++i) {
    const Cell c{static_cast<int>(a->createPoints[i].x), static_cast<int>(a->createPoints[i].y)};
    if (!s.inUse(c) || s.cells[c].hasBlock() || s.moveLock[c]) continue;
    const int code = draws_.pointCode(*a, i, c);
    if (engine::Node* old = s.cells[c].sprite.get()) old->removeFromParent();
    s.cells[c].sprite.reset();
    blockOps_.makeBlock(c, code, false);
    spawned = true;
    slideIn(*a, c);
  }
  return spawned;
}

bool BoardGravity::CreateBlock_ConnectPoint() { return carryThroughWarps(false); }

// Sets neither a clip nor a fall record: the actions alone bring the sprite to the centre.
void BoardGravity::slideIn(const MapData& a, Cell c) {
  engine::Node* sprite = ctx_.state.cells[c].sprite.get();
  if (!sprite) return;
  const engine::Vec2 centre = ctx_.geometry.centre(c);
  const engine::Vec2 offset = upstreamOffset(rules::fallDirection(a, c), sprite->contentSize());
  sprite->setPosition(centre + offset);
  sprite->setScale(kEntryScale);
  // One part of the offset is zero, so this is plain distance over speed: 38 units at a speed of
  // 380 would take 0.1 seconds.
  const float travel = std::hypot(offset.x, offset.y) / rules::kStepStartSpeed;
  sprite->run(engine::spawn(engine::scaleTo(kEntryGrowTime, kBlockScale), engine::moveTo(travel, centre)));
}

void BoardGravity::restTidy() {
  BoardState& s = ctx_.state;
  forEachCell([&](Cell c) {
    if (!s.cellMask[c]) return;
    if (s.fall[c].moving) s.fall[c].reset();
    engine::Node* sprite = s.cells[c].sprite.get();
    if (sprite) sprite->setDrawClip(std::nullopt);
    // A sprite with running actions is left alone, since a landing bounce brings itself back to
    // the centre.
    if (sprite && sprite->runningActionCount() == 0 && sprite->position() != ctx_.geometry.centre(c))
      sprite->run(engine::moveTo(kTidyTime, ctx_.geometry.centre(c)));
  });
}

void BoardGravity::tick_for_moving(float dt) {
  BoardState& s = ctx_.state;
  BoardCounters& k = ctx_.counters;
  const MapData* a = area();
  const engine::Node* parent = ctx_.parent.get();
  // A hidden board pauses without losing its fall records; a board with no parent node still runs.
  if (!k.Moving || k.IsBalloonAction || s.colourCount < 1 || !a || (parent && !parent->isVisible())) return;

  bool moving = false;
  bool landed = false;
  forEachCell([&](Cell c) {
    if (!s.cellMask[c] || !rules::isFallingBlock(s.cells[c]) || !s.cells[c].hasBlock()) return;
    // stepCell stands left of the || so that it runs for every falling block; the other way round,
    // the first move would stop the rest.
    moving = stepCell(*a, c, dt, landed) || moving;
  });

  // The results are not needed here, because Moving stays set and another tick follows anyway.
  if (moving) {
    CreateBlock_CreatePoint_forMoving();
    CreateBlock_ConnectPoint_forMoving();
  } else {
    // Stones and statues are handled before the refill, so cells they free can be filled in this
    // same tick.
    const bool hit = obstacleOps_.stonePass();
    obstacleOps_.collectStatues();
    const bool spawned = CreateBlock_CreatePoint_forMoving();
    const bool carried = CreateBlock_ConnectPoint_forMoving();
    if (!spawned && !carried && !hit) {
      // Cleared before rest() is called, so a settling started from inside it is not switched off
      // again.
      k.Moving = false;
      ctx_.hud.setBoardActionBusy(false);
      turn_.rest();
      s.fiveMatchColours.clear();
      restTidy();
    }
  }
  if (landed) obstacleOps_.collectDrops();
}

int BoardGravity::MoveTime_at_EmptyBlock() const {
  const BoardState& s = ctx_.state;
  int lowest = -1;
  forEachCell([&](Cell c) {
    const int g = s.gravity[c];
    if ((g != GRAVITY_UP && g != GRAVITY_DOWN) || !s.inUse(c) || !s.cells[c].hasBlock()) return;
    // Rows count upward, so a block falling down looks at y - 1. If blocks in rows 3 and 6 both
    // have a gap below, the result is 3.
    const Cell below{c.x, c.y + (g == GRAVITY_UP ? 1 : -1)};
    if (below.onBoard() && s.inUse(below) && !s.cells[below].hasBlock() && (lowest < 0 || c.y < lowest)) lowest = c.y;
  });
  return lowest;
}

}  // namespace dorvy

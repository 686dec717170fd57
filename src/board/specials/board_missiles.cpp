/*
 * Launches missiles, advances their flights once per tick, and turns an arrival into a plain shot,
 * a row or column sweep, or a blast. Each missile sits in two parallel lists: the board's record
 * holds the sprite and target, flights_ holds the motion. Launching appends to both and remove
 * erases from both, so one index names the same missile in each. The tick drives flyOne, which
 * looks up a target when the flight asks for one and calls impact on a hit.
 */
#include "board/specials/board_missiles.h"

#include "board/specials/shot_landing.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace dorvy {

void BoardMissiles::after(float delay, std::function<void()> fn, int tag) { runAfter(ctx_, delay, std::move(fn), tag); }

void BoardMissiles::Serch_CrashBlock_for_Fish(Cell from, int kind, float delay) {
  if (!from.onBoard()) return;
  BoardState& s = ctx_.state;
  if (auto* block = s.cells[from].sprite.get()) block->setOpacity(0);
  const engine::Vec2 start = ctx_.geometry.centre(from);
  MissileInfo info;
  info.special = kind;
  if (ctx_.parent) {
    auto sprite = engine::Sprite::createWithFrame("block_rocket0000.png");
    std::unique_ptr<engine::Node> node =
        sprite ? std::unique_ptr<engine::Node>(std::move(sprite)) : engine::Node::create();
    node->setPosition(start);
    node->setScale(0.5f);
    engine::Node* n = ctx_.parent->addChild(std::move(node), 10001);
    if (kind < 1 || kind > 3) {
      n->setVisible(false);
      n->run(engine::sequence(engine::delay(delay), engine::show(), engine::scaleBy(0.2f, 0.5f, 0.4f),
                              engine::scaleBy(0.1f, 0.5f, 0.5f)));
    }
    info.sprite = n;
  }
  // Record and flight are appended together to keep the lists aligned. Without a parent no sprite
  // is attached, but the flight still runs, since flyOne tests the sprite before moving it.
  s.missiles.push_back(info);
  flights_.push_back(rules::launchMissile(kind, start, delay, ctx_.random));
  after(delay, [this] { ctx_.hud.playSound("sound/Bubble_Gun"); });
  // This settle is counted from the call, not from delay: with a delay of 1 it is due before the
  // gun sound.
  after(0.5f, [this] { specials_.turnFlow().settle(); });
  after(delay + 1.7f, [this] { ctx_.flow.bubbleGunDone(); });
}

std::optional<Cell> BoardMissiles::getTargetPos_Serch_CrashBlock_for_Fish(std::size_t index) {
  std::vector<rules::MissileAim> others;
  // Only flights that already have a target count as rivals, and the asking missile is left out so
  // that its own earlier choice is not held against it.
  for (std::size_t i = 0; i < flights_.size(); ++i)
    if (i != index && flights_[i].hasTarget) others.push_back({flights_[i].kind, flights_[i].target});
  const int kind = index < flights_.size() ? flights_[index].kind : 0;
  return rules::missileTarget(
      ctx_.state, ctx_.counters, ctx_.level.mission(),
      [this](int code, std::vector<Cell>& list) { missionOps_.findCells(code, list); }, ctx_.random, kind, others);
}

void BoardMissiles::tick_for_Fish_Missile(float dt) {
  // The board's list was emptied (a cleared board): the flights go with it.
  if (ctx_.state.missiles.size() != flights_.size()) flights_.resize(ctx_.state.missiles.size());
  // The index advances only when the missile stays. After an erase the next flight has slid into
  // slot i and still needs its step in this tick.
  for (std::size_t i = 0; i < flights_.size();)
    if (flyOne(i, dt)) ++i;
}

bool BoardMissiles::flyOne(std::size_t index, float dt) {
  rules::FlightEvent e = rules::stepFlight(flights_[index], dt);
  if (e == rules::FlightEvent::NeedsTarget) {
    const std::optional<Cell> target = getTargetPos_Serch_CrashBlock_for_Fish(index);
    if (!target) {
      remove(index);  // nothing left to aim at: no impact
      return false;
    }
    rules::MissileFlight& f = flights_[index];
    engine::Vec2 point = ctx_.geometry.centre(*target);
    if (isAimedAsWhole(ctx_.state.cells[*target].kind))
      if (BigBlockInfo* b = rules::aimAtBigBlock(ctx_.state, *target)) point = b->position;
    rules::aimAt(f, *target, point);
    ctx_.state.missiles[index].target = *target;
    // A second step in the same frame follows the new aim, so e now describes the aimed flight and
    // a hit is noticed below at once.
    e = rules::stepFlight(f, dt);
  }
  const rules::MissileFlight& f = flights_[index];
  if (auto* n = ctx_.state.missiles[index].sprite.get()) {
    n->setRotation(f.heading);
    n->setPosition(f.position);
  }
  if (e != rules::FlightEvent::Hit) return true;
  impact(index);
  return false;
}

void BoardMissiles::remove(std::size_t index) {
  if (auto* n = ctx_.state.missiles[index].sprite.get()) n->removeFromParent();
  ctx_.state.missiles.erase(ctx_.state.missiles.begin() + static_cast<std::ptrdiff_t>(index));
  flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(index));
}

void BoardMissiles::impact(std::size_t index) {
  // This must be a copy, because remove erases the element and a reference would no longer name
  // this flight. The missile leaves the lists before its hit is worked out.
  const rules::MissileFlight f = flights_[index];
  remove(index);
  const Cell t = f.target;
  if (!t.onBoard()) return;
  BoardState& s = ctx_.state;
  // Kinds outside 1 to 3 mark the big block over the target for a forced hit before the shot
  // lands. A cookie oven is marked only at hp 10 or 11; at hp 9 it is passed over.
  if (f.kind < 1 || f.kind > 3) {
    if (isAimedAsWhole(s.cells[t].kind))
      for (BigBlockInfo& b : s.bigBlocks)
        if (b.covers(t) && !(b.kind == BLOCK_COOKIE_OVEN && b.hp != 10 && b.hp != 11)) b.forceHit = true;
  }
  switch (f.kind) {
    case 1:
      Remove_Block_at_BubbleGun_Width(t);
      break;
    case 2:
      Remove_Block_at_BubbleGun_Height(t);
      break;
    case 3:
      Remove_Block_at_BubbleGun_Boom(t);
      break;
    default:
      Remove_Block_at_BubbleGun_Fish(t);
      break;
  }
}

void BoardMissiles::Remove_Block_at_BubbleGun_Fish(Cell c) {
  landShot(
      ctx_, blockOps_, obstacleOps_, c, [this] { specials_.turnFlow().settle(); }, 0.35f);
}

void BoardMissiles::Remove_Block_at_BubbleGun_Width(Cell c) { lineImpact(c, true); }

void BoardMissiles::Remove_Block_at_BubbleGun_Height(Cell c) { lineImpact(c, false); }

void BoardMissiles::lineImpact(Cell c, bool horizontal) {
  ctx_.state.targetMark[c] = false;
  blockOps_.hitCell(c);
  // The pending settle is stopped so that it does not come before the sweep, which is given 0.5;
  // the replacement below runs at 0.8.
  if (ctx_.parent) ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
  engine::log("stopAllActions Point :: 13");
  ctx_.hud.playSound("sound/RoketEffect");
  if (horizontal) {
    specials_.Width_Crash_for_Fish(c, 0.5f);
  } else {
    specials_.Height_Crash_for_Fish(c, 0.5f);
  }
  after(
      0.8f,
      [this] {
        specialOps_.colourBombEnd();
        specials_.turnFlow().settle();
      },
      static_cast<int>(BoardTag::Settle));
}

void BoardMissiles::Remove_Block_at_BubbleGun_Boom(Cell c) {
  ctx_.state.targetMark[c] = false;
  blockOps_.hitCell(c);
  ctx_.hud.playSound("sound/EFF_spec_bl_bomb");
  specials_.Boom_Crash_Part1(c, ctx_.tuning.blasts.missileBombRadius, 0);
  // Queued after Boom_Crash_Part1 on purpose: that call stops whatever waits under the settle tag,
  // and would stop this one too if it came first.
  after(
      0.4f,
      [this] {
        specialOps_.colourBombEnd();
        specials_.turnFlow().settle();
      },
      static_cast<int>(BoardTag::Settle));
}

}  // namespace dorvy

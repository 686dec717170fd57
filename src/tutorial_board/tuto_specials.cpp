/*
 * Sets off the demonstration board's special blocks and draws their effects. SpecialBlock_Crash
 * picks the action for the special in a cell; line sweeps advance by timed steps and call it again
 * for a special they meet, which is how chain reactions run. A strike of one colour, a fish pair
 * and a relay end through refillEnding, a delayed action tagged Settle that clears colourBombBusy
 * and then settles the board. While that flag is set, lines and bombs leave the pending refill
 * alone. The delayed steps capture `this`, so the object must outlive any that are still waiting.
 */
#include "tutorial_board/tuto_specials.h"

#include <cmath>
#include <cstdlib>

#include "board/board_context.h"
#include "board/board_removal.h"
#include "board/obstacles/board_covers.h"
#include "board/obstacles/board_infection.h"
#include "board/obstacles/board_stones.h"
#include "board/rules/hit_rules.h"
#include "board/specials/board_specials.h"
#include "board/turn_flow.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"

namespace dorvy::tuto {

using rules::HitKind;

namespace {

// It also spaces the rings of a blast: a cell waits (|i| + |j|) steps, so the corner at offset (2,
// 2) is hit after 4 * 0.05 = 0.2 s.
constexpr float kSweepStep = 0.05f;     // from one cell of a sweep to the next
constexpr float kLineRefill = 1.0f;     // a single line's refill
constexpr float kColourHit = 1.0f;      // from a colour bomb's beam to its hit
// This must stay above kColourHit: the struck blocks are deleted with a delay of 1.0 s, and the
// board settles 0.05 s after that. Raise the two together.
constexpr float kColourRefill = 1.05f;  // from a colour bomb's strike to its refill
constexpr float kRelayRefill = 0.4f;
constexpr int kStripeZ = 9999;
constexpr int kHitFlashZ = 30000;

// One minus the destination colour, one: the flash brightens what lies under it.
constexpr engine::BlendFunc kFlashBlend{0x0307, engine::blend::kOne};

// The upward sweep uses this to leave empty cells and the three drop kinds alone when it looks at
// the cell below it.
bool passable(int kind) {
  return kind == BLOCK_EMPTY || kind == BLOCK_DROP_1 || kind == BLOCK_DROP_2 || kind == BLOCK_DROP_3;
}

bool isLine(int special) { return special == SPECIAL_LINE_HORIZONTAL || special == SPECIAL_LINE_VERTICAL; }

}  // namespace

// Cancels the waiting refill through its tag on the parent node, and does nothing to it when there
// is no parent. The number only identifies the caller in the log; a negative one keeps the log
// quiet.
void TutoSpecials::stopPendingRefill(int logPoint) {
  if (engine::Node* parent = parts_.context->parent.get()) parent->stopAction(static_cast<int>(BoardTag::Settle));
  if (logPoint >= 0) engine::log("stopAllActions Point :: {}", logPoint);
}

// The Settle tag lets stopPendingRefill cancel this wait. Cancelling it also cancels the reset of
// colourBombBusy, so the flag then stays set until another call of EqualBlock_Crash_End.
void TutoSpecials::refillEnding(float wait) {
  runAfter(
      *parts_.context, wait,
      [this] {
        // The flag drops before the board settles, so that a line or bomb set off by the settling
        // can cancel a pending refill again.
        EqualBlock_Crash_End();
        parts_.settle();
      },
      static_cast<int>(BoardTag::Settle));
}

// Returns 1 when the special went off and 0 when nothing fired: a cell off the board, a webbed
// one, an armed bomb or a plain block. The move lock is released in each case on the board.
// `delay` reaches lines, bombs and fish; a colour bomb strikes without it.
int TutoSpecials::SpecialBlock_Crash(Cell c, float delay) {
  if (!c.onBoard()) return 0;
  BoardContext& ctx = *parts_.context;
  BoardState& s = ctx.state;
  BoardCounters& k = ctx.counters;
  BlockType& b = s.cells[c];
  s.moveLock[c] = false;
  if (b.cover == COVER_WEB) {
    // A web on a special comes off and the special stays for a later hit.
    rules::HitRules& hits = *parts_.hitRules;
    hits.land(c, HitKind::TakeWeb, 0);
    return 0;
  }
  // During a colour strike the pending refill is also what clears the busy flag, so lines and
  // bombs must not cancel it. A colour bomb may, because its strike schedules a new one.
  const bool busy = s.colourBombBusy;
  switch (b.special) {
    case SPECIAL_LINE_HORIZONTAL:
    case SPECIAL_LINE_VERTICAL: {
      const bool horizontal = b.special == SPECIAL_LINE_HORIZONTAL;
      if (!busy) stopPendingRefill(horizontal ? 3 : 4);
      lineOneLine(c, horizontal, delay);
      ++(horizontal ? k.BreakSpecialLineWidth : k.BreakSpecialLineHeight);
      return 1;
    }
    case SPECIAL_BOMB:
      if (!busy) stopPendingRefill(5);
      blast(c, ctx.tuning.blasts.bombRadius, delay);
      ++k.BreakSpecialBoom;
      return 1;
    case SPECIAL_BOMB_ARMED:
    case SPECIAL_BIG_BOMB_ARMED:
      // The armed bomb waits for the turn's end; only the ground under it takes the hit now.
      parts_.removal->Delay_RemoveBlock(c);
      return 0;
    case SPECIAL_COLOR_BOMB:
      stopPendingRefill(6);
      k.Moving = false;
      EqualBlock_Crash(c);
      ctx.hud.playSound("sound/EFF_spec_bl_rainbow");
      ++k.BreakSpecialFiveCrash;
      return 1;
    case SPECIAL_FISH:
      stopPendingRefill(7);
      // The fish is launched before its block is removed, so the callback still finds the block in
      // the cell. Without a callback the block is removed and counted all the same.
      if (launchFish) launchFish(c, delay);
      parts_.removeQuietly(c);
      ++k.BreakSpecialFish;
      return 1;
    default:
      return 0;
  }
}

// `radius` counts the rings of blocks to clear, while infection areas and stones are hit one ring
// further out. With radius 1 the centre is removed here, the shared blast gets ring 1 and the
// ground hits cover offsets -2..2, a 5 by 5 square without its centre. With radius -1 the same
// rings are hit but the centre stays.
void TutoSpecials::blast(Cell c, int radius, float delay) {
  if (!c.onBoard() || !parts_.specials) return;
  BoardState& s = parts_.context->state;
  // The shared blast removes its centre from a radius of 2 and reads a negative radius as two rings; this board
  // removes it from a radius of 1 and reads a negative radius as one ring around a centre it keeps.
  const int ring = radius < 0 ? 1 : radius;
  if (radius == 1 && s.cells[c].kind != BLOCK_EMPTY) parts_.remove(c, 0);
  // The centre's own ground hit is the shared blast's; the rings around it reach one step past the blast.
  const int reachMode = ring + 1;
  // The waits grow with the distance from the centre and do not include `delay`, which goes to the
  // shared blast. Cells off the board are skipped one by one, so a blast at the edge is simply cut
  // off.
  if (reachMode >= 2) {
    for (int i = -reachMode; i <= reachMode; ++i)
      for (int j = -reachMode; j <= reachMode; ++j) {
        const Cell n = c.offset(i, j);
        if ((i == 0 && j == 0) || !n.onBoard()) continue;
        const float wait = static_cast<float>(std::abs(i) + std::abs(j)) * kSweepStep;
        infectionHit(n, wait);
        if (parts_.stones) parts_.stones->Crash_Stone_Object_Delay(n, wait);
      }
  } else {
    // Reached with radius 0 only: reachMode is then 1, and just the left and right neighbours take
    // a ground hit.
    for (const Cell n : {c.offset(-1, 0), c.offset(1, 0)}) {
      infectionHit(n, delay);
      if (n.onBoard() && parts_.stones) parts_.stones->Crash_Stone_Object_Delay(n, delay);
    }
  }
  parts_.specials->Boom_Crash_Part1(c, ring, delay);
}

// Fires a complete single line: trails, sweep and refill. The refill counts from this call; at
// 0.05 s a cell, a sweep that starts without delay can pass about 20 cells before it.
void TutoSpecials::lineOneLine(Cell c, bool horizontal, float delay) {
  Create_Eff_Stripe(c, horizontal ? 0 : 1, 0);
  line(c, horizontal, delay);
  runAfter(*parts_.context, kLineRefill, [this] { parts_.settle(); });
}

// Starts two sweeps that leave the cell in opposite directions and run independently. For a row
// fired at x = 3, cells 2 and 4 are hit after `delay`, cells 1 and 5 another 0.05 s later. No
// refill is scheduled here, so that several lines can share one.
void TutoSpecials::line(Cell c, bool horizontal, float delay) {
  if (!c.onBoard()) return;
  BoardContext& ctx = *parts_.context;
  BoardState& s = ctx.state;
  // Only a line special is removed here. Another block in the start cell is left to the caller,
  // since the sweeps begin at the neighbours.
  if (s.cells[c].hasBlock() && isLine(s.cells[c].special)) {
    parts_.remove(c, delay);
    s.scoreStep += 5;
    s.boxHitMark[c] = true;
    groundHits(c, horizontal ? 0 : 1, 0, horizontal ? 100 : 101);
  }
  const int dx = horizontal ? 1 : 0;
  const int dy = horizontal ? 0 : 1;
  const Cell back = c.offset(-dx, -dy);
  const Cell ahead = c.offset(dx, dy);
  if (back.onBoard()) runAfter(ctx, delay, [this, back, dx, dy] { sweepStep(back, -dx, -dy); });
  if (ahead.onBoard()) {
    runAfter(ctx, delay, [this, ahead, dx, dy] { sweepStep(ahead, dx, dy); });
  } else if (!horizontal && !s.colourBombBusy) {
    // A column line fired in the top row has no upward sweep: the board looks for matches again at once.
    ctx.counters.Moving = true;
    s.matchMark = Grid<bool>{false};
  }
}

// The middle line starts at `delay` and the two beside it 0.1 s later: a horizontal call at (4, 4)
// sweeps row 4, then rows 5 and 3. Unlike lineOneLine, it schedules no refill itself.
void TutoSpecials::threeLines(Cell c, bool horizontal, float delay) {
  if (!c.onBoard()) return;
  BoardState& s = parts_.context->state;
  const float beside = delay + 0.1f;
  const int direction = horizontal ? 0 : 1;
  const Cell next = horizontal ? c.offset(0, 1) : c.offset(1, 0);
  const Cell prev = horizontal ? c.offset(0, -1) : c.offset(-1, 0);
  // A neighbouring line off the board has no cell centre for its trails: it is left out whole.
  Create_Eff_Stripe_WB(c, direction, delay);
  if (next.onBoard()) Create_Eff_Stripe_WB(next, direction, beside);
  if (prev.onBoard()) Create_Eff_Stripe_WB(prev, direction, beside);
  s.fillInfectionForced = true;
  line(c, horizontal, delay);
  if (next.onBoard()) line(next, horizontal, beside);
  if (prev.onBoard()) line(prev, horizontal, beside);
  s.fillInfectionForced = false;
}

// Handles one cell and schedules the next until the board's edge; empty or covered cells do not
// stop it. The cell is judged when the sweep arrives, so blocks that changed since the line was
// fired are taken as they now stand.
void TutoSpecials::sweepStep(Cell c, int dx, int dy) {
  if (!c.onBoard() || !parts_.removal) return;
  BoardContext& ctx = *parts_.context;
  BoardState& s = ctx.state;
  const bool horizontal = dx != 0;
  // Going up, the sweep also takes a plain block it finds right below the cell it reaches.
  if (dy > 0 && c.y >= 1 && c.y <= kBoardHeight - 2) {
    const Cell below = c.offset(0, -1);
    const BlockType& b = s.cells[below];
    // Specials are left out because they have to go off through SpecialBlock_Crash, not just
    // disappear.
    if (b.sprite && !passable(b.kind) && b.special == SPECIAL_NONE) parts_.removal->Delete_Block_Action(below, 0);
  }
  groundHits(c, horizontal ? 0 : 1, 0, horizontal ? 100 : 101);
  rules::HitRules& hits = *parts_.hitRules;
  const HitKind kind = hits.sweepHit(s, c);
  if (kind != HitKind::Ground && kind != HitKind::Passed) s.scoreStep += 5;
  // A special met on the way fires by its own kind and direction, whatever the direction of this
  // sweep, and this sweep carries on past it.
  if (kind == HitKind::FireSpecial) {
    SpecialBlock_Crash(c, 0);
  } else {
    hits.land(c, kind, 0);
  }
  const Cell next = c.offset(dx, dy);
  if (next.onBoard()) runAfter(ctx, kSweepStep, [this, next, dx, dy] { sweepStep(next, dx, dy); });
  // The sweep checks the cell's box once more: a boxed cell loses two layers to one sweep.
  hits.land(c, HitKind::Ground, 0);
}

void TutoSpecials::infectionHit(Cell c, float delay) {
  if (!c.onBoard() || !parts_.infection) return;
  const BlockType& b = parts_.context->state.cells[c];
  if (b.kind != BLOCK_INFECTION_AREA) return;
  // An area whose removal is already on its way counts once.
  if (b.sprite && infectionPending_[c].get() == b.sprite.get()) return;
  // The mark is the sprite itself and not a flag, so it needs no reset: a different sprite in this
  // cell later compares unequal and can be hit. A cell without a sprite is not filtered.
  infectionPending_[c] = b.sprite;
  parts_.infection->Crash_Stone_Infection_Object(c, delay);
}

// Calls `hit` for the cell and for the neighbours that `mode` adds: 0 those below and above, 1
// those left and right, 2 or 3 a square of that radius. Any other mode, such as 100, means the
// cell alone. The cells of a square wait by distance, not by `delay`: at mode 3 the corner waits 6
// * 0.05 = 0.3 s.
template <class F>
void TutoSpecials::reach(Cell c, int mode, float delay, F&& hit) {
  auto one = [&](Cell cell, float wait) {
    if (cell.onBoard()) hit(cell, wait);
  };
  one(c, delay);
  if (mode == 0) {
    one(c.offset(0, -1), delay);
    one(c.offset(0, 1), delay);
  } else if (mode == 1) {
    one(c.offset(-1, 0), delay);
    one(c.offset(1, 0), delay);
  } else if (mode == 2 || mode == 3) {
    for (int i = -mode; i <= mode; ++i)
      for (int j = -mode; j <= mode; ++j)
        if (i != 0 || j != 0) one(c.offset(i, j), static_cast<float>(std::abs(i) + std::abs(j)) * kSweepStep);
  }
}

void TutoSpecials::infectionHits(Cell c, int mode, float delay) {
  if (!c.onBoard()) return;
  reach(c, mode, delay, [this](Cell cell, float wait) { infectionHit(cell, wait); });
}

void TutoSpecials::stoneHits(Cell c, int mode, float delay) {
  if (!c.onBoard() || !parts_.stones) return;
  reach(c, mode, delay, [this](Cell cell, float wait) { parts_.stones->Crash_Stone_Object_Delay(cell, wait); });
}

// The number 100 has two meanings here: as `mode` it limits the hit to the cell itself, as
// `fillMode` it stands for a horizontal line, with 101 for a vertical one. Any other fillMode
// skips the fill check.
void TutoSpecials::groundHits(Cell c, int mode, float delay, int fillMode) {
  if (!c.onBoard()) return;
  infectionHits(c, mode, delay);
  stoneHits(c, mode, delay);
  if ((fillMode == 100 || fillMode == 101) && parts_.infection)
    parts_.infection->Check_Fill_Infection_Object(c, fillMode);
}

void TutoSpecials::EqualBlock_Crash(Cell c) {
  BoardContext& ctx = *parts_.context;
  BoardState& s = ctx.state;
  ctx.hud.playCharacterFace(1);
  stopPendingRefill(10);
  s.colourBombBusy = true;
  // The bomb strikes its own colour, the colour of the match that made it.
  const int colour = s.cells[c].kind;
  // The colour has to be read before this removal. The bomb is removed separately because the
  // strike passes over specials and would leave it standing.
  parts_.removeQuietly(c);
  if (engine::Node* parent = ctx.parent.get()) colourBombMarker(*parent, ctx.geometry.centre(c));
  FiveMatchBlock_Action(colour, ctx.geometry.centre(c));
}

// Strikes the plain blocks of one colour and spares specials of that colour. Beams are drawn at
// once, the blocks go after kColourHit, and the board settles at kColourRefill.
void TutoSpecials::FiveMatchBlock_Action(int colour, engine::Vec2 from) {
  BoardContext& ctx = *parts_.context;
  BoardState& s = ctx.state;
  s.colourBombBusy = true;
  ctx.hud.playSound("sound/EFF_spec_bl_rainbow");
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (b.kind == BLOCK_EMPTY || b.kind != colour || b.special != SPECIAL_NONE) return;
    engine::Node* parent = ctx.parent.get();
    if (parent && b.sprite) colourBeam(*parent, beamFrames, from, b.sprite->position(), 0, 0);
    CrashBlock_at_Point(c, kColourHit);
  });
  // Scheduled even when no block matched, because this is what ends the busy state.
  refillEnding(kColourRefill);
}

// Here the colour comes from the partner and not from the bomb. The partner needs no removal of
// its own: as a plain block of that colour it is struck with the others.
void TutoSpecials::colourBombWithPlain(Cell bomb, Cell partner) {
  if (!bomb.onBoard() || !partner.onBoard()) return;
  BoardContext& ctx = *parts_.context;
  BoardState& s = ctx.state;
  stopPendingRefill(17);
  s.colourBombBusy = true;
  const int colour = s.cells[partner].kind;
  groundHits(bomb, 100, 0, 0);
  if (parts_.infection) parts_.infection->Create_Fill_Infection_Object(bomb, 0);
  parts_.removeQuietly(bomb);
  if (engine::Node* parent = ctx.parent.get()) colourBombMarker(*parent, ctx.geometry.centre(bomb));
  FiveMatchBlock_Action(colour, ctx.geometry.centre(bomb));
  ++ctx.counters.BreakSpecialFiveCrash;
}

// Two fish together launch three, all from `b`, at 0, 0.1 and 0.2 s, and count as three. Both
// blocks go only after the launches are requested. The refill at 2 s leaves the last fish 1.8 s.
void TutoSpecials::fishPair(Cell a, Cell b) {
  if (!a.onBoard() || !b.onBoard()) return;
  BoardContext& ctx = *parts_.context;
  BoardState& s = ctx.state;
  s.colourBombBusy = true;
  s.targetMark[a] = true;
  s.targetMark[b] = true;
  for (float wait : {0.0f, 0.1f, 0.2f}) {
    if (launchFish) launchFish(b, wait);
    ++ctx.counters.BreakSpecialFish;
  }
  parts_.removeQuietly(b);
  parts_.removeQuietly(a);
  refillEnding(2.0f);
}

void TutoSpecials::EqualBlock_Crash_End() { parts_.context->state.colourBombBusy = false; }

void TutoSpecials::EqualCrash_Crash(Cell c) { parts_.removeQuietly(c); }

// Fires the specials that match the stored colour and kind; 0 in either field means there is
// nothing to relay. The refill is scheduled in both cases, so the busy state ends 0.4 s later even
// if nothing fired.
void TutoSpecials::relay(bool lines, int logPoint) {
  BoardState& s = parts_.context->state;
  if (RelayColor != 0 && RelaySpecial != 0) {
    // Lines match in both directions, so a stored horizontal line also fires vertical ones. Bombs
    // must match exactly, which keeps armed bombs out.
    const bool fires = lines ? isLine(RelaySpecial) : RelaySpecial == SPECIAL_BOMB;
    if (fires)
      forEachCell([&](Cell c) {
        const BlockType& b = s.cells[c];
        if (b.kind != RelayColor) return;
        if (lines ? isLine(b.special) : b.special == RelaySpecial) SpecialBlock_Crash(c, 0);
      });
  }
  stopPendingRefill(logPoint);
  refillEnding(kRelayRefill);
}

void TutoSpecials::Relay_WH_Crash() { relay(true, 11); }

void TutoSpecials::Relay_Boom_Crash() { relay(false, 12); }

// Hits one cell from the ground up: infection and stones first, then the cover, then the block. A
// web or box takes the hit in place of the block, and another cover or a stone mark shields it.
// The cell is examined after the ground hits, so it shows what they changed.
void TutoSpecials::CrashBlock_at_Point(Cell c, float delay) {
  if (!c.onBoard() || !parts_.removal) return;
  BoardState& s = parts_.context->state;
  s.moveLock[c] = false;
  groundHits(c, 100, delay, 0);
  if (parts_.infection) parts_.infection->Create_Fill_Infection_Object(c, 0);
  BlockType& b = s.cells[c];
  rules::HitRules& hits = *parts_.hitRules;
  if (b.cover == COVER_WEB) return hits.land(c, HitKind::TakeWeb, 0);
  if (b.cover == COVER_BOX) return hits.land(c, HitKind::HitBox, 0);
  if (b.cover != COVER_NONE || s.stoneHitMark[c] || !b.sprite) return;
  if (b.special != SPECIAL_NONE) {
    SpecialBlock_Crash(c, 0);
    return;
  }
  hitFlash(c);
  parts_.removal->Delete_Block_Action(c, delay);
}

void TutoSpecials::hitFlash(Cell c) {
  BoardContext& ctx = *parts_.context;
  engine::Node* parent = ctx.parent.get();
  if (!parent) return;
  using namespace engine;
  for (float turn : {120.0f, -120.0f}) {
    auto flash = Sprite::createWithFrame("eff_bomb_f_3.png");
    if (!flash) return;
    flash->setPosition(ctx.geometry.centre(c) + Vec2{0, 5});
    flash->setBlendFunc(kFlashBlend);
    flash->setScale(0.25f);
    Node* f = parent->addChild(std::move(flash), kHitFlashZ);
    // The fade waits 0.3 s and lasts 0.2 s, so it ends together with the 0.5 s turn and growth,
    // just before the node removes itself.
    f->run(sequence(spawn(rotateBy(0.5f, turn), scaleTo(0.5f, 0.75f), sequence(delay(0.3f), fadeOut(0.2f))),
                    removeSelf()));
  }
}

// `direction` is 0 for a row and 1 for a column. The effect is visual and audible only; without a
// parent node the sound still plays.
void TutoSpecials::Create_Eff_Stripe(Cell c, int direction, float delay) {
  BoardContext& ctx = *parts_.context;
  if (!c.onBoard()) return;
  trails(c, direction, delay, 32);
  if (ctx.counters.IsEnddingCrash)
    runAfter(ctx, delay + 0.1f, [&ctx] { ctx.hud.playSound("sound/Arrow_shot"); });
  else
    ctx.hud.playSound("sound/Arrow_shot");
  engine::Node* parent = ctx.parent.get();
  if (!parent) return;
  using namespace engine;
  auto bar = Sprite::createWithFrame("eff_hor_line.png");
  if (!bar) return;
  bar->setRotation(direction == 1 ? 90.0f : 0.0f);
  bar->setPosition(ctx.geometry.centre(c));
  bar->setScale(0.01f);
  bar->setOpacity(0);
  bar->setBlendFunc({blend::kOne, blend::kOne});
  bar->setVisible(false);
  Node* n = parent->addChild(std::move(bar), kStripeZ);
  // The parameter `delay` hides the engine's function of that name, hence the qualified calls. The
  // bar appears 0.1 s after `delay` and its fade takes 0.7 s, the longer of the two parallel
  // tracks, so it is removed at `delay` + 0.8 s.
  n->run(sequence(engine::delay(delay + 0.1f), show(),
                  spawn(sequence(fadeTo(0.1f, 229), engine::delay(0.1f), fadeOut(0.5f)),
                        sequence(scaleTo(0.2f, 2.0f, 1.2f), engine::delay(0.1f), scaleTo(0.3f, 1.0f, 0.5f))),
                  removeSelf()));
}

void TutoSpecials::trails(Cell c, int direction, float start, float startSize) {
  BoardContext& ctx = *parts_.context;
  engine::Node* parent = ctx.parent.get();
  if (!parent || !c.onBoard()) return;
  const engine::ParticleConfig p = stripeTrailParticles(startSize);
  const engine::Vec2 centre = ctx.geometry.centre(c);
  // The outer edges of the first and last cell of the row or column.
  const bool row = direction == 0;
  const Cell first = row ? Cell{0, c.y} : Cell{c.x, 0};
  const Cell last = row ? Cell{kBoardWidth - 1, c.y} : Cell{c.x, kBoardHeight - 1};
  const engine::Vec2 half =
      row ? engine::Vec2{ctx.geometry.columnSpacing / 2, 0} : engine::Vec2{0, ctx.geometry.rowSpacing / 2};
  constexpr float kTrailSpeed = 1400 / 1.1f;  // units a second
  for (const engine::Vec2 target : {ctx.geometry.centre(last) + half, ctx.geometry.centre(first) - half}) {
    auto trail = engine::ParticleSystem::create(p);
    if (!trail) continue;
    const engine::Vec2 way = target - centre;
    // Both trails fly at one speed, about 1273 units a second, so the one with the shorter way
    // arrives first. A way of 600 units takes 0.47 s; one of 60 would take 0.05 s and is held to
    // 0.1 s so that it can be seen.
    const float time = std::max(0.1f, std::hypot(way.x, way.y) / kTrailSpeed);
    trail->setAutoRemoveOnFinish(true);
    trail->setPosition(centre);
    trail->setVisible(false);
    parent->addChild(std::move(trail), 10000)
        ->run(engine::sequence(engine::delay(start), engine::show(), engine::moveTo(time, target), engine::delay(0.5f),
                               engine::removeSelf()));
  }
}

}  // namespace dorvy::tuto

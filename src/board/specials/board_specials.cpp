/*
 * Fires the special blocks and plays their effects. An entry point first asks the rules whether
 * the cell may fire, then the effect is chosen by the block's special: it removes the block, hits
 * other cells through the hit services, and spreads longer effects over timed callbacks. Line and
 * blast effects finish by replacing the pending settle with a later one, so the board waits for
 * the latest of them. The colourBombBusy flag, raised for a colour strike, is read by the line,
 * bomb and sweep code before it touches the settle or restarts falling.
 */
#include "board/specials/board_specials.h"

#include <cmath>
#include <string>

#include "board/rules/special_creation.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"

namespace dorvy {

using rules::FireGate;
using rules::FireResult;
using rules::HitKind;

namespace {

// Action_Quake uses this tag to find and stop a running shake before it starts the next.
constexpr int kQuakeTag = 2312;
constexpr int kColourStrikeTag = 2;
constexpr int kArmedBlinkTag = 123321;

bool isLine(int special) { return special == SPECIAL_LINE_HORIZONTAL || special == SPECIAL_LINE_VERTICAL; }

}  // namespace

void BoardSpecials::after(float delay, std::function<void()> fn, int tag) { runAfter(ctx_, delay, std::move(fn), tag); }

// Pushes the settle back, so the latest call decides when it happens. A line fired at 0 asks for
// 0.8; a bomb without delay fired at 0.4 cancels that and asks for 0.9. A negative logPoint logs
// nothing, and without a parent nothing is stopped or scheduled.
void BoardSpecials::rearmSettle(float delay, int logPoint) {
  if (!ctx_.parent) return;
  ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
  if (logPoint >= 0) engine::log("stopAllActions Point :: {}", logPoint);
  after(
      delay, [this] { turn_.settle(); }, static_cast<int>(BoardTag::Settle));
}

void BoardSpecials::webTorn(Cell c) {
  if (auto* sprite = ctx_.state.cells[c].sprite.get())
    if (auto* web = sprite->childByName("Spider")) web->removeFromParent();
  if (!ctx_.counters.IsEnddingAction) ctx_.hud.playSound("sound/EFF_map_bl_remove");
}

// A torn web uses up the attempt: the web is taken off, but the gate is not Fires, so the special
// stays unfired. The caller gets Nothing, the same answer as for a cell that may not fire at all.
FireResult BoardSpecials::SpecialBlock_Crash(Cell c, float delay) {
  BoardState& s = ctx_.state;
  const FireGate gate = rules::openFiring(s, c, true);
  if (gate == FireGate::WebRemoved) webTorn(c);
  if (gate != FireGate::Fires) return FireResult::Nothing;
  return fireOpened(c, delay, true);
}

// The form that relay's timed callbacks use. Passing direct as false matters to the colour bomb
// alone, which then stops the pending settle before it strikes.
FireResult BoardSpecials::Delay_SpecialBlock_Crash(Cell c) {
  BoardState& s = ctx_.state;
  const FireGate gate = rules::openFiring(s, c, false);
  if (gate == FireGate::WebRemoved) webTorn(c);
  if (gate != FireGate::Fires) return FireResult::Nothing;
  return fireOpened(c, 0, false);
}

FireResult BoardSpecials::tapSpecial(Cell c) {
  rules::prepareTappedSpecial(ctx_.state, c);
  return SpecialBlock_Crash(c, 0);
}

// Expects that the gate has already answered Fires for this cell; it makes no check of its own
// beyond the special's value.
FireResult BoardSpecials::fireOpened(Cell c, float delay, bool direct) {
  BoardState& s = ctx_.state;
  BoardCounters& k = ctx_.counters;
  // Read before the effect runs, because the effect may remove the block, while the result at the
  // end is still derived from this value.
  const int special = s.cells[c].special;
  switch (special) {
    case SPECIAL_LINE_HORIZONTAL:
    case SPECIAL_LINE_VERTICAL: {
      const bool horizontal = special == SPECIAL_LINE_HORIZONTAL;
      // During a colour strike the pending settle is not stopped at this point. The settle that
      // follows the line is queued inside lineCrashOneLine.
      if (!s.colourBombBusy && ctx_.parent) {
        ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
        engine::log("stopAllActions Point :: {}", horizontal ? 3 : 4);
      }
      lineCrashOneLine(c, horizontal, delay);
      // The conditional yields the counter itself, not a copy, so the increment lands in the
      // chosen field.
      ++(horizontal ? k.BreakSpecialLineWidth : k.BreakSpecialLineHeight);
      break;
    }
    case SPECIAL_BOMB:
      if (!s.colourBombBusy && ctx_.parent) {
        ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
        engine::log("stopAllActions Point :: 5");
      }
      Boom_Crash_Part1(c, ctx_.tuning.blasts.bombRadius, delay);
      ++k.BreakSpecialBoom;
      break;
    // An armed bomb does not blast from here; only the hit on its bottom is queued. The blast
    // belongs to armedBombGoesOff, and no break counter is raised.
    case SPECIAL_BOMB_ARMED:
    case SPECIAL_BIG_BOMB_ARMED:
      blockOps_.hitBottomLater(c);
      break;
    case SPECIAL_COLOR_BOMB:
      if (!direct && ctx_.parent) ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
      engine::log("stopAllActions Point :: 6");
      EqualBlock_Crash(c);
      ctx_.hud.playSound("sound/EFF_spec_bl_rainbow");
      ++k.BreakSpecialFiveCrash;
      break;
    case SPECIAL_FISH:
      engine::log("stopAllActions Point :: 7");
      fishCrash(c, delay);
      ++k.BreakSpecialFish;
      break;
    default:
      return FireResult::Nothing;
  }
  return rules::fireResultOf(special);
}

// Returns 1 when something fired and 0 otherwise, so a caller can add up the results. Lines take
// the shorter ending variant; the other specials share fireOpened with normal play.
int BoardSpecials::SpecialBlock_Crash_EndingAction(Cell c, float delay) {
  BoardState& s = ctx_.state;
  const FireGate gate = rules::openFiring(s, c, false);
  if (gate == FireGate::WebRemoved) webTorn(c);
  if (gate != FireGate::Fires) return 0;
  BoardCounters& k = ctx_.counters;
  const int special = s.cells[c].special;
  if (isLine(special)) {
    const bool horizontal = special == SPECIAL_LINE_HORIZONTAL;
    if (!s.colourBombBusy && ctx_.parent) {
      ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
      engine::log("stopAllActions Point :: {}", horizontal ? 3 : 4);
    }
    lineCrashOneLineEnding(c, horizontal, delay);
    ++(horizontal ? k.BreakSpecialLineWidth : k.BreakSpecialLineHeight);
    return 1;
  }
  if (special == SPECIAL_COLOR_BOMB) {
    k.Moving = false;
    ctx_.hud.setBoardActionBusy(false);
  }
  // The ending's fish leaves at once.
  return fireOpened(c, special == SPECIAL_FISH ? 0 : delay, false) == FireResult::Nothing ? 0 : 1;
}

void BoardSpecials::lineCrashOneLineEnding(Cell c, bool horizontal, float delay) {
  Create_Eff_Stripe(c, horizontal, delay, false);
  lineCrashEnding(c, horizontal, delay);
  rearmSettle(0.8f, -1);
}

float BoardSpecials::lineCrashEnding(Cell c, bool horizontal, float delay) {
  BoardState& s = ctx_.state;
  // The flag covers just the removal and the ground hits made in this call. The sweep's own hits
  // run later from callbacks, when it is already down again.
  s.fillInfectionForced = true;
  if (c.onBoard() && s.cells[c].hasBlock() && isLine(s.cells[c].special)) {
    removeBlock(c, false, delay);
    s.scoreStep += 5;
    groundHits(c, horizontal ? 100 : 101);
  }
  s.fillInfectionForced = false;
  // The ending's sweep starts 0.1 after delay, where lineCrashOneLine waits 0.3: with a delay of
  // 0.5 that is 0.6 against 0.8. The returned end time uses the same shifted start.
  scheduleSweep(c, horizontal, delay + 0.1f);
  return rules::lineCrashEnd(c, horizontal, delay + 0.1f);
}

void BoardSpecials::lineCrashOneLine(Cell c, bool horizontal, float delay) {
  Create_Eff_Stripe(c, horizontal, delay, false);
  // The 0.3 matches the rockets' two scaling steps, 0.2 and 0.1, so cells start to be hit when the
  // rockets start to move.
  lineCrash(c, horizontal, delay + 0.3f);
  rearmSettle(0.8f, -1);
}

float BoardSpecials::lineCrash(Cell c, bool horizontal, float delay) {
  BoardState& s = ctx_.state;
  // Only a line block still standing on the cell is removed and scored. The sweep below runs
  // either way, which is what lets lineCrashThreeLines start lines from cells that hold something
  // else.
  if (c.onBoard() && s.cells[c].hasBlock() && isLine(s.cells[c].special)) {
    removeBlock(c, false, delay);
    s.scoreStep += 5;
    groundHits(c, horizontal ? 100 : 101);
  }
  scheduleSweep(c, horizontal, delay);
  return rules::lineCrashEnd(c, horizontal, delay);
}

// Turns a sweep into one timed callback per cell, in two arms that run outwards from the cell:
// left and right, or down and up. The two arms are independent, so each has its own last cell.
void BoardSpecials::scheduleSweep(Cell c, bool horizontal, float delay) {
  const rules::LineSweep sweep = rules::lineSweep(c, horizontal, delay, ctx_.tuning.blasts.sweepStep);
  using Step = void (BoardSpecials::*)(Cell, bool);
  auto schedule = [&](const std::vector<rules::TimedCell>& cells, Step step) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Cell cell = cells[i].cell;
      // In an arm of three cells the indices 0 and 1 give false and 2 gives true. An empty arm
      // schedules nothing, so no step of it ever reports being the last.
      const bool last = i + 1 == cells.size();
      // The cell, the flag and the member pointer are captured by value, because the sweep's lists
      // are gone by the time the callback runs.
      after(cells[i].time, [this, cell, last, step] { (this->*step)(cell, last); });
    }
  };
  schedule(sweep.first, horizontal ? &BoardSpecials::Left_Crash_Action : &BoardSpecials::Down_Crash_Action);
  schedule(sweep.second, horizontal ? &BoardSpecials::Right_Crash_Action : &BoardSpecials::Up_Crash_Action);
}

void BoardSpecials::sweepFrom(Cell c, bool horizontal, float delay) {
  if (!c.onBoard()) return;
  scheduleSweep(c, horizontal, delay);
  // A vertical sweep from row kBoardHeight - 1 restarts the falling right away instead of leaving
  // it to the last step of an arm.
  if (!horizontal && c.y == kBoardHeight - 1) turnOps_.restartFalling();
}

void BoardSpecials::sweepStep(Cell c, bool horizontal, int, bool lastOfSweep, bool restartsFalling) {
  BoardState& s = ctx_.state;
  groundHits(c, horizontal ? 100 : 101);
  const HitKind kind = hits_.sweepHit(s, c);
  // A ground result earns no score but is still passed to land. Square_Crash differs here: it
  // returns on Ground.
  if (kind != HitKind::Ground) s.scoreStep += 5;
  hits_.land(c, kind, 0);  // on the ground, the box check
  // Only the final cell of an arm may restart the falling, and not while a colour strike or the
  // tick lock holds the board.
  if (lastOfSweep && restartsFalling && !s.colourBombBusy && !s.tickLock) turnOps_.restartFalling();
}

float BoardSpecials::lineCrashThreeLines(Cell c, bool horizontal, float delay) {
  BoardState& s = ctx_.state;
  s.fillInfectionForced = true;
  // Overwritten by each line in turn, so the caller gets the end of the last line, or plain delay
  // if there are no lines.
  float end = delay;
  for (const rules::TimedCell& line : rules::threeLines(c, horizontal, delay)) {
    Create_Eff_Stripe_WB(line.cell, horizontal ? 0 : 1, line.time);
    end = lineCrash(line.cell, horizontal, line.time);
  }
  s.fillInfectionForced = false;
  return end;
}

// Only the hits on the surrounding cells and the settle take delay into account. The sound, the
// picture, the shake and the removal of the centre all start at once.
void BoardSpecials::Boom_Crash_Part1(Cell c, int radius, float delay) {
  BoardState& s = ctx_.state;
  const rules::BlastShape shape = rules::blastShape(radius);
  ctx_.hud.playCharacterFace(1);
  Create_Eff_Boom(c, shape.effectSize);
  // The shape decides whether the centre goes with the blast. The block test is needed as well,
  // since a blast can be set off on a cell without one.
  if (shape.removeCentre && s.cells[c].hasBlock()) removeBlock(c, false, 0);
  Action_Quake();
  blockOps_.hitBottomLater(c);
  groundHits(c, 0);
  // The infection reaches one step further than the shape's radius: a shape radius of 2 fills with
  // 3.
  hitOps_.fillInfection(c, shape.radius + 1);
  rules::bombBlast(
      s, c, radius, hits_, [&](Cell cell, HitKind kind) { hits_.land(cell, kind, delay); },
      [&](const rules::ShockWave& w) { shockWave(w); });
  s.scoreStep += 5;
  rearmSettle(delay + 0.5f, 8);
}

void BoardSpecials::Boom_Crash_Part2(int radius) { armedBombGoesOff(radius, SPECIAL_BOMB_ARMED); }

void BoardSpecials::Boom_Crash_Part2_Big() {
  armedBombGoesOff(ctx_.tuning.blasts.loneBigBombRadius, SPECIAL_BIG_BOMB_ARMED);
}

// Takes no cell: the rule finds the bombs on the board that carry the given special and reports
// each to the first callback. The second callback receives the cells they hit, the third the
// blocks they push.
void BoardSpecials::armedBombGoesOff(int radius, int special) {
  BoardState& s = ctx_.state;
  ctx_.hud.playSound("sound/EFF_spec_bl_bomb");
  rules::armedBombBlast(
      s, radius, special,
      [&](Cell bomb) {
        Action_Quake();
        removeBlock(bomb, false, 0);
        groundHits(bomb, 0);
        hitOps_.fillInfection(bomb, 3);
      },
      [&](Cell cell, HitKind kind) {
        if (kind == HitKind::Remove) {
          removeBlock(cell, false, 0);
          // A removed cell is marked for both stone and box here because this branch does not go
          // through hits_.land.
          s.stoneHitMark[cell] = true;
          s.boxHitMark[cell] = true;
        } else {
          hits_.land(cell, kind, 0);
        }
      },
      [&](const rules::ShockWave& w) { shockWave(w); });
  s.scoreStep += 5;
  // Runs after the whole blast, so the marks of every struck cell are in place before the stones
  // are handled. The score step above is added once per call, not once per bomb.
  obstacleOps_.stonePass();
  rearmSettle(0.5f, 22);
}

void BoardSpecials::shockWave(const rules::ShockWave& w) {
  BlockType& b = ctx_.state.cells[w.cell];
  auto* sprite = b.sprite.get();
  if (!sprite || b.kind < BLOCK_COLOR_1 || b.kind > BLOCK_BALLOON) return;
  // Stopping everything clears a half-finished push but also ends an armed bomb's blinking, which
  // is why the blink is started again just below.
  sprite->stopAllActions();
  if (b.special == SPECIAL_BOMB_ARMED || b.special == SPECIAL_BIG_BOMB_ARMED)
    sprite->run(engine::repeatForever(engine::sequence(engine::tintTo(0.2f, engine::Color3B{255, 255, 255}),
                                                       engine::tintTo(0.2f, engine::Color3B{50, 50, 50}))),
                kArmedBlinkTag);
  const engine::Vec2 p = ctx_.geometry.centre(w.cell);
  const engine::Vec2 o = rules::shockOffset(w.direction);
  // The block is put back on its cell's centre first, since a stopped move may have left it off
  // centre. The push then goes out and back in 0.15 each and ends on the same point.
  sprite->setPosition(p);
  sprite->run(
      engine::sequence(engine::easeBackOut(engine::moveTo(0.15f, {p.x + o.x, p.y + o.y})), engine::moveTo(0.15f, p)));
}

void BoardSpecials::EqualBlock_Crash(Cell c) {
  BoardState& s = ctx_.state;
  ctx_.hud.playCharacterFace(1);
  engine::log("stopAllActions Point :: 10");
  // The colour is picked while the bomb is still on the board, so a failed pick can leave without
  // having removed anything.
  const int kind = rules::pickColourBombKind(s, ctx_.random);
  if (kind == BLOCK_EMPTY) {
    // The colour bomb stays; the board still settles.
    rearmSettle(ctx_.tuning.settleDelaySpecial, -1);
    return;
  }
  const engine::Vec2 centre = ctx_.geometry.centre(c);
  removeBlock(c, true, 0);
  CreateEffect_Equal_NormalSprite(c);
  specialOps_.colourBombShow(centre);
  s.colourBombBusy = true;
  FiveMatchBlock_Action(kind, centre);
}

void BoardSpecials::FiveMatchBlock_Action(int kind, engine::Vec2 centre) {
  BoardState& s = ctx_.state;
  s.colourBombBusy = true;
  ctx_.hud.playSound("sound/EFF_spec_bl_rainbow");
  // Blocks may be away from their cell's centre when the strike begins, so the sprite's real
  // position is preferred; the centre stands in where there is no sprite.
  Grid<engine::Vec2> positions;
  forEachCell([&](Cell c) {
    auto* sprite = s.cells[c].sprite.get();
    positions[c] = sprite ? sprite->position() : ctx_.geometry.centre(c);
  });
  const std::vector<rules::TimedCell> strike = rules::colourStrike(s, kind, centre, positions, ctx_.tuning.blasts);
  // With nothing to strike no closing callback will be queued, so the busy flag is lowered here
  // and a settle is requested directly.
  if (strike.empty()) {
    s.colourBombBusy = false;
    rearmSettle(ctx_.tuning.settleDelaySpecial, -1);
    return;
  }
  for (const rules::TimedCell& t : strike) {
    // Every struck cell is locked now, although the hits arrive one by one, so a late target is
    // held until its turn.
    s.moveLock[t.cell] = true;
    const Cell cell = t.cell;
    // The beam starts ahead of the hit by colourHitDelay. If that were 0.3, a hit due at 0.9 would
    // have its beam start at 0.6.
    CreateEffect_Equal_Lazer(cell, centre, t.time - ctx_.tuning.blasts.colourHitDelay);
    after(t.time, [this, cell] {
      blockOps_.colourHit(cell);
      ctx_.state.fall[cell].reset();
    });
  }
  const float end = rules::colourStrikeEnd(static_cast<int>(strike.size()), ctx_.tuning.blasts);
  // The strike is over: its colour is free for new colour bombs.
  after(end, [this, kind] { ActionEnd_setEnumType_for_FiveMatch(kind); });
  s.colourBombBusy = true;
  after(
      end,
      [this] {
        specialOps_.colourBombEnd();
        turn_.settle();
      },
      kColourStrikeTag);
}

// Plays five frames of 0.03 each, 0.15 in all, and then removes the node. A node that is not a
// sprite keeps its look but is still removed on time.
void BoardSpecials::CreateLazerEffectAni(engine::Node* node) {
  using namespace engine;
  if (!node) return;
  node->setScale(1);
  std::vector<Action> steps;
  for (int i = 1; i <= 5; ++i) {
    steps.push_back(callOn([name = "eff_water_short_" + std::to_string(i) + ".png"](Node& n) {
      if (auto* sp = dynamic_cast<Sprite*>(&n)) sp->setSpriteFrame(name);
    }));
    steps.push_back(delay(0.03f));
  }
  steps.push_back(removeSelf());
  node->run(sequence(std::move(steps)));
}

void BoardSpecials::CreateEffect_Equal_Lazer(Cell c, engine::Vec2 from, float start) {
  using namespace engine;
  Node* parent = ctx_.parent.get();
  if (!parent || !c.onBoard()) return;
  const BlockType& b = ctx_.state.cells[c];
  Node* block = b.sprite.get();
  if (b.kind == BLOCK_EMPTY || !block) return;
  const Vec2 to = block->position();
  const Vec2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A block lying exactly on the start point gives the beam no direction and no length, so nothing
  // is drawn.
  if (length <= 0) return;
  const bool longBeam = length > 500;
  const std::string stem = longBeam ? "eff_water_long_" : "eff_water_short_";
  const int frames = longBeam ? 12 : 5;
  auto beam = Sprite::createWithFrame(stem + "1.png");
  if (beam) {
    beam->setPosition(from);
    beam->setScaleX(0);
    beam->setBlendFunc({blend::kOne, blend::kOne});
    // The beam lies along +x; turned clockwise onto the direction of the block.
    beam->setRotation(-std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
    // A width of 0 would break the division below, so 1 is used instead.
    const float width = beam->contentSize().width > 0 ? beam->contentSize().width : 1;
    std::vector<Action> flow;
    // Five passes at 0.05 per frame last 3 for the long strip and 1.25 for the short one. Both
    // outlast the beam, whose removal after 0.3 of movement cuts the animation off.
    for (int pass = 0; pass < 5; ++pass)
      for (int i = 1; i <= frames; ++i) {
        flow.push_back(callOn([name = stem + std::to_string(i) + ".png"](Node& n) {
          if (auto* sp = dynamic_cast<Sprite*>(&n)) sp->setSpriteFrame(name);
        }));
        flow.push_back(delay(0.05f));
      }
    Sprite* bm = parent->addChild(std::move(beam), 999);
    // A picture 100 wide that must span 300 is stretched to scale 3 while it moves to the
    // midpoint, then shrinks to 0 while moving on to the block. The frame animation runs beside
    // this as a second action with the same initial wait.
    bm->run(sequence(delay(start), spawn(scaleTo(0.2f, length / width, 1), moveTo(0.2f, (from + to) * 0.5f)),
                     spawn(scaleTo(0.1f, 0, 1), moveTo(0.1f, to)), removeSelf()));
    bm->run(sequence(delay(start), sequence(std::move(flow))));
  }
  if (auto splash = Sprite::createWithFrame("eff_water_edge_1.png")) {
    splash->setPosition(to);
    splash->setVisible(false);
    splash->setBlendFunc({blend::kOne, blend::kOne});
    splash->setScale(1.5f);
    splash->setGlobalZOrder(1499);
    std::vector<Action> frames12;
    for (int i = 1; i <= 12; ++i) {
      frames12.push_back(callOn([name = "eff_water_edge_" + std::to_string(i) + ".png"](Node& n) {
        if (auto* sp = dynamic_cast<Sprite*>(&n)) sp->setSpriteFrame(name);
      }));
      frames12.push_back(delay(0.1f));
    }
    Sprite* sp = parent->addChild(std::move(splash), 10000);
    // The splash appears 0.2 after the beam's start, when the beam has reached full length. Spawn
    // lasts as long as its longest part, so the twelve frames play out over 1.2 before the
    // removal.
    sp->run(sequence(delay(start + 0.2f), show(), spawn(sequence(std::move(frames12)), delay(1.1f)), removeSelf()));
  }
}

// Only the launch waits for delay. The cell is released, the fish removed and the neighbours hit
// immediately, so the board can change before the missile leaves.
void BoardSpecials::fishCrash(Cell c, float delay) {
  BoardState& s = ctx_.state;
  specialOps_.launchFish(c, 0, delay);
  rules::releaseFishCell(s, c);
  removeBlock(c, true, 0);
  for (Cell n : rules::fishNeighbours(s, c)) Square_Crash(n);
  // The four bursts are drawn in every direction, whether or not there was a neighbour to hit
  // there.
  for (int d = 0; d < 4; ++d) Square_Crash_Effect(c, d);
}

void BoardSpecials::Square_Crash(Cell c) {
  BoardState& s = ctx_.state;
  if (!s.inUse(c)) return;
  groundHits(c, 100);
  const HitKind kind = hits_.fishHit(s, c);
  if (kind == HitKind::Ground) return;
  s.scoreStep += 5;
  hits_.land(c, kind, 0);
}

// Sets off a group of specials one after another. The cells are locked at once, and each fires
// from its own callback through the gate again, so one that can no longer fire by then is skipped.
void BoardSpecials::relay(rules::RelayKind relay, int kind, int special) {
  BoardState& s = ctx_.state;
  for (const rules::TimedCell& t : rules::relayCells(s, relay, kind, special)) {
    s.moveLock[t.cell] = true;
    const Cell cell = t.cell;
    after(t.time, [this, cell] { Delay_SpecialBlock_Crash(cell); });
  }
  if (!ctx_.parent) return;
  ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
  if (relay == rules::RelayKind::Lines) engine::log("stopAllActions Point :: 11");
  if (relay == rules::RelayKind::Bombs) engine::log("stopAllActions Point :: 12");
  // Replaces the settle stopped above. The wait depends on the kind of relay, and the colour bomb
  // is ended before the board settles.
  after(
      rules::relayClosingWait(relay),
      [this] {
        specialOps_.colourBombEnd();
        turn_.settle();
      },
      static_cast<int>(BoardTag::Settle));
}

void BoardSpecials::setting_StoneCrashHistory(Cell c) {
  if (!c.onBoard()) return;
  ctx_.state.stoneHitMark[c] = true;
  ctx_.state.boxHitMark[c] = true;
}

void BoardSpecials::BlockAction_Before_Explore(engine::Node* sprite) {
  if (!sprite) return;
  // The eight moves add up to zero in x and in y, so the endless shake, 0.4 per round, does not
  // drift away from where it began.
  std::vector<engine::Action> shake;
  for (engine::Vec2 d : {engine::Vec2{-2, 2}, engine::Vec2{2, -2}, engine::Vec2{2, -2}, engine::Vec2{0, 2},
                         engine::Vec2{0, 2}, engine::Vec2{-2, -2}, engine::Vec2{-2, -2}, engine::Vec2{2, 2}})
    shake.push_back(engine::moveBy(0.05f, d));
  sprite->run(engine::repeatForever(engine::sequence(std::move(shake))));
  auto glow = engine::Sprite::createWithFrame("eff_union.png");
  if (!glow) return;
  glow->setPosition({sprite->contentSize().width / 2, sprite->contentSize().height / 2});
  glow->setScale(2);
  glow->setGlobalZOrder(2);
  // The glow is a child of the block's sprite, so it shakes along with it and needs no removal of
  // its own.
  engine::Node* g = sprite->addChild(std::move(glow), 10000);
  g->run(engine::repeatForever(engine::sequence(engine::fadeTo(0.1f, 50), engine::fadeTo(0.1f, 255))));
}

void BoardSpecials::Create_Eff_Stripe(Cell c, bool horizontal, float delay, bool keepSprite) {
  if (!c.onBoard()) return;
  if (!keepSprite)
    if (auto* block = ctx_.state.cells[c].sprite.get()) block->setOpacity(0);
  // In the ending the sound waits until 0.1 after delay; otherwise it plays right away, even when
  // delay is above 0. Both cases come before the parent test, so the sound does not depend on the
  // rockets being drawn.
  if (ctx_.counters.IsEnddingCrash)
    after(delay + 0.1f, [this] { ctx_.hud.playSound("sound/Arrow_shot"); });
  else
    ctx_.hud.playSound("sound/Arrow_shot");
  if (!ctx_.parent) return;
  const engine::Vec2 p = ctx_.geometry.centre(c);
  const float reach = 1400 * ctx_.parent->scaleX();
  struct Rocket {
    const char* frame;
    engine::Vec2 offset, direction;
  };
  // One rocket for each way along the line, each starting 10 off the centre on its own side.
  const Rocket rockets[2] = {
      horizontal ? Rocket{"block_vec_rocket0005.png", {10, 0}, {1, 0}}
                 : Rocket{"block_vec_rocket0001.png", {0, 10}, {0, 1}},
      horizontal ? Rocket{"block_vec_rocket0004.png", {-10, 0}, {-1, 0}}
                 : Rocket{"block_vec_rocket0002.png", {0, -10}, {0, -1}},
  };
  for (const Rocket& r : rockets) {
    auto sprite = engine::Sprite::createWithFrame(r.frame);
    if (!sprite) continue;
    sprite->setPosition({p.x + r.offset.x, p.y + r.offset.y});
    sprite->setScale(0.5f);
    sprite->setVisible(false);
    engine::Node* n = ctx_.parent->addChild(std::move(sprite), 10000);
    const engine::Vec2 target{p.x + r.direction.x * reach, p.y + r.direction.y * reach};
    // The rocket stays hidden through delay, then is squeezed, stretched, flown and removed 1.7
    // after it is shown. That includes a rest of 0.5 at the far end.
    n->run(engine::sequence(engine::delay(delay), engine::show(),
                            horizontal ? engine::scaleTo(0.2f, 0.2f, 0.6f) : engine::scaleTo(0.2f, 0.6f, 0.2f),
                            horizontal ? engine::scaleTo(0.1f, 0.7f, 0.4f) : engine::scaleTo(0.1f, 0.4f, 0.7f),
                            engine::moveTo(0.9f, target), engine::delay(0.5f), engine::removeSelf()));
  }
}

engine::ParticleConfig stripeTrailParticles(float startSize) {
  engine::ParticleConfig p;
  p.maxParticles = 50;
  // The emitter never ends by itself, so whoever uses this must remove the node, as
  // Create_Eff_Stripe_WB does at the end of its sequence. At 50 particles a second living about 1
  // second, it runs close to its limit of 50.
  p.duration = engine::kDurationInfinity;
  p.gravity = {0, 0};
  p.speed = 106;
  p.speedVariance = 61;
  p.positionVariance = {20, 22};
  p.life = 1;
  p.lifeVariance = 0.2f;
  p.angle = 90;
  p.angleVariance = 180;
  p.startSize = startSize;
  p.startSizeVariance = 10;
  p.endSize = 12;
  p.startColor = {1, 1, 1, 1};
  p.startColorVariance = {0, 0, 0, 0.3f};
  p.endColor = {1, 1, 1, 0};
  p.emissionRate = 50;
  p.blend = engine::blend::kAdditive;
  p.texture = "Particles/Mission_Starbubble.png";
  return p;
}

void BoardSpecials::Create_Eff_Stripe_WB(Cell c, int vertical, float delay) {
  if (!ctx_.parent || !c.onBoard()) return;
  const engine::ParticleConfig p = stripeTrailParticles(23);
  const engine::Vec2 centre = ctx_.geometry.centre(c);
  const float reach = 1400 * ctx_.parent->scaleX();
  const engine::Vec2 way = vertical == 0 ? engine::Vec2{reach, 0} : engine::Vec2{0, reach};
  // Adding and subtracting the same vector gives the two opposite ends, so one loop serves both
  // halves of the line.
  for (const engine::Vec2 target : {centre + way, centre - way}) {
    auto beam = engine::ParticleSystem::create(p);
    if (!beam) continue;
    beam->setAutoRemoveOnFinish(true);
    beam->setPosition(centre);
    beam->setVisible(false);
    // The trail shows 0.2 before the line's time and the wait is kept from going negative: a delay
    // of 0.5 waits 0.3, a delay of 0.1 waits 0.
    ctx_.parent->addChild(std::move(beam), 10000)
        ->run(engine::sequence(engine::delay(std::max(0.0f, delay - 0.2f)), engine::show(),
                               engine::moveTo(1.1f, target), engine::delay(0.5f), engine::removeSelf()));
  }
}

void BoardSpecials::Create_Eff_Boom(Cell c, float size) {
  ctx_.hud.playSound("sound/EFF_spec_bl_bomb");
  if (!ctx_.parent || !c.onBoard()) return;
  using namespace engine;
  // Sets both the starting and the final scales. With size 1 it is 1.3, so the first layer starts
  // at 0.36 times 1.3, or 0.468, and grows to 1.3.
  const float k = size + 0.3f;
  // The layers are timed in units of this, 30 of them making 0.7. The layer that stays longest
  // waits 15 units and fades until 37.5 units later, so it is gone after about 1.2.
  constexpr float u = 0.7f / 30;
  // What every layer does once shown; the fades of the two "e" layers are shared.
  auto eFade = [] { return sequence(fadeTo(8 * u, 255), delay(3 * u), fadeTo(11 * u, 0)); };
  auto dFade = [] { return sequence(delay(5 * u), fadeTo(3 * u, 0)); };
  struct Layer {
    const char* picture;
    bool file;    // a package image rather than a sheet frame
    float scale;  // times k
    std::uint8_t opacity;
    float shownAfter;  // times u; 0 is shown at once
    bool screen;
    int z;
    Action motion;
  };
  const Layer layers[] = {
      {"eff_bomb_a_1.png", false, 0.36f, 255, 0, false, 10000, sequence(scaleTo(3 * u, 0.82f), scaleTo(5 * u, k))},
      {"eff_bomb_a_2.png", false, 0.36f, 255, 0, true, 10000, sequence(scaleTo(3 * u, 0.82f), scaleTo(5 * u, k))},
      {"eff_bomb_b_1.png", false, 0.56f, 255, 4, false, 10000, sequence(scaleTo(6 * u, k), delay(4 * u))},
      {"eff_bomb_b_2.png", false, 0.56f, 255, 4, true, 10000, sequence(scaleTo(6 * u, k), delay(4 * u))},
      {"eff_bomb_c_1.png", false, 0.63f, 0, 7, false, 10000,
       sequence(spawn(scaleTo(8 * u, k), fadeTo(9 * u, 255)), fadeTo(1 * u, 0))},
      {"eff_bomb_c_2.png", false, 0.76f, 130, 7, true, 10000,
       sequence(spawn(fadeTo(12 * u, 255), scaleTo(7 * u, 1.22f * k)), fadeTo(2 * u, 0), delay(1 * u))},
      {"eff_bomb_c_3.png", false, 1.22f, 191, 7, true, 10000, sequence(scaleTo(7 * u, 1.22f * k), delay(13 * u))},
      {"eff_bomb_d_1.png", false, 1, 255, 17, false, 10000, spawn(dFade(), scaleTo(8 * u, 1.13f * k))},
      {"eff_bomb_d_2.png", false, 1, 255, 17, true, 10000, spawn(dFade(), scaleTo(8 * u, 1.27f * k))},
      {"eff_bomb_d_3.png", false, 1, 255, 17, true, 10000, spawn(dFade(), scaleTo(8 * u, 1.27f * k))},
      {"eff_bomb_e_1.png", false, 0.65f, 25, 12, false, 10000, spawn(eFade(), scaleTo(13 * u, k))},
      {"eff_bomb_e_2.png", false, 0.4f, 145, 12, true, 10000, spawn(eFade(), scaleTo(22 * u, 1.09f * k))},
      {"eff_bomb_f_1.png", false, 1, 255, 15, false, 10000, scaleTo(15 * u, 0)},
      {"effect/eff_bomb_f_3.png", true, 0.66f, 255, 15, true, 7999,
       spawn(scaleTo(15 * u, k), sequence(delay(15 * u), fadeTo(22.5f * u, 0)),
             sequence(delay(4 * u), rotateTo(23 * u, 40)))},
      {"eff_bomb_g_4.png", false, 0.8f, 255, 19.5f, true, 10000,
       spawn(scaleTo(8 * u, k), fadeTo(14 * u, 0), rotateTo(15 * u, 15))},
  };
  const Vec2 centre = ctx_.geometry.centre(c);
  for (const Layer& l : layers) {
    auto sprite = l.file ? Sprite::create(l.picture) : Sprite::createWithFrame(l.picture);
    if (!sprite) continue;
    sprite->setPosition(centre);
    // Only the starting scale is multiplied here. The targets inside the motions are final values
    // with k already worked in where it applies, so changing a layer's end size means editing its
    // motion.
    sprite->setScale(l.scale * k);
    sprite->setOpacity(l.opacity);
    if (l.screen) sprite->setBlendFunc(blend::kScreen);
    Node* n = ctx_.parent->addChild(std::move(sprite), l.z);
    if (l.shownAfter > 0) {
      n->setVisible(false);
      // A layer with a wait is hidden first, because its sprite is already on the parent and would
      // otherwise show from the start.
      n->run(sequence(delay(l.shownAfter * u), show(), l.motion, removeSelf()));
    } else {
      n->run(sequence(l.motion, removeSelf()));
    }
  }
}

void BoardSpecials::CreateEffect_Equal_NormalSprite(Cell c) {
  if (!ctx_.parent || !c.onBoard()) return;
  auto sprite = engine::Sprite::createWithFrame("block_spe.png");
  if (!sprite) return;
  sprite->setPosition(ctx_.geometry.centre(c));
  sprite->setScale(0.5f);
  if (auto front = engine::Sprite::createWithFrame("eff_block_spe_front.png")) {
    front->setPosition({sprite->contentSize().width / 2, sprite->contentSize().height / 2});
    front->setBlendFunc(engine::blend::kColorAdditive);
    engine::Node* f = sprite->addChild(std::move(front));
    f->run(engine::repeatForever(
        engine::sequence(engine::fadeOut(0.3f), engine::delay(0.5f), engine::fadeIn(0.2f), engine::delay(0.2f))));
  }
  engine::Node* n = ctx_.parent->addChild(std::move(sprite), 10000);
  // Spins a little over two turns in 1.6 and removes itself, taking the endlessly fading front
  // picture with it as its child.
  n->run(engine::sequence(engine::rotateBy(1.6f, 760), engine::removeSelf()));
}

void BoardSpecials::Square_Crash_Effect(Cell c, int d) {
  if (!ctx_.parent || !c.onBoard() || d < 0 || d > 3) return;
  // The three tables are read with the same index. For d = 1 the burst starts 30 up the y axis, is
  // turned by 270, and drifts a further 60 the same way.
  static constexpr int kDx[4] = {-1, 0, 1, 0};
  static constexpr int kDy[4] = {0, 1, 0, -1};
  static constexpr float kAngle[4] = {180, 270, 0, 90};
  const engine::Vec2 p = ctx_.geometry.centre(c);
  const float dx = static_cast<float>(kDx[d]), dy = static_cast<float>(kDy[d]);
  // Two copies follow each other 0.2 apart; the second is gone 0.8 after the call.
  for (float wait : {0.0f, 0.2f}) {
    auto sprite = engine::Sprite::createWithFrame("eff_block_hor.png");
    if (!sprite) return;
    sprite->setPosition({p.x + 30 * dx, p.y + 30 * dy});
    sprite->setRotation(kAngle[d]);
    sprite->setOpacity(80);
    sprite->setScale(0.2f, 2.5f);
    sprite->setVisible(false);
    engine::Node* n = ctx_.parent->addChild(std::move(sprite), 10000);
    n->run(engine::sequence(engine::delay(wait), engine::show(),
                            engine::spawn(engine::scaleTo(0.5f, 1.2f, 1.5f), engine::fadeTo(0.5f, 200),
                                          engine::moveBy(0.5f, {60 * dx, 60 * dy})),
                            engine::fadeOut(0.1f), engine::removeSelf()));
  }
}

void BoardSpecials::Action_Quake() {
  if (!ctx_.parent) return;
  // The shake moves to fixed offsets rather than by steps, so cutting one short and starting over
  // does not add up to a lasting shift of the board.
  ctx_.parent->stopAction(kQuakeTag);
  std::vector<engine::Action> moves;
  for (engine::Vec2 o : rules::quakeOffsets()) moves.push_back(engine::moveTo(rules::kQuakeStep, o));
  ctx_.parent->run(engine::sequence(std::move(moves)), kQuakeTag);
}

// The quiet way takes no delay: when quiet is true, the delay passed in has no effect.
void BoardSpecials::removeBlock(Cell c, bool quiet, float delay) {
  if (quiet)
    blockOps_.removeQuietly(c);
  else
    blockOps_.remove(c, delay);
}

// A fillMode of 0 leaves the infection check out, as the bomb code does, because it calls
// fillInfection itself with a radius. Rows and fish neighbours pass 100, columns 101.
void BoardSpecials::groundHits(Cell c, int fillMode) {
  hitOps_.groundHits(c);
  if (fillMode != 0) hitOps_.checkFillInfection(c, fillMode);
}

void BoardSpecials::ActionEnd_setEnumType_for_FiveMatch(int kind) {
  rules::releaseFiveMatchColour(ctx_.state.fiveMatchColours, kind);
}

}  // namespace dorvy

#include "board/specials/board_specials.h"

#include "engine/action.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace dorvy {

using rules::FireGate;
using rules::FireResult;
using rules::HitKind;

namespace {

constexpr int kQuakeTag = 2312;
constexpr int kColourStrikeTag = 2;
constexpr int kArmedBlinkTag = 123321;

bool isLine(int special) { return special == SPECIAL_LINE_HORIZONTAL || special == SPECIAL_LINE_VERTICAL; }

}  // namespace

void BoardSpecials::after(float delay, std::function<void()> fn, int tag) {
  if (!ctx_.parent) return;
  ctx_.parent->run(engine::sequence(engine::delay(delay), engine::call(std::move(fn))), tag);
}

void BoardSpecials::rearmSettle(float delay, int logPoint) {
  if (!ctx_.parent) return;
  ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
  if (logPoint >= 0) engine::log("stopAllActions Point :: {}", logPoint);
  after(
      delay, [this] { hooks_.settle(); }, static_cast<int>(BoardTag::Settle));
}

FireResult BoardSpecials::SpecialBlock_Crash(Cell c, float delay) {
  BoardState& s = ctx_.state;
  const FireGate gate = rules::openFiring(s, c, true);
  if (gate == FireGate::WebRemoved) {
    if (auto* sprite = s.cells[c].sprite.get())
      if (auto* web = sprite->childByName("Spider")) web->removeFromParent();
    if (!ctx_.counters.IsEnddingAction) ctx_.host.playSound("sound/EFF_map_bl_remove");
  }
  if (gate != FireGate::Fires) return FireResult::Nothing;
  return fireOpened(c, delay, true);
}

FireResult BoardSpecials::Delay_SpecialBlock_Crash(Cell c) {
  BoardState& s = ctx_.state;
  const FireGate gate = rules::openFiring(s, c, false);
  if (gate == FireGate::WebRemoved) {
    if (auto* sprite = s.cells[c].sprite.get())
      if (auto* web = sprite->childByName("Spider")) web->removeFromParent();
    if (!ctx_.counters.IsEnddingAction) ctx_.host.playSound("sound/EFF_map_bl_remove");
  }
  if (gate != FireGate::Fires) return FireResult::Nothing;
  return fireOpened(c, 0, false);
}

FireResult BoardSpecials::tapSpecial(Cell c) {
  rules::prepareTappedSpecial(ctx_.state, c);
  return SpecialBlock_Crash(c, 0);
}

FireResult BoardSpecials::fireOpened(Cell c, float delay, bool direct) {
  BoardState& s = ctx_.state;
  BoardCounters& k = ctx_.counters;
  const int special = s.cells[c].special;
  switch (special) {
    case SPECIAL_LINE_HORIZONTAL:
    case SPECIAL_LINE_VERTICAL: {
      const bool horizontal = special == SPECIAL_LINE_HORIZONTAL;
      if (!s.colourBombBusy && ctx_.parent) {
        ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
        engine::log("stopAllActions Point :: {}", horizontal ? 3 : 4);
      }
      lineCrashOneLine(c, horizontal, delay);
      ++(horizontal ? k.BreakSpecialLineWidth : k.BreakSpecialLineHeight);
      break;
    }
    case SPECIAL_BOMB:
      if (!s.colourBombBusy && ctx_.parent) {
        ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
        engine::log("stopAllActions Point :: 5");
      }
      Boom_Crash_Part1(c, 2, delay);
      ++k.BreakSpecialBoom;
      break;
    case SPECIAL_BOMB_ARMED:
    case SPECIAL_BIG_BOMB_ARMED:
      hooks_.bottomHit(c);
      break;
    case SPECIAL_COLOR_BOMB:
      if (!direct && ctx_.parent) ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
      engine::log("stopAllActions Point :: 6");
      EqualBlock_Crash(c);
      ctx_.host.playSound("sound/EFF_spec_bl_rainbow");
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

void BoardSpecials::lineCrashOneLine(Cell c, bool horizontal, float delay) {
  ctx_.host.playSound("sound/Arrow_shot");
  lineCrash(c, horizontal, delay + 0.3f);
  rearmSettle(0.8f, -1);
}

float BoardSpecials::lineCrash(Cell c, bool horizontal, float delay) {
  BoardState& s = ctx_.state;
  if (c.onBoard() && s.cells[c].hasBlock() && isLine(s.cells[c].special)) {
    hooks_.removeBlock(c, false, delay);
    s.scoreStep += 5;
    hooks_.groundHits(c, horizontal ? 100 : 101);
  }
  scheduleSweep(c, horizontal, delay);
  return rules::lineCrashEnd(c, horizontal, delay);
}

void BoardSpecials::scheduleSweep(Cell c, bool horizontal, float delay) {
  const rules::LineSweep sweep = rules::lineSweep(c, horizontal, delay);
  // The left, right and up sweeps restart the falling tick after their last cell; the down sweep just ends.
  auto schedule = [&](const std::vector<rules::TimedCell>& cells, bool restarts) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Cell cell = cells[i].cell;
      const bool last = i + 1 == cells.size();
      after(cells[i].time,
            [this, cell, horizontal, last, restarts] { sweepStep(cell, horizontal, 0, last, restarts); });
    }
  };
  schedule(sweep.first, horizontal);
  schedule(sweep.second, true);
}

void BoardSpecials::sweepFrom(Cell c, bool horizontal, float delay) {
  if (!c.onBoard()) return;
  scheduleSweep(c, horizontal, delay);
  if (!horizontal && c.y == kBoardHeight - 1) hooks_.restartFalling();
}

void BoardSpecials::sweepStep(Cell c, bool horizontal, int, bool lastOfSweep, bool restartsFalling) {
  BoardState& s = ctx_.state;
  hooks_.groundHits(c, horizontal ? 100 : 101);
  const HitKind kind = rules::sweepHit(s, c);
  if (kind == HitKind::Ground) {
    hooks_.hit(c, HitKind::Ground, 0);  // the box check
  } else {
    s.scoreStep += 5;
    applyHit(c, kind, 0);
  }
  if (lastOfSweep && restartsFalling && !s.colourBombBusy && !s.tickLock) hooks_.restartFalling();
}

void BoardSpecials::applyHit(Cell c, HitKind kind, float delay) {
  BoardState& s = ctx_.state;
  switch (kind) {
    case HitKind::FireSpecial:
      SpecialBlock_Crash(c, 0);
      break;
    case HitKind::Remove:
      hooks_.removeBlock(c, false, delay);
      break;
    case HitKind::Balloon:
      hooks_.removeBlock(c, false, delay);
      s.moveLock[c] = true;
      hooks_.hit(c, HitKind::Balloon, 0);
      break;
    case HitKind::HitBox:
      hooks_.hit(c, kind, 0);
      s.boxHitMark[c] = false;
      break;
    case HitKind::MarkStone:
      s.stoneHitMark[c] = true;
      s.boxHitMark[c] = true;
      break;
    case HitKind::Passed:
      break;
    default:
      hooks_.hit(c, kind, 0);
      break;
  }
}

float BoardSpecials::lineCrashThreeLines(Cell c, bool horizontal, float delay) {
  BoardState& s = ctx_.state;
  s.fillInfectionForced = true;
  float end = delay;
  for (const rules::TimedCell& line : rules::threeLines(c, horizontal, delay))
    end = lineCrash(line.cell, horizontal, line.time);
  s.fillInfectionForced = false;
  return end;
}

void BoardSpecials::Boom_Crash_Part1(Cell c, int radius, float delay) {
  BoardState& s = ctx_.state;
  const rules::BlastShape shape = rules::blastShape(radius);
  ctx_.host.playCharacterFace(1);
  ctx_.host.playSound("sound/EFF_spec_bl_bomb");
  if (shape.removeCentre && s.cells[c].hasBlock()) hooks_.removeBlock(c, false, 0);
  Action_Quake();
  hooks_.bottomHit(c);
  hooks_.groundHits(c, 0);
  hooks_.fillInfection(c, shape.radius + 1);
  rules::bombBlast(
      s, c, radius, [&](Cell cell, HitKind kind) { applyHit(cell, kind, delay); },
      [&](const rules::ShockWave& w) { shockWave(w); });
  s.scoreStep += 5;
  rearmSettle(delay + 0.5f, 8);
}

void BoardSpecials::Boom_Crash_Part2(int radius) {
  BoardState& s = ctx_.state;
  ctx_.host.playSound("sound/EFF_spec_bl_bomb");
  const int special = SPECIAL_BOMB_ARMED;
  rules::armedBombBlast(
      s, radius, special,
      [&](Cell bomb) {
        Action_Quake();
        hooks_.removeBlock(bomb, false, 0);
        hooks_.groundHits(bomb, 0);
        hooks_.fillInfection(bomb, 3);
      },
      [&](Cell cell, HitKind kind) {
        if (kind == HitKind::Remove) {
          hooks_.removeBlock(cell, false, 0);
          s.stoneHitMark[cell] = true;
          s.boxHitMark[cell] = true;
        } else {
          applyHit(cell, kind, 0);
        }
      },
      [&](const rules::ShockWave& w) { shockWave(w); });
  s.scoreStep += 5;
  hooks_.stonePass();
  rearmSettle(0.5f, 22);
}

void BoardSpecials::Boom_Crash_Part2_Big() {
  BoardState& s = ctx_.state;
  ctx_.host.playSound("sound/EFF_spec_bl_bomb");
  rules::armedBombBlast(
      s, 2, SPECIAL_BIG_BOMB_ARMED,
      [&](Cell bomb) {
        Action_Quake();
        hooks_.removeBlock(bomb, false, 0);
        hooks_.groundHits(bomb, 0);
        hooks_.fillInfection(bomb, 3);
      },
      [&](Cell cell, HitKind kind) {
        if (kind == HitKind::Remove) {
          hooks_.removeBlock(cell, false, 0);
          s.stoneHitMark[cell] = true;
          s.boxHitMark[cell] = true;
        } else {
          applyHit(cell, kind, 0);
        }
      },
      [&](const rules::ShockWave& w) { shockWave(w); });
  s.scoreStep += 5;
  hooks_.stonePass();
  rearmSettle(0.5f, 22);
}

void BoardSpecials::shockWave(const rules::ShockWave& w) {
  BlockType& b = ctx_.state.cells[w.cell];
  auto* sprite = b.sprite.get();
  if (!sprite || b.kind < BLOCK_COLOR_1 || b.kind > BLOCK_BALLOON) return;
  sprite->stopAllActions();
  if (b.special == SPECIAL_BOMB_ARMED || b.special == SPECIAL_BIG_BOMB_ARMED)
    sprite->run(engine::repeatForever(engine::sequence(engine::tintTo(0.2f, engine::Color3B{255, 255, 255}),
                                                       engine::tintTo(0.2f, engine::Color3B{50, 50, 50}))),
                kArmedBlinkTag);
  const engine::Vec2 p = ctx_.geometry.centre(w.cell);
  const engine::Vec2 o = rules::shockOffset(w.direction);
  sprite->setPosition(p);
  sprite->run(
      engine::sequence(engine::easeBackOut(engine::moveTo(0.15f, {p.x + o.x, p.y + o.y})), engine::moveTo(0.15f, p)));
}

void BoardSpecials::EqualBlock_Crash(Cell c) {
  BoardState& s = ctx_.state;
  ctx_.host.playCharacterFace(1);
  engine::log("stopAllActions Point :: 10");
  const int kind = rules::pickColourBombKind(s, ctx_.random);
  if (kind == BLOCK_EMPTY) {
    // The colour bomb stays; the board still settles.
    rearmSettle(ctx_.tuning.settleDelaySpecial, -1);
    return;
  }
  const engine::Vec2 centre = ctx_.geometry.centre(c);
  hooks_.removeBlock(c, true, 0);
  s.colourBombBusy = true;
  FiveMatchBlock_Action(kind, centre);
}

void BoardSpecials::FiveMatchBlock_Action(int kind, engine::Vec2 centre) {
  BoardState& s = ctx_.state;
  s.colourBombBusy = true;
  ctx_.host.playSound("sound/EFF_spec_bl_rainbow");
  Grid<engine::Vec2> positions;
  forEachCell([&](Cell c) {
    auto* sprite = s.cells[c].sprite.get();
    positions[c] = sprite ? sprite->position() : ctx_.geometry.centre(c);
  });
  const std::vector<rules::TimedCell> strike = rules::colourStrike(s, kind, centre, positions);
  if (strike.empty()) {
    s.colourBombBusy = false;
    rearmSettle(ctx_.tuning.settleDelaySpecial, -1);
    return;
  }
  for (const rules::TimedCell& t : strike) {
    s.moveLock[t.cell] = true;
    const Cell cell = t.cell;
    after(t.time, [this, cell] {
      hooks_.colourHit(cell);
      ctx_.state.fall[cell].reset();
    });
  }
  const float end = rules::colourStrikeEnd(static_cast<int>(strike.size()));
  after(end, [this, kind] { hooks_.colourStrikeEnded(kind); });
  s.colourBombBusy = true;
  after(
      end,
      [this] {
        hooks_.colourBombEnd();
        hooks_.settle();
      },
      kColourStrikeTag);
}

void BoardSpecials::fishCrash(Cell c, float delay) {
  BoardState& s = ctx_.state;
  hooks_.launchFish(c, 0, delay);
  rules::releaseFishCell(s, c);
  hooks_.removeBlock(c, true, 0);
  for (Cell n : rules::fishNeighbours(s, c)) Square_Crash(n);
}

void BoardSpecials::Square_Crash(Cell c) {
  BoardState& s = ctx_.state;
  if (!s.inUse(c)) return;
  hooks_.groundHits(c, 100);
  const HitKind kind = rules::fishHit(s, c);
  if (kind == HitKind::Ground) return;
  s.scoreStep += 5;
  applyHit(c, kind, 0);
}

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
  after(
      rules::relayClosingWait(relay),
      [this] {
        hooks_.colourBombEnd();
        hooks_.settle();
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
  engine::Node* g = sprite->addChild(std::move(glow), 10000);
  g->run(engine::repeatForever(engine::sequence(engine::fadeTo(0.1f, 50), engine::fadeTo(0.1f, 255))));
}

void BoardSpecials::Action_Quake() {
  if (!ctx_.parent) return;
  ctx_.parent->stopAction(kQuakeTag);
  std::vector<engine::Action> moves;
  for (engine::Vec2 o : rules::quakeOffsets()) moves.push_back(engine::moveTo(rules::kQuakeStep, o));
  ctx_.parent->run(engine::sequence(std::move(moves)), kQuakeTag);
}

}  // namespace dorvy

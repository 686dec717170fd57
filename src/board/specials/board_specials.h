// BoardSpecials: what the specials of the board do when they go off, in time. A fired cell opens through its
// skip-once flag and web, then a line sweeps its row or column cell by cell, a bomb blasts its square, an armed
// bomb hits its bottom layer, a colour bomb strikes every block of one colour and a fish hits its neighbours and
// launches a missile. Which cells are reached, in which order and when comes from board/rules/blasts.h; which hit a
// cell takes and what it does there are the board's hit rules, so another board with its own per-cell rules uses
// the same timing. Every burst re-arms the settle action (tag 1) on the parent node.
#pragma once

#include <functional>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/rules/blasts.h"
#include "board/turn_flow.h"
#include "engine/particles/particle_system.h"

namespace dorvy {

// The particles of a line special's trail: white stars that fade as they spread; `startSize` is their first size.
engine::ParticleConfig stripeTrailParticles(float startSize);

class BoardSpecials {
 public:
  // Hits land through `hits`; the board settles through `turn`; the removals, the ground and bottom-layer hits,
  // the fish, the colour beams' hits, the stone pass and the other families' steps go through the services.
  BoardSpecials(BoardContext& context, TurnServices& turnOps, BlockServices& blockOps, HitServices& hitOps,
                SpecialServices& specialOps, ObstacleServices& obstacleOps, rules::HitRules& hits, TurnFlow& turn)
      : ctx_(context),
        turnOps_(turnOps),
        blockOps_(blockOps),
        hitOps_(hitOps),
        specialOps_(specialOps),
        obstacleOps_(obstacleOps),
        hits_(hits),
        turn_(turn) {}

  // Fires the special of a cell. `delayed` is the chained firing of a relay or the ending, which does not test the
  // skip-once flag and fires at once.
  rules::FireResult SpecialBlock_Crash(Cell c, float delay);
  rules::FireResult Delay_SpecialBlock_Crash(Cell c);
  // The firing of the success ending's own kind: no skip-once test; its lines sweep without the extra 0.3 s and
  // always fill good infection, and its colour bomb stops the falling tick first. 1 when a special fired, else 0.
  int SpecialBlock_Crash_EndingAction(Cell c, float delay);
  // The lines of that firing: the rockets, the sweep, and the settle action 0.8 s later.
  void Width_Crash_OneLine_EndingAction(Cell c, float delay) { lineCrashOneLineEnding(c, true, delay); }
  void Height_Crash_OneLine_EndingAction(Cell c, float delay) { lineCrashOneLineEnding(c, false, delay); }
  // A colour bomb's strike on one cell of the ending: the block goes quietly. The ending's line waves show nothing.
  void EqualCrash_Crash(Cell c, int /*kind*/) { blockOps_.removeQuietly(c); }
  void Wave_Width(Cell) {}
  void Wave_Height(Cell) {}
  // Its sweeps: the cell goes at `delay`, the sweep starts 0.1 s later; returns when it ends.
  float Width_Crash_EndingAction(Cell c, float delay) { return lineCrashEnding(c, true, delay); }
  float Height_Crash_EndingAction(Cell c, float delay) { return lineCrashEnding(c, false, delay); }
  // A tap on a special fires it: its skip-once flag is cleared first.
  rules::FireResult tapSpecial(Cell c);

  // A line at `c` sweeps its row (horizontal) or column; the settle action follows 0.8 s later.
  void lineCrashOneLine(Cell c, bool horizontal, float delay);
  // The sweep alone; returns when it ends.
  float lineCrash(Cell c, bool horizontal, float delay);
  // The two sweeps of a line from `c` without the cell itself (a missile's carried line). A column sweep from the
  // top row has no upward half and restarts the falling tick at once.
  void sweepFrom(Cell c, bool horizontal, float delay);
  // Three rows or columns centred on `c`; returns when the last one ends.
  float lineCrashThreeLines(Cell c, bool horizontal, float delay);

  // The square blast of a bomb (radius 2), two bombs (4), two fish (1) or a missile's bomb (-2).
  void Boom_Crash_Part1(Cell c, int radius, float delay);
  // Every armed bomb of the board blasts (radius 2; 4 for the big armed bomb).
  void Boom_Crash_Part2(int radius);
  void Boom_Crash_Part2_Big();

  // The colour bomb at `c` strikes a colour of the board; with no plain block left it stays, and the board still
  // settles.
  void EqualBlock_Crash(Cell c);
  // The strike of every block of `kind` from `centre` (board space).
  void FiveMatchBlock_Action(int kind, engine::Vec2 centre);
  // The end of a colour strike: its colour is released for other colour bombs.
  void ActionEnd_setEnumType_for_FiveMatch(int kind);

  // The fish at `c`: its missile, its removal and its four neighbour hits.
  void fishCrash(Cell c, float delay);
  // One neighbour hit of a fish.
  void Square_Crash(Cell c);

  // Fires every special of `kind` belonging to the relay, one after another, then closes the colour-bomb action.
  void relay(rules::RelayKind relay, int kind, int special);

  // The board's names for the line crashes and relays.
  void Width_Crash_OneLine(Cell c, float delay) { lineCrashOneLine(c, true, delay); }
  void Height_Crash_OneLine(Cell c, float delay) { lineCrashOneLine(c, false, delay); }
  float Width_Crash(Cell c, float delay) { return lineCrash(c, true, delay); }
  float Height_Crash(Cell c, float delay) { return lineCrash(c, false, delay); }
  float Width_Crash_ThreeLine(Cell c, float delay) { return lineCrashThreeLines(c, true, delay); }
  float Height_Crash_ThreeLine(Cell c, float delay) { return lineCrashThreeLines(c, false, delay); }
  // One cell of a sweep, going left, right, up or down. After its last cell each sweep restarts the falling tick.
  void Left_Crash_Action(Cell c, bool last) { sweepStep(c, true, 0, last, true); }
  void Right_Crash_Action(Cell c, bool last) { sweepStep(c, true, 0, last, true); }
  void Up_Crash_Action(Cell c, bool last) { sweepStep(c, false, 0, last, true); }
  // The down sweep too: a rest may have cut the crash's settle short, and the cells it empties later would never be
  // filled, with the turn already over.
  void Down_Crash_Action(Cell c, bool last) { sweepStep(c, false, 0, last, true); }
  // The line a missile carries, fired from its impact cell without the cell itself.
  void Width_Crash_for_Fish(Cell c, float delay) { sweepFrom(c, true, delay); }
  void Height_Crash_for_Fish(Cell c, float delay) { sweepFrom(c, false, delay); }
  void Relay_WH_Crash(int kind, int special) { relay(rules::RelayKind::Lines, kind, special); }
  void Relay_Boom_Crash(int kind, int special) { relay(rules::RelayKind::Bombs, kind, special); }
  void Relay_Fish_Crash(int kind, int special) { relay(rules::RelayKind::Fish, kind, special); }

  // Pushes the block of a cell just outside a blast outward and back (an armed bomb keeps blinking).
  void Boom_Crash_ShockWaveAction(Cell c, int direction) { shockWave({c, direction}); }
  // Marks a cell for both stone-pass hits.
  void setting_StoneCrashHistory(Cell c);
  // The shake of a block about to explode, with its glow.
  void BlockAction_Before_Explore(engine::Node* sprite);

  // The two rockets of a firing line leaving its cell in opposite directions (`horizontal` along the row); the
  // block's own picture is hidden unless `keepSprite`.
  void Create_Eff_Stripe(Cell c, bool horizontal, float delay, bool keepSprite);
  // The two particle beams of a three-line blast, leaving a cell in opposite directions along its row (`vertical`
  // 0) or column (1), shown from 0.2 s before `delay`.
  void Create_Eff_Stripe_WB(Cell c, int vertical, float delay);
  // A firing took the web off its cell instead: the web picture goes, with its sound outside the ending.
  void webTorn(Cell c);
  // The layered explosion of a blast of effect size `size` at the centre of a cell, with its sound.
  void Create_Eff_Boom(Cell c, float size);
  // The water beam of a colour bomb from `from` (board space) to the block of `c`, leaving after `start`, and its
  // splash on the block.
  void CreateEffect_Equal_Lazer(Cell c, engine::Vec2 from, float start);
  // Plays the short water beam's frames once on a node at full scale, 0.03 s a frame, and removes it; nothing
  // calls it.
  static void CreateLazerEffectAni(engine::Node* node);
  // The spinning colour-bomb picture left on its cell while it strikes.
  void CreateEffect_Equal_NormalSprite(Cell c);
  // The light of a fish's hit on its neighbour in direction d (0 left, 1 up, 2 right, 3 down).
  void Square_Crash_Effect(Cell c, int d);

  // The board quake (tag 2312 on the parent).
  void Action_Quake();
  // A one-off dance of every special that no move lock holds: lines squash and stretch, bombs pulse, fish turn.
  // Nothing starts it.
  void Action_Special_Block();
  // Some cell carries the move lock.
  bool Check_SpecialLock_AllBlock() const;

  // The board's hit rules, which the combinations land their hits with too.
  rules::HitRules& hitRules() const { return hits_; }
  // The board's turn flow, which the combinations and missiles settle the board through too.
  TurnFlow& turnFlow() const { return turn_; }

  // Replaces the pending settle action: `BlockMove_EmptyPos` after `delay`, tag 1.
  void rearmSettle(float delay, int logPoint);

 private:
  BoardContext& ctx_;
  TurnServices& turnOps_;
  BlockServices& blockOps_;
  HitServices& hitOps_;
  SpecialServices& specialOps_;
  ObstacleServices& obstacleOps_;
  rules::HitRules& hits_;
  TurnFlow& turn_;

  // The block of a cell is removed: at once and quietly, or with its removal after `delay`.
  void removeBlock(Cell c, bool quiet, float delay);
  // The hits under and around a cell that every sweep step and fish hit gives: stone, infection area and, with
  // `fillMode` 100 (rows) or 101 (columns), the good-infection check; 0 leaves the check out.
  void groundHits(Cell c, int fillMode);

  rules::FireResult fireOpened(Cell c, float delay, bool direct);
  void lineCrashOneLineEnding(Cell c, bool horizontal, float delay);
  float lineCrashEnding(Cell c, bool horizontal, float delay);
  void sweepStep(Cell c, bool horizontal, int step, bool lastOfSweep, bool restartsFalling);
  void scheduleSweep(Cell c, bool horizontal, float delay);
  void shockWave(const rules::ShockWave& w);
  // Every armed bomb of the given kind goes off with its radius.
  void armedBombGoesOff(int radius, int special);
  void after(float delay, std::function<void()> fn, int tag = -1);
};

}  // namespace dorvy

/*
 * Fires the effect of two swapped blocks: `start` looks the pair up and waits, then `run` hands it
 * to the method of that pair. The line, bomb and fish pairs act at once and book the board's
 * settling through `close`. Pairs with a colour bomb first cancel a settling already booked; two
 * colour bombs then close after their wipe, while the plain strike and the conversions hand over
 * to BoardSpecials and book no close themselves. The move locks of both swapped cells are released
 * by each pair except two colour bombs.
 */
#include "board/specials/board_combinations.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/log.h"

namespace dorvy {

using rules::Combination;
using rules::HitKind;

void BoardCombinations::after(float delay, std::function<void()> fn, int tag) {
  runAfter(ctx_, delay, std::move(fn), tag);
}

void BoardCombinations::stopSettle(int logPoint) {
  // The tag is the one `close` gives its wait, so a settling booked earlier does not start in the
  // middle of a colour bomb's work.
  if (ctx_.parent) ctx_.parent->stopAction(static_cast<int>(BoardTag::Settle));
  // A negative log point cancels without logging; the conversion into lines passes -1.
  if (logPoint >= 0) engine::log("stopAllActions Point :: {}", logPoint);
}

void BoardCombinations::close(float delay) {
  after(
      delay,
      [this] {
        // Runs for every pair that closes, with or without a colour bomb, and comes before the
        // settling starts.
        specialOps_.colourBombEnd();
        specials_.turnFlow().settle();
      },
      static_cast<int>(BoardTag::Settle));
}

void BoardCombinations::unlock(Cell a, Cell b) {
  if (a.onBoard()) ctx_.state.moveLock[a] = false;
  if (b.onBoard()) ctx_.state.moveLock[b] = false;
}

Combination BoardCombinations::start(Cell from, Cell to, Cell effectCell) {
  if (!from.onBoard() || !to.onBoard()) return Combination::None;
  const BlockType& a = ctx_.state.cells[from];
  const BlockType& b = ctx_.state.cells[to];
  const Combination c = ctx_.tuning.combinations.of(a.special, a.kind, b.special, b.kind);
  if (c == Combination::None) return c;
  // The caller gets the combination before anything has fired. The wait carries cells, not the two
  // block references, so `run` reads the blocks as they are when the delay ends.
  after(ctx_.tuning.combinations.info(c).startDelay, [this, c, from, to, effectCell] { run(c, from, to, effectCell); });
  return c;
}

void BoardCombinations::run(Combination c, Cell from, Cell to, Cell effectCell) {
  switch (c) {
    case Combination::None:
      return;
    case Combination::ColourBombColourBomb:
      CrashAction_Equal_Equal(to);
      return;
    case Combination::ColourBombPlain:
      CrashAction_Equal_Normal(from, to);
      return;
    case Combination::ColourBombLine:
      CrashAction_Equal_WH(from, to, effectCell);
      return;
    case Combination::ColourBombBomb:
      CrashAction_Equal_Boom(from, to, effectCell);
      return;
    case Combination::ColourBombFish:
      CrashAction_Square_Equal(from, to, effectCell);
      return;
    case Combination::LineLine:
      CrashAction_WH_WH(from, to);
      return;
    case Combination::LineBomb:
      CrashAction_WH_Boom(from, to);
      return;
    case Combination::BombBomb:
      CrashAction_Boom_Boom(from, to);
      return;
    case Combination::HorizontalLineFish:
      CrashAction_Square_Width(from, to);
      return;
    case Combination::VerticalLineFish:
      CrashAction_Square_Height(from, to);
      return;
    case Combination::BombFish:
      CrashAction_Square_Boom(from, to);
      return;
    case Combination::FishFish:
      CrashAction_Square_Square(from, to);
      return;
  }
}

void BoardCombinations::CrashAction_Equal_Equal(Cell target) {
  BoardState& s = ctx_.state;
  stopSettle(16);
  s.colourBombBusy = true;
  // Both swapped blocks are colour bombs, so the counter rises by two; the other colour-bomb pairs
  // add one.
  ctx_.counters.BreakSpecialFiveCrash += 2;
  CrashAction_Equal_Equal_infectionAction(target);
}

void BoardCombinations::CrashAction_Equal_Equal_infectionAction(Cell target) {
  ctx_.hud.playSound("sound/EFF_spec_bl_rainbow");
  after(rules::kWipeStart, [this, target] { CrashAction_Equal_Equal_CallBack(target); });
}

void BoardCombinations::CrashAction_Equal_Equal_CallBack(Cell target) {
  BoardState& st = ctx_.state;
  // Set here too, so that the wipe holds the flag even when this step is called on its own.
  st.colourBombBusy = true;
  // The wipe lists each cell with its hit and its time. Only plain removals use the time, which
  // makes the ripple; the other hits go to the hit rules within this loop.
  for (const auto& [t, kind] : rules::colourBombWipe(st, target, ctx_.geometry.centres)) {
    if (kind == HitKind::Remove) {
      removeBlock(t.cell, false, t.time);
    } else {
      specials_.hitRules().land(t.cell, kind, 0);  // a box layer peeled also clears the cell's box mark
    }
  }
  // Counted from the start of the wipe, not from the last removal.
  close(rules::kWipeSettle);
}

void BoardCombinations::CrashAction_WH_WH(Cell from, Cell to) {
  // Only the dragged block is removed here; `to` stays as the centre from which both sweeps run.
  removeBlock(from, true, 0);
  specials_.Create_Eff_Stripe(to, true, 0, false);
  specials_.Create_Eff_Stripe(to, false, 0, false);
  specials_.lineCrash(to, true, 0.3f);
  specials_.lineCrash(to, false, 0.3f);
  close(0.8f);
  unlock(from, to);
}

void BoardCombinations::CrashAction_WH_Boom(Cell from, Cell to) {
  specialOps_.stripeGlow(to);
  removeBlock(from, true, 0);
  removeBlock(to, true, 0);
  specials_.lineCrashThreeLines(to, false, 1.7f);
  specials_.lineCrashThreeLines(to, true, 1.7f);
  // The close comes 0.6 s after the 1.7 given to the sweeps; a shorter wait would let the board
  // settle closer to them or under them.
  close(2.3f);
  unlock(from, to);
}

void BoardCombinations::CrashAction_Boom_Boom(Cell from, Cell to) {
  removeBlock(from, true, 0);
  ctx_.hud.playSound("sound/EFF_spec_bl_bomb");
  // The radius comes from the combination table, so the size of the blast is tuned there. The
  // block of `to` gets no removal of its own here.
  specials_.Boom_Crash_Part1(to, ctx_.tuning.combinations.info(Combination::BombBomb).radius, 0);
  close(0.4f);
  unlock(from, to);
}

void BoardCombinations::CrashAction_Equal_Normal(Cell from, Cell to) {
  BoardState& s = ctx_.state;
  stopSettle(17);
  // Either block may be the dragged one. When `from` is no colour bomb, `to` is taken to be it, so
  // the pair must hold one.
  const Cell bomb = s.cells[from].special == SPECIAL_COLOR_BOMB ? from : to;
  const Cell other = bomb == from ? to : from;
  // Read before anything is hit or removed, since the strike below needs the colour the block had
  // at the swap.
  const int colour = s.cells[other].kind;
  // The ground and infection under the colour bomb are dealt with while its block is still in the
  // cell.
  hitOps_.groundHits(bomb);
  hitOps_.fillInfection(bomb, 0);
  removeBlock(bomb, true, 0);
  unlock(from, to);
  specials_.FiveMatchBlock_Action(colour, ctx_.geometry.centre(bomb));
  ++ctx_.counters.BreakSpecialFiveCrash;
}

void BoardCombinations::CrashAction_Equal_Normal_CallBack() { ctx_.state.colourBombBusy = false; }

void BoardCombinations::colourBombConversion(Combination c, Cell from, Cell to, Cell effectCell) {
  BoardState& s = ctx_.state;
  stopSettle(c == Combination::ColourBombBomb ? 20 : c == Combination::ColourBombFish ? 18 : -1);
  s.colourBombBusy = true;
  ++ctx_.counters.BreakSpecialFiveCrash;
  const Cell other = s.cells[from].special == SPECIAL_COLOR_BOMB ? to : from;
  // The rule may decline to convert. Then no cell changes, but the callback below still runs,
  // removes the colour bomb and starts the relay.
  const rules::ConversionColour pick = rules::conversionColour(s, s.cells[other].kind, ctx_.random);
  if (pick.convert) {
    // Both swapped cells take the colour before the cells to convert are listed, because that list
    // is read from the board state.
    s.cells[from].kind = pick.colour;
    s.cells[to].kind = pick.colour;
    const rules::Conversion conversion = rules::conversionOf(c);
    for (const rules::TimedCell& t : rules::conversionCells(s, pick.colour)) {
      // The shape is drawn now, in list order, and not when the cell comes due, so the timing of
      // the changes does not affect the random draws.
      const ShapeCode shape = rules::conversionShape(conversion, ctx_.random);
      const Cell cell = t.cell;
      const int colour = pick.colour;
      // This `from` is a point and hides the cell of the same name inside the loop. Without an
      // effect cell on the board the beams leave from `to`.
      const engine::Vec2 from = ctx_.geometry.centre(effectCell.onBoard() ? effectCell : to);
      after(t.time, [this, c, cell, colour, shape, from] {
        switch (c) {
          case Combination::ColourBombLine:
            CrashAction_Equal_WH_DelayMakeBlock(from, cell, colour, shape);
            break;
          case Combination::ColourBombBomb:
            CrashAction_Equal_Boom_DelayMakeBlock(from, cell, colour, shape);
            break;
          default:
            CrashAction_Square_Equal_DelayMakeBlock(from, cell, colour, shape);
            break;
        }
      });
    }
  }
  s.colourBombBusy = true;
  const int colour = pick.colour;
  // Booked from the same moment as the single changes, so a change timed later than this wait
  // would come after the relay has started.
  after(rules::kConversionCallback, [this, c, from, to, colour] {
    switch (c) {
      case Combination::ColourBombLine:
        CrashAction_Equal_WH_CallBack(from, to, colour);
        break;
      case Combination::ColourBombBomb:
        CrashAction_Equal_Boom_CallBack(from, to, colour);
        break;
      default:
        CrashAction_Square_Equal_CallBack(from, to, colour);
        break;
    }
  });
}

void BoardCombinations::delayMakeBlock(engine::Vec2 from, Cell cell, int colour, ShapeCode shape) {
  // Judged when the cell comes due, as the board may have changed since the list was made; a cell
  // that no longer fits is skipped.
  switch (rules::conversionStep(ctx_.state, cell, colour)) {
    case rules::ConversionStep::MakeSpecial:
      specials_.CreateEffect_Equal_Lazer(cell, from, 0);
      // The cell is its own position, so the change counts for the missions. Mode 1 leaves out the
      // union flash, and the picture shows after 0.2 s with a pulse.
      blockOps_.makeSpecial(cell, shape, cell, 1, false, 0.2f, true, false);
      break;
    case rules::ConversionStep::TakeWeb:
      specials_.hitRules().land(cell, HitKind::TakeWeb, 0);
      break;
    case rules::ConversionStep::PeelBox:
      specials_.hitRules().land(cell, HitKind::HitBox, 0);
      break;
    case rules::ConversionStep::Skip:
      break;
  }
}

void BoardCombinations::conversionCallback(Combination c, Cell from, Cell to, int colour) {
  BoardState& s = ctx_.state;
  // Cancels a settling booked while the cells were changing, which would otherwise run into the
  // relay.
  stopSettle(c == Combination::ColourBombLine ? 19 : 21);
  s.colourBombBusy = true;
  const Cell bomb = s.cells[to].special == SPECIAL_COLOR_BOMB ? to : from;
  // The colour bomb goes before the relay starts, so the relay finds only the specials made from
  // the colour.
  removeBlock(bomb, true, 0);
  unlock(from, to);
  const rules::Conversion conversion = rules::conversionOf(c);
  specials_.relay(conversion.relay, colour, conversion.special);
}

void BoardCombinations::CrashAction_Square_Width(Cell from, Cell to) {
  fishPair(Combination::HorizontalLineFish, from, to);
}

void BoardCombinations::CrashAction_Square_Height(Cell from, Cell to) {
  fishPair(Combination::VerticalLineFish, from, to);
}

void BoardCombinations::CrashAction_Square_Boom(Cell from, Cell to) { fishPair(Combination::BombFish, from, to); }

void BoardCombinations::CrashAction_Square_Square(Cell from, Cell to) { fishPair(Combination::FishFish, from, to); }

void BoardCombinations::fishPair(Combination c, Cell from, Cell to) {
  BoardState& s = ctx_.state;
  const rules::FishPayload payload = rules::fishPayload(c);
  if (c == Combination::FishFish) {
    // Each entry is the launch delay of one fish, and each fish counts once: three entries add
    // three to the counter.
    for (float d : payload.launches) {
      specialOps_.launchFish(to, 0, d);
      ++ctx_.counters.BreakSpecialFish;
    }
    removeBlock(from, false, 0);
    removeBlock(to, false, 0);
    // Two fish also blast around `to`, where the other fish pairs hit only its neighbours.
    specials_.Boom_Crash_Part1(to, ctx_.tuning.combinations.info(c).radius, 0);
    unlock(from, to);
    close(0.5f);
    return;
  }
  specialOps_.launchFish(to, payload.carries, 0);
  ++ctx_.counters.BreakSpecialFish;
  removeBlock(from, true, 0);
  removeBlock(to, true, 0);
  // The neighbours are hit after both swapped blocks have been removed.
  for (Cell n : rules::fishNeighbours(s, to)) specials_.Square_Crash(n);
  unlock(from, to);
  close(0.5f);
}

void BoardCombinations::UpCount_BreakBoxKey() {
  BoardCounters& k = ctx_.counters;
  ++k.BreakBoxObject_1;
  // Stops at zero: from 1 it falls to 0 and stays there, while the count of freed keys goes on
  // rising.
  k.BreakBoxObject_1After = std::max(0, k.BreakBoxObject_1After - 1);
  ctx_.hud.updateMissionCount(0);
}

void BoardCombinations::removeBlock(Cell c, bool quiet, float delay) {
  // A quiet removal takes no delay, so the value passed with it has no effect.
  if (quiet)
    blockOps_.removeQuietly(c);
  else
    blockOps_.remove(c, delay);
}

}  // namespace dorvy

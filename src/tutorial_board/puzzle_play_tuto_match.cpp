#include <algorithm>
#include <utility>

#include "board/board_effects.h"
#include "board/board_families.h"
#include "engine/action.h"
#include "tutorial_board/match_check.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

namespace {
constexpr int kScoreStepRise = 5;
constexpr engine::Seconds kSlideBack = 0.2f;
constexpr engine::Seconds kPlainSettle = 0.3f, kCrashSettle = 0.4f;
// From the start of a balloon flight to its burst, when no effect layer plays it.
constexpr engine::Seconds kBalloonFlight = 0.8f;
}  // namespace

void PuzzlePlaytuto::EndAction_BlockChange() { MatchCheck_Normal(); }

bool PuzzlePlaytuto::applyMatches(bool& firedSpecial) {
  std::vector<Cell> infect;
  // Matched cells whose block stays for an effect still to play (a balloon waiting for its burst).
  Grid<bool> stays(false);
  const std::vector<tuto::TutoMatch> found =
      tuto::findMatches(state_, swap_, random_, records_.HasGoodInfection, infect);
  for (Cell c : infect) parts_.fillInfection(c, 0);
  for (const tuto::TutoMatch& m : found) {
    if (m.makesSpecial) {
      // The blocks of the match fly onto its special's cell and hit the objects beside them on the way out; the
      // special is made once they have.
      for (Cell c : m.shape.cells)
        if (parts_.matcher) parts_.matcher->Make_SpecialBlock_Action(state_.cells[m.centre].kind, c, m.centre);
      // The special's own cell stays: it hits its neighbours here, the others as they are removed below.
      if (parts_.removal) {
        parts_.removal->Check_BlockAround_Crash(m.centre, 0, true);
        parts_.removal->Check_BlockAround_Crash_For_ThrowingMission(m.centre, true);
      }
      host().hud.playCharacterFace(2);
      Make_SpecialBlockInfo(m.centre, m.shape.code, 0, 0, 0, false);
      // The special's cell keeps its block, so the floor under it takes the hit a removal would give it.
      parts_.hitBottomLater(m.centre);
      if (state_.cells[m.centre].kind == BLOCK_BALLOON) balloonFlight(m.centre, {});
    } else if (m.shape.code == ShapeCode::Three && state_.cells[m.centre].kind == BLOCK_BALLOON) {
      // Matched balloons fly together onto the centre and burst there; a column centred on a web keeps them. The
      // centre's own balloon stays on its cell, locked, until the burst takes it.
      const BlockType& centre = state_.cells[m.centre];
      if (m.shape.horizontal || (centre.special == SPECIAL_NONE && centre.cover == COVER_NONE)) {
        std::vector<engine::Vec2> from;
        for (Cell c : m.shape.cells)
          if (c != m.centre) from.push_back(worldPosition(c));
        balloonFlight(m.centre, from);
        if (centre.special == SPECIAL_NONE) stays[m.centre] = true;
      }
    }
  }
  // A shape whose centre could not take its special hits no neighbour: its blocks only go.
  Grid<bool> quiet(false);
  for (const tuto::TutoMatch& m : found)
    if (m.shape.code != ShapeCode::Three && !m.makesSpecial)
      for (Cell c : m.shape.cells) quiet[c] = true;
  for (const tuto::TutoMatch& m : found)
    if (m.shape.code == ShapeCode::Three || m.makesSpecial)
      for (Cell c : m.shape.cells) quiet[c] = false;
  // The marked blocks leave: a special among them fires; a plain block hits its neighbours first, then is removed
  // (and counted for its colour through the host).
  bool removed = false;
  int run = 0;
  forEachCell([&](Cell c) {
    if (!state_.cellMask[c] || !state_.matchMark[c] || !state_.cells[c].hasBlock()) return;
    removed = true;
    if (stays[c]) {
      // It hits its neighbours as a matched block does, and leaves the match.
      state_.matchMark[c] = false;
      if (parts_.removal) {
        parts_.removal->Check_BlockAround_Crash(c, 0, true);
        parts_.removal->Check_BlockAround_Crash_For_ThrowingMission(c, true);
      }
    } else if (state_.cells[c].special != SPECIAL_NONE) {
      if (parts_.fireSpecial(c)) firedSpecial = true;
    } else if (quiet[c]) {
      parts_.remove(c, 0);
    } else {
      parts_.removeMatched(c);
    }
    if (++run == 4) {
      cascadeRises_ += 1;
      run = 0;
    }
  });
  return removed || !found.empty();
}

void PuzzlePlaytuto::balloonFlight(Cell centre, const std::vector<engine::Vec2>& from) {
  // Nothing falls while the balloons fly; the centre waits locked for the burst, and the refill waits with it: the
  // burst hits the blocks that stood round the balloon, not the ones that would have fallen in meanwhile.
  forEachCell([&](Cell c) { state_.fall[c].speed = 0; });
  state_.moveLock[centre] = true;
  if (engine::Node* layer = blockLayer()) layer->stopAllActionsByTag(kRefillTag);
  ++balloonsPopping_;
  auto burst = [this, centre] {
    balloonsPopping_ = std::max(0, balloonsPopping_ - 1);
    parts_.popBalloon(centre);
  };
  if (BoardEffects* fx = host().flow.effects()) {
    // The flying balloons start in the effects' space; the burst's target is given in world space.
    std::vector<engine::Vec2> starts;
    starts.reserve(from.size());
    for (engine::Vec2 at : from) starts.push_back(fx->fromWorld(at));
    fx->Effect_for_BalloonAdds(starts, centre.x, centre.y, worldPosition(centre), 0, engine::call(burst));
  } else
    runAfter(*parts_.context, kBalloonFlight, burst);
}

void PuzzlePlaytuto::MatchCheck_Normal() {
  bool active = false;
  bool longCrash = false;
  // A swapped special goes off before any line is looked for.
  for (Cell c : {swap_.SwapTargetPos, swap_.SwapSourcePos}) {
    if (!swap_.hasSwap() || !c.onBoard() || state_.cells[c].special == SPECIAL_NONE) continue;
    active = true;
    if (parts_.fireSpecial(c)) longCrash = true;
    break;
  }
  cascadeRises_ = 0;
  if (applyMatches(longCrash)) active = true;

  if (records_.ShuffleDone) {
    records_.ShuffleDone = false;
  } else {
    ++counters_.UserMoveCount;
    if (active) {
      host().hud.playSound("sound/Confirm Bubbles");
      state_.scoreStep += kScoreStepRise;
      runAfter(*parts_.context, 0.2f, [this] { parts_.stonePass(); });
    } else if (swap_.hasSwap() && state_.cells[swap_.SwapTargetPos].hasBlock() &&
               state_.cells[swap_.SwapSourcePos].hasBlock()) {
      slideBack();
      return;
    }
  }
  requestRefill(longCrash ? kCrashSettle : kPlainSettle, longCrash);
}

void PuzzlePlaytuto::slideBack() {
  const Cell a = swap_.SwapTargetPos, b = swap_.SwapSourcePos;
  using namespace engine;
  auto slide = [](Vec2 to, float squash) {
    return spawn(engine::moveTo(kSlideBack, to), sequence(scaleTo(0.1f, squash), scaleTo(0.1f, 0.5f)));
  };
  if (Node* n = state_.cells[b].sprite.get()) n->run(slide(geometry_.centre(a), 0.4f));
  if (Node* n = state_.cells[a].sprite.get()) n->run(slide(geometry_.centre(b), 0.6f));
  std::swap(state_.cells[a], state_.cells[b]);
  swap_.SwapTargetPos = swap_.SwapSourcePos = Cell{0, 0};
  // The move the swap cost is given back.
  --counters_.UserMoveCount;
}

void PuzzlePlaytuto::requestRefill(engine::Seconds wait, bool keepRunning) {
  engine::Node* layer = blockLayer();
  // A balloon's burst restarts the refill itself.
  if (!layer || balloonsPopping()) return;
  if (keepRunning && layer->hasAction(kRefillTag)) return;
  layer->stopAllActionsByTag(kRefillTag);
  layer->run(engine::sequence(engine::delay(wait), engine::call([this] { BlockMove_EmptyPos(); })), kRefillTag);
}

}  // namespace dorvy

namespace dorvy {

void PuzzlePlaytuto::Make_SpecialBlockInfo(Cell c, ShapeCode shape, int, int, int noFlash, bool quiet) {
  if (!parts_.specialMaker || !c.onBoard()) return;
  const engine::Node* before = state_.cells[c].sprite.get();
  parts_.specialMaker->Make_SpecialBlockInfo(c, shape, c, noFlash, quiet, 0, true);
  // A new bomb carries its blinking glow, a new colour bomb its shine.
  engine::Node* made = state_.cells[c].sprite.get();
  if (!made || made == before) return;
  if (shape == ShapeCode::Cross) tuto::TutoAreaBuilder::addBombGlow(made);
  if (shape == ShapeCode::Five) tuto::TutoAreaBuilder::addColourBombShine(made);
}

}  // namespace dorvy

#include <algorithm>

#include "board/board_families.h"
#include "board/rules/gravity.h"
#include "engine/action.h"
#include "engine/log.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/start_check.h"
#include "tutorial_board/supply.h"
#include "tutorial_board/tuto_turn_flow.h"

namespace dorvy {

void TutoTurnFlow::rest() { board_.CreateBlock_EmptyPos(); }
void TutoTurnFlow::settle() { board_.BlockMove_EmptyPos(); }
bool TutoTurnFlow::busy() const { return board_.Is_Actions(); }
// Infection areas have taken the board: the level is lost at once.
void TutoTurnFlow::reshuffle() { board_.host().player.showResult(false, 0, board_.getScore()); }

void PuzzlePlaytuto::BlockMove_EmptyPos() {
  engine::log("match bug log :: BlockMove_EmptyPos 1");
  engine::log("stopAllActions Point :: 2");
  state_.colourBombBusy = false;
  if (parts_.gravity) parts_.gravity->Switch_Tick_Moving(true);
}

bool PuzzlePlaytuto::Is_Actions() const {
  if (!state_.missiles.empty()) return true;
  if (std::any_of(state_.moveLock.begin(), state_.moveLock.end(), [](bool b) { return b; })) return true;
  // A pending refill or area change counts wherever it waits: the play's on the block layer, the ending's and the
  // area change's on the board itself.
  auto pending = [](const engine::Node* n) { return n && (n->hasAction(kRefillTag) || n->hasAction(kAreaChangeTag)); };
  return pending(this) || pending(blockLayer());
}

const MapData* PuzzlePlaytuto::previousArea() const {
  const int i = counters_.MapSubIndex - 1;
  const LevelSet& l = levelSet();
  return i >= 0 && static_cast<std::size_t>(i) < l.areas.size() ? &l.areas[static_cast<std::size_t>(i)] : nullptr;
}

void PuzzlePlaytuto::countColourBreak(int kind) {
  if (kind < BLOCK_COLOR_1 || kind > BLOCK_BALLOON) return;
  const std::size_t i = static_cast<std::size_t>(kind - 1);
  ++records_.BreakColorCount[i];
  records_.ColorLeft[i] = std::max(0, records_.ColorLeft[i] - 1);
}

void PuzzlePlaytuto::CreateBlock_EmptyPos() {
  engine::Node* layer = blockLayer();
  if (!layer || !state_.isPlaying) return;
  layer->stopAllActionsByTag(kAreaChangeTag);

  // Cascades: what the fallen blocks lined up goes in one pass, each fourth removal raising the score step.
  bool fired = false;
  cascadeRises_ = 0;
  if (!state_.tickLock && applyMatches(fired)) {
    state_.scoreStep += 5 * cascadeRises_;
    host().hud.playSound("sound/Confirm Bubbles");
    runAfter(*parts_.context, 0.2f, [this] { parts_.stonePass(); });
    requestRefill(0.3f, false);
    return;
  }
  // Armed bombs go off before anything else happens.
  if (parts_.specials) {
    const auto armed = [&](int special) {
      return std::any_of(state_.cells.begin(), state_.cells.end(),
                         [&](const BlockType& b) { return b.special == special; });
    };
    if (armed(SPECIAL_BOMB_ARMED)) return parts_.specials->Boom_Crash_Part2(tuning_.blasts.armedBombRadius);
    if (armed(SPECIAL_BIG_BOMB_ARMED)) return parts_.specials->Boom_Crash_Part2_Big();
  }
  if (Is_Actions()) return requestRefill(0.1f, false);
  if (state_.infectionAreaBroken) {
    state_.infectionAreaBroken = false;
  } else if (parts_.infection) {
    parts_.infection->Create_Stone_Infection_Object();
  }
  if (state_.badInfectionBroken) {
    state_.badInfectionBroken = false;
  } else if (parts_.infection) {
    parts_.infection->Create_Ice_Infection_Object();
  }
  host().hud.setTurnActionBusy(false);
  if (is_EndGame_Check()) return ending_->onMissionsMet();
  // Missions still open: the next move, with the score step back at its base (or, with no move left, the continue
  // offer); a board without a move deals its blocks again, with a fresh budget, unless a special can still fire.
  records_.ShuffleBudget = tuto::kShuffleBudget;
  ending_->endOfStageStep();
}

}  // namespace dorvy

namespace dorvy {

bool PuzzlePlaytuto::setting_Moving_Block(int x, int y, bool arrived) {
  const MapData* a = area();
  const Cell c{x, y};
  return a && c.onBoard() &&
         rules::setting_Moving_Block(state_, *a, previousArea(), geometry_.centres, c, arrived, tuning_.unknownFall);
}

void PuzzlePlaytuto::setting_MoveInfo_Speed_Init() {
  forEachCell([&](Cell c) { state_.fall[c].speed = 0; });
}

}  // namespace dorvy

// The stage's side of the turn: an area that plays out for the next one, the next area or the stage again, the
// result after a win, and what the turn flow asks of the board (TurnStage). The turn itself is PlayTurnFlow's.
#include <algorithm>
#include <string>

#include "board/board_families.h"
#include "board/board_stage_build.h"
#include "board/play_turn_flow.h"
#include "board/puzzle_play.h"
#include "board/rules/missions.h"
#include "board/rules/moves.h"
#include "board/rules/reshuffle.h"
#include "board/rules/turn_end.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

std::string stageValue(int stage, int value) { return std::to_string(stage) + "_" + std::to_string(value); }

}  // namespace

BoardContext& PuzzlePlay::turnContext() { return *parts_->context; }

// False means that there is no ending part and no bonus was started, so the caller must not wait
// for one.
bool PuzzlePlay::startEndingBonus() {
  if (!parts_->ending) return false;
  parts_->ending->Make_SpecialBlock_GameSuccess();
  return true;
}

bool PuzzlePlay::endingPass() { return parts_->ending && parts_->ending->Make_SpecialBlock_GameSuccess_CrashBlock(); }

void PuzzlePlay::endingSplash() {
  if (parts_->clearShow) parts_->clearShow->Action_AquaSplash();
}

void PuzzlePlay::wonSplash() {
  if (parts_->clearShow) parts_->clearShow->Action_AquaSplash2();
}

void PuzzlePlay::Delay_Result_UI_Action() {
  flow_->settleWinSoFar(true);
  setVisible(false);
  host().flow.playMusic("sound/BGM_result");
  counters_.IsEnddingAction = false;
  const MapDataLight* m = level_.mission();
  const int score = counters_.Score;
  // Thresholds are tried from the highest down. With rankScore2 at 5000 and rankScore3 at 9000, a
  // score of 6000 earns 2 stars; a lower score, or a stage without mission data, still earns 1.
  const int stars = m && score >= m->rankScore3 ? 3 : m && score >= m->rankScore2 ? 2 : 1;
  host().player.showResult(true, stars, score);
}

// Shrinks the old area away in a diagonal wave and returns how long that takes. Cell (3, 4) starts
// after 7 x 0.07 = 0.49 s; the result is the longest wait plus the 0.5 s of fading and scaling,
// and a board without sprites gives 0.5.
float PuzzlePlay::SubMap_ChangeAction() {
  if (parts_->builder) parts_->builder->hideDecor();
  using namespace engine;
  float longest = 0;
  bool any = false;
  forEachCell([&](Cell c) {
    Node* n = state_.cells[c].sprite.get();
    if (!n || !state_.cellMask[c]) return;
    const float wait = static_cast<float>(c.x + c.y) * 0.07f;
    longest = std::max(longest, wait);
    any = true;
    n->run(sequence(delay(wait), spawn(fadeOut(0.5f), sequence(scaleTo(0.1f, 0.6f), scaleTo(0.4f, 0)))));
  });
  return (any ? longest : 0) + 0.5f;
}

void PuzzlePlay::Remake_Game() {
  const MapDataLight* m = level_.mission();
  // With areaTotal 3, sub-indexes 0 and 1 move on to the next area, while 2 falls through to the
  // full restart below, as does a stage without mission data.
  if (m && counters_.MapSubIndex + 1 < m->areaTotal) {
    ++counters_.MapSubIndex;
    ClearMap();
    stageBuild_->setting_Mission_Info();
    host().hud.playCharacterFace(0);
    host().hud.setHudMode(HudMode::BoardBuilt);
    stageBuild_->buildNextArea();
    host().hud.setBoardActionBusy(false);
    host().hud.setTurnActionBusy(false);
    state_.isPlaying = true;
    if (parts_->hints) parts_->hints->resetTimer();
    // The cells of the old area are gone, so a half-made swap must not carry over into the new
    // one.
    state_.swapFrom = state_.swapTo = kNoCell;
    // An area can open with no moves left; the offer to continue then comes at once, unless
    // IsStatueAction is set.
    if (getMoveCount() == 0 && !counters_.IsStatueAction) flow_->offerContinue();
    return;
  }
  resetStageCounters();
  if (parts_->builder) parts_->builder->fnSpecialBlockGuideLineInit(false);
  CreateAction_Start();
  stageBuild_->setting_Mission_Info();
  host().hud.playCharacterFace(0);
  host().hud.setHudMode(HudMode::PlayAfterIntro);
  host().player.sendEvent("Join_stage1", "Join_stage", stageValue(counters_.MapIndex, 0));
}

}  // namespace dorvy

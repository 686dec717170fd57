// The board's stage flow as the game starts it: a chosen stage is loaded and handed to the stage build through the
// stage-start transition, is replayed, and is taken down again.
#include <string>
#include <utility>
#include <vector>

#include "board/board_families.h"
#include "board/board_stage_build.h"
#include "board/puzzle_play.h"
#include "engine/action.h"

namespace dorvy {

namespace {

// The lobby character's walk-off plus the mission intro: the delay before a stage's board is built.
constexpr float kStageStartDelay = 3.5f;

// The fade-and-shrink of a cleared picture: a random wait of 0.5 to 1 s, a short fade, then `last` (when given)
// and removal.
void fadeAway(engine::Node* node, engine::Random& random, engine::Action last = engine::Action{}) {
  if (!node) return;
  using namespace engine;
  const float wait = random.uniformReal(0.5f, 1.0f);
  std::vector<Action> steps{delay(wait), spawn(fadeOut(0.1f), scaleTo(0.2f, 0))};
  if (last.valid()) steps.push_back(std::move(last));
  steps.push_back(removeSelf());
  node->run(sequence(std::move(steps)));
}

}  // namespace

BoardScreen PuzzlePlay::screen() const {
  BoardScreen s;
  const BoardDisplay& d = parts_->context ? parts_->context->display : BoardDisplay::director();
  s.visibleSize = d.visibleSize();
  s.visibleOrigin = d.visibleOrigin();
  s.windowSize = d.windowSize();
  s.boardScale = scaleX();
  return s;
}

void PuzzlePlay::Start_SelectStage(int stage) {
  if (stage < 1) return;
  setVisible(true);
  host().player.butlerStageChosen();
  if (level_.loadStage) level_.loadStage(stage);
  host().flow.stopMusic();
  counters_.MapIndex = stage;
  host().hud.setHudMode(HudMode::StageChosen);
  const bool clearedBefore = host().player.stageClearedBefore(stage);
  host().player.sendEvent("Join_stage1", "Join_stage", std::to_string(stage) + "_" + (clearedBefore ? "100" : "0"));
  ClearMap();
  resetStageCounters();
  if (parts_->builder) parts_->builder->fnSpecialBlockGuideLineInit(false);
  if (!host().flow.enterStage([this] { stageBuild_->run_Go_InGame(); }, kStageStartDelay))
    run(engine::sequence(engine::delay(kStageStartDelay), engine::call([this] { stageBuild_->run_Go_InGame(); })));
}

void PuzzlePlay::CreateAction_Start() { stageBuild_->buildStage(); }

int PuzzlePlay::createCount() const { return stageBuild_->createCount(); }

void PuzzlePlay::Remake_Game_Reset() {
  setVisible(true);
  resetStageCounters();
  if (parts_->builder) parts_->builder->fnSpecialBlockGuideLineInit(false);
  const int stage = counters_.MapIndex;
  const bool clearedBefore = host().player.stageClearedBefore(stage);
  host().player.sendEvent("Join_stage1", "Join_stage", std::to_string(stage) + "_" + (clearedBefore ? "100" : "0"));
  CreateAction_Start();
  host().flow.resetGauges();
  host().hud.playCharacterFace(0);
}

void PuzzlePlay::ClearMap() {
  BoardState& s = state_;
  s.isPlaying = false;
  s.tickLock = false;
  s.swapFrom = s.swapTo = kNoCell;
  if (parts_->hints) {
    parts_->hints->MatchAble_Action_AllStop(false);
    parts_->hints->resetTimer();
  }
  // Callbacks scheduled on the board belong to the board being cleared; none may reach an empty or a new one.
  stopAllActions();
  engine::Node* layer = childByTag(kBlockLayerTag);
  if (layer) layer->stopAllActions();
  forEachCell([&](Cell c) {
    engine::Node* sprite = s.cells[c].sprite.get();
    // A faded block sprite stops the hint on its way out.
    if (sprite && sprite->parent() != layer)
      fadeAway(sprite, *random_, engine::callOn([this](engine::Node& n) {
                 if (parts_->hints) parts_->hints->MatchAble_Action_Stop_5(&n);
               }));
    engine::Node* ice = s.ice[c].sprite.get();
    if (ice && s.ice[c].type != ICE_NONE && ice->parent() != layer) fadeAway(ice, *random_);
  });
  for (Object_Statue& statue : s.statues)
    if (engine::Node* n = statue.sprite.get()) n->removeFromParent();
  for (MissileInfo& m : s.missiles)
    if (engine::Node* n = m.sprite.get()) n->removeFromParent();
  // Big blocks leave with their pictures at once, so no record outlives what it stands for.
  stageBuild_->removeBigInfoForClearMap();
  if (parts_->builder) parts_->builder->clearDecor();
  stageBuild_->dropParked();
  s.clearCells();
  stageBuild_->resetShuffleCount();
  counters_.IsEnddingAction = false;
  counters_.IsEnddingCrash = false;
  counters_.IsMakeEnding = false;
  counters_.IsStatueAction = false;
  counters_.Moving = false;
  host().hud.setBoardActionBusy(false);
  host().hud.setTurnActionBusy(false);
  if (layer) layer->removeAllChildren();
}

void PuzzlePlay::resetStageCounters() {
  BoardCounters fresh;
  fresh.MapIndex = counters_.MapIndex;
  fresh.UserFailCount = counters_.UserFailCount;
  fresh.IsRetry = counters_.IsRetry;
  fresh.UseItemIndex = counters_.UseItemIndex;
  fresh.TutoIndex = counters_.TutoIndex;
  fresh.ButlerApply = counters_.ButlerApply;
  fresh.BlockPDGuideLock = counters_.BlockPDGuideLock;
  counters_ = fresh;
  state_.collected.fill(0);
  state_.inFlight.fill(0);
  state_.colourBombBusy = false;
  state_.fillInfectionActive = false;
  state_.fillInfectionForced = false;
}

}  // namespace dorvy

#include "board/play_turn_flow.h"

#include <algorithm>
#include <string>

#include "board/board_context.h"
#include "board/rules/moves.h"
#include "board/rules/reshuffle.h"
#include "board/rules/turn_end.h"
#include "engine/action.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr int kAreaChangeTag = 777;
constexpr engine::Seconds kResultDelay = 2.5f;
constexpr int kScoreStepBase = 10;
constexpr int kEndingDimZ = 218;
constexpr int kEndingBubblesZ = 219;

// Slides every plain block's picture to its cell, where a reshuffle has put the block.
void slideShuffledBlocks(const BoardState& s, const BoardGeometry& geometry, engine::Seconds slide) {
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (!isColourKind(b.kind) || b.cover != COVER_NONE || b.special != SPECIAL_NONE) return;
    if (engine::Node* n = b.sprite.get()) {
      n->stopAllActions();
      n->run(engine::moveTo(slide, geometry.centre(c)));
    }
  });
}

bool anySpecial(const BoardState& s, int special) {
  return std::any_of(s.cells.begin(), s.cells.end(), [&](const BlockType& b) { return b.special == special; });
}

std::string stageValue(int stage, int value) { return std::to_string(stage) + "_" + std::to_string(value); }

}  // namespace

int PlayTurnFlow::iconsInFlight() const {
  int n = board_.host().hud.flightsInProgress();
  for (int k : board_.state().inFlight) n += k;
  return n;
}

bool PlayTurnFlow::busy() const {
  const BoardState& s = board_.state();
  if (board_.host().flow.effectsRunning() != 0 || !s.missiles.empty()) return true;
  if (std::any_of(s.moveLock.begin(), s.moveLock.end(), [](bool b) { return b; })) return true;
  const engine::Node* layer = board_.turnLayer();
  if (layer && (layer->hasAction(BoardTag::Settle) || layer->hasAction(kAreaChangeTag))) return true;
  if (ops_.missions.dynamiteBombing()) return true;
  return gunShotAwaited();
}

// The gun that an earlier turn charged is tossed (its charge already spent) while the player makes the last move:
// its shot may still meet the missions, so the verdict of a board without moves waits until it has been thrown.
bool PlayTurnFlow::gunShotAwaited() const {
  return board_.counters().BubbleShotPoint > 0 && board_.getMoveCount() <= 0 && !board_.is_EndGame_Check();
}

void PlayTurnFlow::settle() {
  ops_.turn.restartFalling();
  board_.state().colourBombBusy = false;
}

void PlayTurnFlow::restartMover() {
  BoardState& s = board_.state();
  if (s.tickLock) return;
  board_.counters().Moving = true;
  s.matchMark.fill(false);
  board_.host().hud.setBoardActionBusy(true);
  board_.host().hud.setTurnActionBusy(true);
}

// The end of a turn, in order: nothing to end on a cleared board; the lines the fall formed; armed bombs; whatever
// still plays; the infection's spread; then the verdict and what it says.
void PlayTurnFlow::rest() {
  engine::Node* layer = board_.turnLayer();
  if (!layer || boardCleared()) return;
  layer->stopAllActionsByTag(kAreaChangeTag);
  if (takeCascades(*layer)) return;
  if (fireArmedBomb()) return;
  if (waitWhileBusy(*layer)) return;
  spreadInfection();
  const rules::TurnEndFacts f = turnFacts(*layer);
  carryOut(f, rules::decideTurnEnd(f), *layer);
}

bool PlayTurnFlow::boardCleared() {
  // A cleared board (the stage over, its result or its start window up) has no turn to end. A late restart of the
  // mover, such as the HUD's when a flown icon ticks its slot, only lets it rest: judged against the next stage's
  // missions, the empty board would otherwise keep restarting itself.
  const BoardState& s = board_.state();
  if (std::any_of(s.cellMask.begin(), s.cellMask.end(), [](bool b) { return b; })) return false;
  board_.host().hud.setTurnActionBusy(false);
  return true;
}

bool PlayTurnFlow::takeCascades(engine::Node& layer) {
  // Lines and squares the fallen blocks formed, removed in one pass; the board falls again after them.
  const BoardState& s = board_.state();
  bool happened = false;
  if (!s.tickLock) happened = ops_.blocks.removeCascades();
  const bool aimedAt = std::any_of(s.targetMark.begin(), s.targetMark.end(), [](bool b) { return b; });
  if (!happened && !aimedAt) return false;
  using namespace engine;
  if (!aimedAt) board_.host().hud.playSound("sound/Confirm Bubbles");
  layer.stopAllActionsByTag(static_cast<int>(BoardTag::Settle));
  const BoardContext& ctx = board_.turnContext();
  runAfter(ctx, ctx.tuning.settle.stonePass, [this] { ops_.obstacles.stonePass(); });
  layer.run(sequence(delay(ctx.tuning.settle.cascade), call([this] { settle(); })), BoardTag::Settle);
  return true;
}

bool PlayTurnFlow::fireArmedBomb() {
  const BoardState& s = board_.state();
  const rules::BlastTuning& blasts = board_.turnContext().tuning.blasts;
  if (anySpecial(s, SPECIAL_BOMB_ARMED)) return ops_.specials.fireArmedBombs(blasts.armedBombRadius);
  if (anySpecial(s, SPECIAL_BIG_BOMB_ARMED)) return ops_.specials.fireArmedBombs(blasts.bigArmedBombRadius);
  return false;
}

bool PlayTurnFlow::waitWhileBusy(engine::Node& layer) {
  if (!busy()) return false;
  using namespace engine;
  layer.stopAllActionsByTag(static_cast<int>(BoardTag::Settle));
  layer.run(sequence(delay(board_.turnContext().tuning.settle.busy), call([this] { settle(); })), BoardTag::Settle);
  return true;
}

void PlayTurnFlow::spreadInfection() {
  // Infection areas and bad infection spread unless one of them was broken this turn.
  BoardState& s = board_.state();
  if (board_.host().flow.effectsRunning() != 0) return;
  if (s.infectionAreaBroken)
    s.infectionAreaBroken = false;
  else
    ops_.obstacles.spreadInfection();
  if (s.badInfectionBroken)
    s.badInfectionBroken = false;
  else
    ops_.obstacles.spreadBadInfection();
}

rules::TurnEndFacts PlayTurnFlow::turnFacts(const engine::Node& layer) const {
  const BoardState& s = board_.state();
  const BoardCounters& k = board_.counters();
  const BoardHostRefs host = board_.host();
  const MapDataLight* m = board_.turnContext().level.mission();
  rules::TurnEndFacts f;
  f.missionsMet = board_.is_EndGame_Check();
  f.resultShown = host.flow.resultShown();
  f.moreAreas = m && k.MapSubIndex + 1 < m->areaTotal;
  f.deleteCount = k.DeleteBlockCount;
  f.isPlaying = s.isPlaying;
  f.endingStarted = k.IsMakeEnding;
  f.boardRunsAction = board_.turnNode().runningActionCount() > 0 || layer.runningActionCount() > 0;
  f.iconsInFlight = iconsInFlight();
  f.coinMission = k.IsCoinMission;
  f.hasMission = m != nullptr;
  f.movesLeft = board_.getMoveCount();
  f.statueAction = k.IsStatueAction;
  if (!f.missionsMet && f.movesLeft > 0 && !f.statueAction) f.possibleMove = ops_.hints.hasMove();
  f.reshuffleSpent = memory_.reshuffleSpent;
  f.continueOffered = memory_.continueOffered;
  return f;
}

void PlayTurnFlow::carryOut(const rules::TurnEndFacts& f, const rules::TurnEndDecision& d, engine::Node& layer) {
  BoardState& s = board_.state();
  BoardCounters& k = board_.counters();
  const BoardHostRefs host = board_.host();
  using namespace engine;
  if (f.missionsMet) {
    s.infectionAreaBroken = s.badInfectionBroken = true;
    if (d.verdict == rules::TurnVerdict::Nothing) return;
    host.hud.setBoardActionBusy(true);
    host.hud.setTurnActionBusy(true);
    if (d.verdict != rules::TurnVerdict::NextArea) {
      s.swapFrom = s.swapTo = kNoCell;
      k.UserFailCount = 0;
      host.flow.setRetryCount(true);
    }
  }
  switch (d.verdict) {
    case rules::TurnVerdict::Nothing:
      break;
    case rules::TurnVerdict::NextArea: {
      ops_.hints.stopHints();
      const Seconds t = board_.SubMap_ChangeAction();
      layer.run(sequence(delay(t + 0.1f), call([this] { board_.Remake_Game(); })), kAreaChangeTag);
      break;
    }
    case rules::TurnVerdict::ArmBubbleGun:
      host.flow.armBubbleGun();
      break;
    case rules::TurnVerdict::StartEnding:
      startEnding();
      break;
    case rules::TurnVerdict::RestartMover:
      // The turn's end rests again while it waits for the board or the icons: infection spreads once a turn.
      s.infectionAreaBroken = s.badInfectionBroken = true;
      restartMover();
      break;
    case rules::TurnVerdict::EndingStep:
      endingStep();
      break;
    case rules::TurnVerdict::Reshuffle:
      s.shuffleBudget = rules::kReshuffleBudget;
      reshuffle();
      break;
    case rules::TurnVerdict::TurnOver:
      memory_.continueOffered = false;
      if (d.fiveMovesWarning) {
        host.hud.playSound("sound/EFF_not_enough_move");
        host.flow.fiveMovesWarning();
      }
      s.scoreStep = kScoreStepBase;
      host.hud.setTurnActionBusy(false);
      if (d.armBubbleGunAfter) host.flow.armBubbleGun();
      break;
    case rules::TurnVerdict::OfferContinue:
      offerContinue();
      break;
    case rules::TurnVerdict::Lost:
      // Not even a full reshuffle found a move: the attempt is over, and one result says so.
      if (memory_.lost) break;
      memory_.lost = true;
      s.isPlaying = false;
      ++k.UserFailCount;
      host.flow.setRetryCount(false);
      host.hud.setTurnActionBusy(false);
      host.player.showResult(false, 0, k.Score);
      break;
  }
}

void PlayTurnFlow::endingStep() {
  BoardCounters& k = board_.counters();
  // One firing pass over the specials left: true while something is still to go off.
  auto pass = [this] { return board_.endingPass(); };
  // Each rest of the ending pays the stars and coins it has added.
  settleWinSoFar(false);
  pass();
  if (!k.IsEnddingAction) return;
  const bool left = pass();
  if (left || board_.getMoveCount() > 0) {
    if (k.IsEnddingAction && pass()) restartMover();
    return;
  }
  stageWon();
}

void PlayTurnFlow::offerContinue() {
  BoardCounters& k = board_.counters();
  memory_.continueOffered = true;
  board_.host().hud.clearItemSelection();
  ++k.UserFailCount;
  board_.host().flow.setRetryCount(false);
  board_.host().player.offerContinue(k.UserFailCount, {});
}

// Ending the game during the ending, or before the result has shown its stars, must not lose the win: the stage is
// stored as cleared now, with the stars of the score so far (never fewer than it held), and what the win has earned
// so far is paid (through the host); the ending's rests and the result pay the rest. The result stores the final star
// count when it settles.
void PlayTurnFlow::recordWinSoFar() {
  firstClearOfLastStage_ = false;
  const BoardHostRefs host = board_.host();
  const bool endlessBefore = host.player.playsEndless();
  host.player.beginWin(board_.counters().MapIndex);
  settleWinSoFar(false);
  firstClearOfLastStage_ = !endlessBefore && host.player.playsEndless();
}

// The ending turns every move left into a special, so until it is over the piggy bank's share is the one for no
// moves left; a skipped ending keeps the moves it had not used, and the share for them. A closed piggy bank takes
// nothing (its show does not run). The stage's stars rise with the gauge's share; endless stages replay cleared
// ones and their stars are not stored here.
void PlayTurnFlow::settleWinSoFar(bool endingOver) {
  const MapDataLight* m = board_.turnContext().level.mission();
  const BoardCounters& k = board_.counters();
  const int score = k.Score;
  const int stars = m && score >= m->rankScore3 ? 3 : m && score >= m->rankScore2 ? 2 : 1;
  board_.host().player.payWinSoFar(k.MapIndex, stars, k.BreakCoinCount, endingOver ? board_.getMoveCount() : 0,
                                   m != nullptr);
}

void PlayTurnFlow::startEnding() {
  using namespace engine;
  BoardCounters& k = board_.counters();
  recordWinSoFar();
  board_.state().isPlaying = false;
  ops_.hints.resetIdleTimer();
  const Size visible = board_.turnContext().display.visibleSize();
  if (auto bubbles = ParticleSystem::create("Particles/Missionbubble2.plist")) {
    bubbles->setAutoRemoveOnFinish(true);
    bubbles->setPosition(0, -visible.height / 2);
    bubbles->setGlobalZOrder(kEndingBubblesZ);
    bubbles->run(sequence(easeSineOut(engine::moveTo(0.5f, {0, 0})), delay(0.8f),
                          easeSineIn(engine::moveTo(0.5f, {0, visible.height / 2 + 300}))));
    board_.turnNode().addChild(std::move(bubbles), 100);
  }
  if (!endingDim_) {
    if (auto dim = Sprite::createWithFrame("back_white.png")) {
      dim->setScale(20);
      dim->setColor({0, 0, 0});
      dim->setGlobalZOrder(kEndingDimZ);
      endingDim_ = board_.turnNode().addChild(std::move(dim), kEndingDimZ);
    }
  }
  if (Node* dim = endingDim_.get()) {
    dim->setOpacity(0);
    dim->setVisible(true);
    dim->run(sequence(fadeTo(0.2f, 70), delay(2.1f), fadeTo(0.2f, 0), hide()));
  }
  board_.endingSplash();
  const bool movesLeft = board_.getMoveCount() > 0;
  Node& board = board_.turnNode();
  board.run(sequence(delay(movesLeft ? 1.6f : 1.4f), call([this] { board_.Delay_EndFace_EndingAction(); })));
  board.run(sequence(delay(movesLeft ? 3.0f : 1.5f), call([this] {
                       if (bonusWatch_) bonusWatch_();
                       if (board_.startEndingBonus()) return;
                       // Without an ending of its own the moves left count as used and the last rest wins.
                       BoardCounters& counters = board_.counters();
                       counters.IsEnddingAction = true;
                       if (const MapDataLight* m = board_.turnContext().level.mission())
                         counters.UserMoveCount = m->moveCount;
                       restartMover();
                     })));
  k.IsMakeEnding = true;
  board_.host().hud.clearItemSelection();
  k.TutoIndex = 100;
}

void PlayTurnFlow::stageWon() {
  settleWinSoFar(true);
  const MapDataLight* m = board_.turnContext().level.mission();
  const BoardCounters& k = board_.counters();
  const int stage = k.MapIndex;
  const int score = k.Score;
  const int stars = m && score >= m->rankScore3 ? 3 : m && score >= m->rankScore2 ? 2 : 1;
  board_.host().player.sendEvent("Success_stage1", "star_count", stageValue(stage, stars));
  const int items = std::min(5, k.UseItemCount_1 + k.UseItemCount_2 + k.UseItemCount_3);
  board_.host().player.sendEvent("use_item1", "item_count", stageValue(stage, items));
  board_.ClearMap();
  board_.host().hud.setHudMode(HudMode::StageOver);
  board_.wonSplash();
  board_.turnNode().run(
      engine::sequence(engine::delay(kResultDelay), engine::call([this] { board_.Delay_Result_UI_Action(); })));
}

void PlayTurnFlow::coinLanded() {
  if (board_.counters().IsMakeEnding) settleWinSoFar(false);
}

bool PlayTurnFlow::Check_Shuffle() {
  BoardState& s = board_.state();
  if (!rules::hasPossibleMove(s)) return false;
  using namespace engine;
  slideShuffledBlocks(s, board_.turnContext().geometry, board_.turnContext().tuning.settle.shuffleSlide);
  s.shuffling = true;
  if (Node* layer = board_.turnLayer())
    layer->run(sequence(delay(board_.turnContext().tuning.settle.shuffle), call([this] { settle(); })),
               BoardTag::Settle);
  return true;
}

void PlayTurnFlow::reshuffle() {
  BoardState& s = board_.state();
  BoardCounters& k = board_.counters();
  k.Moving = false;
  board_.host().hud.setBoardActionBusy(false);
  auto objects = [&s] {
    std::vector<Cell> cells;
    for (int kind : {BLOCK_PET_SNACK, BLOCK_PIG, BLOCK_COIN})
      forEachCell([&](Cell c) {
        if (s.cells[c].kind == kind) cells.push_back(c);
      });
    return cells;
  };
  const rules::ReshuffleResult r =
      rules::reshuffle(s, board_.turnContext().random, s.shuffleBudget, memory_.redealCount, s.colourCount, objects);
  for (const auto& [c, kind] : r.takenOff) {
    // A mission object taken off counts as collected.
    int mission = 0;
    if (kind == BLOCK_PET_SNACK) {
      ++k.BreakPetSnackCount;
      k.BreakPetSnackCount_After = std::max(0, k.BreakPetSnackCount_After - 1);
      mission = MISSION_PET_SNACK;
    } else if (kind == BLOCK_COIN) {
      ++k.BreakCoinCount;
      k.BreakCoinCount_After = std::max(0, k.BreakCoinCount_After - 1);
      mission = MISSION_COIN;
    } else if (kind == BLOCK_PIG) {
      ++k.BreakSpecialPigCount;
      mission = MISSION_PIG;
    }
    if (mission) board_.host().hud.updateMissionCount(mission);
  }
  for (Cell c : r.recoloured) {
    const int kind = s.cells[c].kind;
    if (engine::Node* old = s.cells[c].sprite.get()) old->removeFromParent();
    s.cells[c].sprite.reset();
    ops_.blocks.makeBlock(c, kind, false);
  }
  if (r.foundMove && Check_Shuffle()) return;
  // The budget is spent: the board settles as it is, and the next rest without a move ends the attempt. The
  // exchanges made on the way still show, since a continue may play on with these blocks.
  slideShuffledBlocks(s, board_.turnContext().geometry, board_.turnContext().tuning.settle.shuffleSlide);
  memory_.reshuffleSpent = true;
  s.shuffling = false;
  if (engine::Node* layer = board_.turnLayer())
    layer->run(
        engine::sequence(engine::delay(board_.turnContext().tuning.settle.shuffle), engine::call([this] { settle(); })),
        BoardTag::Settle);
}

}  // namespace dorvy

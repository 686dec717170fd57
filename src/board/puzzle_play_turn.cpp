// The end of a turn. When the board comes to rest the lines that the fallen blocks formed are removed and the
// board falls again; armed bombs go off, infection spreads, and then the turn's verdict is carried out: the next
// area, the success ending and the win, the turn over (with a reshuffle when no move is left), the continue
// offer once for each running out of moves, or a lost attempt when even a full reshuffle found no move.
#include <algorithm>
#include <string>

#include "board/puzzle_play.h"
#include "board/rules/missions.h"
#include "board/rules/moves.h"
#include "board/rules/reshuffle.h"
#include "board/rules/turn_end.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr int kAreaChangeTag = 777;
constexpr engine::Seconds kStonePassDelay = 0.2f;
constexpr engine::Seconds kCascadeSettle = 0.3f;
constexpr engine::Seconds kBusySettle = 0.1f;
constexpr engine::Seconds kShuffleSettle = 0.3f;
constexpr engine::Seconds kShuffleSlide = 0.2f;
constexpr engine::Seconds kResultDelay = 2.5f;
constexpr int kScoreStepBase = 10;
constexpr int kEndingDimZ = 218;
constexpr int kEndingBubblesZ = 219;
constexpr unsigned kOneMinusDstColor = 0x0307;  // the selection flash brightens what lies under it

// Slides every plain block's picture to its cell, where a reshuffle has put the block.
void slideShuffledBlocks(const BoardState& s, const BoardGeometry& geometry) {
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (!isColourKind(b.kind) || b.cover != COVER_NONE || b.special != SPECIAL_NONE) return;
    if (engine::Node* n = b.sprite.get()) {
      n->stopAllActions();
      n->run(engine::moveTo(kShuffleSlide, geometry.centre(c)));
    }
  });
}

bool anySpecial(const BoardState& s, int special) {
  return std::any_of(s.cells.begin(), s.cells.end(), [&](const BlockType& b) { return b.special == special; });
}

std::string stageValue(int stage, int value) { return std::to_string(stage) + "_" + std::to_string(value); }

}  // namespace

int PuzzlePlay::iconsInFlight() const {
  int n = host().flightsInProgress();
  for (int k : state_.inFlight) n += k;
  return n;
}

bool PuzzlePlay::Is_Actions() const {
  if (host().effectsRunning() != 0 || !state_.missiles.empty()) return true;
  if (std::any_of(state_.moveLock.begin(), state_.moveLock.end(), [](bool b) { return b; })) return true;
  const engine::Node* layer = childByTag(kBlockLayerTag);
  if (layer && (layer->hasAction(BoardTag::Settle) || layer->hasAction(kAreaChangeTag))) return true;
  return turnHooks_.cakeExploding && turnHooks_.cakeExploding();
}

void PuzzlePlay::restartMover() {
  if (state_.tickLock) return;
  counters_.Moving = true;
  state_.matchMark.fill(false);
  host().setBoardActionBusy(true);
  host().setTurnActionBusy(true);
}

void PuzzlePlay::CreateBlock_EmptyPos() {
  engine::Node* layer = childByTag(kBlockLayerTag);
  if (!layer) return;
  // A cleared board (the stage over, its result or its start window up) has no turn to end. A late restart of the
  // mover, such as the HUD's when a flown icon ticks its slot, only lets it rest: judged against the next stage's
  // missions, the empty board would otherwise keep restarting itself.
  if (std::none_of(state_.cellMask.begin(), state_.cellMask.end(), [](bool b) { return b; })) {
    host().setTurnActionBusy(false);
    return;
  }
  layer->stopAllActionsByTag(kAreaChangeTag);
  using namespace engine;

  // Cascades: lines and squares the fallen blocks formed, removed in one pass.
  bool happened = false;
  if (!state_.tickLock && parts_->matcher) {
    bool fired = false;
    happened = parts_->matcher->matchPasses(fired, true);
  }
  const bool aimedAt = std::any_of(state_.targetMark.begin(), state_.targetMark.end(), [](bool b) { return b; });
  if (happened || aimedAt) {
    if (!aimedAt) host().playSound("sound/Confirm Bubbles");
    layer->stopAllActionsByTag(static_cast<int>(BoardTag::Settle));
    if (turnHooks_.crashStones) runAfter(*parts_->context, kStonePassDelay, turnHooks_.crashStones);
    layer->run(sequence(delay(kCascadeSettle), call([this] { BlockMove_EmptyPos(); })), BoardTag::Settle);
    return;
  }
  if (turnHooks_.armedBlast) {
    if (anySpecial(state_, SPECIAL_BOMB_ARMED)) return turnHooks_.armedBlast(2);
    if (anySpecial(state_, SPECIAL_BIG_BOMB_ARMED)) return turnHooks_.armedBlast(4);
  }
  if (Is_Actions()) {
    layer->stopAllActionsByTag(static_cast<int>(BoardTag::Settle));
    layer->run(sequence(delay(kBusySettle), call([this] { BlockMove_EmptyPos(); })), BoardTag::Settle);
    return;
  }
  if (host().effectsRunning() == 0) {
    if (state_.infectionAreaBroken)
      state_.infectionAreaBroken = false;
    else if (turnHooks_.spreadInfectionArea)
      turnHooks_.spreadInfectionArea();
    if (state_.badInfectionBroken)
      state_.badInfectionBroken = false;
    else if (turnHooks_.spreadBadInfection)
      turnHooks_.spreadBadInfection();
  }

  // The verdict.
  const MapDataLight* m = level_.mission();
  rules::TurnEndFacts f;
  f.missionsMet = is_EndGame_Check();
  f.resultShown = host().resultShown();
  f.moreAreas = m && counters_.MapSubIndex + 1 < m->areaTotal;
  f.deleteCount = counters_.DeleteBlockCount;
  f.isPlaying = state_.isPlaying;
  f.endingStarted = counters_.IsMakeEnding;
  f.boardRunsAction = runningActionCount() > 0 || layer->runningActionCount() > 0;
  f.iconsInFlight = iconsInFlight();
  f.coinMission = counters_.IsCoinMission;
  f.hasMission = m != nullptr;
  f.movesLeft = getMoveCount();
  f.statueAction = counters_.IsStatueAction;
  if (!f.missionsMet && f.movesLeft > 0 && !f.statueAction)
    f.possibleMove = parts_->hints ? parts_->hints->Find_Match_Possible_Block(false) : rules::hasPossibleMove(state_);
  f.reshuffleSpent = turn_.reshuffleSpent;
  f.continueOffered = turn_.continueOffered;
  const rules::TurnEndDecision d = rules::decideTurnEnd(f);

  if (f.missionsMet) {
    state_.infectionAreaBroken = state_.badInfectionBroken = true;
    if (d.verdict == rules::TurnVerdict::Nothing) return;
    host().setBoardActionBusy(true);
    host().setTurnActionBusy(true);
    if (d.verdict != rules::TurnVerdict::NextArea) {
      state_.swapFrom = state_.swapTo = kNoCell;
      counters_.UserFailCount = 0;
      host().setRetryCount(true);
    }
  }
  switch (d.verdict) {
    case rules::TurnVerdict::Nothing:
      break;
    case rules::TurnVerdict::NextArea: {
      if (parts_->hints) parts_->hints->MatchAble_Action_AllStop(false);
      const Seconds t = SubMap_ChangeAction();
      layer->run(sequence(delay(t + 0.1f), call([this] { Remake_Game(); })), kAreaChangeTag);
      break;
    }
    case rules::TurnVerdict::ArmBubbleGun:
      host().armBubbleGun();
      break;
    case rules::TurnVerdict::StartEnding:
      startEnding();
      break;
    case rules::TurnVerdict::RestartMover:
      restartMover();
      break;
    case rules::TurnVerdict::EndingStep: {
      auto pass = [this] { return turnHooks_.firingPass ? turnHooks_.firingPass() : false; };
      // Each rest of the ending pays the stars and coins it has added.
      settleWinSoFar(false);
      pass();
      if (!counters_.IsEnddingAction) break;
      const bool left = pass();
      if (left || getMoveCount() > 0) {
        if (counters_.IsEnddingAction && pass()) restartMover();
        break;
      }
      stageWon();
      break;
    }
    case rules::TurnVerdict::Reshuffle:
      state_.shuffleBudget = rules::kReshuffleBudget;
      Suffle_Normal_Block();
      break;
    case rules::TurnVerdict::TurnOver:
      turn_.continueOffered = false;
      if (d.fiveMovesWarning) {
        host().playSound("sound/EFF_not_enough_move");
        host().fiveMovesWarning();
      }
      state_.scoreStep = kScoreStepBase;
      host().setTurnActionBusy(false);
      if (d.armBubbleGunAfter) host().armBubbleGun();
      break;
    case rules::TurnVerdict::OfferContinue:
      offerContinue();
      break;
    case rules::TurnVerdict::Lost:
      // Not even a full reshuffle found a move: the attempt is over, and one result says so.
      if (turn_.lost) break;
      turn_.lost = true;
      state_.isPlaying = false;
      ++counters_.UserFailCount;
      host().setRetryCount(false);
      host().setTurnActionBusy(false);
      host().showResult(false, 0, counters_.Score);
      break;
  }
}

void PuzzlePlay::offerContinue() {
  turn_.continueOffered = true;
  host().clearItemSelection();
  ++counters_.UserFailCount;
  host().setRetryCount(false);
  host().offerContinue(counters_.UserFailCount, {});
}

// Ending the game during the ending, or before the result has shown its stars, must not lose the win: the stage is
// stored as cleared now, with the stars of the score so far (never fewer than it held), and what the win has earned
// so far is paid (WinSettlement); the ending's rests and the result pay the rest. The result stores the final star
// count when it settles.
void PuzzlePlay::recordWinSoFar() {
  firstClearOfLastStage_ = false;
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return;
  const bool endlessBefore = save->fnMaxMapIndex();
  save->winSettlement().begin(getMapIndex(), {});
  settleWinSoFar(false);
  firstClearOfLastStage_ = !endlessBefore && save->fnMaxMapIndex();
}

// The ending turns every move left into a special, so until it is over the piggy bank's share is the one for no
// moves left; a skipped ending keeps the moves it had not used, and the share for them. A closed piggy bank takes
// nothing (its show does not run). The stage's stars rise with the gauge's share; endless stages replay cleared
// ones and their stars are not stored here.
void PuzzlePlay::settleWinSoFar(bool endingOver) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return;
  const MapDataLight* m = level_.mission();
  const int score = counters_.Score;
  WinDue due;
  due.stars = m && score >= m->rankScore3 ? 3 : m && score >= m->rankScore2 ? 2 : 1;
  due.coins = counters_.BreakCoinCount;
  if (save->getPiggyBankOpen()) due.piggy = WinSettlement::piggyRewardFor(endingOver ? getMoveCount() : 0);
  const int stage = getMapIndex();
  if (m && !save->fnMaxMapIndex() && stage >= 1 && stage <= UserSaveData::kStageCount &&
      due.stars > save->getMapClearData_at_MapIndex(stage)) {
    save->setMapClearData_at_MapIndex(stage, due.stars);
  }
  save->winSettlement().payUpTo(due);
}

void PuzzlePlay::startEnding() {
  using namespace engine;
  recordWinSoFar();
  state_.isPlaying = false;
  if (parts_->hints) parts_->hints->resetTimer();
  const Size visible = Director::get().visibleSize();
  if (auto bubbles = ParticleSystem::create("Particles/Missionbubble2.plist")) {
    bubbles->setAutoRemoveOnFinish(true);
    bubbles->setPosition(0, -visible.height / 2);
    bubbles->setGlobalZOrder(kEndingBubblesZ);
    bubbles->run(sequence(easeSineOut(engine::moveTo(0.5f, {0, 0})), delay(0.8f),
                          easeSineIn(engine::moveTo(0.5f, {0, visible.height / 2 + 300}))));
    addChild(std::move(bubbles), 100);
  }
  if (!endingDim_) {
    if (auto dim = Sprite::createWithFrame("back_white.png")) {
      dim->setScale(20);
      dim->setColor({0, 0, 0});
      dim->setGlobalZOrder(kEndingDimZ);
      endingDim_ = addChild(std::move(dim), kEndingDimZ);
    }
  }
  if (Node* dim = endingDim_.get()) {
    dim->setOpacity(0);
    dim->setVisible(true);
    dim->run(sequence(fadeTo(0.2f, 70), delay(2.1f), fadeTo(0.2f, 0), hide()));
  }
  if (turnHooks_.splash) turnHooks_.splash();
  const bool movesLeft = getMoveCount() > 0;
  run(sequence(delay(movesLeft ? 1.6f : 1.4f), call([this] {
                 if (turnHooks_.endFace) turnHooks_.endFace();
               })));
  run(sequence(delay(movesLeft ? 3.0f : 1.5f), call([this] {
                 if (turnHooks_.bonusSpecials) {
                   turnHooks_.bonusSpecials();
                   return;
                 }
                 // Without the ending's own bonus the moves left count as used and the last rest wins.
                 counters_.IsEnddingAction = true;
                 if (const MapDataLight* m = level_.mission()) counters_.UserMoveCount = m->moveCount;
                 restartMover();
               })));
  counters_.IsMakeEnding = true;
  host().clearItemSelection();
  counters_.TutoIndex = 100;
}

void PuzzlePlay::stageWon() {
  settleWinSoFar(true);
  const MapDataLight* m = level_.mission();
  const int stage = counters_.MapIndex;
  const int score = counters_.Score;
  const int stars = m && score >= m->rankScore3 ? 3 : m && score >= m->rankScore2 ? 2 : 1;
  host().sendEvent("Success_stage1", "star_count", stageValue(stage, stars));
  const int items = std::min(5, counters_.UseItemCount_1 + counters_.UseItemCount_2 + counters_.UseItemCount_3);
  host().sendEvent("use_item1", "item_count", stageValue(stage, items));
  ClearMap();
  host().setHudMode(HudMode::StageOver);
  if (turnHooks_.splash2) turnHooks_.splash2();
  run(engine::sequence(engine::delay(kResultDelay), engine::call([this] { Delay_Result_UI_Action(); })));
}

void PuzzlePlay::Delay_Result_UI_Action() {
  settleWinSoFar(true);
  setVisible(false);
  host().playMusic("sound/BGM_result");
  counters_.IsEnddingAction = false;
  const MapDataLight* m = level_.mission();
  const int score = counters_.Score;
  const int stars = m && score >= m->rankScore3 ? 3 : m && score >= m->rankScore2 ? 2 : 1;
  host().showResult(true, stars, score);
}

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
  if (m && counters_.MapSubIndex + 1 < m->areaTotal) {
    ++counters_.MapSubIndex;
    ClearMap();
    setting_Mission_Info();
    host().playCharacterFace(0);
    host().setHudMode(HudMode::BoardBuilt);
    animatedBuild_ = true;
    if (parts_->builder) {
      parts_->builder->FirstSetting_UseBlock();
      parts_->builder->CreateMapObject_Stone(true);
      parts_->builder->CreateMapObject_Stone_Crash(true);
      parts_->builder->CreateMapObject_Stone_Butterfly(true);
      parts_->builder->CreateMapBlock(true);
      parts_->builder->CreateMapBlock_ForTop();
      Check_Start_Blocks();
      parts_->builder->CreateMapObject_Ice(true);
      parts_->builder->CreateConnection_IN_Image();
      parts_->builder->CreateObjectOutGate_Image();
    }
    animatedBuild_ = false;
    state_.matchMark.fill(false);
    host().setBoardActionBusy(false);
    host().setTurnActionBusy(false);
    state_.isPlaying = true;
    if (parts_->hints) parts_->hints->resetTimer();
    state_.swapFrom = state_.swapTo = kNoCell;
    if (getMoveCount() == 0 && !counters_.IsStatueAction) offerContinue();
    return;
  }
  resetStageCounters();
  fnSpecialBlockGuideLineInit(false);
  CreateAction_Start();
  setting_Mission_Info();
  host().playCharacterFace(0);
  host().setHudMode(HudMode::PlayAfterIntro);
  host().sendEvent("Join_stage1", "Join_stage", stageValue(counters_.MapIndex, 0));
}

bool PuzzlePlay::Find_SpecialBlock_For_Serch() const { return rules::hasUncoveredSpecial(state_); }

bool PuzzlePlay::Check_Shuffle() {
  if (!Find_Match_Possible_Block_For_Serch()) return false;
  using namespace engine;
  slideShuffledBlocks(state_, geometry_);
  state_.shuffling = true;
  if (Node* layer = childByTag(kBlockLayerTag))
    layer->run(sequence(delay(kShuffleSettle), call([this] { BlockMove_EmptyPos(); })), BoardTag::Settle);
  return true;
}

void PuzzlePlay::Suffle_Normal_Block() {
  counters_.Moving = false;
  host().setBoardActionBusy(false);
  auto objects = [this] {
    std::vector<Cell> cells;
    for (int kind : {BLOCK_PET_SNACK, BLOCK_PIG, BLOCK_COIN})
      forEachCell([&](Cell c) {
        if (state_.cells[c].kind == kind) cells.push_back(c);
      });
    return cells;
  };
  const rules::ReshuffleResult r = rules::reshuffle(state_, parts_->context->random, state_.shuffleBudget,
                                                    turn_.redealCount, state_.colourCount, objects);
  for (const auto& [c, kind] : r.takenOff) {
    // A mission object taken off counts as collected.
    int mission = 0;
    if (kind == BLOCK_PET_SNACK) {
      ++counters_.BreakPetSnackCount;
      counters_.BreakPetSnackCount_After = std::max(0, counters_.BreakPetSnackCount_After - 1);
      mission = MISSION_PET_SNACK;
    } else if (kind == BLOCK_COIN) {
      ++counters_.BreakCoinCount;
      counters_.BreakCoinCount_After = std::max(0, counters_.BreakCoinCount_After - 1);
      mission = MISSION_COIN;
    } else if (kind == BLOCK_PIG) {
      ++counters_.BreakSpecialPigCount;
      mission = MISSION_PIG;
    }
    if (mission) host().updateMissionCount(mission);
  }
  for (Cell c : r.recoloured) {
    const int kind = state_.cells[c].kind;
    if (engine::Node* old = state_.cells[c].sprite.get()) old->removeFromParent();
    state_.cells[c].sprite.reset();
    MakeBlockSprite(c.x, c.y, kind, nullptr, false);
  }
  if (r.foundMove && Check_Shuffle()) return;
  // The budget is spent: the board settles as it is, and the next rest without a move ends the attempt. The
  // exchanges made on the way still show, since a continue may play on with these blocks.
  slideShuffledBlocks(state_, geometry_);
  turn_.reshuffleSpent = true;
  state_.shuffling = false;
  if (engine::Node* layer = childByTag(kBlockLayerTag))
    layer->run(engine::sequence(engine::delay(kShuffleSettle), engine::call([this] { BlockMove_EmptyPos(); })),
               BoardTag::Settle);
}

void PuzzlePlay::Make_Effect_Blocks(int x, int y) {
  const Cell c{x, y};
  if (!c.onBoard() || !isColourKind(state_.cells[c].kind)) return;
  using namespace engine;
  if (auto flash = Sprite::createWithFrame("eff_move_circle0001.png")) {
    flash->setPosition(geometry_.centre(c));
    flash->setBlendFunc({kOneMinusDstColor, blend::kOne});
    std::vector<Action> frames;
    for (int i = 1; i <= 11; ++i) {
      char name[40];
      std::snprintf(name, sizeof name, "eff_move_circle00%02d.png", i);
      frames.push_back(callOn([frame = std::string(name)](Node& n) {
        if (auto* s = dynamic_cast<Sprite*>(&n)) s->setSpriteFrame(frame);
      }));
      frames.push_back(delay(0.02f));
    }
    frames.push_back(removeSelf());
    flash->run(sequence(std::move(frames)));
    addChild(std::move(flash), 30);
  }
  if (auto sparks = ParticleSystem::create("Particles/block_select.plist")) {
    sparks->setAutoRemoveOnFinish(true);
    sparks->setPosition(geometry_.centre(c));
    addChild(std::move(sparks), 10000);
  }
}

}  // namespace dorvy

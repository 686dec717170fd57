// The board's stage flow: a chosen stage becomes a playable board (every area built, the later ones parked
// beside the first for the entry scroll), is replayed, and is taken down again.
#include <algorithm>
#include <string>

#include "board/board_families.h"
#include "board/play_turn_flow.h"
#include "board/puzzle_play.h"
#include "board/rules/start_board.h"
#include "engine/action.h"

namespace dorvy {

namespace {

// The lobby character's walk-off plus the mission intro: the delay before a stage's board is built.
constexpr float kStageStartDelay = 3.5f;
constexpr float kAreaSpacing = 900;  // later areas lie this far to the right of the one before
constexpr engine::Seconds kEntryDelay = 1.0f;
constexpr engine::Seconds kEntryHold = 0.5f;
constexpr engine::Seconds kSingleAreaEntry = 0.1f;

// The fade-and-shrink of a cleared picture: a random wait of 0.5 to 1 s, a short fade, then removal.
void fadeAway(engine::Node* node, engine::Random& random) {
  if (!node) return;
  using namespace engine;
  const float wait = random.uniformReal(0.5f, 1.0f);
  node->run(sequence(delay(wait), spawn(fadeOut(0.1f), scaleTo(0.2f, 0)), removeSelf()));
}

// The seconds of the entry scroll across a stage's areas.
engine::Seconds scrollTime(int areas) {
  switch (areas) {
    case 2:
      return 2.0f;
    case 3:
      return 3.5f;
    case 4:
      return 4.0f;
    default:
      return 0;
  }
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
  if (!host().flow.enterStage([this] { CreateAction_Start(); }, kStageStartDelay))
    run(engine::sequence(engine::delay(kStageStartDelay), engine::call([this] { CreateAction_Start(); })));
}

void PuzzlePlay::buildArea(bool animated) {
  if (!parts_->builder) return;
  parts_->builder->FirstSetting_UseBlock();
  parts_->builder->CreateMapObject_Stone(animated);
  parts_->builder->CreateMapObject_Stone_Crash(animated);
  parts_->builder->CreateMapObject_Stone_Butterfly(animated);
  parts_->builder->CreateMapBlock(animated);
  parts_->builder->CreateMapBlock_ForTop();
  Check_Start_Blocks();
  parts_->builder->CreateMapObject_Ice(animated);
  if (!animated) parts_->builder->CreateMapObject_Statue();
  parts_->builder->CreateConnection_IN_Image();
  parts_->builder->CreateObjectOutGate_Image();
  state_.matchMark.fill(false);
}

void PuzzlePlay::CreateAction_Start() {
  const MapDataLight* m = level_.mission();
  if (!m || !level_.set) return;
  const int total = std::min(m->areaTotal, static_cast<int>(level_.set->areas.size()));
  if (total <= 0) return;
  ++createCount_;
  flow_->forgetAttempt();
  areaCount_ = total;
  host().hud.setBoardActionBusy(true);
  host().hud.setTurnActionBusy(true);
  recordedHome_ = {};
  host().hud.setHudMode(HudMode::BoardBuilt);
  dropParked();
  parked_.resize(static_cast<std::size_t>(total));
  for (int a = total - 1; a >= 0; --a) {
    startShuffleCounter_ = 0;
    state_.clearCellTables();
    counters_.MapSubIndex = a;
    buildArea(false);
    if (a == 0) recordedHome_ = position();
    counters_.IsExistBush = std::any_of(state_.bigBlocks.begin(), state_.bigBlocks.end(), [](const BigBlockInfo& b) {
      return b.kind == BLOCK_PINK_BOX && b.needsHits();
    });
    counters_.IsCanBreakMagicHat = getBlockCount(BLOCK_MAGIC_HAT, SPECIAL_NONE) > 0;
    if (std::find(m->targetTypes.begin(), m->targetTypes.end(), MISSION_COIN) != m->targetTypes.end()) {
      // Coin stages play with colours 2 to 6 where 1 to 5 stood.
      counters_.IsCoinMission = true;
      forEachCell([&](Cell c) {
        const BlockType& b = state_.cells[c];
        if (b.kind >= BLOCK_COLOR_1 && b.kind <= BLOCK_COLOR_5 && b.special == SPECIAL_NONE)
          MakeBlockSprite(c.x, c.y, b.kind + 1, nullptr, false);
      });
    }
    if (a > 0) parkArea(a);
  }
  homePosition_ = recordedHome_;
  homeScale_ = scaleX();
  recordedHome_ = {};
  if (total > 1) {
    const BoardScreen s = screen();
    const float centre = s.visibleOrigin.x + s.visibleSize.width / 2;
    setPosition(
        homePosition_.x - (homePosition_.x - centre + static_cast<float>(total - 1) * kAreaSpacing) * homeScale_,
        homePosition_.y);
  }
  run(engine::sequence(engine::delay(kEntryDelay), engine::call([this] { CreateAction_Step1(); })));
  setting_Mission_Info();
}

void PuzzlePlay::parkArea(int index) {
  ParkedArea& p = parked_[static_cast<std::size_t>(index)];
  const engine::Vec2 shift{static_cast<float>(index) * kAreaSpacing, 0};
  auto park = [&](engine::Node* n) {
    if (!n) return;
    n->setPosition(n->position() + shift);
    p.nodes.emplace_back(n);
  };
  forEachCell([&](Cell c) {
    park(state_.cells[c].sprite.get());
    park(state_.ice[c].sprite.get());
  });
  if (parts_->builder)
    for (auto& t : parts_->builder->takeTiles()) park(t.get());
  // The statues and big blocks of a later area stay with it, out of the live lists.
  auto& statues = state_.statues;
  for (auto it = statues.begin(); it != statues.end();) {
    if (it->area != index) {
      ++it;
      continue;
    }
    park(it->sprite.get());
    it = statues.erase(it);
  }
  for (BigBlockInfo& b : state_.bigBlocks) {
    park(b.sprite.get());
    p.bigBlocks.push_back(b);
  }
  state_.bigBlocks.clear();
}

void PuzzlePlay::dropParked() {
  for (ParkedArea& p : parked_) {
    for (auto& n : p.nodes)
      if (engine::Node* node = n.get()) node->removeFromParent();
    for (BigBlockInfo& b : p.bigBlocks)
      if (engine::Node* node = b.sprite.get()) node->removeFromParent();
  }
  parked_.clear();
}

void PuzzlePlay::CreateAction_Step1() {
  using namespace engine;
  const Seconds t = scrollTime(areaCount_);
  auto end = call([this] { CreateAction2_End(); });
  if (t > 0) {
    run(sequence(spawn(easeSineInOut(engine::moveTo(t, homePosition_)), scaleTo(t, homeScale_)), delay(kEntryHold),
                 std::move(end)));
  } else {
    run(sequence(delay(kSingleAreaEntry), std::move(end)));
  }
}

void PuzzlePlay::CreateAction2_End() {
  dropParked();
  // The start items end by making the board ready.
  if (host().flow.beginStartItems()) return;
  host().hud.setBoardActionBusy(false);
  host().hud.setTurnActionBusy(false);
  state_.isPlaying = true;
  if (parts_->hints) parts_->hints->resetTimer();
  // The stage's tutorial takes the board first; its end makes the board ready again.
  if (PlayTutorial_at_MapIndex()) state_.isPlaying = false;
}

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

void PuzzlePlay::setting_Mission_Info() {
  std::vector<int> targets;
  if (const MapDataLight* m = level_.mission()) targets = m->targetTypes;
  counters_.SelectMissionIndex = rules::drawSelectMissionIndex(parts_->context->random, state_.colourCount, targets);
  host().flow.resetGauges();
}

void PuzzlePlay::rebuildBlocks(bool animated) {
  forEachCell([&](Cell c) {
    if (engine::Node* n = state_.cells[c].sprite.get()) {
      if (parts_->hints) parts_->hints->MatchAble_Action_Stop();
      n->removeFromParent();
    }
    state_.cells[c] = BlockType{};
  });
  for (BigBlockInfo& b : state_.bigBlocks)
    if (engine::Node* n = b.sprite.get()) n->removeFromParent();
  state_.bigBlocks.clear();
  if (!parts_->builder) return;
  parts_->builder->CreateMapObject_Stone(animated);
  parts_->builder->CreateMapObject_Stone_Crash(animated);
  parts_->builder->CreateMapObject_Stone_Butterfly(animated);
  parts_->builder->CreateMapBlock(animated);
  parts_->builder->CreateMapBlock_ForTop();
}

bool PuzzlePlay::Check_Start_Blocks() {
  const bool readyMatch = rules::hasReadyMatch(state_);
  const bool animated = animatedBuild_;
  if (readyMatch || !rules::Find_Match_Possible_Block_forStart(state_)) {
    const bool settled = rules::settleStartBoard(
        state_, parts_->context->random, [this, animated] { rebuildBlocks(animated); }, startShuffleCounter_);
    if (!settled) {
      // Shuffling alone found no calm board: the blocks in a line take other colours.
      for (Cell c : rules::breakStartLines(state_, parts_->context->random, state_.colourCount))
        MakeBlockSprite(c.x, c.y, state_.cells[c].kind, nullptr, animated);
    }
  }
  // Exchanged blocks keep their pictures: each goes to the centre of its new cell.
  forEachCell([&](Cell c) {
    const BlockType& b = state_.cells[c];
    if (!isColourKind(b.kind) || b.cover != COVER_NONE || b.special != SPECIAL_NONE) return;
    if (engine::Node* n = b.sprite.get()) n->setPosition(geometry_.centre(c));
  });
  return !readyMatch;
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
    if (sprite && sprite->parent() != layer) fadeAway(sprite, *random_);
    engine::Node* ice = s.ice[c].sprite.get();
    if (ice && s.ice[c].type != ICE_NONE && ice->parent() != layer) fadeAway(ice, *random_);
  });
  for (Object_Statue& statue : s.statues)
    if (engine::Node* n = statue.sprite.get()) n->removeFromParent();
  for (MissileInfo& m : s.missiles)
    if (engine::Node* n = m.sprite.get()) n->removeFromParent();
  // Big blocks leave with their pictures at once, so no record outlives what it stands for.
  removeBigInfoForClearMap();
  if (parts_->builder) parts_->builder->clearDecor();
  dropParked();
  s.clearCells();
  startShuffleCounter_ = 0;
  counters_.IsEnddingAction = false;
  counters_.IsEnddingCrash = false;
  counters_.IsMakeEnding = false;
  counters_.IsStatueAction = false;
  counters_.Moving = false;
  host().hud.setBoardActionBusy(false);
  host().hud.setTurnActionBusy(false);
  if (layer) layer->removeAllChildren();
}

void PuzzlePlay::removeBigInfoForClearMap() {
  for (BigBlockInfo& b : state_.bigBlocks)
    if (engine::Node* n = b.sprite.get()) n->removeFromParent();
  state_.bigBlocks.clear();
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

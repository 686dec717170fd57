/*
 * Turns a loaded stage into a playable board: one build pass in a single call, then a timed entry.
 * buildStage runs buildArea from the last area down to area 0 on the same live tables, and
 * parkArea moves a later area's pictures aside before those tables are emptied again. With several
 * areas the board starts at the last one, CreateAction_Step1 scrolls it home, and
 * CreateAction2_End drops the parked pictures and hands over. Both HUD busy flags are raised
 * before the first area is built and lowered at that hand-over.
 */
#include "board/board_stage_build.h"

#include <algorithm>
#include <utility>

#include "board/board_families.h"
#include "board/play_turn_flow.h"
#include "board/puzzle_play.h"
#include "board/rules/start_board.h"
#include "engine/action.h"

namespace dorvy {

namespace {

constexpr float kAreaSpacing = 900;  // later areas lie this far to the right of the one before
constexpr engine::Seconds kEntryDelay = 1.0f;
constexpr engine::Seconds kEntryHold = 0.5f;
constexpr engine::Seconds kSingleAreaEntry = 0.1f;

// The seconds of the entry scroll across a stage's areas.
engine::Seconds scrollTime(int areas) {
  // Zero means no scroll, which a single area gets. Three areas take 1 s of entry delay, 3.5 s of
  // scroll and 0.5 s of hold, so 5 s pass before CreateAction2_End.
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

void BoardStageBuild::run_Go_InGame() { board_.CreateAction_Start(); }

void BoardStageBuild::run_Go_InGame_MustStart() { board_.CreateAction_Start(); }

void BoardStageBuild::buildArea(bool animated) {
  BoardParts& parts = board_.parts();
  if (!parts.builder) return;
  parts.builder->FirstSetting_UseBlock();
  parts.builder->CreateMapObject_Stone(animated);
  parts.builder->CreateMapObject_Stone_Crash(animated);
  parts.builder->CreateMapObject_Stone_Butterfly(animated);
  parts.builder->CreateMapBlock(animated);
  parts.builder->CreateMapBlock_ForTop();
  // The check needs the stones and blocks in place. Its rebuild makes those again but leaves ice,
  // statues and gates alone, so these are created after it.
  Check_Start_Blocks();
  parts.builder->CreateMapObject_Ice(animated);
  if (!animated) parts.builder->CreateMapObject_Statue();
  parts.builder->CreateConnection_IN_Image();
  parts.builder->CreateObjectOutGate_Image();
  if (parts.matcher) parts.matcher->init_BlockMatchChecked();
}

void BoardStageBuild::buildNextArea() {
  BoardParts& parts = board_.parts();
  // Check_Start_Blocks takes no argument for this and reads the flag instead, so blocks it
  // rebuilds or recolours are animated like the rest.
  animatedBuild_ = true;
  if (parts.builder) {
    parts.builder->FirstSetting_UseBlock();
    parts.builder->CreateMapObject_Stone_ActionPlay();
    parts.builder->CreateMapObject_Stone_Crash_ActionPlay();
    parts.builder->CreateMapObject_Stone_Butterfly_Action();
    parts.builder->CreateMapBlock_ActionPlay();
    parts.builder->CreateMapBlock_ForTop();
    Check_Start_Blocks();
    parts.builder->CreateMapObject_Ice_ActionPlay();
    parts.builder->CreateConnection_IN_Image();
    parts.builder->CreateObjectOutGate_Image();
  }
  animatedBuild_ = false;
  if (parts.matcher) parts.matcher->init_BlockMatchChecked();
}

bool BoardStageBuild::buildStage() {
  PuzzlePlay& b = board_;
  const BoardLevel& level = b.parts().context->level;
  const MapDataLight* m = level.mission();
  if (!m || !level.set) return false;
  // A record that claims 3 areas while 2 are loaded gives 2. The early exits come before any state
  // changes, so a refused build leaves the current board as it was.
  const int total = std::min(m->areaTotal, static_cast<int>(level.set->areas.size()));
  if (total <= 0) return false;
  ++createCount_;
  b.turnFlow().forgetAttempt();
  areaCount_ = total;
  b.host().hud.setBoardActionBusy(true);
  b.host().hud.setTurnActionBusy(true);
  recordedHome_ = {};
  b.host().hud.setHudMode(HudMode::BoardBuilt);
  dropParked();
  parked_.resize(static_cast<std::size_t>(total));
  BoardState& s = b.state();
  BoardCounters& k = b.counters();
  // Area 0 comes last and is not parked, so its records, and the bush and hat flags overwritten on
  // each pass, are the ones play starts with.
  for (int a = total - 1; a >= 0; --a) {
    startShuffleCounter_ = 0;
    s.clearCellTables();
    k.MapSubIndex = a;
    buildArea(false);
    if (a == 0) recordedHome_ = b.position();
    k.IsExistBush = std::any_of(s.bigBlocks.begin(), s.bigBlocks.end(),
                                [](const BigBlockInfo& big) { return big.kind == BLOCK_PINK_BOX && big.needsHits(); });
    k.IsCanBreakMagicHat = b.getBlockCount(BLOCK_MAGIC_HAT, SPECIAL_NONE) > 0;
    if (std::find(m->targetTypes.begin(), m->targetTypes.end(), MISSION_COIN) != m->targetTypes.end()) {
      // Coin stages play with colours 2 to 6 where 1 to 5 stood.
      k.IsCoinMission = true;
      // A plain 1 becomes 2 and a plain 5 becomes 6, while specials keep their colour.
      forEachCell([&](Cell c) {
        const BlockType& cell = s.cells[c];
        if (cell.kind >= BLOCK_COLOR_1 && cell.kind <= BLOCK_COLOR_5 && cell.special == SPECIAL_NONE)
          b.MakeBlockSprite(c.x, c.y, cell.kind + 1, nullptr, false);
      });
    }
    if (a > 0) parkArea(a);
  }
  homePosition_ = recordedHome_;
  homeScale_ = b.scaleX();
  recordedHome_ = {};
  if (total > 1) {
    const BoardScreen screen = stage_.screen();
    const float centre = screen.visibleOrigin.x + screen.visibleSize.width / 2;
    // At scale 1 the home x cancels out and the board goes to centre - (total - 1) * 900. With
    // three areas that is 1800 left of the centre, which offsets the last area's shift of 2 * 900.
    b.setPosition(
        homePosition_.x - (homePosition_.x - centre + static_cast<float>(total - 1) * kAreaSpacing) * homeScale_,
        homePosition_.y);
  }
  b.run(engine::sequence(engine::delay(kEntryDelay), engine::call([this] { CreateAction_Step1(); })));
  setting_Mission_Info();
  return true;
}

// Must run before the next pass empties the cell tables: that drops the handles but not the nodes,
// and afterwards only the handles kept here lead to these pictures.
void BoardStageBuild::parkArea(int index) {
  BoardState& s = board_.state();
  ParkedArea& p = parked_[static_cast<std::size_t>(index)];
  const engine::Vec2 shift{static_cast<float>(index) * kAreaSpacing, 0};
  auto park = [&](engine::Node* n) {
    if (!n) return;
    n->setPosition(n->position() + shift);
    p.nodes.emplace_back(n);
  };
  forEachCell([&](Cell c) {
    park(s.cells[c].sprite.get());
    park(s.ice[c].sprite.get());
  });
  if (BoardBuilder* builder = board_.parts().builder.get())
    for (auto& t : builder->takeTiles()) park(t.get());
  // The statues and big blocks of a later area stay with it, out of the live lists.
  auto& statues = s.statues;
  for (auto it = statues.begin(); it != statues.end();) {
    if (it->area != index) {
      ++it;
      continue;
    }
    park(it->sprite.get());
    it = statues.erase(it);
  }
  for (BigBlockInfo& b : s.bigBlocks) {
    park(b.sprite.get());
    p.bigBlocks.push_back(b);
  }
  s.bigBlocks.clear();
}

void BoardStageBuild::dropParked() {
  for (ParkedArea& p : parked_) {
    for (auto& n : p.nodes)
      if (engine::Node* node = n.get()) node->removeFromParent();
    // A big block's picture was also put in nodes by parkArea, so its handle may already be null
    // after the loop above.
    for (BigBlockInfo& b : p.bigBlocks)
      if (engine::Node* node = b.sprite.get()) node->removeFromParent();
  }
  parked_.clear();
}

void BoardStageBuild::CreateAction_Step1() {
  using namespace engine;
  const Seconds t = scrollTime(areaCount_);
  auto end = call([this] { CreateAction2_End(); });
  if (t > 0) {
    board_.run(sequence(spawn(easeSineInOut(engine::moveTo(t, homePosition_)), scaleTo(t, homeScale_)),
                        delay(kEntryHold), std::move(end)));
  } else {
    board_.run(sequence(delay(kSingleAreaEntry), std::move(end)));
  }
}

void BoardStageBuild::CreateAction2_End() {
  PuzzlePlay& b = board_;
  dropParked();
  // The start items end by making the board ready.
  if (b.host().flow.beginStartItems()) return;
  // Reached only when no start items take over; if they do, the busy flags stay set and isPlaying
  // is left alone.
  b.host().hud.setBoardActionBusy(false);
  b.host().hud.setTurnActionBusy(false);
  // Play is opened before the tutorial is asked for, and closed again only if one really starts.
  b.state().isPlaying = true;
  if (b.parts().hints) b.parts().hints->resetTimer();
  // The stage's tutorial takes the board first; its end makes the board ready again.
  if (b.PlayTutorial_at_MapIndex()) b.state().isPlaying = false;
}

void BoardStageBuild::setting_Mission_Info() {
  std::vector<int> targets;
  const BoardContext& ctx = *board_.parts().context;
  if (const MapDataLight* m = ctx.level.mission()) targets = m->targetTypes;
  // Without a mission record the draw still runs, with an empty target list.
  board_.counters().SelectMissionIndex = rules::drawSelectMissionIndex(ctx.random, ctx.state.colourCount, targets);
  board_.host().flow.resetGauges();
}

void BoardStageBuild::rebuildBlocks(bool animated) {
  BoardState& s = board_.state();
  BoardParts& parts = board_.parts();
  forEachCell([&](Cell c) {
    if (engine::Node* n = s.cells[c].sprite.get()) {
      if (parts.hints) parts.hints->MatchAble_Action_Stop();
      n->removeFromParent();
    }
    // Written for cells without a picture too, so no old kind, cover or hit count survives into
    // the rebuild.
    s.cells[c] = BlockType{};
  });
  for (BigBlockInfo& b : s.bigBlocks)
    if (engine::Node* n = b.sprite.get()) n->removeFromParent();
  s.bigBlocks.clear();
  if (!parts.builder) return;
  parts.builder->CreateMapObject_Stone(animated);
  parts.builder->CreateMapObject_Stone_Crash(animated);
  parts.builder->CreateMapObject_Stone_Butterfly(animated);
  parts.builder->CreateMapBlock(animated);
  parts.builder->CreateMapBlock_ForTop();
}

bool BoardStageBuild::Check_Start_Blocks() {
  BoardState& s = board_.state();
  engine::Random& random = board_.parts().context->random;
  // Taken before anything moves, because it also decides the result: a board shuffled only for
  // want of a possible move still returns true.
  const bool readyMatch = rules::hasReadyMatch(s);
  const bool animated = animatedBuild_;
  if (readyMatch || !rules::Find_Match_Possible_Block_forStart(s)) {
    const bool settled = rules::settleStartBoard(
        s, random, [this, animated] { rebuildBlocks(animated); }, startShuffleCounter_);
    if (!settled) {
      // Shuffling alone found no calm board: the blocks in a line take other colours.
      for (Cell c : rules::breakStartLines(s, random, s.colourCount))
        board_.MakeBlockSprite(c.x, c.y, s.cells[c].kind, nullptr, animated);
    }
  }
  // Exchanged blocks keep their pictures: each goes to the centre of its new cell.
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    // Obstacles, covered blocks and specials keep the position they already have.
    if (!isColourKind(b.kind) || b.cover != COVER_NONE || b.special != SPECIAL_NONE) return;
    if (engine::Node* n = b.sprite.get()) n->setPosition(board_.geometry().centre(c));
  });
  return !readyMatch;
}

void BoardStageBuild::removeBigInfoForClearMap() {
  BoardState& s = board_.state();
  // The pictures go before the records, since clearing the list first would lose the handles that
  // reach them.
  for (BigBlockInfo& b : s.bigBlocks)
    if (engine::Node* n = b.sprite.get()) n->removeFromParent();
  s.bigBlocks.clear();
}

}  // namespace dorvy

// The demonstration board's end of a level, its success ending and its skip: the mission test's answer at rest,
// the moves left flying in as missiles that make line specials, the crash passes that fire every special in a mixed
// order, the won level's events, result production and result, and the skip that resolves it all at once.
// Everything reports to the board's own host.
#include <fmt/format.h>

#include <cmath>

#include "board/board_families.h"
#include "board/rules/ending.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"
#include "tutorial_board/ending_rules.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/skip_ending.h"
#include "tutorial_board/tuto_ending.h"

namespace dorvy {

namespace {

using namespace engine;

constexpr int kMissileZ = 10001;
constexpr float kMissileGlobalZ = 1000;
constexpr Seconds kMissileGap = 0.2f;
constexpr Seconds kMissileFlight = 0.6f;
constexpr Seconds kCrashGap = 0.03f;
constexpr Seconds kPassSettle = 0.3f;
// The gun's muzzle lies right of and below the HUD point.
constexpr Vec2 kMuzzle{30, -40};

// Runs fn on `node` after a delay, under the ending's tag unless another is given.
void after(Node& node, Seconds delay, std::function<void()> fn, int tag = PuzzlePlaytuto::kEndingTag) {
  // The tag decides what a skip can cancel: Skip_EndGame stops the ending's tag and the refill's,
  // while the area change runs under a tag of its own.
  node.run(sequence(engine::delay(delay), call(std::move(fn))), tag);
}

// The heading of a missile from S to T, in degrees: the angle of T - S, or of S - T when T lies higher and not
// straight above or below.
float missileRotation(Vec2 from, Vec2 to) {
  // The result lies between 0 and 180. From (0, 100) to (30, 60) the vector is (30, -40), length
  // 50, and acos(0.6) gives 53. For a target higher up, from (0, 0) to (30, 40), it is turned to
  // (-30, -40) and gives 127.
  Vec2 v = to - from;
  if (to.y > from.y && to.x != from.x) v = from - to;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length <= 0) return 0;
  return std::acos(v.x / length) * 180.0f / 3.141592f;
}

}  // namespace

namespace tuto {

TutoEnding::TutoEnding(PuzzlePlaytuto& board) : board_(board) {}
TutoEnding::~TutoEnding() = default;

// The show is built on a reference to the board's context, so it is kept only while that same
// context is in place and rebuilt when the pointer differs. The context must exist.
BoardClearShow& TutoEnding::clearShow() {
  if (!clearShow_ || showsContext_ != board_.parts_.context.get()) {
    clearShow_ = std::make_unique<BoardClearShow>(*board_.parts_.context, &board_);
    showsContext_ = board_.parts_.context.get();
  }
  return *clearShow_;
}

// The higher threshold is tested first. With rankScore2 = 5000 and rankScore3 = 8000, a score of
// 7999 gives 2 and 8000 gives 3; below 5000, or without mission data, one star is the floor.
int TutoEnding::starsOfScore() const {
  const MapDataLight* m = board_.mission();
  if (!m) return 1;
  return board_.counters_.Score >= m->rankScore3 ? 3 : board_.counters_.Score >= m->rankScore2 ? 2 : 1;
}

// The decision point for a board at rest. Unmet missions lead back into play or to the continue
// offer; met ones ask endOfStage for the next step. During the ending the refill after a crash
// pass leads back here, until a pass finds nothing left to fire.
void TutoEnding::endOfStageStep() {
  const MapDataLight* m = board_.mission();
  if (!board_.is_EndGame_Check()) {
    // Without mission data no move counts as left. IsStatueAction holds back both the continue
    // offer and the checks after it; the step then simply returns.
    const bool movesLeft = m && m->moveCount > board_.counters_.UserMoveCount;
    if (!movesLeft && !board_.counters_.IsStatueAction) {
      board_.host().player.offerContinue(board_.counters_.UserFailCount, {});
      board_.host().hud.clearItemSelection();
      return;
    }
    if (board_.counters_.IsStatueAction) return;
    if (!board_.Find_Match_Possible_Block_For_Serch()) {
      // No move left on the board: deal the blocks again unless a special can still be fired.
      if (!board_.Find_SpecialBlock_For_Serch()) board_.Suffle_Normal_Block();
      return;
    }
    if (board_.getMoveCount() == 5) {
      board_.host().hud.playSound("sound/EFF_not_enough_move");
      board_.host().flow.fiveMovesWarning();
    }
    board_.state_.scoreStep = 10;
    if (board_.parts_.gravity) board_.parts_.gravity->tick_for_moving(0);
    return;
  }
  if (board_.host().flow.resultShown()) return;
  const tuto::EndOfStage step = tuto::endOfStage({.missionsMet = true,
                                                  .areaIndex = board_.counters_.MapSubIndex,
                                                  .areaTotal = m ? m->areaTotal : 1,
                                                  .deleteBlockCount = board_.counters_.DeleteBlockCount,
                                                  .endingReady = board_.endingReady_,
                                                  .endingStarted = board_.counters_.IsMakeEnding,
                                                  .endingRunning = board_.counters_.IsEnddingAction});
  switch (step) {
    case tuto::EndOfStage::NextArea: {
      // The area plays out once; a turn end meanwhile finds the change already pending.
      if (board_.hasAction(PuzzlePlaytuto::kAreaChangeTag)) return;
      board_.parts_.stopHint();
      board_.records_.MatchAbleNodes.clear();
      const Seconds fade = board_.SubMap_ChangeAction();
      // The next area comes in with the level's counters kept (a restart from area 0 is the window's Remake_Game).
      after(
          board_, fade + 0.1f, [this] { board_.nextArea(); }, PuzzlePlaytuto::kAreaChangeTag);
      return;
    }
    case tuto::EndOfStage::GunThenEnding:
      // The demonstration has no gun of its own on screen: the host hears of it and the ending goes on.
      board_.host().flow.armBubbleGun();
      board_.host().hud.playCharacterFace(3);
      board_.counters_.DeleteBlockCount = 0;
      startEnding();
      return;
    case tuto::EndOfStage::StartEnding:
      startEnding();
      return;
    case tuto::EndOfStage::CrashPass:
      // False means that no special is left, and the stage is won. After true the ending goes on,
      // and this step is reached again at rest.
      if (!Make_SpecialBlock_GameSuccess_CrashBlock()) finishStage();
      return;
    case tuto::EndOfStage::Nothing:
      return;
  }
}

// Lays out the ending's timeline in one go. With moves left, IsEnddingAction rises at 1.6 s and
// the missiles are planned at 3.0 s; without, at 1.4 s and 1.5 s. The flag comes first in both
// cases, and the crash pass relies on it.
void TutoEnding::startEnding() {
  board_.endingReady_ = false;
  const Size visible = board_.parts_.context ? board_.parts_.context->display.visibleSize() : Size{720, 1280};
  if (auto bubbles = ParticleSystem::create("Particles/Missionbubble2.plist")) {
    bubbles->setAutoRemoveOnFinish(true);
    bubbles->setGlobalZOrder(219);
    bubbles->setPosition({0, -visible.height / 2});
    board_.addChild(std::move(bubbles), 100)
        ->run(sequence(easeSineOut(engine::moveTo(0.5f, {0, 0})), engine::delay(0.8f),
                       easeSineIn(engine::moveTo(0.5f, {0, visible.height / 2 + 300}))));
  }
  if (!EndingCover) {
    auto cover = Sprite::createWithFrameOrBlank("back_white.png");
    cover->setScale(20);
    cover->setColor({0, 0, 0});
    cover->setGlobalZOrder(218);
    EndingCover = board_.addChild(std::move(cover));
  }
  if (Node* cover = EndingCover.get()) {
    cover->setVisible(true);
    cover->setOpacity(0);
    // Dims to 70 of 255 and is hidden again after 0.2 + 2.1 + 0.2 = 2.5 s.
    cover->run(sequence(fadeTo(0.2f, 70), engine::delay(2.1f), fadeTo(0.2f, 0), hide()));
  }
  after(board_, 0, [this] { Action_AquaSplash(); });
  const bool movesLeft = board_.getMoveCount() > 0;
  after(board_, movesLeft ? 1.6f : 1.4f, [this] { Delay_EndFace_EndingAction(); });
  after(board_, movesLeft ? 3.0f : 1.5f, [this] { Make_SpecialBlock_GameSuccess(); });
  // Raised at once, while IsEnddingAction waits for its face, so a step taken in between already
  // sees the ending as started.
  board_.counters_.IsMakeEnding = true;
  board_.host().hud.clearItemSelection();
  board_.counters_.TutoIndex = 100;
}

void TutoEnding::Action_AquaSplash() { clearShow().Action_AquaSplash(); }

void TutoEnding::Delay_EndFace_EndingAction() {
  board_.counters_.IsEnddingAction = true;
  if (board_.getMoveCount() > 0) board_.host().hud.playCharacterFace(3);
}

void TutoEnding::Delay_EndFace2_EndingAction() {
  board_.records_.EndingSpecials.clear();
  board_.host().hud.playCharacterFace(4);
}

void TutoEnding::Make_SpecialBlock_GameSuccess() {
  board_.records_.EndingSpecials.clear();
  // Kept for the success events: each landing spends a move, so the board's own count has changed
  // by then. A negative count is planned as zero.
  EndingMoveCount = board_.getMoveCount();
  const tuto::EndingMissilePlan plan =
      tuto::planEndingMissiles(board_.state_, std::max(0, EndingMoveCount), board_.random_);
  Seconds wait = kMissileGap;
  for (Cell c : plan.targets) {
    launchEndingMissile(c, wait);
    wait += kMissileGap;
  }
  if (EndingMoveCount > 0) after(board_, wait, [this] { Delay_EndFace2_EndingAction(); });
  if (plan.pending == 0) {
    // No missile flies (no move left, or no plain block to take one): the crash passes follow the refill.
    after(
        board_, kPassSettle, [this] { board_.BlockMove_EmptyPos(); }, PuzzlePlaytuto::kRefillTag);
    return;
  }
  // Five missiles leave at 0.2 to 1.0 s, which brings wait to 1.2 s. The last lands at 1.6 s and
  // the crash passes begin at 2.7 s.
  after(board_, wait + 1.5f, [this] { Make_SpecialBlock_GameSuccess_End(); });
}

void TutoEnding::launchEndingMissile(Cell cell, Seconds wait) {
  Node* target = board_.state_.cells[cell].sprite.get();
  Node* layer = board_.blockLayer();
  const Vec2 to = target ? target->position() : board_.geometry_.centre(cell);
  Vec2 from = board_.geometry_.centre({4, kBoardHeight - 1}) + Vec2{0, 200};
  // The gun's point must be converted to the space of the node that will hold the missile: the
  // block layer, or the board if there is none.
  if (const std::optional<Vec2> gun = board_.host().hud.bubbleSource())
    from = (layer ? layer : &board_)->convertToNodeSpace(*gun);
  from = from + kMuzzle;

  auto missile = Sprite::createWithFrameOrBlank("eff_line4px.png");
  missile->setPosition(from);
  missile->setBlendFunc(blend::kColorAdditive);
  missile->setRotation(missileRotation(from, to));
  missile->setGlobalZOrder(kMissileGlobalZ);
  missile->setVisible(false);
  const float drop = from.y - to.y;
  // For a drop of 600, half is 300: the first control point lies 0 to 300 below the start, the
  // second 300 to 600 below, so the curve falls steadily. The max calls keep both ranges in order
  // when the target is level with the start or above it.
  const int half = static_cast<int>(drop * 0.5f);
  const int a1 = board_.random_.uniform(-10, 80);
  const int a2 = board_.random_.uniform(-10, 90);
  const int a3 = board_.random_.uniform(0, std::max(half, 1));
  const int a4 = board_.random_.uniform(half, std::max(static_cast<int>(drop), half + 1));
  const BezierConfig curve{from + Vec2{static_cast<float>(a1), static_cast<float>(-a3)},
                           from + Vec2{static_cast<float>(a1 + a2), static_cast<float>(-a4)}, to};
  if (auto trail = ParticleSystem::create("Particles/missile_gun.plist")) {
    trail->setGlobalZOrder(kMissileGlobalZ);
    trail->setPosition({missile->contentSize().width / 2, missile->contentSize().height / 2});
    missile->addChild(std::move(trail), -1);
  }
  Node* placed = (layer ? layer : &board_)->addChild(std::move(missile), kMissileZ);
  Handle<Node> handle = placed;
  // The flight runs untagged on the missile itself, so stopping the ending's tag does not reach
  // it; it ends when the missile is removed.
  placed->run(sequence(engine::delay(wait), show(), easeSineOut(bezierTo(kMissileFlight, curve)),
                       call([this, handle, cell] { Make_SpecialBlock_MakeSpecialBlock(handle.get(), cell); })));
  board_.records_.EndingSpecials.push_back(handle);
  after(board_, wait, [this] { board_.host().hud.playBubbleSound(); });
  // Marks the block as taken while the missile is in the air; the landing looks for this very
  // value before it converts.
  board_.state_.cells[cell].special = tuto::kSpecialMissileReserved;
}

void TutoEnding::Make_SpecialBlock_MakeSpecialBlock(Node* missile, Cell cell) {
  if (cell.onBoard()) {
    BlockType& b = board_.state_.cells[cell];
    // If the block has gone or lost its mark meanwhile, no special is made, but the move is spent
    // all the same. The mark is cleared first so that the maker meets a plain block.
    if (b.hasBlock() && b.special == tuto::kSpecialMissileReserved) {
      b.special = SPECIAL_NONE;
      EndingConversion = true;
      const ShapeCode shape = board_.random_.uniform(1, 2) == 1 ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
      if (board_.parts_.specialMaker)
        board_.parts_.specialMaker->Make_SpecialBlockInfo(cell, shape, cell, 0, false, 0, true, true);
      EndingConversion = false;
    }
    ++board_.counters_.UserMoveCount;
    for (auto& m : board_.records_.EndingSpecials)
      if (m.get() == missile) m = {};
    board_.host().hud.refreshHud();
    board_.host().hud.updateMoves(board_.getMoveCount());
  }
  if (missile) missile->removeFromParent();
}

void TutoEnding::Make_SpecialBlock_GameSuccess_End() {
  board_.records_.EndingSpecials.clear();
  engine::log("Call Make_SpecialBlock_GameSuccess_End");
  Make_SpecialBlock_GameSuccess_CrashBlock();
}

// True while specials were fired or are still in use on the board; false when none is left, on
// which endOfStageStep finishes the stage.
bool TutoEnding::Make_SpecialBlock_GameSuccess_CrashBlock() {
  EndingCrashDelay = 0;
  board_.state_.badInfectionBroken = false;
  board_.state_.infectionAreaBroken = false;
  board_.state_.fillInfectionForced = false;
  board_.counters_.IsEnddingCrash = true;
  const std::vector<Cell> order = tuto::crashPassCells(board_.state_, rules::firingOrder(board_.random_));
  for (Cell c : order) {
    EndingCrashMute = true;
    // Ten specials fire at 0 to 0.27 s; the pass ends 0.3 + 0.3 = 0.6 s from now.
    SpecialBlock_Crash_EndingAction(board_.state_.cells[c], c.x, c.y, EndingCrashDelay);
    EndingCrashDelay += kCrashGap;
  }
  auto passEnd = [this] { board_.tutoSpecials_->EqualBlock_Crash_End(); };
  if (!order.empty()) {
    // Scheduled after the loop, not before: firing a special can stop what runs under the refill
    // tag, which would cancel this too.
    after(
        board_, EndingCrashDelay + kPassSettle,
        [this, passEnd] {
          passEnd();
          board_.BlockMove_EmptyPos();
        },
        PuzzlePlaytuto::kRefillTag);
    return true;
  }
  bool anySpecial = false;
  forEachCell([&](Cell c) {
    anySpecial = anySpecial || (board_.state_.inUse(c) && board_.state_.cells[c].special != SPECIAL_NONE);
  });
  if (anySpecial) return true;
  // While IsEnddingAction is up, the false answer alone is enough, since endOfStageStep finishes
  // the stage on it. Otherwise the pass closes itself here, lowers the crash flag and refills.
  if (!board_.counters_.IsEnddingAction)
    after(
        board_, EndingCrashDelay + kPassSettle,
        [this, passEnd] {
          passEnd();
          GameEndAction_Exit();
          board_.BlockMove_EmptyPos();
        },
        PuzzlePlaytuto::kRefillTag);
  return false;
}

int TutoEnding::SpecialBlock_Crash_EndingAction(tuto::BlockTypeTuto& b, int x, int y, float delay) {
  const Cell c{x, y};
  Node* sprite = b.sprite.get();
  // A webbed special loses its web and nothing else in this pass; it keeps its special and can
  // fire in a later one.
  if (b.cover == COVER_WEB && sprite) {
    if (Node* web = sprite->childByName("Spider")) {
      if (board_.parts_.covers) board_.parts_.covers->CreateEffect_LockCrash(sprite->position());
      web->run(sequence(fadeOut(0.1f), callOn([](Node& n) { BoardRemoval::Remove_Delete_Effect(&n); })));
      b.cover = COVER_NONE;
      if (!EndingCrashMute) board_.host().hud.playSound("sound/EFF_map_bl_remove");
      return 0;
    }
  }
  // An action under the refill tag can sit on the board or on the block layer, so both are
  // stopped. The number only goes to the log.
  auto stopRefill = [this](int point) {
    engine::log("stopAllActions Point :: {}", point);
    board_.stopAction(PuzzlePlaytuto::kRefillTag);
    if (Node* layer = board_.blockLayer()) layer->stopAction(PuzzlePlaytuto::kRefillTag);
  };
  switch (b.special) {
    case SPECIAL_LINE_HORIZONTAL:
      // While a colour bomb is busy, lines and bombs leave the refill alone.
      if (!board_.state_.colourBombBusy) stopRefill(3);
      Width_Crash_OneLine_EndingAction(x, y, delay);
      ++board_.counters_.BreakSpecialLineWidth;
      return 1;
    case SPECIAL_LINE_VERTICAL:
      if (!board_.state_.colourBombBusy) stopRefill(4);
      Height_Crash_OneLine_EndingAction(x, y, delay);
      ++board_.counters_.BreakSpecialLineHeight;
      return 1;
    case SPECIAL_BOMB:
      if (!board_.state_.colourBombBusy) stopRefill(5);
      // The ending's bombs blast one ring, where a bomb fired in play blasts two.
      board_.Boom_Crash_Part1(x, y, 1, delay);
      ++board_.counters_.BreakSpecialBoom;
      return 1;
    // Armed bombs do not go off here: they only hit the ice of their cell, and 0 is returned.
    case SPECIAL_BOMB_ARMED:
    case SPECIAL_BIG_BOMB_ARMED: {
      board_.Crash_Ice_Object(board_.state_.ice[c]);
      Object_Ice_Type& ice = board_.state_.ice[c];
      if (ice.type == ICE_BAD_INFECTION) {
        if (Node* n = ice.sprite.get()) {
          if (board_.parts_.bottomLayer) board_.parts_.bottomLayer->CreateEffect_InfectIceCrash(n->position());
          n->removeFromParent();
        }
        ice = Object_Ice_Type{};
        ++board_.counters_.BreakIceInfectionObject;
        board_.host().hud.updateMissionCount(MISSION_BAD_INFECTION);
        board_.state_.badInfectionBroken = true;
      }
      return 0;
    }
    case SPECIAL_COLOR_BOMB: {
      stopRefill(6);
      board_.counters_.Moving = false;
      board_.host().hud.playCharacterFace(1);
      stopRefill(10);
      board_.state_.colourBombBusy = true;
      // Copied before the removal, because b is the board's own cell and the colour is still
      // needed afterwards.
      const int kind = b.kind;
      board_.Delete_Block_None_Action(x, y);
      board_.CreateEffect_Equal_NormalSprite(x, y);
      board_.tutoSpecials_->FiveMatchBlock_Action(static_cast<ENUM_BLOCK_TYPE>(kind), board_.geometry_.centre(c));
      board_.host().hud.playSound("sound/EFF_spec_bl_rainbow");
      ++board_.counters_.BreakSpecialFiveCrash;
      return 1;
    }
    case SPECIAL_FISH:
      stopRefill(6);
      board_.counters_.Moving = false;
      board_.items_->Serch_CrashBlock_for_Fish(b, 0, delay);
      board_.Delete_Block_None_Action(x, y);
      board_.host().hud.playSound("sound/EFF_spec_bl_rainbow");
      ++board_.counters_.BreakSpecialFish;
      return 1;
    default:
      return 0;
  }
}

void TutoEnding::Width_Crash_OneLine_EndingAction(int x, int y, float delay) {
  board_.Create_Eff_Stripe(x, y, 0, delay);
  Width_Crash_EndingAction(x, y, delay);
  // The 1.0 s counts from this call, not from the line's delay, and runs under the ending's tag,
  // so stopping the refill does not cancel it.
  after(board_, 1.0f, [this] { board_.BlockMove_EmptyPos(); });
}

void TutoEnding::Height_Crash_OneLine_EndingAction(int x, int y, float delay) {
  board_.Create_Eff_Stripe(x, y, 1, delay);
  Height_Crash_EndingAction(x, y, delay);
  after(board_, 1.0f, [this] { board_.BlockMove_EmptyPos(); });
}

// The origin of an ending line leaves with its special; its ground takes the line's hits.
void TutoEnding::endingLineOrigin(int x, int y, int mode, float delay) {
  const BlockType& b = board_.state_.cells[Cell{x, y}];
  if (!b.hasBlock() || (b.special != SPECIAL_LINE_HORIZONTAL && b.special != SPECIAL_LINE_VERTICAL)) return;
  // The removal waits for the line's delay while the ground is hit at once; mode is 0 for a row
  // and 1 for a column.
  board_.Delete_Block_Action(x, y, delay);
  board_.state_.scoreStep += 5;
  board_.state_.boxHitMark[Cell{x, y}] = true;
  board_.Crash_Stone_Infection_Object(x, y, mode, 0);
  board_.Crash_Stone_Object_Delay(x, y, mode, 0);
}

float TutoEnding::Width_Crash_EndingAction(int x, int y, float delay) {
  if (!Cell{x, y}.onBoard()) return delay;
  endingLineOrigin(x, y, 0, delay);
  board_.Create_Fill_Infection_Object(x, y, 100);
  // The sweeps leave 0.1 s after the line, both ways along the row.
  after(board_, delay + 0.1f, [this, x, y] {
    if (x > 0) board_.tutoSpecials_->Left_Crash_Action({x - 1, y});
    if (x < kBoardWidth - 1) board_.tutoSpecials_->Right_Crash_Action({x + 1, y});
  });
  // x = 3 gives 6 steps and delay + 0.7 s, x = 6 gives 5 steps and delay + 0.65 s.
  // Width_Crash_OneLine_EndingAction ignores the result.
  const int steps = x < 5 ? 9 - x : x - 1;
  return delay + 0.4f + 0.05f * static_cast<float>(steps);
}

float TutoEnding::Height_Crash_EndingAction(int x, int y, float delay) {
  if (!Cell{x, y}.onBoard()) return delay;
  endingLineOrigin(x, y, 1, delay);
  board_.Create_Fill_Infection_Object(x, y, 101);
  after(board_, delay + 0.1f, [this, x, y] {
    if (y > 0) board_.tutoSpecials_->Down_Crash_Action({x, y - 1});
    if (y < kBoardHeight - 1) board_.tutoSpecials_->Up_Crash_Action({x, y + 1});
  });
  const int steps = y < 6 ? 11 - y : y - 1;
  return delay + 0.4f + 0.03f * static_cast<float>(steps);
}

void TutoEnding::GameEndAction_Exit() { board_.counters_.IsEnddingCrash = false; }

void TutoEnding::sendSuccessEvents() {
  const int stage = board_.counters_.MapIndex;
  // Stage 12 with value 7 becomes "12_7".
  auto value = [stage](int v) { return fmt::format("{}_{}", stage, v); };
  board_.host().player.sendEvent("Success_stage1", "first_or_renewal",
                                 value(board_.host().player.stageClearedBefore(stage) ? 100 : 0));
  board_.host().player.sendEvent("Success_stage1", "move_count", value(EndingMoveCount));
  board_.host().player.sendEvent("Success_stage1", "star_count", value(starsOfScore()));
  // Uses of the first three items are summed and reported as at most 5; the fourth is reported
  // only as used or not, 1 or 0.
  const int items = board_.counters_.UseItemCount_1 + board_.counters_.UseItemCount_2 + board_.counters_.UseItemCount_3;
  board_.host().player.sendEvent("use_item1", "item_count", value(std::min(items, 5)));
  board_.host().player.sendEvent("use_item1", "move_count", value(board_.counters_.UseItemCount_4 > 0 ? 1 : 0));
  board_.host().player.sendEvent("use_item1", "Empty", "Empty");
}

// The result shown 2.5 s later reads the score and the mission's thresholds after ClearMap, so
// both must survive it.
void TutoEnding::finishStage() {
  sendSuccessEvents();
  board_.ClearMap();
  board_.host().hud.setHudMode(HudMode::StageOver);
  after(board_, 0, [this] { Action_AquaSplash2(); });
  after(board_, 2.5f, [this] { Delay_Result_UI_Action(); });
}

void TutoEnding::Delay_Result_UI_Action() {
  board_.host().player.showResult(true, starsOfScore(), board_.counters_.Score);
  board_.counters_.IsEnddingAction = false;
}

void TutoEnding::Action_AquaSplash2() { clearShow().Action_AquaSplash2(); }

// The order matters: pending steps are stopped first, then the missiles' specials are settled in
// the data, then the sprites go, and last the rest of the board is resolved without them.
void TutoEnding::Skip_EndGame() {
  // The next crash pass, the refill, the faces and the result production would otherwise run on the cleared
  // board; the missiles go with their landings below.
  board_.stopAllActionsByTag(PuzzlePlaytuto::kEndingTag);
  board_.stopAllActionsByTag(PuzzlePlaytuto::kRefillTag);
  if (engine::Node* layer = board_.blockLayer()) layer->stopAllActionsByTag(PuzzlePlaytuto::kRefillTag);
  Make_SpecialBlock_GameSuccess_Quick();
  // Only the sprites go; kinds and specials stay in the cells for the resolve that follows.
  forEachCell([&](Cell c) {
    BlockType& b = board_.state_.cells[c];
    if (engine::Node* sprite = b.sprite.get()) {
      sprite->stopAllActions();
      sprite->removeFromParent();
    }
    b.sprite = {};
  });
  Skip_BlockCreate();
}

void TutoEnding::Make_SpecialBlock_GameSuccess_Quick() {
  // Removing a missile also ends its flight, so its landing no longer spends a move or makes a
  // special.
  for (auto& missile : board_.records_.EndingSpecials)
    if (engine::Node* n = missile.get()) n->removeFromParent();
  board_.records_.EndingSpecials.clear();
  EndingMoveCount = board_.getMoveCount();
  // The helper is a temporary, so what it settles has to lie in the board's own data, where the
  // resolve picks it up.
  tuto::TutoSkip(board_.state_, board_.counters_, board_.swap_, board_.random_)
      .Make_SpecialBlock_GameSuccess_Quick(std::max(0, EndingMoveCount));
}

void TutoEnding::Skip_BlockCreate() {
  // Comes before the events, whose star count reads the final score.
  tuto::TutoSkip(board_.state_, board_.counters_, board_.swap_, board_.random_).resolve();
  sendSuccessEvents();
  board_.ClearMap();
  board_.host().hud.setHudMode(HudMode::StageOver);
  // Untagged, and 1.0 s where the played-out ending waits 2.5 s. The flags drop now rather than
  // with the result.
  board_.run(engine::sequence(engine::delay(1.0f), engine::call([this] { Delay_Result_UI_Action(); })));
  board_.counters_.IsEnddingAction = false;
  board_.counters_.IsEnddingCrash = false;
  board_.counters_.IsMakeEnding = false;
  board_.counters_.IsStatueAction = false;
}

// Every mission of the level is met: the end-of-stage step takes the board on to the next area, or through the
// level's ending (missiles, crash passes) to the win, which it reports to the board's own host. The board stays in
// play so that the ending's refills come back here at rest.
void TutoEnding::onMissionsMet() { endOfStageStep(); }

}  // namespace tuto
}  // namespace dorvy

// The demonstration board's end of a level and its success ending: the mission test's answer at rest, the moves
// left flying in as missiles that make line specials, the crash passes that fire every special in a mixed order,
// and the won level's events, result production and result. Everything reports to the board's own host.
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

namespace dorvy {

namespace {

using namespace engine;

constexpr int kMissileZ = 10001;
constexpr float kMissileGlobalZ = 1000;
// Launches are 0.2 s apart and a flight takes 0.6 s, so the first missile, launched at 0.2 s,
// lands at 0.8 s, just as a fourth would leave.
constexpr Seconds kMissileGap = 0.2f;
constexpr Seconds kMissileFlight = 0.6f;
constexpr Seconds kCrashGap = 0.03f;
constexpr Seconds kPassSettle = 0.3f;
// The gun's muzzle lies right of and below the HUD point.
constexpr Vec2 kMuzzle{30, -40};

// Runs fn on `node` after a delay, under the ending's tag unless another is given.
void after(Node& node, Seconds delay, std::function<void()> fn, int tag = PuzzlePlaytuto::kEndingTag) {
  // The delayed call lives as an action on the node, so stopping the tag before the delay has
  // passed cancels the call.
  node.run(sequence(engine::delay(delay), call(std::move(fn))), tag);
}

// The heading of a missile from S to T, in degrees: the angle of T - S, or of S - T when T lies higher and not
// straight above or below.
float missileRotation(Vec2 from, Vec2 to) {
  Vec2 v = to - from;
  if (to.y > from.y && to.x != from.x) v = from - to;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length <= 0) return 0;
  // The arc cosine gives 0 to 180 degrees and drops the sign of y. From (0, 0) to (3, -4) the
  // length is 5 and the angle acos(0.6), about 53 degrees; to (3, 4) the vector is turned round
  // and gives about 127. Coinciding points have returned 0 above, which avoids a division by zero.
  return std::acos(v.x / length) * 180.0f / 3.141592f;
}

}  // namespace

// Built on first use and again whenever the board has got another context, because the show is
// constructed on the context it was given. parts_.context must be set before the call.
BoardClearShow& PuzzlePlaytuto::clearShow() {
  if (!clearShow_ || showsContext_ != parts_.context.get()) {
    clearShow_ = std::make_unique<BoardClearShow>(*parts_.context, this);
    showsContext_ = parts_.context.get();
  }
  return *clearShow_;
}

int PuzzlePlaytuto::starsOfScore() const {
  const MapDataLight* m = mission();
  if (!m) return 1;
  // The higher threshold is tested first. With thresholds 2000 and 3000, a score of 2999 gives two
  // stars and 3000 gives three; a win never gives fewer than one.
  return counters_.Score >= m->rankScore3 ? 3 : counters_.Score >= m->rankScore2 ? 2 : 1;
}

// ---- The turn end's verdict -----------------------------------------------------------------------------------

void PuzzlePlaytuto::endOfStageStep() {
  const MapDataLight* m = mission();
  if (!is_EndGame_Check()) {
    // A level without a record counts as having no moves left. The comparison is strict: with 20
    // moves allowed, the 20th used move makes this false.
    const bool movesLeft = m && m->moveCount > counters_.UserMoveCount;
    // While a statue action runs, neither the offer to continue nor the search for a possible move
    // is made; both wait for a later call.
    if (!movesLeft && !counters_.IsStatueAction) {
      host().offerContinue(counters_.UserFailCount, {});
      host().clearItemSelection();
      return;
    }
    if (counters_.IsStatueAction) return;
    if (!Find_Match_Possible_Block_For_Serch()) {
      // No move left on the board: deal the blocks again unless a special can still be fired.
      if (!Find_SpecialBlock_For_Serch()) Suffle_Normal_Block();
      return;
    }
    if (getMoveCount() == 5) {
      host().playSound("sound/EFF_not_enough_move");
      host().fiveMovesWarning();
    }
    // Back to the base step for the next turn, since hits such as those of an ending line's origin
    // raise it by 5.
    state_.scoreStep = 10;
    if (parts_.gravity) parts_.gravity->tick_for_moving(0);
    return;
  }
  if (host().resultShown()) return;
  // The choice is made from a snapshot of the counters and flags, so the branches below may change
  // them without affecting the step already chosen.
  const tuto::EndOfStage step = tuto::endOfStage({.missionsMet = true,
                                                  .areaIndex = counters_.MapSubIndex,
                                                  .areaTotal = m ? m->areaTotal : 1,
                                                  .deleteBlockCount = counters_.DeleteBlockCount,
                                                  .endingReady = endingReady_,
                                                  .endingStarted = counters_.IsMakeEnding,
                                                  .endingRunning = counters_.IsEnddingAction});
  switch (step) {
    case tuto::EndOfStage::NextArea: {
      // The area plays out once; a turn end meanwhile finds the change already pending.
      if (hasAction(kAreaChangeTag)) return;
      parts_.stopHint();
      records_.MatchAbleNodes.clear();
      // The change returns how long its fade takes, and the next area is built 0.1 s after that.
      // The call's own tag is what the test above looks for, so a second turn end cannot start the
      // change twice.
      const Seconds fade = SubMap_ChangeAction();
      // The next area comes in with the level's counters kept (a restart from area 0 is the window's Remake_Game).
      after(
          *this, fade + 0.1f, [this] { nextArea(); }, kAreaChangeTag);
      return;
    }
    case tuto::EndOfStage::GunThenEnding:
      // The demonstration has no gun of its own on screen: the host hears of it and the ending goes on.
      host().armBubbleGun();
      host().playCharacterFace(3);
      counters_.DeleteBlockCount = 0;
      startEnding();
      return;
    case tuto::EndOfStage::StartEnding:
      startEnding();
      return;
    case tuto::EndOfStage::CrashPass:
      // A false result means the board holds no special any more, and only then is the stage
      // finished. A true result leaves the stage open for another pass.
      if (!Make_SpecialBlock_GameSuccess_CrashBlock()) finishStage();
      return;
    case tuto::EndOfStage::Nothing:
      return;
  }
}

// ---- The start of the ending ------------------------------------------------------------------------------------

void PuzzlePlaytuto::startEnding() {
  endingReady_ = false;
  const Size visible = parts_.context ? parts_.context->display.visibleSize() : Size{720, 1280};
  if (auto bubbles = ParticleSystem::create("Particles/Missionbubble2.plist")) {
    bubbles->setAutoRemoveOnFinish(true);
    bubbles->setGlobalZOrder(219);
    bubbles->setPosition({0, -visible.height / 2});
    // On a screen 1280 high the bubbles rise from -640 to the centre in 0.5 s, hold for 0.8 s and
    // leave to 940 in another 0.5 s.
    addChild(std::move(bubbles), 100)
        ->run(sequence(easeSineOut(engine::moveTo(0.5f, {0, 0})), engine::delay(0.8f),
                       easeSineIn(engine::moveTo(0.5f, {0, visible.height / 2 + 300}))));
  }
  // The black cover is made once and reused through its handle. Its global order 218 puts it just
  // below the bubbles at 219.
  if (!EndingCover) {
    auto cover = Sprite::createWithFrameOrBlank("back_white.png");
    cover->setScale(20);
    cover->setColor({0, 0, 0});
    cover->setGlobalZOrder(218);
    EndingCover = addChild(std::move(cover));
  }
  if (Node* cover = EndingCover.get()) {
    cover->setVisible(true);
    cover->setOpacity(0);
    // Darkens for 2.5 s in all: 0.2 s in, 2.1 s held and 0.2 s out. Hiding it at the end keeps the
    // invisible sprite from being drawn.
    cover->run(sequence(fadeTo(0.2f, 70), engine::delay(2.1f), fadeTo(0.2f, 0), hide()));
  }
  after(*this, 0, [this] { Action_AquaSplash(); });
  const bool movesLeft = getMoveCount() > 0;
  // The face step must come before the missile step, because it sets IsEnddingAction, which the
  // crash pass reads. With moves left the two run at 1.6 s and 3.0 s, without any at 1.4 s and 1.5
  // s.
  after(*this, movesLeft ? 1.6f : 1.4f, [this] { Delay_EndFace_EndingAction(); });
  after(*this, movesLeft ? 3.0f : 1.5f, [this] { Make_SpecialBlock_GameSuccess(); });
  counters_.IsMakeEnding = true;
  host().clearItemSelection();
  counters_.TutoIndex = 100;
}

void PuzzlePlaytuto::Action_AquaSplash() { clearShow().Action_AquaSplash(); }

void PuzzlePlaytuto::Delay_EndFace_EndingAction() {
  counters_.IsEnddingAction = true;
  if (getMoveCount() > 0) host().playCharacterFace(3);
}

void PuzzlePlaytuto::Delay_EndFace2_EndingAction() {
  records_.EndingSpecials.clear();
  host().playCharacterFace(4);
}

// ---- The missiles -------------------------------------------------------------------------------------------------

void PuzzlePlaytuto::Make_SpecialBlock_GameSuccess() {
  records_.EndingSpecials.clear();
  // Kept before the missiles fly, because each landing uses up a move. The success events later
  // report this number, not what is left by then.
  EndingMoveCount = getMoveCount();
  const tuto::EndingMissilePlan plan = tuto::planEndingMissiles(state_, std::max(0, EndingMoveCount), random_);
  Seconds wait = kMissileGap;
  for (Cell c : plan.targets) {
    launchEndingMissile(c, wait);
    wait += kMissileGap;
  }
  // This runs one gap after the last launch, while that missile is still in the air. Clearing the
  // list does not stop it: its action holds its own handle and cell.
  if (EndingMoveCount > 0) after(*this, wait, [this] { Delay_EndFace2_EndingAction(); });
  if (plan.pending == 0) {
    // No missile flies (no move left, or no plain block to take one): the crash passes follow the refill.
    after(
        *this, kPassSettle, [this] { BlockMove_EmptyPos(); }, kRefillTag);
    return;
  }
  // With three targets the launches are at 0.2, 0.4 and 0.6 s and wait ends at 0.8 s. The last
  // missile lands at 1.2 s and the first crash pass starts at 2.3 s, so the new line specials are
  // in place by then.
  after(*this, wait + 1.5f, [this] { Make_SpecialBlock_GameSuccess_End(); });
}

void PuzzlePlaytuto::launchEndingMissile(Cell cell, Seconds wait) {
  Node* target = state_.cells[cell].sprite.get();
  Node* layer = blockLayer();
  const Vec2 to = target ? target->position() : geometry_.centre(cell);
  Vec2 from = geometry_.centre({4, kBoardHeight - 1}) + Vec2{0, 200};
  // The host's point is converted into the space of the node that will hold the missile, the block
  // layer or else the board. Without a point the missile starts 200 above the centre of column 4
  // in row kBoardHeight - 1.
  if (const std::optional<Vec2> gun = host().bubbleSource()) from = (layer ? layer : this)->convertToNodeSpace(*gun);
  from = from + kMuzzle;

  auto missile = Sprite::createWithFrameOrBlank("eff_line4px.png");
  missile->setPosition(from);
  missile->setBlendFunc(blend::kColorAdditive);
  missile->setRotation(missileRotation(from, to));
  missile->setGlobalZOrder(kMissileGlobalZ);
  // Hidden until its own delay is over, since all missiles are created at once.
  missile->setVisible(false);
  const float drop = from.y - to.y;
  const int half = static_cast<int>(drop * 0.5f);
  const int a1 = random_.uniform(-10, 80);
  const int a2 = random_.uniform(-10, 90);
  const int a3 = random_.uniform(0, std::max(half, 1));
  // For a drop of 600 the first control point lies 0 to 300 below the start and the second 300 to
  // 600, so the curve bends on its way down. The max calls keep each range valid when the target
  // is level with the start or above it: a drop of 0 gives 0 to 1 for both.
  const int a4 = random_.uniform(half, std::max(static_cast<int>(drop), half + 1));
  const BezierConfig curve{from + Vec2{static_cast<float>(a1), static_cast<float>(-a3)},
                           from + Vec2{static_cast<float>(a1 + a2), static_cast<float>(-a4)}, to};
  if (auto trail = ParticleSystem::create("Particles/missile_gun.plist")) {
    trail->setGlobalZOrder(kMissileGlobalZ);
    trail->setPosition({missile->contentSize().width / 2, missile->contentSize().height / 2});
    missile->addChild(std::move(trail), -1);
  }
  Node* placed = (layer ? layer : this)->addChild(std::move(missile), kMissileZ);
  Handle<Node> handle = placed;
  placed->run(sequence(engine::delay(wait), show(), easeSineOut(bezierTo(kMissileFlight, curve)),
                       call([this, handle, cell] { Make_SpecialBlock_MakeSpecialBlock(handle.get(), cell); })));
  records_.EndingSpecials.push_back(handle);
  after(*this, wait, [this] { host().playBubbleSound(); });
  // Reserves the cell for this missile. The landing makes a special only if the mark is still
  // there, so a block removed or changed during the flight is left alone.
  state_.cells[cell].special = tuto::kSpecialMissileReserved;
}

void PuzzlePlaytuto::Make_SpecialBlock_MakeSpecialBlock(Node* missile, Cell cell) {
  if (cell.onBoard()) {
    BlockType& b = state_.cells[cell];
    if (b.hasBlock() && b.special == tuto::kSpecialMissileReserved) {
      // The reservation is taken off before the maker runs, so that it finds a plain block.
      // EndingConversion is raised only around that call.
      b.special = SPECIAL_NONE;
      EndingConversion = true;
      const ShapeCode shape = random_.uniform(1, 2) == 1 ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
      if (parts_.specialMaker) parts_.specialMaker->Make_SpecialBlockInfo(cell, shape, cell, 0, false, 0, true, true);
      EndingConversion = false;
    }
    // The move is spent even when the cell no longer holds the reserved block, so the move display
    // counts down once for each landing on the board.
    ++counters_.UserMoveCount;
    for (auto& m : records_.EndingSpecials)
      if (m.get() == missile) m = {};
    host().refreshHud();
    host().updateMoves(getMoveCount());
  }
  if (missile) missile->removeFromParent();
}

// ---- Crash passes -------------------------------------------------------------------------------------------------

void PuzzlePlaytuto::Make_SpecialBlock_GameSuccess_End() {
  records_.EndingSpecials.clear();
  engine::log("Call Make_SpecialBlock_GameSuccess_End");
  Make_SpecialBlock_GameSuccess_CrashBlock();
}

bool PuzzlePlaytuto::Make_SpecialBlock_GameSuccess_CrashBlock() {
  EndingCrashDelay = 0;
  state_.badInfectionBroken = false;
  state_.infectionAreaBroken = false;
  state_.fillInfectionForced = false;
  counters_.IsEnddingCrash = true;
  // The cells are chosen before the first one fires, so specials that appear during the loop wait
  // for a later pass.
  const std::vector<Cell> order = tuto::crashPassCells(state_, rules::firingOrder(random_));
  for (Cell c : order) {
    EndingCrashMute = true;
    SpecialBlock_Crash_EndingAction(state_.cells[c], c.x, c.y, EndingCrashDelay);
    EndingCrashDelay += kCrashGap;
  }
  auto passEnd = [this] { EqualBlock_Crash_End(); };
  if (!order.empty()) {
    // Three specials fire at 0, 0.03 and 0.06 s, and the pass ends at 0.39 s. This must be
    // scheduled after the loop: firing a special can stop the actions under kRefillTag, which
    // would cancel the pass end too.
    after(
        *this, EndingCrashDelay + kPassSettle,
        [this, passEnd] {
          passEnd();
          BlockMove_EmptyPos();
        },
        kRefillTag);
    return true;
  }
  bool anySpecial = false;
  forEachCell([&](Cell c) { anySpecial = anySpecial || (state_.inUse(c) && state_.cells[c].special != SPECIAL_NONE); });
  // Specials the pass did not pick still count as work left, so the caller must not finish the
  // stage yet.
  if (anySpecial) return true;
  if (!counters_.IsEnddingAction)
    after(
        *this, EndingCrashDelay + kPassSettle,
        [this, passEnd] {
          passEnd();
          GameEndAction_Exit();
          BlockMove_EmptyPos();
        },
        kRefillTag);
  return false;
}

// Returns 1 when the special fired and 0 when it did not, as when only its web came off or only
// the ice in its cell was hit.
int PuzzlePlaytuto::SpecialBlock_Crash_EndingAction(tuto::BlockTypeTuto& b, int x, int y, float delay) {
  const Cell c{x, y};
  Node* sprite = b.sprite.get();
  // A web takes the hit in place of the special under it. The special stays on the cell and can
  // fire in a later pass.
  if (b.cover == COVER_WEB && sprite) {
    if (Node* web = sprite->childByName("Spider")) {
      CreateEffect_LockCrash(sprite->position());
      web->run(sequence(fadeOut(0.1f), callOn([](Node& n) { Remove_Delete_Effect(&n); })));
      b.cover = COVER_NONE;
      if (!EndingCrashMute) host().playSound("sound/EFF_map_bl_remove");
      return 0;
    }
  }
  // A pending refill would move blocks while the special is still hitting cells. It may be waiting
  // on the board or on the block layer, so both are stopped; the point number only labels the log
  // line.
  auto stopRefill = [this](int point) {
    engine::log("stopAllActions Point :: {}", point);
    stopAction(kRefillTag);
    if (Node* layer = blockLayer()) layer->stopAction(kRefillTag);
  };
  switch (b.special) {
    case SPECIAL_LINE_HORIZONTAL:
      if (!state_.colourBombBusy) stopRefill(3);
      Width_Crash_OneLine_EndingAction(x, y, delay);
      ++counters_.BreakSpecialLineWidth;
      return 1;
    case SPECIAL_LINE_VERTICAL:
      if (!state_.colourBombBusy) stopRefill(4);
      Height_Crash_OneLine_EndingAction(x, y, delay);
      ++counters_.BreakSpecialLineHeight;
      return 1;
    case SPECIAL_BOMB:
      if (!state_.colourBombBusy) stopRefill(5);
      // The ending's bombs blast one ring, where a bomb fired in play blasts two.
      Boom_Crash_Part1(x, y, 1, delay);
      ++counters_.BreakSpecialBoom;
      return 1;
    case SPECIAL_BOMB_ARMED:
    case SPECIAL_BIG_BOMB_ARMED: {
      Crash_Ice_Object(state_.ice[c]);
      // Looked at after the hit, so only ice that is still a bad infection is removed here and
      // counted for the mission.
      Object_Ice_Type& ice = state_.ice[c];
      if (ice.type == ICE_BAD_INFECTION) {
        if (Node* n = ice.sprite.get()) {
          CreateEffect_InfectIceCrash(n->position());
          n->removeFromParent();
        }
        ice = Object_Ice_Type{};
        ++counters_.BreakIceInfectionObject;
        host().updateMissionCount(MISSION_BAD_INFECTION);
        state_.badInfectionBroken = true;
      }
      return 0;
    }
    case SPECIAL_COLOR_BOMB: {
      stopRefill(6);
      counters_.Moving = false;
      host().playCharacterFace(1);
      stopRefill(10);
      state_.colourBombBusy = true;
      // Copied first, because b refers to the cell's own record and the block is deleted before
      // its kind is used.
      const int kind = b.kind;
      Delete_Block_None_Action(x, y);
      CreateEffect_Equal_NormalSprite(x, y);
      FiveMatchBlock_Action(static_cast<ENUM_BLOCK_TYPE>(kind), geometry_.centre(c));
      host().playSound("sound/EFF_spec_bl_rainbow");
      ++counters_.BreakSpecialFiveCrash;
      return 1;
    }
    case SPECIAL_FISH:
      stopRefill(6);
      counters_.Moving = false;
      // The search reads the fish's record, so it has to run before the block is deleted.
      Serch_CrashBlock_for_Fish(b, 0, delay);
      Delete_Block_None_Action(x, y);
      host().playSound("sound/EFF_spec_bl_rainbow");
      ++counters_.BreakSpecialFish;
      return 1;
    default:
      return 0;
  }
}

void PuzzlePlaytuto::Width_Crash_OneLine_EndingAction(int x, int y, float delay) {
  Create_Eff_Stripe(x, y, 0, delay);
  Width_Crash_EndingAction(x, y, delay);
  // This refill runs under the ending's tag, not kRefillTag, so stopRefill for a later special in
  // the same pass does not cancel it. The 1 s is counted from this call and does not include the
  // delay.
  after(*this, 1.0f, [this] { BlockMove_EmptyPos(); });
}

void PuzzlePlaytuto::Height_Crash_OneLine_EndingAction(int x, int y, float delay) {
  Create_Eff_Stripe(x, y, 1, delay);
  Height_Crash_EndingAction(x, y, delay);
  after(*this, 1.0f, [this] { BlockMove_EmptyPos(); });
}

// The origin of an ending line leaves with its special; its ground takes the line's hits.
void PuzzlePlaytuto::endingLineOrigin(int x, int y, int mode, float delay) {
  // Only a line special still in place is cleared here. The sweeps of the caller start either way.
  const BlockType& b = state_.cells[Cell{x, y}];
  if (!b.hasBlock() || (b.special != SPECIAL_LINE_HORIZONTAL && b.special != SPECIAL_LINE_VERTICAL)) return;
  Delete_Block_Action(x, y, delay);
  state_.scoreStep += 5;
  state_.boxHitMark[Cell{x, y}] = true;
  Crash_Stone_Infection_Object(x, y, mode, 0);
  Crash_Stone_Object_Delay(x, y, mode, 0);
}

float PuzzlePlaytuto::Width_Crash_EndingAction(int x, int y, float delay) {
  if (!Cell{x, y}.onBoard()) return delay;
  endingLineOrigin(x, y, 0, delay);
  Create_Fill_Infection_Object(x, y, 100);
  // The sweeps leave 0.1 s after the line, both ways along the row.
  after(*this, delay + 0.1f, [this, x, y] {
    // The sweeps start on the neighbouring cells because the origin has already been handled, and
    // a line on the edge sweeps one way only.
    if (x > 0) Left_Crash_Action(x - 1, y);
    if (x < kBoardWidth - 1) Right_Crash_Action(x + 1, y);
  });
  const int steps = x < 5 ? 9 - x : x - 1;
  // The time grows with the cells to cover. Column 2 gives 7 steps, so delay + 0.75 s; column 7
  // gives 6 steps, so delay + 0.7 s.
  return delay + 0.4f + 0.05f * static_cast<float>(steps);
}

// The column's counterpart of the row sweep, with 0.03 s a step instead of 0.05 s. Row 3 gives 8
// steps, so delay + 0.64 s.
float PuzzlePlaytuto::Height_Crash_EndingAction(int x, int y, float delay) {
  if (!Cell{x, y}.onBoard()) return delay;
  endingLineOrigin(x, y, 1, delay);
  Create_Fill_Infection_Object(x, y, 101);
  after(*this, delay + 0.1f, [this, x, y] {
    if (y > 0) Down_Crash_Action(x, y - 1);
    if (y < kBoardHeight - 1) Up_Crash_Action(x, y + 1);
  });
  const int steps = y < 6 ? 11 - y : y - 1;
  return delay + 0.4f + 0.03f * static_cast<float>(steps);
}

void PuzzlePlaytuto::GameEndAction_Exit() { counters_.IsEnddingCrash = false; }

// ---- The won level ----------------------------------------------------------------------------------------------

void PuzzlePlaytuto::sendSuccessEvents() {
  const int stage = counters_.MapIndex;
  // Each value carries the stage number in front: three stars on stage 12 are sent as 12_3.
  auto value = [stage](int v) { return fmt::format("{}_{}", stage, v); };
  host().sendEvent("Success_stage1", "first_or_renewal", value(host().stageClearedBefore(stage) ? 100 : 0));
  host().sendEvent("Success_stage1", "move_count", value(EndingMoveCount));
  host().sendEvent("Success_stage1", "star_count", value(starsOfScore()));
  const int items = counters_.UseItemCount_1 + counters_.UseItemCount_2 + counters_.UseItemCount_3;
  // The first three item counts are added and capped at 5, so 2, 3 and 1 are sent as 5. The fourth
  // is reported only as used or not, 1 or 0.
  host().sendEvent("use_item1", "item_count", value(std::min(items, 5)));
  host().sendEvent("use_item1", "move_count", value(counters_.UseItemCount_4 > 0 ? 1 : 0));
  host().sendEvent("use_item1", "Empty", "Empty");
}

void PuzzlePlaytuto::finishStage() {
  sendSuccessEvents();
  ClearMap();
  host().setHudMode(HudMode::StageOver);
  after(*this, 0, [this] { Action_AquaSplash2(); });
  // The result comes 2.5 s after the map is cleared and reads the score and the level record only
  // then, so both must outlast ClearMap.
  after(*this, 2.5f, [this] { Delay_Result_UI_Action(); });
}

void PuzzlePlaytuto::Delay_Result_UI_Action() {
  host().showResult(true, starsOfScore(), counters_.Score);
  // The ending counts as running until the result has been handed to the host.
  counters_.IsEnddingAction = false;
}

void PuzzlePlaytuto::Action_AquaSplash2() { clearShow().Action_AquaSplash2(); }

}  // namespace dorvy

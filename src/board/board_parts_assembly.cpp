// How the families of a board reach each other. The parts answer every narrow interface of board_services.h (the
// turn, hints, blocks, hits, specials, obstacles, mission objects) by sending each operation to the family that owns
// it; a family is handed only the interfaces it uses, so it calls `hitOps_.hitBox(c)` without knowing which family
// that is, and families made later than the caller are reached the same way. Nothing passes through the board that
// owns the parts.
#include "board/block_factory.h"
#include "board/board_context.h"
#include "board/board_effects.h"
#include "board/board_gravity.h"
#include "board/board_guide_lines.h"
#include "board/board_hints.h"
#include "board/board_matcher.h"
#include "board/board_parts.h"
#include "board/board_removal.h"
#include "board/board_tutorial_hooks.h"
#include "board/objects/board_objects.h"
#include "board/obstacles/board_big_blocks.h"
#include "board/obstacles/board_bottom_layer.h"
#include "board/obstacles/board_covers.h"
#include "board/obstacles/board_infection.h"
#include "board/obstacles/board_statues.h"
#include "board/obstacles/board_stones.h"
#include "board/obstacles/obstacle_effects.h"
#include "board/rules/hit_rules.h"
#include "board/rules/moves.h"
#include "board/rules/special_creation.h"
#include "board/special_maker.h"
#include "board/specials/board_combinations.h"
#include "board/specials/board_gun.h"
#include "board/specials/board_missiles.h"
#include "board/specials/board_specials.h"
#include "board/turn_flow.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"

namespace dorvy {

namespace {

// Marks the one pending guide-unlock action on the board node, so that a new colour bomb show can
// find and stop the previous one.
constexpr int kGuideLockTag = 542843;

}  // namespace

// ---- Operations ----------------------------------------------------------------------------------------------

void BoardParts::settle() { turnFlow->settle(); }

// The null test here, as in the operations below, lets a call arrive before its family is made or
// after clear() has dropped it; the call then does nothing, or answers false where a result is
// wanted.
void BoardParts::restartFalling() {
  if (gravity) gravity->Switch_Tick_Moving(true);
}

void BoardParts::stopHint() {
  if (hints) hints->MatchAble_Action_Stop();
}

void BoardParts::stopHintOver(engine::Node* replaced, ShapeCode shape) {
  if (hints) hints->stopOver(replaced, shape);
}

// A board's own dispatcher takes over completely: when `firing` is set, its answer is returned and
// the shared specials are not asked. Otherwise any result except Nothing counts as fired.
bool BoardParts::fireSpecial(Cell c) {
  if (firing) return firing->fire(c, 0);
  return specials && specials->SpecialBlock_Crash(c, 0) != rules::FireResult::Nothing;
}

bool BoardParts::stonePass() { return stones && stones->Crash_Stone_Play(); }

void BoardParts::remove(Cell c, float delay) {
  if (removal) removal->Delete_Block_Action(c, delay);
}

void BoardParts::removeQuietly(Cell c) {
  if (removal) removal->Delete_Block_None_Action(c);
}

// The first neighbour pass comes before the removal, so it runs while Delete_Block_Action has not
// yet touched the cell; the throwing-mission pass follows the removal. A cell off the board is
// turned away before any of the three steps.
void BoardParts::removeMatched(Cell c) {
  if (!removal || !c.onBoard()) return;
  removal->Check_BlockAround_Crash(c, 0, true);
  removal->Delete_Block_Action(c, 0);
  removal->Check_BlockAround_Crash_For_ThrowingMission(c, true);
}

void BoardParts::hitCell(Cell c) {
  if (removal) removal->CrashBlock_at_Point(c, 0);
}

void BoardParts::colourHit(Cell c) {
  if (removal) removal->Delay_CrashBlock_at_Point(c);
}

void BoardParts::collectForMission(Cell c, float delay) {
  if (objects) objects->missionObjects->getBlock_forMission(c.x, c.y, delay);
}

// Both layers are asked with no delay, the infection area before the stone, and each has its own
// null test, so one can be hit when the other family is absent.
void BoardParts::groundHits(Cell c) {
  if (infection) infection->Crash_Stone_Infection_Object(c, 0);
  if (stones) stones->Crash_Stone_Object_Delay(c, 0);
}

// A board's own reach replaces the default hit and does not add to it, so such a function must
// also hit the cell itself if that is wanted. Without one, `mode` has no effect.
void BoardParts::groundHitsAround(Cell c, int mode) {
  if (groundReach)
    groundReach(c, mode);
  else
    groundHits(c);
}

void BoardParts::fillInfection(Cell c, int mode) {
  if (infection) infection->Create_Fill_Infection_Object(c, mode);
}

// The busy flag falls before the stone pass, so whatever that pass consults already sees the
// colour bomb as finished. Whether the pass did anything is not reported to the caller.
void BoardParts::colourBombEnd() {
  context->state.colourBombBusy = false;
  stonePass();
}

void BoardParts::makeBlock(Cell c, int code, bool staggered) {
  if (factory) factory->MakeBlockSprite(c, code, context->parent.get(), staggered);
}

// The board's own search, when set, is the only one used. With neither search available the list
// is left as the caller passed it, because nothing here clears it.
void BoardParts::findCells(int type, std::vector<Cell>& list) const {
  if (missionCells) {
    missionCells(type, list);
    return;
  }
  if (objects && objects->hats) objects->hats->FindBlockPos_at_MissionType(type, list);
}

void BoardParts::colourBombShow(engine::Vec2 at) {
  context->flow.playSkeleton({.directory = "spine/five/",
                              .name = "five",
                              .animation = "five",
                              .parent = context->parent.get(),
                              .z = 1000,
                              .at = at,
                              .startScale = 1.1f,
                              .endScale = 1.1f});
  // The guide search waits while the colour bomb plays.
  context->counters.BlockPDGuideLock = true;
  // The earlier unlock must go first, or it would end the new wait early. With shows at 0 s and 2
  // s, the first timer would unlock at 3 s, one second into the second show; stopping it keeps the
  // lock until 5 s.
  board_->stopAction(kGuideLockTag);
  // The timer is an action on the board's own node, so boardBusy() also counts it while it runs.
  board_->run(
      engine::sequence(engine::delay(3.0f), engine::call([this] { context->counters.BlockPDGuideLock = false; })),
      kGuideLockTag);
  context->hud.playSound("sound/Bubble_Sum1");
}

void BoardParts::stripeGlow(Cell c) {
  engine::Node* layer = context->parent.get();
  if (!c.onBoard() || !layer) return;
  constexpr engine::Seconds kStripeTime = 2.7f;
  const engine::Vec2 at = context->geometry.centre(c);
  if (engine::SkeletonAnimation* glow = context->flow.playSkeleton({.directory = "spine/vector/",
                                                                    .name = "vector",
                                                                    .animation = "vector",
                                                                    .parent = layer,
                                                                    .z = 1000,
                                                                    .at = at,
                                                                    .loop = true}))
    glow->run(engine::sequence(engine::delay(kStripeTime), engine::removeSelf()));
  context->hud.playSound("sound/Bubble_Sum2");
}

float BoardEffects::boardScale(const engine::Node& board) const { return board.scale(); }

// The text of `format` picks the route. Without a '%' it is the name of one picture, and `count`
// and `scale` are not used; with one it is a numbered pattern handed to the effects, and nothing
// is shown when there are none.
void BoardParts::obstacleBurst(engine::Vec2 at, const std::string& format, int count, int passes, float scale) {
  engine::Node* layer = context->parent.get();
  if (format.find('%') == std::string::npos) {
    // A burst of one named picture: its chips fly from the block layer itself.
    std::vector<obstacles::Chip> chips;
    // Each pass adds another full set of corner chips to one list, so 3 passes throw three sets
    // together in a single call.
    for (int p = 0; p < passes; ++p)
      for (const obstacles::Chip& chip : obstacles::cornerChips({format})) chips.push_back(chip);
    obstacles::throwDebris(layer, at, chips, {}, engine::Random::particles());
    return;
  }
  BoardEffects* fx = context->flow.effects();
  if (!fx) return;
  // `at` is in the block layer's coordinates, while the effects place things in their own, so the
  // point travels through world space. Without a layer it is taken as a world point already.
  const engine::Vec2 world = layer ? layer->convertToWorldSpace(at) : at;
  // The burst follows the size of the board: a scale of 0.5 on a board scaled to 0.8 gives 0.4.
  // Before assemble() has set the node, the scale is used as given.
  const float sized = board_ ? scale * fx->boardScale(*board_) : scale;
  fx->Make_Break_Effect_Big(fx->fromWorld(world), format, count, passes, 0, sized, {}, 2);
}

void BoardParts::settleAfter(float delay) {
  engine::Node* layer = context->parent.get();
  if (!layer) return;
  layer->stopAction(static_cast<int>(BoardTag::Settle));
  engine::log("stopAllActions Point :: {}", 14);
  runAfter(
      *context, delay, [this] { settle(); }, static_cast<int>(BoardTag::Settle));
}

// Only actions on the board's own node count; those running on the block layer or on single blocks
// do not make the board busy by themselves.
bool BoardParts::boardBusy() const { return board_ && board_->runningActionCount() > 0; }

void BoardParts::stopHints() {
  if (hints) hints->MatchAble_Action_AllStop(false);
}

void BoardParts::resetIdleTimer() {
  if (hints) hints->resetTimer();
}

bool BoardParts::showGuide() { return guides && guides->fnSearchBlockConvex(); }

void BoardParts::hideGuideLines(bool fade) {
  if (guides) guides->fnSpecialBlockGuideLineInit(fade);
}

void BoardParts::pulseHint(Cell c) {
  if (hints) hints->MatchAble_Action(c);
}

void BoardParts::setHintNode(engine::Node* sprite) {
  if (hints) hints->setHintNode(sprite);
}

// A null `parent` means the block layer, so callers need a node only when the big block belongs
// somewhere else.
void BoardParts::makeBigBlock(int kind, Cell anchor, engine::Node* parent) {
  if (bigBlocks) bigBlocks->Make_Big_Block(kind, anchor, parent ? parent : context->parent.get());
}

void BoardParts::makeSpecial(Cell c, ShapeCode shape, Cell position, int mode, bool quiet, float delay, bool pulse,
                             bool ending) {
  if (specialMaker) specialMaker->Make_SpecialBlockInfo(c, shape, position, mode, quiet, delay, pulse, ending);
}

// The sprite and kind are read from the cell at the moment of the call, so call this before
// anything that empties or refills the cell. The cell must be on the board, as it is used as an
// index without a test.
void BoardParts::scorePop(Cell c, int score) {
  if (removal)
    removal->Create_Score_Font(context->state.cells[c].sprite.get(), score, 0.2f, context->state.cells[c].kind);
}

void BoardParts::checkFillInfection(Cell c, int mode) {
  if (infection) infection->Check_Fill_Infection_Object(c, mode);
}

void BoardParts::hitBox(Cell c) {
  if (covers) covers->CrashObject_Box(c);
}

void BoardParts::hitBottom(Cell c) {
  if (c.onBoard() && bottomLayer) bottomLayer->Crash_Ice_Object(c);
}

// The delayed form goes through the removal family, not the bottom layer that hitBottom() calls
// directly, so a change to one path does not reach the other.
void BoardParts::hitBottomLater(Cell c) {
  if (removal) removal->Delay_RemoveBlock(c);
}

void BoardParts::hitStone(Cell c) {
  if (stones) stones->Crash_Stone_Object(c);
}

void BoardParts::hitStoneLater(Cell c, float delay) {
  if (stones) stones->Crash_Stone_Object_Delay(c, delay);
}

void BoardParts::removeStone(Cell c) {
  if (stones) stones->Remove_StoneBlock(c);
}

void BoardParts::hitInfectionArea(Cell c, float delay) {
  if (infection) infection->Crash_Stone_Infection_Object(c, delay);
}

void BoardParts::hitBigBox(int kind, Cell c, int colour) {
  if (bigBlocks) bigBlocks->CrashBigBox_at_Point(kind, c, colour);
}

void BoardParts::takeWeb(Cell c) {
  if (objects) objects->missionObjects->Take_Web(c);
}

// The board test is made here, before the delay starts, so an off-board cell never gets as far as
// the specials.
void BoardParts::fireSpecialLater(Cell c) {
  if (specials && c.onBoard()) specials->Delay_SpecialBlock_Crash(c);
}

void BoardParts::launchFish(Cell from, int kind, float delay) {
  if (missiles) missiles->Serch_CrashBlock_for_Fish(from, kind, delay);
}

void BoardParts::stripe(Cell c, bool horizontal, float delay) {
  if (specials) specials->Create_Eff_Stripe(c, horizontal, delay, true);
}

void BoardParts::lineSweep(Cell c, bool horizontal, float delay) {
  if (specials) horizontal ? specials->Width_Crash(c, delay) : specials->Height_Crash(c, delay);
}

void BoardParts::colourStrike(int kind, engine::Vec2 from) {
  if (specials) specials->FiveMatchBlock_Action(kind, from);
}

void BoardParts::quake() {
  if (specials) specials->Action_Quake();
}

// assembleObjects() does not make `items`, so it has its own null test: a board that adds none
// answers false for every item, and useItem() does nothing.
bool BoardParts::itemTakes(int item, Cell c) const {
  return objects && objects->items && objects->items->itemTakes(item, c);
}

void BoardParts::useItem(int item, Cell c) {
  if (objects && objects->items) objects->items->useItem(item, c);
}

void BoardParts::collectStatues() {
  if (statues) statues->Check_Statues_GetAble();
}

void BoardParts::collectDrops() {
  if (statues) statues->ObjectCheck_Stone_1Type();
}

// Like obstacleBurst(), this moves the point from the layer through world space to the effects,
// but `scale` is passed on unchanged and does not follow the board's size.
void BoardParts::obstacleFlash(engine::Vec2 at, const std::string& frame, float scale) {
  if (BoardEffects* fx = context->flow.effects()) fx->MakeEffect(fx->fromWorld(context->toWorld(at)), frame, scale);
}

void BoardParts::webDebris(engine::Vec2 at) {
  if (covers) covers->CreateEffect_LockCrash(at);
}

void BoardParts::infectionAreaDebris(engine::Vec2 at) {
  if (infection) infection->CreateEffect_InfectStoneCrash(at);
}

// This debris is drawn by the bottom layer, although infectionAreaDebris() goes to the infection
// family.
void BoardParts::badInfectionDebris(engine::Vec2 at) {
  if (bottomLayer) bottomLayer->CreateEffect_InfectIceCrash(at);
}

// Each kind of arrival raises its own counter. There is no default case, so a kind added to
// MissionArrival without a case here would be dropped without counting.
void BoardParts::missionArrived(MissionArrival what) {
  if (!objects) return;
  BoardMissionObjects& m = *objects->missionObjects;
  switch (what) {
    case MissionArrival::Drop1:
      m.UpCount_BreakClock();
      break;
    case MissionArrival::Drop2:
      m.UpCount_BreakClock_2();
      break;
    case MissionArrival::Drop3:
      m.UpCount_BreakClock_3();
      break;
    case MissionArrival::PetSnack:
      m.UpCount_PetSnack();
      break;
    case MissionArrival::Letter:
      m.UpCount_MailBox();
      break;
    case MissionArrival::Pig:
      m.UpCount_SpecialPig();
      break;
    case MissionArrival::Coin:
      m.UpCount_BreakCoin();
      // A coin is the one arrival the turn flow also hears about, and the count is raised first,
      // so the turn flow acts on the new total.
      turnFlow->coinLanded();
      break;
  }
}

void BoardParts::pinwheelWings(Cell c) {
  if (objects) objects->missionObjects->Make_PinWheel_Wing_setting(context->state.cells[c].sprite.get());
}

// The address of the board's own cell is passed, not a copy, so changes made through it land in
// the live board state. False also covers a board without mission objects.
bool BoardParts::fillPinwheelWing(Cell c, int colour, bool random) {
  return objects && objects->missionObjects->Update_PinWheel_Wing_setting(&context->state.cells[c], colour, random);
}

// The row goes before the column here: a cell with x 3 and y 5 is passed as (5, 3). hitVase() and
// bushBroken() do the same, while popBalloon() and collectForMission() pass x first, so check the
// order of each target when adding a call.
void BoardParts::magicHat(Cell c) {
  if (objects) objects->hats->Action_For_MagicHat(c.y, c.x);
}

void BoardParts::hitVase(Cell c, float delay) {
  if (objects) objects->missionObjects->Action_For_Vase(c.y, c.x, delay);
}

void BoardParts::popBalloon(Cell c) {
  if (objects) objects->missionObjects->CrashAction_Balloon(c.x, c.y);
}

void BoardParts::cabinetCookies(engine::Node* cabinet, int cookies) {
  if (objects) objects->missionObjects->Make_Cookie_For_Cabinet(cabinet, cookies);
}

void BoardParts::houseBird(int bird, engine::Node* house) {
  if (objects) objects->bushAndBirds->Make_Bird_For_BirdHouse(bird, house);
}

void BoardParts::birdHouseBroken(engine::Vec2 at) {
  if (objects) objects->bushAndBirds->releaseBirds(at);
}

void BoardParts::bushBroken(Cell anchor, engine::Vec2 at) {
  if (objects) objects->bushAndBirds->spreadWeeds(anchor.y, anchor.x, at);
}

void BoardParts::dynamiteMade(BigBlockInfo& record) {
  if (objects) objects->dynamite->Init(record);
}

bool BoardParts::dynamiteHit(BigBlockInfo& record, int colour) {
  return objects && objects->dynamite->Crash(record, colour);
}

bool BoardParts::dynamiteBombing() const { return objects && objects->dynamite->IsBombing(); }

void BoardParts::removeArrows() {
  if (tutorial) tutorial->Remove_Arrow_Effect();
}

// Before the hints are made, or after they are dropped, the plain rules search over the board
// state answers instead, so the question always gets a real answer and not a default.
bool BoardParts::hasMove() {
  return hints ? hints->Find_Match_Possible_Block(false) : rules::hasPossibleMove(context->state);
}

bool BoardParts::removeCascades() {
  // matchPasses() needs somewhere to report a fired special, but only whether anything matched is
  // returned; the flag is dropped here.
  bool fired = false;
  return matcher && matcher->matchPasses(fired, true);
}

// True means that the specials were there and were asked, not that a bomb was found or went off.
bool BoardParts::fireArmedBombs(int radius) {
  if (!specials) return false;
  specials->Boom_Crash_Part2(radius);
  return true;
}

void BoardParts::startCombination(Cell from, Cell to) {
  // The destination is given twice, as both the second and the third argument of start().
  if (combinations) combinations->start(from, to, to);
}

void BoardParts::spreadInfection() {
  if (infection) infection->Create_Stone_Infection_Object();
}

void BoardParts::spreadBadInfection() {
  if (infection) infection->Create_Ice_Infection_Object();
}

// ---- Assembly ------------------------------------------------------------------------------------------------

void BoardParts::assemble(engine::Node& board) {
  // This is a plain pointer that boardBusy(), colourBombShow() and obstacleBurst() use later, so
  // the node must outlive their use of it; the context gets a handle instead.
  board_ = &board;
  context->board = board.handle();
  BoardContext& ctx = *context;
  assembleObstacles();

  // The repeated `*this` arguments are one object seen through different interfaces, and the
  // constructor's parameter types pick which. Families keep their link to these parts, not to each
  // other, so most of the order below is free.
  hints = std::make_unique<BoardHints>(ctx, *this, *this);
  factory = std::make_unique<BlockFactory>(ctx, *this, *this, *this);
  // The turn flow and the spawn draws are dereferenced here, so both must be set before assemble()
  // is called.
  gravity = std::make_unique<BoardGravity>(ctx, *this, *this, *turnFlow, *spawnDraws);
  specialMaker = std::make_unique<SpecialMaker>(ctx, *this, *this, *this);
  // The matcher holds a direct reference to the special maker, so that one has to be made first
  // and dropped later, which clear() does.
  matcher = std::make_unique<BoardMatcher>(ctx, *this, *this, *this, *specialMaker, *turnFlow);

  assembleObjects();
  assembleRemoval();
}

void BoardParts::assembleObstacles() {
  BoardContext& ctx = *context;
  bottomLayer = std::make_unique<BoardBottomLayer>(ctx, *this);
  infection = std::make_unique<BoardInfection>(ctx, *this, *turnFlow);
  covers = std::make_unique<BoardCovers>(ctx, *this);
  stones = std::make_unique<BoardStones>(ctx, *this, *this);
  statues = std::make_unique<BoardStatues>(ctx, *this, *this);
  bigBlocks = std::make_unique<BoardBigBlocks>(ctx, *this, *this);
}

void BoardParts::assembleObjects() {
  // The holder is set before its members are filled. Other operations test only `objects` and then
  // use a member directly, so nothing may call them until this method has finished.
  objects = std::make_unique<BoardObjects>();
  BoardContext& ctx = *context;
  objects->missionObjects = std::make_unique<BoardMissionObjects>(ctx, *this, *this, *this, *this, *turnFlow);
  objects->hats = std::make_unique<BoardMagicHat>(ctx, *this, *this, *this);
  objects->bushAndBirds = std::make_unique<BoardBushAndBirds>(ctx, *this, *this, *this);
  objects->dynamite = std::make_unique<BoardDynamite>(ctx, *this, *this, *this, *turnFlow);
}

void BoardParts::assembleRemoval() {
  BoardContext& ctx = *context;
  removal = std::make_unique<BoardRemoval>(ctx, *this, *this, *this, *this, *this);
  guides = std::make_unique<BoardGuideLines>(ctx, *this);
  assembleSpecials();
}

void BoardParts::assembleSpecials() {
  BoardContext& ctx = *context;
  // The hit rules must already be set, as they are dereferenced here. The combinations and
  // missiles below take a direct reference to these specials, so the specials are made before
  // them, and clear() drops them after.
  specials = std::make_unique<BoardSpecials>(ctx, *this, *this, *this, *this, *this, *hitRules, *turnFlow);
  combinations = std::make_unique<BoardCombinations>(ctx, *this, *this, *this, *specials);
  missiles = std::make_unique<BoardMissiles>(ctx, *this, *this, *this, *this, *specials);
  gun = std::make_unique<BoardGun>(ctx, *this, *this, *this, *turnFlow);
}

}  // namespace dorvy

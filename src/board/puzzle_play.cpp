/*
 * Wires the match board together and passes calls on to the families that do the work. The
 * constructor makes the turn flow; initPuzzle then sets host, level, geometry and block layer and
 * lets makeFamilies build the rest over one shared context, so it has to run before play. After
 * that update drives the falling, missile and hint ticks, and touches go to the input family.
 * Calls into a family made there test it first and do nothing, or return an empty result, while it
 * is missing.
 */
#include "board/puzzle_play.h"

#include <algorithm>

#include "board/board_families.h"
#include "board/board_parts.h"
#include "board/board_stage_build.h"
#include "board/objects/board_objects.h"
#include "board/play_hit_rules.h"
#include "board/play_spawn_draws.h"
#include "board/play_turn_flow.h"
#include "board/rules/board_fit.h"
#include "board/rules/missions.h"
#include "board/rules/moves.h"
#include "engine/action.h"

namespace dorvy {

PuzzlePlay::PuzzlePlay(engine::Random& random)
    : random_(&random),
      parts_(std::make_unique<BoardParts>()),
      stageBuild_(std::make_unique<BoardStageBuild>(*this, *this)) {
  // One BoardParts serves as all six services, so the flow holds references to an object that
  // stays in place. makeFamilies can replace the families inside it without making the flow again.
  BoardParts& p = *parts_;
  auto flow = std::make_unique<PlayTurnFlow>(*this, PlayTurnServices{p, p, p, p, p, p});
  flow_ = flow.get();
  parts_->turnFlow = std::move(flow);
}
PuzzlePlay::~PuzzlePlay() = default;

bool PuzzlePlay::Is_Actions() const { return flow_->busy(); }
bool PuzzlePlay::continueOffered() const { return flow_->continueOffered(); }
bool PuzzlePlay::attemptLost() const { return flow_->attemptLost(); }
bool PuzzlePlay::firstClearedTheLastStage() const { return flow_->firstClearedTheLastStage(); }

std::unique_ptr<PuzzlePlay> PuzzlePlay::create(engine::Random& random) { return std::make_unique<PuzzlePlay>(random); }

void PuzzlePlay::initPuzzle(BoardLevel level) {
  const BoardDisplay& director = BoardDisplay::director();
  setScale(rules::boardFitScale(director.windowSize(), director.visibleSize()));
  // host_ goes in by value, so the overload can reset the member and still put the same host back.
  initPuzzle(host_, std::move(level), director.visibleSize().height, director.windowSize().height);
}

void PuzzlePlay::initPuzzle(std::optional<BoardHostRefs> host, BoardLevel level, float visibleHeight,
                            float windowHeight) {
  host_.reset();  // the parts are references: a new host is put in place, not assigned
  if (host) host_.emplace(*host);
  level_ = std::move(level);
  geometry_ = BoardGeometry::forScreen(visibleHeight, windowHeight);
  // The layer must exist before makeFamilies, which puts its pointer in the context. A second call
  // finds it by tag and keeps it.
  if (!childByTag(kBlockLayerTag)) addChild(engine::Node::create(), 1, kBlockLayerTag);
  setVisible(false);
  makeFamilies();
  Create_Animations();
  scheduleUpdate();
}

void PuzzlePlay::Create_Animations() { frameLists_ = loadBoardFrameLists(); }

void PuzzlePlay::setHost(std::optional<BoardHostRefs> host) {
  host_.reset();
  if (host) host_.emplace(*host);
  // The context takes the HUD, player and flow when it is built, so a new host needs a new context
  // and new families. Pointers to the old families must not be kept across this call.
  makeFamilies();
}

// Build order matters: the context comes before what is built over it, and assemble runs before
// the stage's own families because those need the matcher and objects in place. The turn flow is
// made in the constructor and has to outlast clear, since items and ending take it here.
void PuzzlePlay::makeFamilies() {
  parts_->clear();
  const BoardHostRefs h = host();
  parts_->context = std::make_unique<BoardContext>(BoardContext{
      state_, counters_, geometry_, childByTag(kBlockLayerTag), level_, tuning_, h.hud, h.player, h.flow, *random_});
  parts_->hitRules = std::make_unique<PlayHitRules>(*parts_);
  parts_->spawnDraws = std::make_unique<PlaySpawnDraws>(*parts_->context);
  parts_->assemble(*this);

  // The stage's own families: they reach the parts through the interfaces each takes and this board as their stage.
  BoardContext& ctx = *parts_->context;
  parts_->builder = std::make_unique<BoardBuilder>(ctx, *parts_, *parts_, *this);
  parts_->swap = std::make_unique<BoardSwap>(ctx, *parts_, *parts_, *parts_->matcher);
  parts_->input = std::make_unique<BoardInput>(ctx, *parts_, *parts_, *this, *parts_->swap);
  parts_->objects->items = std::make_unique<BoardItems>(ctx, *parts_, *parts_, *parts_, *parts_->turnFlow, *this);
  parts_->ending = std::make_unique<BoardEnding>(ctx, *parts_, *parts_, *parts_->turnFlow, *this);
  parts_->clearShow = std::make_unique<BoardClearShow>(ctx, this);
  parts_->butler = std::make_unique<BoardButler>(ctx, this, *parts_, *this);
  parts_->tutorial = std::make_unique<BoardTutorialHooks>(ctx, *parts_, *this);
}

void PuzzlePlay::placeBoard(engine::Vec2 position) { setPosition(position); }

// A tapped special fires with its touch effect; a bomb swells first.
void PuzzlePlay::specialTapped(Cell c) {
  if (parts_->objects) parts_->objects->items->Make_Use_Item_Effect(c);
}

bool PuzzlePlay::stageComplete() const { return is_EndGame_Check(); }

engine::Node* PuzzlePlay::overlayParent() { return this; }

void PuzzlePlay::update(engine::Seconds dt) {
  if (parts_->gravity) parts_->gravity->tick_for_moving(dt);
  if (parts_->missiles) parts_->missiles->tick_for_Fish_Missile(dt);
  if (parts_->hints) parts_->hints->update(dt);
}

engine::Vec2 PuzzlePlay::conver_for_BlockPos(engine::Vec2 cell) const {
  // The casts cut toward zero: 3.9 gives column 3, and -0.5 gives 0, not -1, so a slightly
  // negative value reads as the first column.
  return getWorldPos_at_MapXY(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

bool PuzzlePlay::TouchBegin_CheckPuzzle(engine::Vec2 location) {
  return parts_->input && parts_->input->touchBegan(location);
}

void PuzzlePlay::TouchMove_CheckPuzzle(engine::Vec2 location) {
  if (parts_->input) parts_->input->touchMoved(location);
}

void PuzzlePlay::TouchEnd_CheckPuzzle(engine::Vec2 location) {
  if (parts_->input) parts_->input->touchEnded(location);
}

BlockType* PuzzlePlay::MakeBlockSprite(int column, int row, int code, engine::Node* parent, bool staggered) {
  if (!parts_->factory) return nullptr;
  return parts_->factory->MakeBlockSprite(Cell{column, row}, code, parent ? parent : childByTag(kBlockLayerTag),
                                          staggered);
}

void PuzzlePlay::Switch_Tick_Moving(bool on) {
  if (parts_->gravity) parts_->gravity->Switch_Tick_Moving(on);
}

engine::Vec2 PuzzlePlay::getWorldPos_at_MapXY(int column, int row) const {
  const Cell c{column, row};
  // A cell off the board gives the zero vector, which the caller cannot tell from a real position
  // at the origin. Without the layer the centre stays in the board's own space.
  if (!c.onBoard()) return {};
  const engine::Node* layer = childByTag(kBlockLayerTag);
  return layer ? layer->convertToWorldSpace(geometry_.centre(c)) : geometry_.centre(c);
}

#ifdef DORVY_DEV_CHEATS
namespace {

bool cheatTakes(const BlockType& b) { return b.cover == COVER_NONE && isColourKind(b.kind); }

}  // namespace

void PuzzlePlay::Cheat_Make_Block(int shape, int column, int row) {
  const Cell c{column, row};
  // The board test comes before the cell read, so cells is not indexed with a cell off the board.
  if (!c.onBoard() || shape < 1 || shape > 5 || !cheatTakes(state_.cells[c])) return;
  if (parts_->specialMaker)
    parts_->specialMaker->Make_SpecialBlockInfo(c, static_cast<ShapeCode>(shape), c, 0, false, 0, true);
}

void PuzzlePlay::Cheat_Make_Block() {
  // Drawn among the cells that can take it, so a board without one ends the draw at once.
  std::vector<Cell> cells;
  forEachCell([&](Cell c) {
    if (cheatTakes(state_.cells[c])) cells.push_back(c);
  });
  if (cells.empty()) return;
  engine::Random& random = *random_;
  // Both bounds are included: 12 cells give 0 to 11. An empty list would make the upper bound -1,
  // hence the return above.
  const Cell c = cells[static_cast<std::size_t>(random.uniform(0, static_cast<int>(cells.size()) - 1))];
  // The shape is a second draw from the board's shared generator, so using this key shifts the
  // draws that follow.
  Cheat_Make_Block(random.uniform(1, 5), c.x, c.y);
}
#else
void PuzzlePlay::Cheat_Make_Block() {}
void PuzzlePlay::Cheat_Make_Block(int, int, int) {}
#endif
void PuzzlePlay::Serch_CrashBlock_for_BubbleGun() {
  if (parts_->gun) parts_->gun->Serch_CrashBlock_for_BubbleGun();
}

int PuzzlePlay::getMoveCount() const {
  const MapDataLight* m = level_.mission();
  if (!m) return 0;
  // A limit of 20 with 23 moves made gives max(0, -3), so 0.
  return std::max(0, m->moveCount - counters_.UserMoveCount);
}

int PuzzlePlay::getBlockCount(int kind, int special) const { return rules::blockCount(state_, kind, special); }

int PuzzlePlay::getIceBlockCount(int type) const { return rules::getIceBlockCount(state_, type); }
int PuzzlePlay::getUseBlockCount() const { return rules::getUseBlockCount(state_); }
int PuzzlePlay::getStatueCount(int type) const { return rules::getStatueCount(state_, type); }

bool PuzzlePlay::is_EndGame_Check() const { return rules::allMissionsMet(state_, counters_, level_.mission()); }

}  // namespace dorvy

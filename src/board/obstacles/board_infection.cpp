/*
 * Removes infection areas and spreads the three kinds of infection. Areas are blocks and live in
 * state.cells; good and bad infection are floor objects in state.ice and enter it through
 * takeSlot, which evicts the former picture. A hit on an area raises infectionAreaBroken and the
 * counter at once, while the block itself leaves after the delay. The spreads take their candidate
 * cells from the rules functions and change the board here.
 */
#include "board/obstacles/board_infection.h"

#include "board/obstacles/obstacle_effects.h"
#include "board/rules/obstacles.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr int kAreaZ = 20;
constexpr int kBadTileZ = 2;
constexpr int kGoodTileZ = 5;

engine::Action growIn() { return engine::easeBounceOut(engine::scaleTo(0.5f, 1.0f)); }

}  // namespace

void BoardInfection::Crash_Stone_Infection_Object(Cell c, float delay) {
  if (!c.onBoard()) return;
  BoardState& s = ctx_.state;
  if (s.cells[c].kind != BLOCK_INFECTION_AREA) return;
  s.infectionAreaBroken = true;
  ++ctx_.counters.BreakStoneInfectionObject;
  engine::Node* sprite = s.cells[c].sprite.get();
  // The removal waits on the area's own picture, so it is dropped with the picture.
  if (!sprite) {
    // An area without a picture has nothing to run the delay on, so it is removed immediately.
    Delay_Remove_InfectBlock(c);
    return;
  }
  sprite->run(engine::sequence(engine::delay(delay), engine::call([this, c] { Delay_Remove_InfectBlock(c); })));
}

void BoardInfection::Delay_Remove_InfectBlock(Cell c) {
  BoardState& s = ctx_.state;
  // The kind is tested again because the cell may have changed during the delay; a second removal
  // of the same area ends here.
  if (!c.onBoard() || s.cells[c].kind != BLOCK_INFECTION_AREA) return;
  engine::Node* sprite = s.cells[c].sprite.get();
  // The chips need the sprite's position, so they are thrown before it is removed.
  CreateEffect_InfectStoneCrash(sprite ? sprite->position() : ctx_.geometry.centre(c));
  hintOps_.stopHint();
  if (sprite) sprite->removeFromParent();
  s.cells[c] = BlockType{};
  s.fall[c].reset();
  ctx_.hud.updateMissionCount(MISSION_INFECTION_AREA);
}

void BoardInfection::CreateEffect_InfectStoneCrash(engine::Vec2 position) {
  const auto frames = engine::frameNames("eff_map_area_infect%04d.png", 1, 4);
  obstacles::throwDebris(ctx_.parent.get(), position, obstacles::cornerChips(frames), {}, ctx_.random);
  obstacles::lightCircle(ctx_.parent.get(), position);
  ctx_.hud.playSound("sound/EFF_map_bl_remove3");
}

void BoardInfection::takeSlot(Cell c, engine::Node* tile, int type) {
  Object_Ice_Type& slot = ctx_.state.ice[c];
  // The old picture may belong to ice, weeds or another floor object; without its removal it would
  // stay on the board with no slot pointing to it.
  if (engine::Node* old = slot.sprite.get(); old && old != tile) old->removeFromParent();
  slot.sprite = tile;
  slot.type = type;
}

void BoardInfection::fillOne(Cell c) {
  BoardState& s = ctx_.state;
  // A cell that already has good infection is left alone, so overlapping fills do not restart its
  // growth.
  if (!s.inUse(c) || s.ice[c].type == ICE_GOOD_INFECTION || !ctx_.parent) return;
  auto tile = engine::Sprite::createWithFrame("map_bottom_infect_good.png");
  engine::Node* placed = nullptr;
  if (tile) {
    tile->setPosition(ctx_.geometry.centre(c));
    tile->setScale(0.3f);
    placed = ctx_.parent->addChild(std::move(tile), kGoodTileZ);
    placed->run(growIn());
  }
  // The slot is taken even when the frame could not be made: the cell then counts as filled, only
  // without a picture.
  takeSlot(c, placed, ICE_GOOD_INFECTION);
  s.goodInfectionMark[c] = true;
}

void BoardInfection::Create_Fill_Infection_Object(Cell c, int mode) {
  const BoardState& s = ctx_.state;
  if (!c.onBoard() || !s.fillInfectionActive || !s.cellMask[c]) return;
  for (Cell k : rules::goodInfectionFill(s, c, mode)) fillOne(k);
  // One update after the whole fill, however many cells it covered. Check_Fill_Infection_Object,
  // which fills a single cell, does not update the HUD.
  ctx_.hud.updateMissionCount(MISSION_FILL_INFECTION);
}

void BoardInfection::Check_Fill_Infection_Object(Cell c, int mode) {
  if (rules::lineFillTakes(ctx_.state, c, mode)) fillOne(c);
}

void BoardInfection::Create_Stone_Infection_Object() {
  BoardState& s = ctx_.state;
  const std::vector<Cell> candidates = rules::infectionAreaCandidates(s);
  if (candidates.empty()) {
    // Candidates can be missing because hardly any blocks are left to convert; with 4 or fewer the
    // blocks are dealt again, with more the turn passes without a new area.
    if (rules::lowKindCount(s) <= 4) turn_.reshuffle();
    return;
  }
  // The upper bound is the last index, as with 5 candidates 0 to 4. The list is known not to be
  // empty here, otherwise the bound would be -1.
  const Cell c = candidates[static_cast<std::size_t>(ctx_.random.uniform(0, static_cast<int>(candidates.size()) - 1))];
  BlockType& b = s.cells[c];
  engine::Node* old = b.sprite.get();
  engine::Node* parent = old ? old->parent() : ctx_.parent.get();
  const engine::Vec2 at = old ? old->position() : ctx_.geometry.centre(c);
  hintOps_.stopHint();
  if (old) old->removeFromParent();
  b.sprite.reset();
  // The kind changes before the parent is checked, so the cell becomes an area even if no picture
  // can be placed; Crash_Stone_Infection_Object copes with that case.
  b.kind = BLOCK_INFECTION_AREA;
  if (!parent) return;
  auto area = engine::Sprite::createWithFrameOrBlank("map_area_infect_a.png");
  area->setPosition(at);
  area->setScale(0.3f);
  b.sprite = parent->addChild(std::move(area), kAreaZ);
  b.sprite->run(growIn());
}

void BoardInfection::Create_Ice_Infection_Object() {
  BoardState& s = ctx_.state;
  const std::vector<Cell> candidates = rules::badInfectionCandidates(s);
  if (candidates.empty()) return;
  const Cell c = candidates[static_cast<std::size_t>(ctx_.random.uniform(0, static_cast<int>(candidates.size()) - 1))];
  engine::Node* placed = nullptr;
  if (auto tile = engine::Sprite::createWithFrame("map_bottom_infect_bad_10.png"); tile && ctx_.parent) {
    tile->setAnchorPoint({0.5f, 1.0f});
    // The anchor is the middle of the top edge, so the tile is raised by half its height to sit
    // centred on the cell: at a height of 80 the anchor lies 40 above the centre.
    tile->setPosition(ctx_.geometry.centre(c) + engine::Vec2{0, tile->contentSize().height / 2});
    placed = ctx_.parent->addChild(std::move(tile), kBadTileZ);
    static const std::vector<std::string> kGrowth = engine::frameNames("map_bottom_infect_bad_%02d.png", 1, 10);
    placed->run(engine::playFrames(kGrowth, obstacles::kFrameTime));
  }
  takeSlot(c, placed, ICE_BAD_INFECTION);
}

}  // namespace dorvy

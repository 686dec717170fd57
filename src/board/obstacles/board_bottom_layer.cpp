/*
 * Takes hits on the objects under the blocks and throws their chips. Both hit methods work on the
 * cell's slot in ctx_.state.ice, which holds the type, the hit points and a handle to the picture.
 * A hit on ice, weeds or a hidden tile lowers the hit points first; if some are left the picture
 * is replaced, otherwise the slot is emptied. Where a mission count is updated, the slot has been
 * cleared before, so a recount finds the object gone.
 */
#include "board/obstacles/board_bottom_layer.h"

#include <fmt/format.h>

#include "board/obstacles/obstacle_effects.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr int kTileZ = 2;

}  // namespace

// The upper bounds are the stages that have a picture. Weeds with hp 2 give tile_weeds_02.png; hp
// 0 or 4 gives an empty name.
std::string BoardBottomLayer::frameFor(int type, int hp) {
  switch (type) {
    case ICE_ICE:
      return hp >= 1 && hp <= 3 ? fmt::format("tile_ice_a{:04d}.png", hp) : std::string{};
    case ICE_WEEDS:
      return hp >= 1 && hp <= 3 ? fmt::format("tile_weeds_{:02d}.png", hp) : std::string{};
    case ICE_HIDDEN_TILE:
      return hp >= 1 && hp <= 2 ? fmt::format("hidden_tiles_{:02d}.png", hp) : std::string{};
    default:
      return {};
  }
}

engine::Vec2 BoardBottomLayer::positionOf(Cell c) const {
  // A slot can be without a picture when its frame could not be made; effects then start from the
  // middle of the cell.
  const engine::Node* n = ctx_.state.ice[c].sprite.get();
  return n ? n->position() : ctx_.geometry.centre(c);
}

void BoardBottomLayer::replacePicture(Cell c, const std::string& frame) {
  Object_Ice_Type& slot = ctx_.state.ice[c];
  engine::Node* old = slot.sprite.get();
  // Parent and position must be read before the old node is removed, since both come from it.
  engine::Node* parent = old ? old->parent() : ctx_.parent.get();
  const engine::Vec2 at = positionOf(c);
  if (old) old->removeFromParent();
  // With the handle cleared first, a frame that cannot be made leaves a slot without a picture but
  // with its type and hit points, so later hits still count.
  slot.sprite.reset();
  if (!parent) return;
  auto made = engine::Sprite::createWithFrame(frame);
  if (!made) return;
  made->setPosition(at);
  slot.sprite = parent->addChild(std::move(made), kTileZ);
}

void BoardBottomLayer::vanish(Cell c) {
  Object_Ice_Type& slot = ctx_.state.ice[c];
  engine::Node* node = slot.sprite.get();
  engine::Node* parent = node ? node->parent() : ctx_.parent.get();
  // The circle goes first because positionOf still reads the picture. The fresh record then drops
  // type and hit points, so another hit on the cell does nothing.
  obstacles::lightCircle(parent, positionOf(c));
  if (node) node->removeFromParent();
  slot = Object_Ice_Type{};
}

void BoardBottomLayer::Crash_Ice_Object(Cell c) {
  if (!c.onBoard()) return;
  Object_Ice_Type& slot = ctx_.state.ice[c];
  const int type = slot.type;
  if (type == ICE_ICE || type == ICE_WEEDS) {
    slot.hp -= 1;
    CreateEffect_IceCrash(positionOf(c), slot.hp, type);
    if (slot.hp >= 1) {
      // Three hits left become 2 and show stage 2, then 1 and show stage 1. The cap keeps frameFor
      // inside its stages even if a slot started with more than 3.
      replacePicture(c, frameFor(type, std::min(slot.hp, 2)));
      return;
    }
    vanish(c);
    ctx_.hud.updateMissionCount(type == ICE_ICE ? MISSION_ICE : MISSION_WEEDS);
  } else if (type == ICE_HIDDEN_TILE) {
    slot.hp -= 1;
    CreateEffect_IceCoverCrash(positionOf(c), slot.hp);
    if (slot.hp >= 1) {
      replacePicture(c, "hidden_tiles_01.png");
      return;
    }
    vanish(c);
  }
}

void BoardBottomLayer::Crash_Ice_Infection_Object(Cell c) {
  if (!c.onBoard()) return;
  Object_Ice_Type& slot = ctx_.state.ice[c];
  // Hit points are not looked at: the first call empties the slot, and a repeated one stops here
  // without counting twice.
  if (slot.type != ICE_BAD_INFECTION) return;
  CreateEffect_InfectIceCrash(positionOf(c));
  if (engine::Node* n = slot.sprite.get()) n->removeFromParent();
  slot = Object_Ice_Type{};
  ++ctx_.counters.BreakIceInfectionObject;
  ctx_.hud.updateMissionCount(MISSION_BAD_INFECTION);
  ctx_.state.badInfectionBroken = true;
}

void BoardBottomLayer::CreateEffect_IceCrash(engine::Vec2 position, int hpLeft, int type) {
  if (type != ICE_ICE && type != ICE_WEEDS) return;
  // hpLeft is the value after the hit. Ice going from 3 to 2 picks "c" and the format
  // eff_tile_ice_c00%02d.png; fmt leaves the %02d alone, so it is still there for the burst to
  // number its frames.
  const char* stage = hpLeft == 2 ? "c" : hpLeft == 1 ? "b" : "a";
  const std::string format = type == ICE_ICE ? fmt::format("eff_tile_ice_{}00%02d.png", stage)
                                             : fmt::format("eff_weeds_0{}_%02d.png", hpLeft == 2   ? 3
                                                                                     : hpLeft == 1 ? 2
                                                                                                   : 1);
  obstacleOps_.obstacleBurst(position, format, 3, 3, 1.0f);
}

void BoardBottomLayer::CreateEffect_IceCoverCrash(engine::Vec2 position, int hpLeft) {
  const auto frames = engine::frameNames(hpLeft == 1 ? "eff_tile_hidden_b%04d.png" : "eff_tile_hidden_a%04d.png", 1, 4);
  obstacles::DebrisMotion motion;
  motion.rises = false;
  motion.fadeAfter = 0.7f;
  motion.spinLo = -400;
  motion.spinHi = 400;
  std::vector<obstacles::Chip> chips = obstacles::cornerChips(frames);
  // The tile's chips drift half as far as the others.
  for (obstacles::Chip& chip : chips) chip.driftLo = chip.driftLo * 2 / 3, chip.driftHi = chip.driftHi * 2 / 3;
  obstacles::throwDebris(ctx_.parent.get(), position, chips, motion, ctx_.random);
  ctx_.hud.playSound("sound/EFF_map_bl_remove3");
}

void BoardBottomLayer::CreateEffect_InfectIceCrash(engine::Vec2 position) {
  const auto frames = engine::frameNames("eff_map_bottom_infect_bad%04d.png", 1, 4);
  obstacles::throwDebris(ctx_.parent.get(), position, obstacles::cornerChips(frames), {}, ctx_.random);
  obstacles::lightCircle(ctx_.parent.get(), position);
  ctx_.hud.playSound("sound/EFF_map_bl_remove");
}

}  // namespace dorvy

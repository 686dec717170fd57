/*
 * Opens boxes layer by layer and throws the chips of boxes, webs and large line pieces. The layers
 * are named children of the block's sprite, so the box keeps no hit counter: what is still
 * attached decides what the next hit does. Once no upper layer is left the cover is cleared, and a
 * mission block inside leaves its cell and flies to the HUD, where its arrival moves it from one
 * counter to another.
 */
#include "board/obstacles/board_covers.h"

#include <algorithm>

#include "board/obstacles/obstacle_effects.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

void BoardCovers::CrashObject_Box(Cell c) {
  if (!c.onBoard()) return;
  BoardState& s = ctx_.state;
  engine::Node* block = s.cells[c].sprite.get();
  if (!block) return;
  using namespace engine;
  const Vec2 at = block->position();
  // The names are tried from the outside in, so a box built with fewer layers simply starts
  // further down the chain. Each of the three upper layers removes itself only at the end of its
  // animation and can be found by name until then.
  if (Node* ribbon = block->childByName("BoxRibbon")) {
    ribbon->run(sequence(fadeOut(0.2f), removeSelf()));
    CreateEffect_BoxCrash(at, 3);
  } else if (Node* band = block->childByName("BoxLine")) {
    band->run(sequence(spawn(moveTo(0.4f, {band->positionX(), 0}), scaleTo(0.4f, 2.0f, 0.1f)), removeSelf()));
    CreateEffect_BoxCrash(at, 2);
  } else if (Node* lid = block->childByName("BoxTop")) {
    lid->run(sequence(spawn(jumpTo(0.5f, lid->position() + Vec2{60, 20}, 60, 1), rotateTo(0.5f, 90)), removeSelf()));
    CreateEffect_BoxCrash(at, 1);
  } else {
    if (Node* bottom = block->childByName("BoxBottom")) {
      bottom->removeFromParent();
      CreateEffect_BoxCrash(at, 0);
      obstacles::lightCircle(block->parent(), at);
    }
    // The cover also goes when no layer was found at all, so a bare sprite cannot keep its cell
    // covered.
    s.cells[c].cover = COVER_NONE;
    if (s.cells[c].kind == BLOCK_MISSION_B) freeBlock(c);
  }
  s.boxHitMark[c] = false;
}

void BoardCovers::freeBlock(Cell c) {
  BoardState& s = ctx_.state;
  engine::Node* key = s.cells[c].sprite.get();
  hintOps_.stopHint();
  if (key) key->run(engine::removeSelf());
  s.cells[c] = BlockType{};
  s.fall[c].reset();
  const engine::Vec2 world =
      ctx_.parent ? ctx_.parent->convertToWorldSpace(ctx_.geometry.centre(c)) : ctx_.geometry.centre(c);
  // The key is counted as on its way before the flight starts, because the arrival callback takes
  // that count back.
  ++ctx_.counters.BreakBoxObject_1After;
  ctx_.hud.flyToMission(MISSION_MISSION_B, world, [this] { UpCount_BreakBoxKey(); });
  ctx_.hud.playSound("sound/EFF_spec_bl_get");
}

void BoardCovers::UpCount_BreakBoxKey() {
  BoardCounters& k = ctx_.counters;
  // The sum of both counters stays the same across an arrival: 2 arrived and 1 flying become 3 and
  // 0. The clamp keeps the second from going below 0.
  ++k.BreakBoxObject_1;
  k.BreakBoxObject_1After = std::max(0, k.BreakBoxObject_1After - 1);
  ctx_.hud.updateMissionCount(0);
}

void BoardCovers::CreateEffect_BoxCrash(engine::Vec2 position, int stage) {
  std::vector<std::string> frames;
  if (stage == 0 || stage == 1 || stage == 3) {
    const char* set = stage == 0 ? "a" : stage == 1 ? "b" : "c";
    frames = engine::frameNames(std::string("eff_map_top_box_") + set + "%04d.png", 1, 4);
  } else {
    // This set has three pictures for four chips, so the second is used twice.
    frames = {"eff_map_top_box_d0001.png", "eff_map_top_box_d0002.png", "eff_map_top_box_d0003.png",
              "eff_map_top_box_d0002.png"};
  }
  obstacles::throwDebris(ctx_.parent.get(), position, obstacles::cornerChips(frames), {}, ctx_.random);
  ctx_.hud.playSound("sound/EFF_map_bl_remove2");
}

void BoardCovers::CreateEffect_LockCrash(engine::Vec2 position) {
  const auto frames = engine::frameNames("eff_map_top_web%04d.png", 1, 5);
  std::vector<obstacles::Chip> chips = obstacles::cornerChips(frames);
  // The fifth piece of the web is not one of the corner chips and gets its own start offset and
  // drift range.
  chips.push_back({frames[4], obstacles::kChipOffsets[4], -600, 0, 100, 200});
  obstacles::throwDebris(ctx_.parent.get(), position, chips, {}, ctx_.random);
  ctx_.hud.playSound("sound/EFF_map_bl_remove");
}

void BoardCovers::CreateEffect_LineBoomCrash(engine::Vec2 position, float delay) {
  obstacles::DebrisMotion motion;
  motion.hiddenFor = delay;
  obstacles::throwDebris(ctx_.parent.get(), position,
                         obstacles::cornerChips(engine::frameNames("eff_hor_big_center_piece%04d.png", 1, 4)), motion,
                         ctx_.random);
}

}  // namespace dorvy

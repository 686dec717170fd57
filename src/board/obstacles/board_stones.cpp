/*
 * Takes hits on plain stones and butterfly stones, at once, after a delay, or in one pass over the
 * marked cells. These paths meet in hit, which picks the routine for the block's kind; that lowers
 * hp, throws chips and then either swaps the picture or clears the cell. stoneHitMark stands for a
 * hit that is still to be taken and keeps a second delayed one off the same cell. A broken
 * butterfly stone also sends its butterfly to the HUD, with one counter for the flight and one for
 * the arrival.
 */
#include "board/obstacles/board_stones.h"

#include <algorithm>
#include <vector>

#include "board/obstacles/obstacle_effects.h"
#include "board/rules/obstacles.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr int kStoneZ = 2000;

bool isStoneKind(int kind) { return kind == BLOCK_STONE || kind == BLOCK_BUTTERFLY_STONE; }

// The butterfly inside a cracked stone: it blinks twice, shivers and rests.
engine::Action flutter(engine::Vec2 centre) {
  using namespace engine;
  // The moves have absolute targets and end at the centre, so the loop does not wander. One round
  // lasts 4.4 seconds.
  return repeatForever(sequence(fadeOut(0.1f), fadeIn(0.1f), delay(1.3f), fadeOut(0.1f), fadeIn(0.1f), fadeOut(0.1f),
                                fadeIn(0.1f), moveTo(0.5f, centre + Vec2{4, 4}), moveTo(0.5f, centre - Vec2{4, 4}),
                                moveTo(0.5f, centre), delay(1.0f)));
}

// The glimmer through a stone's first crack.
engine::Action glimmer() {
  using namespace engine;
  return repeatForever(sequence(fadeTo(0.3f, 200), fadeTo(0.3f, 255), delay(0.5f)));
}

engine::Node* addPart(engine::Node* stone, const char* frame, const char* name, int z) {
  auto part = engine::Sprite::createWithFrame(frame);
  if (!part) return nullptr;
  const engine::Size size = stone->contentSize();
  // Children are placed in the stone's own coordinates, where half its size is the middle.
  part->setPosition({size.width / 2, size.height / 2});
  part->setName(name);
  return stone->addChild(std::move(part), z);
}

void moveBoxLayers(engine::Node& from, engine::Node& to) {
  // The layers are collected first because moving one changes the list of children being walked.
  std::vector<engine::Node*> layers;
  for (engine::Node* child : from.children())
    if (child->name().starts_with("Box")) layers.push_back(child);
  for (engine::Node* layer : layers) layer->moveTo(&to, layer->localZOrder());
}

}  // namespace

// Swaps the picture of a block that stays in its cell: the kind, hit points and cover in the
// record are untouched. Returns the new node, or null when there is no parent to put it under.
engine::Node* BoardStones::replacePicture(Cell c, const std::string& frame, bool endsHint) {
  BlockType& b = ctx_.state.cells[c];
  engine::Node* old = b.sprite.get();
  engine::Node* parent = old ? old->parent() : ctx_.parent.get();
  const engine::Vec2 at = old ? old->position() : ctx_.geometry.centre(c);
  // The hint is stopped while the old sprite is still in place, before anything it may be
  // animating goes away.
  if (endsHint) hintOps_.stopHint();
  b.sprite.reset();
  engine::Node* placed = nullptr;
  if (parent) {
    auto made = engine::Sprite::createWithFrameOrBlank(frame);
    made->setPosition(at);
    placed = parent->addChild(std::move(made), kStoneZ);
    b.sprite = placed;
    // A stone in a box keeps the layers of its box, a fading one included: they are children of its picture.
    if (old) moveBoxLayers(*old, *placed);
  }
  // The old picture goes last: its parent, its position and its box layers are all needed above,
  // and removing it earlier would take the layers with it.
  if (old) old->removeFromParent();
  return placed;
}

void BoardStones::clearCell(Cell c, bool endsHint) {
  BoardState& s = ctx_.state;
  if (endsHint) hintOps_.stopHint();
  if (engine::Node* n = s.cells[c].sprite.get()) n->removeFromParent();
  // The fresh record also drops the cover and hit points, and the fall entry is reset with it so
  // that no movement of the old block carries over to the empty cell.
  s.cells[c] = BlockType{};
  s.fall[c].reset();
}

void BoardStones::hitStone(Cell c, bool endsHint) {
  BlockType& b = ctx_.state.cells[c];
  engine::Node* sprite = b.sprite.get();
  const engine::Vec2 at = sprite ? sprite->position() : ctx_.geometry.centre(c);
  b.hp -= 1;
  // The chips are chosen by the hits left after this one, so a stone going from 2 to 1 throws the
  // set for 1.
  CreateEffect_StoneCrash(at, b.hp);
  if (b.hp >= 1) {
    replacePicture(c, rules::stoneFrame(b.hp), endsHint);
    return;
  }
  // This must come before clearCell, which removes the sprite whose parent is asked for here.
  obstacles::lightCircle(sprite ? sprite->parent() : ctx_.parent.get(), at);
  clearCell(c, endsHint);
}

void BoardStones::hitButterflyStone(Cell c, bool endsHint) {
  BlockType& b = ctx_.state.cells[c];
  engine::Node* sprite = b.sprite.get();
  const engine::Vec2 at = sprite ? sprite->position() : ctx_.geometry.centre(c);
  b.hp -= 1;
  CreateEffect_ButterFlyCrash(at, b.hp);
  if (b.hp < 1) {
    Create_Butterfly_Effect(at);
    clearCell(c, endsHint);
    return;
  }
  // A stone with 4 hits goes through three more pictures: at 3 the base with a glow, at 2 the same
  // base with a crack and a fluttering wing, at 1 another base with its own wing. The parts are
  // children of the picture and are built anew at each stage, since replacePicture carries over
  // only box layers.
  engine::Node* stone = replacePicture(c, b.hp == 1 ? "tile_special_05.png" : "tile_special_01.png", endsHint);
  // Without a picture the hit has still been counted; only the decoration is left out.
  if (!stone) return;
  const engine::Size size = stone->contentSize();
  const engine::Vec2 centre{size.width / 2, size.height / 2};
  if (b.hp >= 3) {
    if (engine::Node* glow = addPart(stone, "tile_special_02.png", "Sub_4", 1)) glow->run(glimmer());
  } else if (b.hp == 2) {
    addPart(stone, "tile_special_03.png", "Sub_2", 1);
    if (engine::Node* wing = addPart(stone, "tile_special_04.png", "Sub_3", 2)) wing->run(flutter(centre));
  } else {
    if (engine::Node* wing = addPart(stone, "tile_special_06.png", "Sub_1", 1)) wing->run(flutter(centre));
  }
}

// Blocks of other kinds are ignored, so callers may pass a cell whose stone has gone meanwhile.
// endsHint decides whether a running hint is stopped before the picture changes.
void BoardStones::hit(Cell c, bool endsHint) {
  if (!c.onBoard()) return;
  const int kind = ctx_.state.cells[c].kind;
  if (kind == BLOCK_STONE)
    hitStone(c, endsHint);
  else if (kind == BLOCK_BUTTERFLY_STONE)
    hitButterflyStone(c, endsHint);
}

void BoardStones::Crash_Stone_Object(Cell c) { hit(c, true); }

void BoardStones::Crash_Stone_Object_Delay(Cell c, float delay) {
  BoardState& s = ctx_.state;
  // A cell that is already marked refuses the hit, so several blasts reaching one stone during the
  // delay cost it a single hit point.
  if (!c.onBoard() || s.stoneHitMark[c] || !isStoneKind(s.cells[c].kind)) return;
  // The mark is set before the wait. If Crash_Stone_Play comes first, it takes the marked hit
  // itself, and the delayed one is dropped with the old picture, so the hit is not taken twice.
  s.stoneHitMark[c] = true;
  engine::Node* sprite = s.cells[c].sprite.get();
  if (!sprite) {
    Delay_Remove_StoneBlock(c);
    return;
  }
  // The hit waits on the stone's own picture: a hit that swaps the picture first drops this one.
  sprite->run(engine::sequence(engine::delay(delay), engine::call([this, c] { Delay_Remove_StoneBlock(c); })));
}

void BoardStones::Delay_Remove_StoneBlock(Cell c) {
  if (!c.onBoard()) return;
  // The stone may have been replaced by something else during the delay, so its kind is checked
  // again; the mark is cleared in either case, or the cell would refuse later delayed hits.
  if (isStoneKind(ctx_.state.cells[c].kind)) hit(c, true);
  ctx_.state.stoneHitMark[c] = false;
}

void BoardStones::Remove_StoneBlock(Cell c) {
  if (!c.onBoard()) return;
  // The hit is immediate and leaves a running hint alone, unlike the other ways in.
  hit(c, false);
  ctx_.state.stoneHitMark[c] = false;
}

// Takes the stone and box hits marked on the board, cell by cell, and returns whether there were
// any. A return inside the lambda ends the work for that cell only.
bool BoardStones::Crash_Stone_Play() {
  BoardState& s = ctx_.state;
  bool any = false;
  forEachCell([&](Cell c) {
    bool stone = s.stoneHitMark[c];
    const int kind = s.cells[c].kind;
    if (stone && kind == BLOCK_INFECTION_AREA) {
      hitOps_.hitInfectionArea(c, 0);
      s.stoneHitMark[c] = false;
      s.infectionAreaBroken = true;
      any = true;
      return;
    }
    if (stone && kind == BLOCK_BUTTERFLY_STONE) {
      hit(c, true);
      s.stoneHitMark[c] = false;
      any = true;
      return;
    }
    if (stone && kind == BLOCK_STONE) {
      hit(c, true);
      // There is no return here: a boxed stone with both marks loses a hit point and then a box
      // layer in the same pass. The local flag is cleared so that the last branch does not see the
      // hit again.
      s.stoneHitMark[c] = stone = false;
      any = true;
    }
    // The cell is read afresh, not through the earlier copy of its kind: a stone broken just above
    // has left no sprite and no cover, so its box mark does nothing.
    if (s.boxHitMark[c] && s.cells[c].sprite && s.cells[c].cover == COVER_BOX) {
      hitOps_.hitBox(c);
      s.boxHitMark[c] = false;
      any = true;
    } else if (stone && kind == BLOCK_PET_SNACK) {
      s.stoneHitMark[c] = false;  // a pet snack takes no stone hit
    }
  });
  // Marks on cells that matched no branch are dropped here, so they cannot hit whatever block
  // arrives there later.
  s.stoneHitMark.fill(false);
  s.boxHitMark.fill(false);
  return any;
}

void BoardStones::CreateEffect_StoneCrash(engine::Vec2 position, int hpLeft) {
  std::vector<std::string> frames;
  // The thicker the stone still is, the further the set moves from "a" to "d"; 1 and 3 or more
  // hits left mix pictures of two neighbouring sets.
  if (hpLeft <= 0) {
    frames = engine::frameNames("eff_tile_stone_a%04d.png", 1, 8);
  } else if (hpLeft == 1) {
    frames = engine::frameNames("eff_tile_stone_b%04d.png", 1, 2);
    for (const auto& f : engine::frameNames("eff_tile_stone_a%04d.png", 3, 8)) frames.push_back(f);
  } else if (hpLeft == 2) {
    frames = engine::frameNames("eff_tile_stone_c%04d.png", 1, 8);
  } else {
    frames = engine::frameNames("eff_tile_stone_d%04d.png", 1, 4);
    for (const auto& f : engine::frameNames("eff_tile_stone_c%04d.png", 1, 4)) frames.push_back(f);
  }
  std::vector<obstacles::Chip> chips;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::size_t corner = i % 4;
    // Heights alternate between a low and a higher jump; the last chip jumps low.
    const bool high = i % 2 == 1 && i != 7;
    chips.push_back({frames[i], i < 4 ? obstacles::kChipOffsets[corner] : engine::Vec2{},
                     obstacles::kChipDrifts[corner].lo, obstacles::kChipDrifts[corner].hi, 50, high ? 130 : 100});
  }
  obstacles::DebrisMotion motion;
  motion.fadeAfter = 1.0f;
  motion.spinLo = -400;
  motion.spinHi = 400;
  obstacles::throwDebris(ctx_.parent.get(), position, chips, motion, ctx_.random);
  ctx_.hud.playSound("sound/EFF_map_bl_remove3");
}

void BoardStones::CreateEffect_ButterFlyCrash(engine::Vec2 position, int) {
  std::vector<obstacles::Chip> chips;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::size_t corner = i % 4;
    // Two chips share each picture: i = 4 and i = 5 both give eff_map_special_03.png. The hits
    // left have no influence on this burst.
    chips.push_back({"eff_map_special_0" + std::to_string(i / 2 + 1) + ".png",
                     i < 4 ? obstacles::kChipOffsets[corner] : engine::Vec2{}, obstacles::kChipDrifts[corner].lo,
                     obstacles::kChipDrifts[corner].hi, 100, 200});
  }
  obstacles::throwDebris(ctx_.parent.get(), position, chips, {}, ctx_.random);
  ctx_.hud.playSound("sound/EFF_map_bl_remove3");
}

void BoardStones::Create_Butterfly_Effect(engine::Vec2 position) {
  // Counted as flying before the flight is started, since UpCount_BreakButterFly takes one off
  // again on arrival.
  ++ctx_.counters.BreakButterFly_After;
  const engine::Vec2 world = ctx_.parent ? ctx_.parent->convertToWorldSpace(position) : position;
  ctx_.hud.flyToMission(MISSION_BUTTERFLY, world, [this] { UpCount_BreakButterFly(); });
}

void BoardStones::UpCount_BreakButterFly() {
  BoardCounters& k = ctx_.counters;
  ++k.BreakButterFly;
  // With 1 arrived and 2 flying, an arrival gives 2 and 1. The clamp keeps the flying count from
  // becoming negative.
  k.BreakButterFly_After = std::max(0, k.BreakButterFly_After - 1);
  ctx_.hud.updateMissionCount(0);
}

}  // namespace dorvy

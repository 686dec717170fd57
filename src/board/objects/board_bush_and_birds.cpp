/*
 * Both throws follow one path: a rule picks the cells, a picture flies to each, a halfway callback
 * hides what lies there and a landing callback writes the new content into the board state. Weeds
 * change the floor in state.ice, while birds change the blocks in state.cells through the shared
 * landing helpers. The methods take row before column, but a Cell is built column first, so the
 * two swap places on the way in and out. Birds taken off a house wait in savedBirds_, owned by
 * this class, until reattachBirds hands them to the next picture.
 */
#include "board/objects/board_bush_and_birds.h"

#include <algorithm>
#include <cmath>

#include "board/board_effects.h"
#include "board/rules/mission_objects.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr float kDropItemScale = 0.5f;

}  // namespace

// ---- Bush --------------------------------------------------------------------------------------------------------

std::vector<Cell> BoardBushAndBirds::Get_PossiblePos_Mission20_For_Bush(int row, int column) const {
  return rules::bushWeedCells(ctx_.state, Cell{column, row});
}

void BoardBushAndBirds::spreadWeeds(int row, int column, engine::Vec2 centre) {
  for (Cell c : Get_PossiblePos_Mission20_For_Bush(row, column)) {
    if (!c.onBoard()) continue;
    // The callbacks run after the loop has ended, so each keeps its own copy of the cell. Until
    // the tile lands, the floor's type and hit points are unchanged.
    MakeBlock_Effect_Bush(
        centre, ctx_.geometry.centre(c), "tile_weeds_02.png", 0, 1.0f,
        [this, c] { HideOriginalBlock_For_Bush(c.y, c.x); }, [this, c] { ChangeBlock20_For_Bush(c.y, c.x); });
  }
}

void BoardBushAndBirds::MakeBlock_Effect_Bush(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay,
                                              float scale, std::function<void()> halfway,
                                              std::function<void()> landed) {
  engine::Node* layer = ctx_.parent.get();
  // Without a block layer neither callback runs, so the floor keeps its old content.
  if (!layer) return;
  auto tile = engine::Sprite::createWithFrameOrBlank(frame);
  tile->setPosition(from);
  tile->setScale(0);
  tile->setOpacity(0);
  // The tile overshoots its cell by one unit along the flight, then settles.
  engine::Vec2 dir = to - from;
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // A flight of (30, 40) has length 50 and gives the direction (0.6, 0.8). A tile that lands where
  // it started has length 0; it skips the division and simply has no overshoot.
  if (length > 0) dir = {dir.x / length, dir.y / length};
  using namespace engine;
  // After the delay, `halfway` runs at 0.25 s, shortly before the 0.3 s flight ends. The settling
  // takes 0.1 s and the pause 0.05 s, so `landed` runs at 0.45 s. It comes before removeSelf so
  // that the real weeds are in place when the flying tile goes.
  layer->addChild(std::move(tile), 2)
      ->run(sequence(engine::delay(delay),
                     spawn(fadeIn(0.1f), easeSineOut(moveTo(0.3f, to + dir)), easeSineOut(scaleTo(0.3f, 1.45f * scale)),
                           sequence(engine::delay(0.25f), call(std::move(halfway)))),
                     spawn(easeSineIn(moveTo(0.1f, to)), easeSineIn(scaleTo(0.1f, scale))), engine::delay(0.05f),
                     call(std::move(landed)), removeSelf()));
}

void BoardBushAndBirds::HideOriginalBlock_For_Bush(int row, int column) {
  const Cell c{column, row};
  if (!c.onBoard()) return;
  if (engine::Node* n = ctx_.state.ice[c].sprite.get()) n->setOpacity(0);
}

// The floor record changes only together with a new weeds node: either in place of the old floor
// picture or, on a bare cell, at the cell's centre. An old picture without a parent is just made
// visible again and its record is left alone.
void BoardBushAndBirds::ChangeBlock20_For_Bush(int row, int column) {
  const Cell c{column, row};
  if (!c.onBoard()) return;
  BoardState& s = ctx_.state;
  Object_Ice_Type& floor = s.ice[c];
  auto weeds = [] {
    auto w = engine::Sprite::createWithFrameOrBlank("tile_weeds_02.png");
    w->setScale(1);
    w->setOpacity(255);
    return w;
  };
  if (engine::Node* old = floor.sprite.get()) {
    old->setOpacity(255);
    if (engine::Node* parent = old->parent()) {
      auto w = weeds();
      w->setPosition(old->position());
      old->removeFromParent();
      floor.sprite = parent->addChild(std::move(w), 2);
      floor.type = ICE_WEEDS;
      floor.hp = 2;
    }
  } else if (engine::Node* layer = ctx_.parent.get()) {
    auto w = weeds();
    w->setPosition(ctx_.geometry.centre(c));
    floor.sprite = layer->addChild(std::move(w), 2);
    floor.type = ICE_WEEDS;
    floor.hp = 2;
  }
  // Worked out afresh at each landing instead of being switched off, because a second bush may
  // still need hits when the first one's weeds land.
  ctx_.counters.IsExistBush = std::any_of(s.bigBlocks.begin(), s.bigBlocks.end(), [](const BigBlockInfo& b) {
    return b.kind == BLOCK_PINK_BOX && b.needsHits();
  });
}

// ---- Bird house --------------------------------------------------------------------------------------------------

std::vector<Cell> BoardBushAndBirds::Get_PossiblePos_Mission30_For_BirdHouse() {
  return rules::birdHouseTargets(ctx_.state, ctx_.random);
}

void BoardBushAndBirds::releaseBirds(engine::Vec2 from) {
  for (Cell c : Get_PossiblePos_Mission30_For_BirdHouse()) {
    auto halfway = [this, c] { HideOriginalBlock_For_BirdHouse(c.y, c.x); };
    auto landed = [this, c] { ChangeBlockMissionA_For_BirdHouse(c.y, c.x); };
    // Each bird gets its own start within 0.2 s, so they do not leave in step.
    const float delay = ctx_.random.uniformReal(0.0f, 0.2f);
    if (BoardEffects* fx = ctx_.flow.effects()) {
      // The effects layer has its own coordinates, so both ends of the flight go from board space
      // to world space and then into that layer.
      fx->MakeBlock_Effect_BirdHouse(fx->fromWorld(ctx_.toWorld(from)),
                                     fx->fromWorld(ctx_.toWorld(ctx_.geometry.centre(c))), "object_mission_a.png",
                                     delay, 0.5f, engine::call(halfway), engine::call(landed));
    } else {
      landAfterWait(ctx_, delay, halfway, landed);
    }
  }
}

void BoardBushAndBirds::HideOriginalBlock_For_BirdHouse(int row, int column) {
  hideLandingCell(ctx_, Cell{column, row});
}

void BoardBushAndBirds::ChangeBlockMissionA_For_BirdHouse(int row, int column) {
  landBlock(ctx_, turnOps_, hintOps_, missionOps_, Cell{column, row}, "object_mission_a.png", kDropItemScale,
            BLOCK_DROP_1);
}

// An empty cell is left as it is, marks included. Otherwise the picture, the record, the fall data
// and the target mark go together, so nothing of the old block is left for the next one. The
// falling tick is not restarted here.
void BoardBushAndBirds::RemoveBlock_For_BirdHouse(int row, int column) {
  const Cell c{column, row};
  if (!c.onBoard()) return;
  BoardState& s = ctx_.state;
  if (!s.cells[c].hasBlock()) return;
  hintOps_.stopHint();
  if (engine::Node* sprite = s.cells[c].sprite.get()) sprite->removeFromParent();
  s.cells[c] = BlockType{};
  s.fall[c].reset();
  s.targetMark[c] = false;
}

void BoardBushAndBirds::Make_Bird_For_BirdHouse(int bird, engine::Node* house) {
  if (!house || bird < 1 || bird > 3) return;
  struct Perch {
    const char* name;
    int z;
    float dx, y, height, squashX, squashY;
  };
  static constexpr Perch kPerches[3] = {{"NAMEBIRD1", 2, 23, 110, 30, 1.1f, 0.9f},
                                        {"NAMEBIRD2", 1, -20, 115, 40, 1.2f, 0.8f},
                                        {"NAMEBIRD3", 0, 15, 136, 50, 1.2f, 0.8f}};
  // Birds count from 1, the table from 0. On a house 160 wide, bird 1 starts at (80, 50) and lands
  // at (80 + 23, 110) = (103, 110).
  const Perch& p = kPerches[bird - 1];
  const float w = house->contentSize().width;
  const engine::Vec2 perch{w / 2 + p.dx, p.y};
  auto sprite = engine::Sprite::createWithFrameOrBlank("block_special_doughnutoven_07.png");
  sprite->setName(p.name);
  sprite->setPosition({w / 2, 50});
  using namespace engine;
  // The jump, the tilting and the turn back to upright all end at 0.45 s. The landing then
  // squashes the bird and dips it by 1.5, and the last step returns it to the exact perch and to
  // scale 1.
  house->addChild(std::move(sprite), p.z)
      ->run(sequence(spawn(jumpTo(0.45f, perch, p.height, 1), sequence(rotateBy(0.15f, -10), rotateBy(0.3f, 20)),
                           sequence(delay(0.4f), rotateTo(0.05f, 0))),
                     spawn(scaleBy(0.1f, p.squashX, p.squashY), moveBy(0.05f, {0, -1.5f})),
                     spawn(easeSineIn(moveTo(0.1f, perch)), scaleTo(0.1f, 1))));
}

// A bird that sits on another node is left alone, and the answer is true on every path. The z
// order is read before detaching, so the bird can go back to the same depth.
bool BoardBushAndBirds::CallFuncInsertBird(engine::Node* bird, engine::Node* house) {
  if (!bird || bird->parent() != house) return true;
  const int z = bird->localZOrder();
  savedBirds_.emplace_back(bird->detach(), z);
  return true;
}

void BoardBushAndBirds::reattachBirds(engine::Node* house) {
  // Without a new picture the birds stay in the list, ready for a later call.
  if (!house) return;
  for (auto& [bird, z] : savedBirds_)
    if (bird) house->addChild(std::move(bird), z);
  savedBirds_.clear();
}

}  // namespace dorvy

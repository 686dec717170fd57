// The board builder's map objects: drop items, stones and butterfly stones, the bottom layer (ice, weeds,
// infection, hidden tiles), statues, and the warp and exit markers. The field under them (mask, tiles, border,
// spawn markers, covers, guide lines) is built in board_builder.cpp.
#include <algorithm>
#include <string>

#include "board/board_builder.h"
#include "board/rules/cell_codes.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

using engine::Node;
using engine::Vec2;

// Drawing order of the map objects on the block batch node and the board.
constexpr int kItemZ = 10;
constexpr int kStoneZ = 2100;
// Ice and the other bottom tiles sit one step above the statues at 1, so they cover a statue until
// they go. Good infection at 5 lies over both and still under the drop items at 10.
constexpr int kIceZ = 2;
constexpr int kGoodInfectionZ = 5;
constexpr int kStatueZ = 1;
constexpr int kWarpZ = 100;
constexpr int kExitZ = 1;

constexpr float kWarpReach = 19;  // a warp marker sits this far off its cell centre, along the fall
// Ten frames take 0.3 s at this pace and 0.5 s at the animated one.
constexpr engine::Seconds kBadInfectionFrame = 0.03f;
constexpr engine::Seconds kBadInfectionFrameAnimated = 0.05f;

// The ten frames of a bad-infection tile growing in, played once.
engine::Action badInfectionGrowth(engine::Seconds frameTime) {
  // The name list is built on the first call and shared by all later tiles.
  static const std::vector<std::string> kGrowth = engine::frameNames("map_bottom_infect_bad_%02d.png", 1, 10);
  return engine::playFrames(kGrowth, frameTime);
}

}  // namespace

// Walks each column from the top row down. An unbuilt cell is passed over, an empty cell without a
// drop code is passed over too, and the first built cell that already holds something ends the
// column. A drop code below such a cell makes no item, so the result depends on what was placed in
// the grid before this runs.
void BoardBuilder::CreateMapObject_Stone(bool animated) {
  const MapData* a = area();
  Node* parent = batch();
  if (!a || !parent) return;
  BoardState& s = ctx_.state;
  for (int x = 0; x < kBoardWidth; ++x) {
    for (int y = kBoardHeight - 1; y >= 0; --y) {
      const Cell c{x, y};
      if (!built(c)) continue;
      if (s.cells[c].kind != BLOCK_EMPTY) break;
      const int v = code(a->blockLayer, c);
      if (v < CODE_DROP_1 || v > CODE_DROP_3) continue;
      static const char* kFrames[] = {"object_mission_a.png", "object_mission_a02.png", "object_mission_a03.png"};
      static const int kKinds[] = {BLOCK_DROP_1, BLOCK_DROP_2, BLOCK_DROP_3};
      // The code picks both the frame and the kind by its distance from CODE_DROP_1: code 31 gives
      // index 1, so object_mission_a02.png and BLOCK_DROP_2.
      auto item = engine::Sprite::createWithFrameOrBlank(kFrames[v - CODE_DROP_1]);
      item->setPosition(ctx_.geometry.centre(c));
      using namespace engine;
      if (!animated) {
        item->setScale(0.5f);
        // The glow: every 3 to 5 s a short flash while it turns half a round.
        auto glow = engine::Sprite::createWithFrameOrBlank("eff_mission_object_001.png");
        const Size size = item->contentSize();
        glow->setPosition(size.width / 2, size.height / 2);
        glow->setOpacity(0);
        glow->setScale(2.0f);
        // Drawn once per item, so an item keeps one pace for good while its neighbours flash at
        // other moments. With u = 0.5 the wait is 4 s, and the flash and the turn then share the
        // next second.
        const float u = ctx_.random.unit();
        glow->run(repeatForever(sequence(
            delay(3 + 2 * u), spawn(sequence(fadeIn(0.5f), delay(0.3f), fadeOut(0.2f)), rotateBy(1.0f, 180)))));
        item->addChild(std::move(glow), -1);
      } else {
        // Starts smaller than the resting scale of 0.5, which popIn brings it to; without
        // animation the item has 0.5 from the start.
        item->setScale(0.2f);
      }
      dropOld(c);
      Node* n = parent->addChild(std::move(item), kItemZ);
      if (animated) popIn(n, c, 0.5f);
      s.cells[c].sprite = n;
      s.cells[c].kind = kKinds[v - CODE_DROP_1];
      s.cells[c].cover = COVER_NONE;
    }
  }
}

// Unlike the drop items, a stone does not ask whether its cell is empty: whatever picture stands
// there is dropped and the cell is overwritten.
void BoardBuilder::CreateMapObject_Stone_Crash(bool animated) {
  const MapData* a = area();
  Node* parent = batch();
  if (!a || !parent) return;
  BoardState& s = ctx_.state;
  forEachCell([&](Cell c) {
    const int v = code(a->blockLayer, c);
    if (!built(c) || v < CODE_STONE_1 || v > CODE_STONE_4) return;
    static const char* kFrames[] = {"tile_stone_a0004.png", "tile_stone_a0003.png", "tile_stone_a0002.png",
                                    "tile_stone_a0001.png"};
    dropOld(c);
    // The frames run backwards against the codes. Code 12 has index 2, so it shows
    // tile_stone_a0002.png and gets 12 - 9 = 3 hit points; code 10 shows a0004 with 1.
    auto stone = engine::Sprite::createWithFrameOrBlank(kFrames[v - CODE_STONE_1]);
    stone->setPosition(ctx_.geometry.centre(c));
    // Only the starting scale differs; both ways end at 1.0, through popIn or through the bounce
    // below.
    stone->setScale(animated ? 0.4f : 0.3f);
    Node* n = parent->addChild(std::move(stone), kStoneZ);
    if (animated)
      popIn(n, c, 1.0f);
    else
      n->run(engine::easeBounceOut(engine::scaleTo(0.5f, 1.0f)));
    s.cells[c].sprite = n;
    s.cells[c].kind = BLOCK_STONE;
    s.cells[c].hp = v - 9;
  });
}

// Builds the stone with its parts as one small tree and only then hands it to the batch node,
// because the parts are added through the local owner, which is given up by the move.
void BoardBuilder::CreateMapObject_Stone_Butterfly(bool animated) {
  const MapData* a = area();
  Node* parent = batch();
  if (!a || !parent) return;
  BoardState& s = ctx_.state;
  forEachCell([&](Cell c) {
    const int v = code(a->blockLayer, c);
    if (!built(c) || v < CODE_BUTTERFLY_1 || v > CODE_BUTTERFLY_10) return;
    dropOld(c);
    auto stone =
        engine::Sprite::createWithFrameOrBlank(v == CODE_BUTTERFLY_1 ? "tile_special_05.png" : "tile_special_01.png");
    stone->setPosition(ctx_.geometry.centre(c));
    stone->setScale(1.0f);
    const engine::Size size = stone->contentSize();
    // Parts are placed in the stone's own space, so its middle is half its content size and not
    // the cell's centre.
    const Vec2 mid{size.width / 2, size.height / 2};
    auto part = [&](const char* frame, const char* name, int z) {
      auto p = engine::Sprite::createWithFrameOrBlank(frame);
      p->setPosition(mid);
      p->setName(name);
      return stone->addChild(std::move(p), z);
    };
    using namespace engine;
    // Stays null for the stones without a moving butterfly, which then skip the shuffle below.
    Node* last = nullptr;
    // Codes 150 and 151 have a moving part, and in 151 only Sub_3 moves while Sub_2 stays still.
    // Code 152 has a part that pulses between opacity 200 and 255, and 153 a still one. Codes 154
    // to 159 show the bare stone.
    switch (v - CODE_BUTTERFLY_1) {
      case 0:
        last = part("tile_special_06.png", "Sub_1", 1);
        break;
      case 1:
        part("tile_special_03.png", "Sub_2", 1);
        last = part("tile_special_04.png", "Sub_3", 2);
        break;
      case 2:
        part("tile_special_02.png", "Sub_4", 1)
            ->run(repeatForever(sequence(fadeTo(0.3f, 200), fadeTo(0.3f, 255), delay(0.5f))));
        break;
      case 3:
        part("tile_special_a02.png", "Sub_5", 1);
        break;
      default:
        break;
    }
    // One round lasts 4.4 s. The moves go to absolute points and the last one returns to mid, so
    // the part does not drift however often it repeats.
    if (last) {
      // The butterfly inside blinks twice and shuffles a little, over and over.
      last->run(repeatForever(sequence(fadeOut(0.1f), fadeIn(0.1f), delay(1.3f), fadeOut(0.1f), fadeIn(0.1f),
                                       fadeOut(0.1f), fadeIn(0.1f), moveTo(0.5f, mid + Vec2{4, 4}),
                                       moveTo(0.5f, mid - Vec2{4, 4}), moveTo(0.5f, mid), delay(1.0f))));
    }
    Node* n = parent->addChild(std::move(stone), kStoneZ);
    if (animated) popIn(n, c, 1.0f);
    s.cells[c].sprite = n;
    s.cells[c].kind = BLOCK_BUTTERFLY_STONE;
    // Code 150 gives 1 hit point and code 159 gives 10.
    s.cells[c].hp = v - 149;
  });
}

void BoardBuilder::CreateMapObject_Ice(bool animated) {
  const MapData* a = area();
  Node* parent = batch();
  if (!a || !parent) return;
  BoardState& s = ctx_.state;
  forEachCell([&](Cell c) {
    if (!built(c)) return;
    // The board's table says which codes it builds; a code it leaves out builds nothing here.
    const rules::BottomLayerTable& table = ctx_.tuning.bottomLayer;
    const int v = code(a->bottomLayer, c);
    const rules::IceSpec spec = table.objectFor(v);
    if (spec.type == ICE_NONE) return;
    const int type = spec.type, hp = spec.hp;
    // Codes that the table shows at once keep their full size even when the area is animated; they
    // get neither the small start nor the pop.
    const bool popping = animated && !table.showsAtOnce(v);
    auto obj = engine::Sprite::createWithFrameOrBlank(spec.frame);
    obj->setPosition(ctx_.geometry.centre(c));
    if (popping) obj->setScale(0.4f);
    const bool good = type == ICE_GOOD_INFECTION;
    Node* n = parent->addChild(std::move(obj), good ? kGoodInfectionZ : kIceZ);
    // Good infection is also recorded outside the ice grid: the cell is marked, and one such tile
    // is enough to switch on fillInfectionActive for the board.
    if (good) {
      s.goodInfectionMark[c] = true;
      s.fillInfectionActive = true;
    }
    if (type == ICE_BAD_INFECTION) {
      using namespace engine;
      // The wait shrinks as column times row grows: cell (2, 3) starts six steps before the base,
      // while cells in column 0 or row 0 wait the whole base. Without animation the growth starts
      // right away.
      const Seconds wait =
          animated ? ctx_.tuning.staggerBase - ctx_.tuning.staggerStep * static_cast<float>(c.x * c.y) : 0;
      n->run(sequence(delay(wait), badInfectionGrowth(animated ? kBadInfectionFrameAnimated : kBadInfectionFrame)));
    }
    if (popping) popIn(n, c, 1.0f);
    Object_Ice_Type& ice = s.ice[c];
    ice.sprite = n;
    ice.type = type;
    ice.hp = hp;
  });
  // Only the animated way builds the statues from here. After the plain one the caller has to call
  // CreateMapObject_Statue itself; after the animated one a second call would add every statue
  // again.
  if (animated) CreateMapObject_Statue();
}

void BoardBuilder::CreateMapObject_Statue() {
  const MapData* a = area();
  Node* parent = batch();
  if (!a || !parent) return;
  BoardState& s = ctx_.state;
  forEachCell([&](Cell c) {
    if (!built(c)) return;
    const int v = code(a->topLayer, c);
    if (v < CODE_TOP_STATUE_1X2 || v > CODE_TOP_STATUE_2X3) return;
    static const char* kFrames[] = {"hidden_object_1x2.png", "hidden_object_2x2.png", "hidden_object_2x3.png"};
    static const int kWidth[] = {1, 2, 2};
    static const int kHeight[] = {2, 2, 3};
    const int type = v - CODE_TOP_STATUE_1X2;
    auto statue = engine::Sprite::createWithFrameOrBlank(kFrames[type]);
    // Anchored at its lower left corner, so a statue of several cells spreads right and up from
    // the one cell that carries its code. A 2x3 statue on cell (3, 2) covers columns 3 and 4 and
    // rows 2 to 4.
    statue->setAnchorPoint({0, 0});
    statue->setPosition(ctx_.geometry.lowerLeft(c));
    Object_Statue record;
    record.sprite = parent->addChild(std::move(statue), kStatueZ);
    record.type = type;
    record.width = kWidth[type];
    record.height = kHeight[type];
    record.anchor = c;
    // Records are appended to a list that is not emptied here, so each one notes the area it
    // belongs to.
    record.area = ctx_.counters.MapSubIndex;
    s.statues.push_back(std::move(record));
  });
}

void BoardBuilder::makeWarpMarker(Cell c, bool start) {
  Node* parent = batch();
  const MapData* a = area();
  // The cell comes straight from the level's connection data, so it is checked before it is used
  // as an index into the gravity layer.
  if (!parent || !a || !c.onBoard()) return;
  auto marker = engine::Sprite::createWithFrameOrBlank(start ? "map_warp_start_eff.png" : "map_warp_end_eff.png");
  marker->setBlendFunc(engine::blend::kColorAdditive);
  float turn = 0;
  Vec2 offset{};
  // The start marker lies on the side the blocks fall towards and the end marker on the side they
  // come from, turned half a round against each other. With gravity down, the start is 19 below
  // the centre at 0 degrees and the end 19 above it at 180.
  switch (code(a->gravityLayer, c)) {
    case GRAVITY_LEFT:
      turn = start ? 90 : 270;
      offset = {start ? -kWarpReach : kWarpReach, 0};
      break;
    case GRAVITY_RIGHT:
      turn = start ? 270 : 90;
      offset = {start ? kWarpReach : -kWarpReach, 0};
      break;
    case GRAVITY_UP:
      turn = start ? 180 : 0;
      offset = {0, start ? kWarpReach : -kWarpReach};
      break;
    case GRAVITY_DOWN:
      turn = start ? 0 : 180;
      offset = {0, start ? -kWarpReach : kWarpReach};
      break;
    // For any other gravity value the marker stays unturned on the cell's centre.
    default:
      break;
  }
  marker->setRotation(turn);
  marker->setPosition(ctx_.geometry.centre(c) + offset);
  const engine::Size size = marker->contentSize();
  auto glow = engine::Sprite::createWithFrameOrBlank(start ? "map_warp_start.png" : "map_warp_end.png");
  // Anchored at the middle of its lower edge, so the change of height in the loop below stretches
  // the glow from that edge and leaves its foot in place.
  glow->setAnchorPoint({0.5f, 0});
  glow->setPosition(size.width / 2, 0);
  using namespace engine;
  glow->run(repeatForever(sequence(scaleTo(1.5f, 1.0f, 0.7f), scaleTo(1.5f, 1.0f, 1.0f))));
  marker->addChild(std::move(glow), 0);
  warpMarkers_.emplace_back(parent->addChild(std::move(marker), kWarpZ));
}

void BoardBuilder::CreateConnection_IN_Image() {
  // A marker may already have left the scene, so each handle is tested before its node is removed.
  // Clearing first lets this be called again without doubling markers.
  for (auto& m : warpMarkers_)
    if (Node* n = m.get()) n->removeFromParent();
  warpMarkers_.clear();
  const int here = ctx_.counters.MapSubIndex;
  const int areas = ctx_.level.set ? static_cast<int>(ctx_.level.set->areas.size()) : 0;
  // Every area's connections are searched, not just the current one's, since a warp listed in one
  // area can end in another. A connection that starts and ends here gets both markers.
  for (int i = 0; i < areas; ++i) {
    const MapData* a = ctx_.level.area(i);
    if (!a) continue;
    for (const MapConnect& k : a->connects) {
      if (k.startArea == here) makeWarpMarker({k.startX, k.startY}, true);
      if (k.endArea == here) makeWarpMarker({k.endX, k.endY}, false);
    }
  }
}

void BoardBuilder::CreateObjectOutGate_Image() {
  // The old markers go before the area is checked, so a missing area leaves none behind.
  for (auto& m : exitMarkers_)
    if (Node* n = m.get()) n->removeFromParent();
  exitMarkers_.clear();
  const MapData* a = area();
  Node* parent = batch();
  if (!a || !parent) return;
  for (const Vec2& p : a->boxes) {
    // The exits are stored as float points that hold column and row, not screen positions; points
    // off the board are skipped.
    const Cell c{static_cast<int>(p.x), static_cast<int>(p.y)};
    if (!c.onBoard()) continue;
    auto gate = engine::Sprite::createWithFrameOrBlank("map_bottom_mission.png");
    gate->setPosition(ctx_.geometry.centre(c));
    exitMarkers_.emplace_back(parent->addChild(std::move(gate), kExitZ));
  }
}

}  // namespace dorvy

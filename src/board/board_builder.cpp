#include "board/board_builder.h"

#include <algorithm>
#include <string>

#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

using engine::Node;
using engine::Vec2;

// Build and drawing order on the block batch node and the board.
constexpr int kTileZ = 0;
constexpr int kOutlineZ = -2;
constexpr int kCornerZ = 0;
constexpr int kItemZ = 10;
constexpr int kStoneZ = 2100;
constexpr int kIceZ = 2;
constexpr int kGoodInfectionZ = 5;
constexpr int kStatueZ = 1;
constexpr int kWarpZ = 100;
constexpr int kExitZ = 1;
constexpr int kGuideZ = 100000;
constexpr int kSpawnMarkerZ = 200000;
constexpr float kSpawnMarkerReach = 60;  // a spawn marker sits this far upstream of its cell centre
constexpr float kWarpReach = 19;
constexpr engine::Seconds kFadeTime = 0.1f;
constexpr engine::Seconds kBadInfectionFrame = 0.03f;
constexpr engine::Seconds kBadInfectionFrameAnimated = 0.05f;

// The ten frames of a bad-infection tile growing in, played once.
engine::Action badInfectionGrowth(engine::Seconds frameTime) {
  using namespace engine;
  std::vector<Action> steps;
  for (int i = 1; i <= 10; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "map_bottom_infect_bad_%02d.png", i);
    steps.push_back(callOn([frame = std::string(name)](Node& n) {
      if (auto* s = dynamic_cast<Sprite*>(&n)) s->setSpriteFrame(frame);
    }));
    steps.push_back(delay(frameTime));
  }
  return sequence(std::move(steps));
}

// The icon a spawn point with one kind shows.
const char* spawnIcon(int kind) {
  switch (kind) {
    case 7:
      return "icon_block_special_balloon.png";
    case 30:
      return "icon_object_mission_a.png";
    case 31:
      return "icon_object_mission_a02.png";
    case 32:
      return "icon_object_mission_a03.png";
    case 50:
      return "icon_block_ver.png";
    case 60:
      return "icon_block_hor.png";
    case 70:
      return "icon_block_bomb.png";
    case 80:
      return "icon_block_spe.png";
    case 81:
      return "icon_block_rocket.png";
    case 160:
      return "icon_block_special_cookie.png";
    case 163:
      return "icon_block_special_pig.png";
    case 177:
      return "icon_block_special_coin.png";
    default:
      return "icon_block0001.png";
  }
}

}  // namespace

bool BoardBuilder::built(Cell c) const { return ctx_.state.cellMask[c] && ctx_.state.holes[c].type != 1; }

Node* BoardBuilder::addPiece(const char* frame, Cell c, int z) {
  Node* parent = batch();
  if (!parent) return nullptr;
  auto piece = engine::Sprite::createWithFrameOrBlank(frame);
  piece->setPosition(ctx_.geometry.centre(c));
  Node* n = parent->addChild(std::move(piece), z);
  tiles_.emplace_back(n);
  return n;
}

void BoardBuilder::dropOld(Cell c) {
  BlockType& b = ctx_.state.cells[c];
  if (Node* old = b.sprite.get()) {
    if (hooks_.stopHint) hooks_.stopHint();
    old->removeFromParent();
  }
  b.sprite.reset();
}

void BoardBuilder::popIn(Node* node, Cell c, float endScale) const {
  if (!node) return;
  using namespace engine;
  const Seconds wait = ctx_.tuning.staggerBase - ctx_.tuning.staggerStep * static_cast<float>(c.x * c.y);
  node->setVisible(false);
  node->run(sequence(delay(wait), show(), easeBackOut(scaleTo(ctx_.tuning.popInTime, endScale))));
}

void BoardBuilder::FirstSetting_UseBlock() {
  BoardState& s = ctx_.state;
  if (const MapData* a = area()) {
    forEachCell([&](Cell c) {
      s.cellMask[c] = code(a->maskLayer, c) != 0;
      s.gravity[c] = static_cast<std::uint8_t>(gravityOf(code(a->gravityLayer, c)));
    });
  }
  if (const MapDataLight* m = ctx_.level.mission()) s.colourCount = m->blockKindCount;
  if (s.colourCount > 6) s.colourCount = 5;
}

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
        const float u = ctx_.random.unit();
        glow->run(repeatForever(sequence(
            delay(3 + 2 * u), spawn(sequence(fadeIn(0.5f), delay(0.3f), fadeOut(0.2f)), rotateBy(1.0f, 180)))));
        item->addChild(std::move(glow), -1);
      } else {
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
    auto stone = engine::Sprite::createWithFrameOrBlank(kFrames[v - CODE_STONE_1]);
    stone->setPosition(ctx_.geometry.centre(c));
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
    const Vec2 mid{size.width / 2, size.height / 2};
    auto part = [&](const char* frame, const char* name, int z) {
      auto p = engine::Sprite::createWithFrameOrBlank(frame);
      p->setPosition(mid);
      p->setName(name);
      return stone->addChild(std::move(p), z);
    };
    using namespace engine;
    Node* last = nullptr;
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
    s.cells[c].hp = v - 149;
  });
}

const char* BoardBuilder::outlineFrame(bool b, bool t, bool l, bool r) {
  const int key = (b ? 1 : 0) | (t ? 2 : 0) | (l ? 4 : 0) | (r ? 8 : 0);
  switch (key) {
    case 2:
      return "1_01.png";
    case 8:
      return "1_02.png";
    case 1:
      return "1_03.png";
    case 4:
      return "1_04.png";
    case 2 | 8:
      return "2_01.png";
    case 1 | 8:
      return "2_02.png";
    case 1 | 4:
      return "2_03.png";
    case 2 | 4:
      return "2-04.png";
    case 1 | 4 | 8:
      return "3_01.png";
    case 1 | 2 | 4:
      return "3_02.png";
    case 2 | 4 | 8:
      return "3_03.png";
    case 1 | 2 | 8:
      return "3_04.png";
    case 1 | 2:
      return "6_01.png";
    case 4 | 8:
      return "6_02.png";
    case 15:
      return "4_0.png";
    default:
      return "";
  }
}

void BoardBuilder::Make_Map_OutLine(Cell c) {
  const BoardState& s = ctx_.state;
  if (!s.cellMask[c]) return;
  auto open = [&](Cell n) { return !n.onBoard() || !s.cellMask[n]; };
  const char* frame =
      outlineFrame(open(c.offset(0, -1)), open(c.offset(0, 1)), open(c.offset(-1, 0)), open(c.offset(1, 0)));
  if (*frame) addPiece(frame, c, kOutlineZ);
}

void BoardBuilder::Make_Map_OutLine_SideCheck(Cell c) {
  const BoardState& s = ctx_.state;
  auto used = [&](Cell n) { return s.cellMask[n]; };
  if (c.y > 0 && c.x > 0 && !used(c.offset(0, -1)) && used(c.offset(-1, -1))) addPiece("5_04.png", c, kCornerZ);
  if (c.y > 0 && c.x < 8 && !used(c.offset(0, -1)) && used(c.offset(1, -1))) addPiece("5_01.png", c, kCornerZ);
  if (c.y < 10 && c.x > 0 && !used(c.offset(0, 1)) && used(c.offset(-1, 1))) addPiece("5_03.png", c, kCornerZ);
  if (c.y < 10 && c.x < 8 && !used(c.offset(0, 1)) && used(c.offset(1, 1))) addPiece("5_02.png", c, kCornerZ);
}

Vec2 BoardBuilder::boardPosition(int minColumn, int maxColumn, int minRow, int maxRow, bool animated) const {
  const BoardScreen screen = hooks_.screen ? hooks_.screen() : BoardScreen{};
  const float s = screen.boardScale;
  const float rows = static_cast<float>(10 - maxRow - minRow);
  const float columns = static_cast<float>(8 - maxColumn - minColumn);
  const float vertical =
      animated ? rows * 37.5f * s : rows * 37.5f * (screen.visibleSize.height / screen.windowSize.height);
  const float horizontal = animated ? s * 76 * 0.5f * columns * s : s * 76 * 0.5f * columns;
  return {screen.visibleOrigin.x + horizontal + screen.visibleSize.width / 2,
          screen.visibleOrigin.y + vertical + screen.visibleSize.height / 2};
}

void BoardBuilder::CreateMapBlock(bool animated) {
  BoardState& s = ctx_.state;
  for (auto& t : tiles_)
    if (Node* n = t.get()) n->removeFromParent();
  tiles_.clear();
  fnSpecialBlockGuideLineInit(false);
  const MapData* a = area();
  Node* parent = batch();
  int minRow = kBoardHeight, maxRow = -1, minColumn = kBoardWidth, maxColumn = -1;
  forEachCell([&](Cell c) {
    if (!built(c)) return;
    minRow = std::min(minRow, c.y);
    maxRow = std::max(maxRow, c.y);
    minColumn = std::min(minColumn, c.x);
    maxColumn = std::max(maxColumn, c.x);
    addPiece((c.x + c.y) % 2 ? "tile_basic_b.png" : "tile_basic_a.png", c, kTileZ);
    if (!animated && parent && parent->parent()) {
      // The four edge lights of the cell's guide line, hidden until a guide shows them.
      tagSPECIALBLOCKGUIDELINE& g = s.guideLines[c];
      for (int i = 0; i < 4; ++i) {
        if (Node* e = g.edges[static_cast<std::size_t>(i)].get()) {
          e->setVisible(false);
          continue;
        }
        auto light = engine::Sprite::createWithFrame("tile_basic_light.png");
        if (!light) continue;
        light->setPosition(ctx_.geometry.centre(c));
        light->setRotation(90.0f * static_cast<float>(i));
        light->setVisible(false);
        g.edges[static_cast<std::size_t>(i)] = parent->parent()->addChild(std::move(light), kGuideZ);
      }
      g.shown = false;
    }
    Make_Map_OutLine(c);
    Make_Map_OutLine_SideCheck(c);
    if (a && s.cells[c].kind == BLOCK_EMPTY && code(a->blockLayer, c) != CODE_NO_BLOCK) {
      if (Node* old = s.cells[c].sprite.get()) old->removeFromParent();
      s.cells[c].sprite.reset();
      if (hooks_.makeBlock) hooks_.makeBlock(c, code(a->blockLayer, c), animated);
    }
  });
  if (maxRow >= 0) {
    const BoardScreen screen = hooks_.screen ? hooks_.screen() : BoardScreen{};
    const float rows = static_cast<float>(10 - maxRow - minRow);
    verticalOffset_ = animated ? rows * 37.5f : rows * 37.5f * (screen.visibleSize.height / screen.windowSize.height);
    if (!animated) horizontalOffset_ = screen.boardScale * 76 * 0.5f * static_cast<float>(8 - maxColumn - minColumn);
    if (hooks_.placeBoard) hooks_.placeBoard(boardPosition(minColumn, maxColumn, minRow, maxRow, animated));
  }
  Create_StartPoint();
}

void BoardBuilder::Create_StartPoint() {
  for (auto& m : spawnMarkers_)
    if (Node* n = m.get()) n->removeFromParent();
  spawnMarkers_.clear();
  const MapData* a = area();
  Node* parent = batch();
  Node* board = parent ? parent->parent() : nullptr;
  if (!a || !board) return;
  for (std::size_t i = 0; i < a->createPoints.size(); ++i) {
    const Cell c{static_cast<int>(a->createPoints[i].x), static_cast<int>(a->createPoints[i].y)};
    if (!c.onBoard()) continue;
    std::vector<int> kinds;
    if (i < a->createOdds.size())
      for (const auto& [kind, weight] : a->createOdds[i])
        if (kind > 0 && weight > 0) kinds.push_back(kind);
    if (kinds.empty()) continue;
    auto marker = engine::Sprite::createWithFrameOrBlank("block_special_slot_01.png");
    Vec2 offset{0, kSpawnMarkerReach};
    float turn = 0;
    switch (code(a->gravityLayer, c)) {
      case GRAVITY_UP:
        offset = {0, -kSpawnMarkerReach};
        turn = 180;
        break;
      case GRAVITY_RIGHT:
        offset = {-kSpawnMarkerReach, 0};
        turn = 270;
        break;
      case GRAVITY_LEFT:
        offset = {kSpawnMarkerReach, 0};
        turn = 90;
        break;
      default:
        break;
    }
    marker->setPosition(ctx_.geometry.centre(c) + offset);
    marker->setRotation(turn);
    const engine::Size size = marker->contentSize();
    const bool one = kinds.size() == 1;
    auto icon = engine::Sprite::createWithFrameOrBlank(one ? spawnIcon(kinds.front()) : "block_special_slot_04.png");
    icon->setScale(one ? 0.45f : 1.0f);
    icon->setRotation(-turn);
    icon->setPosition(size.width / 2, size.height / 2 + 2);
    marker->addChild(std::move(icon), 1);
    for (int z : {2, 3}) {
      auto rim =
          engine::Sprite::createWithFrameOrBlank(z == 2 ? "block_special_slot_02.png" : "block_special_slot_03.png");
      rim->setPosition(size.width / 2, 10);
      marker->addChild(std::move(rim), z);
    }
    spawnMarkers_.emplace_back(board->addChild(std::move(marker), kSpawnMarkerZ));
  }
}

void BoardBuilder::CreateMapBlock_ForTop() {
  const MapData* a = area();
  if (!a) return;
  BoardState& s = ctx_.state;
  forEachCell([&](Cell c) {
    if (!built(c)) return;
    const int v = code(a->topLayer, c);
    Node* block = s.cells[c].sprite.get();
    if (!block) return;
    const engine::Size size = block->contentSize();
    const float w = size.width, h = size.height;
    auto add = [&](const char* frame, Vec2 anchor, float scale, Vec2 at, const char* name, int z) {
      auto part = engine::Sprite::createWithFrameOrBlank(frame);
      part->setAnchorPoint(anchor);
      part->setScale(scale);
      part->setPosition(at);
      part->setName(name);
      block->addChild(std::move(part), z);
    };
    if (v >= CODE_TOP_BOX_BOTTOM && v <= CODE_TOP_BOX_RIBBON) {
      add("map_top_box_down.png", {0.5f, 1.0f}, 2.0f, {w / 2, h / 2}, "BoxBottom", 1);
      if (v >= CODE_TOP_BOX) add("map_top_box_up.png", {0.5f, 0}, 2.0f, {w / 2, h / 2 - 14}, "BoxTop", 1);
      if (v >= CODE_TOP_BOX_LOCK) add("map_top_box_lock.png", {0.5f, 0.5f}, 1.96f, {w / 2, h / 2 - 6}, "BoxLine", 1);
      if (v >= CODE_TOP_BOX_RIBBON)
        add("map_top_box_kraken.png", {0.5f, 0.5f}, 2.0f, {w / 2, h / 2 + 18}, "BoxRibbon", 1);
      s.cells[c].cover = COVER_BOX;
    } else if (v == CODE_TOP_WEB) {
      add("map_top_web.png", {0.5f, 0.5f}, 2.0f, {w / 2, h / 2}, "Spider", 10);
      s.cells[c].cover = COVER_WEB;
    }
  });
}

void BoardBuilder::CreateMapObject_Ice(bool animated) {
  const MapData* a = area();
  Node* parent = batch();
  if (!a || !parent) return;
  BoardState& s = ctx_.state;
  forEachCell([&](Cell c) {
    if (!built(c)) return;
    const int v = code(a->bottomLayer, c);
    const char* frame = nullptr;
    int type = ICE_NONE, hp = 0;
    if (v >= CODE_BOTTOM_ICE_1 && v <= CODE_BOTTOM_ICE_3) {
      static const char* kIce[] = {"tile_ice_a0001.png", "tile_ice_a0002.png", "tile_ice_a0003.png"};
      frame = kIce[v - CODE_BOTTOM_ICE_1];
      type = ICE_ICE;
      hp = v - CODE_BOTTOM_ICE_1 + 1;
    } else if (v == CODE_BOTTOM_BAD_INFECTION) {
      frame = "map_bottom_infect_bad_10.png";
      type = ICE_BAD_INFECTION;
      hp = 1;
    } else if (v == CODE_BOTTOM_HIDDEN_1 || v == CODE_BOTTOM_HIDDEN_2) {
      frame = v == CODE_BOTTOM_HIDDEN_1 ? "hidden_tiles_01.png" : "hidden_tiles_02.png";
      type = ICE_HIDDEN_TILE;
      hp = v - CODE_BOTTOM_HIDDEN_1 + 1;
    } else if (v == CODE_BOTTOM_GOOD_INFECTION) {
      frame = "map_bottom_infect_good.png";
      type = ICE_GOOD_INFECTION;
      hp = 1;
    } else if (v >= CODE_BOTTOM_WEEDS_1 && v <= CODE_BOTTOM_WEEDS_3) {
      static const char* kWeeds[] = {"tile_weeds_01.png", "tile_weeds_02.png", "tile_weeds_03.png"};
      frame = kWeeds[v - CODE_BOTTOM_WEEDS_1];
      type = ICE_WEEDS;
      hp = v - CODE_BOTTOM_WEEDS_1 + 1;
    }
    if (!frame) return;
    auto obj = engine::Sprite::createWithFrameOrBlank(frame);
    obj->setPosition(ctx_.geometry.centre(c));
    if (animated) obj->setScale(0.4f);
    const bool good = type == ICE_GOOD_INFECTION;
    Node* n = parent->addChild(std::move(obj), good ? kGoodInfectionZ : kIceZ);
    if (good) {
      s.goodInfectionMark[c] = true;
      s.fillInfectionActive = true;
    }
    if (type == ICE_BAD_INFECTION) {
      using namespace engine;
      const Seconds wait =
          animated ? ctx_.tuning.staggerBase - ctx_.tuning.staggerStep * static_cast<float>(c.x * c.y) : 0;
      n->run(sequence(delay(wait), badInfectionGrowth(animated ? kBadInfectionFrameAnimated : kBadInfectionFrame)));
    }
    if (animated) popIn(n, c, 1.0f);
    Object_Ice_Type& ice = s.ice[c];
    ice.sprite = n;
    ice.type = type;
    ice.hp = hp;
  });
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
    statue->setAnchorPoint({0, 0});
    statue->setPosition(ctx_.geometry.centre(c) - Vec2{38, 38});
    Object_Statue record;
    record.sprite = parent->addChild(std::move(statue), kStatueZ);
    record.type = type;
    record.width = kWidth[type];
    record.height = kHeight[type];
    record.anchor = c;
    record.area = ctx_.counters.MapSubIndex;
    s.statues.push_back(std::move(record));
  });
}

void BoardBuilder::makeWarpMarker(Cell c, bool start) {
  Node* parent = batch();
  const MapData* a = area();
  if (!parent || !a || !c.onBoard()) return;
  auto marker = engine::Sprite::createWithFrameOrBlank(start ? "map_warp_start_eff.png" : "map_warp_end_eff.png");
  marker->setBlendFunc(engine::blend::kColorAdditive);
  float turn = 0;
  Vec2 offset{};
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
    default:
      break;
  }
  marker->setRotation(turn);
  marker->setPosition(ctx_.geometry.centre(c) + offset);
  const engine::Size size = marker->contentSize();
  auto glow = engine::Sprite::createWithFrameOrBlank(start ? "map_warp_start.png" : "map_warp_end.png");
  glow->setAnchorPoint({0.5f, 0});
  glow->setPosition(size.width / 2, 0);
  using namespace engine;
  glow->run(repeatForever(sequence(scaleTo(1.5f, 1.0f, 0.7f), scaleTo(1.5f, 1.0f, 1.0f))));
  marker->addChild(std::move(glow), 0);
  warpMarkers_.emplace_back(parent->addChild(std::move(marker), kWarpZ));
}

void BoardBuilder::CreateConnection_IN_Image() {
  for (auto& m : warpMarkers_)
    if (Node* n = m.get()) n->removeFromParent();
  warpMarkers_.clear();
  const int here = ctx_.counters.MapSubIndex;
  const int areas = ctx_.level.set ? static_cast<int>(ctx_.level.set->areas.size()) : 0;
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
  for (auto& m : exitMarkers_)
    if (Node* n = m.get()) n->removeFromParent();
  exitMarkers_.clear();
  const MapData* a = area();
  Node* parent = batch();
  if (!a || !parent) return;
  for (const Vec2& p : a->boxes) {
    const Cell c{static_cast<int>(p.x), static_cast<int>(p.y)};
    if (!c.onBoard()) continue;
    auto gate = engine::Sprite::createWithFrameOrBlank("map_bottom_mission.png");
    gate->setPosition(ctx_.geometry.centre(c));
    exitMarkers_.emplace_back(parent->addChild(std::move(gate), kExitZ));
  }
}

void BoardBuilder::fnSpecialBlockGuideLineInit(bool fade) {
  BoardState& s = ctx_.state;
  if (!s.guideLineShown) return;
  using namespace engine;
  for (tagSPECIALBLOCKGUIDELINE& g : s.guideLines) {
    for (auto& e : g.edges) {
      Node* n = e.get();
      if (!n) continue;
      if (!fade) {
        n->setVisible(false);
      } else {
        n->stopAllActions();
        n->run(sequence(fadeOut(0.3f), hide()));
      }
    }
    g.shown = false;
  }
  s.guideLineShown = false;
}

void BoardBuilder::clearDecor() {
  using namespace engine;
  for (auto* list : {&tiles_, &warpMarkers_, &exitMarkers_}) {
    for (auto& m : *list)
      if (Node* n = m.get()) n->run(sequence(fadeOut(kFadeTime), removeSelf()));
    list->clear();
  }
  for (auto& m : spawnMarkers_)
    if (Node* n = m.get()) n->removeFromParent();
  spawnMarkers_.clear();
}

void BoardBuilder::hideDecor() {
  for (auto* list : {&tiles_, &warpMarkers_, &exitMarkers_})
    for (auto& m : *list)
      if (Node* n = m.get()) n->setVisible(false);
}

std::vector<engine::Handle<Node>> BoardBuilder::takeTiles() {
  std::vector<engine::Handle<Node>> out;
  out.swap(tiles_);
  return out;
}

}  // namespace dorvy

/*
 * Builds the visible board from the current area's map data: tiles, borders, backing, guide
 * lights, blocks, covers and spawn markers. The cell mask has to be filled first, by one of the
 * FirstSetting methods, because it decides which cells are built. CreateMapBlock then lays the
 * field and places the board, and CreateMapBlock_ForTop comes after it, since covers hang on block
 * sprites that must already exist. Field pieces share one baked layer and are tracked by handles
 * in tiles_, through which later calls hide, fade, remove or hand them over.
 */
#include "board/board_builder.h"

#include <algorithm>
#include <string>

#include "engine/action.h"
#include "engine/baked_layer.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

using engine::Node;
using engine::Vec2;

// Drawing order of the field's layer on the block batch node, of the pieces within it, and on the board.
constexpr int kFieldZ = -3;
constexpr int kTileZ = 0;
// Within the field the backing lies lowest, the outline above it and the tiles over both, so the
// outline shows only where no tile covers it.
constexpr int kBackingZ = -3;
constexpr int kOutlineZ = -2;
constexpr int kCornerZ = 0;
constexpr int kGuideZ = 100000;
constexpr int kSpawnMarkerZ = 200000;
constexpr float kSpawnMarkerReach = 60;  // a spawn marker sits this far upstream of its cell centre
constexpr engine::Seconds kFadeTime = 0.1f;
// The deep blue of the border's backing, which also shows in the seams between the tiles.
constexpr engine::Color4B kBackingColour{20, 58, 133, 255};

// The icon a spawn point with one kind (a block-layer code) shows.
const char* spawnIcon(int kind) {
  // Any kind without a picture of its own, such as a plain colour, shows the general block icon.
  switch (kind) {
    case CODE_BALLOON:
      return "icon_block_special_balloon.png";
    case CODE_DROP_1:
      return "icon_object_mission_a.png";
    case CODE_DROP_2:
      return "icon_object_mission_a02.png";
    case CODE_DROP_3:
      return "icon_object_mission_a03.png";
    case CODE_LINE_VERTICAL_1:
      return "icon_block_ver.png";
    case CODE_LINE_HORIZONTAL_1:
      return "icon_block_hor.png";
    case CODE_BOMB_1:
      return "icon_block_bomb.png";
    case CODE_COLOR_BOMB:
      return "icon_block_spe.png";
    case CODE_FISH_1:
      return "icon_block_rocket.png";
    case CODE_PET_SNACK:
      return "icon_block_special_cookie.png";
    case CODE_PIG:
      return "icon_block_special_pig.png";
    case CODE_COIN:
      return "icon_block_special_coin.png";
    default:
      return "icon_block0001.png";
  }
}

}  // namespace

// A cell can be in the mask and still not be built: a hole of type 1 gets no tile, backing or
// block.
bool BoardBuilder::built(Cell c) const { return ctx_.state.cellMask[c] && ctx_.state.holes[c].type != 1; }

Node* BoardBuilder::fieldLayer() {
  Node* parent = batch();
  if (!parent) return nullptr;
  Node* field = field_.get();
  // A field layer left under a different batch node is not reused; a new one is made under the
  // current batch, so pieces always join the board being built.
  if (!field || field->parent() != parent) {
    // The field stays still through most of play: it is drawn as one picture while it does.
    field = parent->addChild(engine::BakedLayer::create(), kFieldZ);
    field->setName("field");
    field_ = field;
  }
  return field;
}

engine::Sprite* BoardBuilder::addPiece(const char* frame, Cell c, int z) {
  Node* parent = fieldLayer();
  if (!parent) return nullptr;
  auto piece = engine::Sprite::createWithFrameOrBlank(frame);
  piece->setPosition(ctx_.geometry.centre(c));
  engine::Sprite* n = parent->addChild(std::move(piece), z);
  // Every piece is recorded here, because CreateMapBlock and clearDecor find the pieces to remove
  // through this list alone.
  tiles_.emplace_back(n);
  return n;
}

// Empties the cell's sprite but leaves the rest of its record. The hint is stopped before the
// sprite leaves its parent, and only when there is a sprite to remove.
void BoardBuilder::dropOld(Cell c) {
  BlockType& b = ctx_.state.cells[c];
  if (Node* old = b.sprite.get()) {
    hintOps_.stopHint();
    old->removeFromParent();
  }
  b.sprite.reset();
}

// Uses the same wait as the block factory, so a piece and a block in the same cell appear
// together. The node stays hidden until its wait ends.
void BoardBuilder::popIn(Node* node, Cell c, float endScale) const {
  if (!node) return;
  using namespace engine;
  const Seconds wait = ctx_.tuning.staggerBase - ctx_.tuning.staggerStep * static_cast<float>(c.x * c.y);
  node->setVisible(false);
  node->run(sequence(delay(wait), show(), easeBackOut(scaleTo(ctx_.tuning.popInTime, endScale))));
}

void BoardBuilder::copyAreaMask() {
  BoardState& s = ctx_.state;
  // Without an area the mask and gravity keep their former values.
  if (const MapData* a = area()) {
    forEachCell([&](Cell c) {
      s.cellMask[c] = code(a->maskLayer, c) != 0;
      s.gravity[c] = static_cast<std::uint8_t>(gravityOf(code(a->gravityLayer, c)));
    });
  }
}

void BoardBuilder::FirstSetting_UseBlock() {
  BoardState& s = ctx_.state;
  copyAreaMask();
  if (const MapDataLight* m = ctx_.level.mission()) s.colourCount = m->blockKindCount;
  // A count above 6 becomes 5, not 6: a mission asking for 7 colours plays with 5. The map tool's
  // variant below takes the count as it is.
  if (s.colourCount > 6) s.colourCount = 5;
}

void BoardBuilder::FirstSetting_UseBlock_For_Maptool() {
  copyAreaMask();
  if (const MapDataLight* m = ctx_.level.mission()) ctx_.state.colourCount = m->blockKindCount;
}

// Picks the border picture from the set of open sides. Each side is one bit: bottom 1, top 2, left
// 4, right 8. A cell open at the top and right gives 2 | 8 = 10 and so "2_01.png"; a lone cell
// gives 15.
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
    // No open side (key 0) needs no border; callers test for the empty string.
    default:
      return "";
  }
}

void BoardBuilder::addBacking() {
  Node* parent = fieldLayer();
  if (!parent) return;
  // Runs of built cells along each row, a run stacked on the rows above while they hold the same run: one opaque
  // rectangle for a plain board, a few for a shaped one. Nothing drawn before the board shows through them.
  struct Run {
    int x0, x1, y0, y1;
  };
  std::vector<Run> open, done;
  // Rows are taken in order, and the open list holds just the runs that reach the row before. A
  // full 9 by 11 board ends as one rectangle. If row 3 lacks column 4, there are four: rows 0 to
  // 2, the two pieces of row 3, and rows 4 to 10.
  for (int y = 0; y < kBoardHeight; ++y) {
    std::vector<Run> row;
    for (int x = 0; x < kBoardWidth; ++x) {
      if (!built({x, y})) continue;
      // A cell lengthens the last run only when it touches it; a gap of even one column starts a
      // new run.
      if (!row.empty() && row.back().x1 == x - 1)
        row.back().x1 = x;
      else
        row.push_back({x, x, y, y});
    }
    std::vector<Run> next;
    for (Run r : row) {
      // Both ends must match. A run that is wider or narrower than the one before starts a new
      // rectangle, so no rectangle covers a cell that is not built.
      auto same = std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.x0 == r.x0 && o.x1 == r.x1; });
      if (same != open.end()) {
        // The run takes over the first row of the one it continues, which leaves the open list so
        // that it is not also counted as finished.
        r.y0 = same->y0;
        open.erase(same);
      }
      next.push_back(r);
    }
    // Whatever is still in the open list was not continued by this row, so those rectangles are
    // complete.
    done.insert(done.end(), open.begin(), open.end());
    open.swap(next);
  }
  // Runs that reach the last row have no following row to close them.
  done.insert(done.end(), open.begin(), open.end());
  // A tile's picture covers one cell's pitch.
  const BoardGeometry& g = ctx_.geometry;
  const Vec2 halfPitch{g.columnSpacing / 2, g.rowSpacing / 2};
  for (const Run& r : done) {
    // Cell centres are widened by half a pitch on each side, so neighbouring rectangles meet
    // without a gap.
    const Vec2 low = g.centre({r.x0, r.y0}) - halfPitch;
    const Vec2 high = g.centre({r.x1, r.y1}) + halfPitch;
    auto backing = engine::LayerColor::create(kBackingColour, {high.x - low.x, high.y - low.y});
    backing->setPosition(low);
    tiles_.emplace_back(parent->addChild(std::move(backing), kBackingZ));
  }
}

// Looks at the mask rather than at built(), so a type 1 hole does not count as an open side for
// its neighbours.
void BoardBuilder::Make_Map_OutLine(Cell c) {
  const BoardState& s = ctx_.state;
  if (!s.cellMask[c]) return;
  // Beyond the board's edge counts as open, which gives edge cells their border. The range test
  // must come first, before the mask is read.
  auto open = [&](Cell n) { return !n.onBoard() || !s.cellMask[n]; };
  const char* frame =
      outlineFrame(open(c.offset(0, -1)), open(c.offset(0, 1)), open(c.offset(-1, 0)), open(c.offset(1, 0)));
  // The border shows only along its open sides: the backing fills the cell under it.
  if (!*frame) return;
  if (engine::Sprite* piece = addPiece(frame, c, kOutlineZ)) piece->setTightFit(true);
}

// Fills the inner corners where the outline turns. A corner piece is added when the cell directly
// below or above is unused but the one diagonally beside it is used. For cell (4, 5), an unused
// (4, 4) with a used (3, 4) adds "5_04.png".
void BoardBuilder::Make_Map_OutLine_SideCheck(Cell c) {
  const BoardState& s = ctx_.state;
  auto used = [&](Cell n) { return s.cellMask[n]; };
  // The comparisons with 0, 8 and 10 keep both neighbours on the board, as used() has no range
  // test of its own. They must stay ahead of it in each condition.
  if (c.y > 0 && c.x > 0 && !used(c.offset(0, -1)) && used(c.offset(-1, -1))) addPiece("5_04.png", c, kCornerZ);
  if (c.y > 0 && c.x < 8 && !used(c.offset(0, -1)) && used(c.offset(1, -1))) addPiece("5_01.png", c, kCornerZ);
  if (c.y < 10 && c.x > 0 && !used(c.offset(0, 1)) && used(c.offset(-1, 1))) addPiece("5_03.png", c, kCornerZ);
  if (c.y < 10 && c.x < 8 && !used(c.offset(0, 1)) && used(c.offset(1, 1))) addPiece("5_02.png", c, kCornerZ);
}

// Finds where the board node must stand for the built cells to be centred in the visible area.
Vec2 BoardBuilder::boardPosition(int minColumn, int maxColumn, int minRow, int maxRow, bool animated) const {
  const BoardScreen screen = stage_.screen();
  const float s = screen.boardScale;
  const BoardGeometry& g = ctx_.geometry;
  const float rows = static_cast<float>(2 * g.origin.y - maxRow - minRow);
  // Twice the distance, in columns, from the middle of the built cells to the origin column. With
  // the origin at 4, columns 0 to 8 give 0 and no shift, while columns 0 to 6 give 2, which times
  // half a column's spacing moves the board one column to the right.
  const float columns = static_cast<float>(2 * g.origin.x - maxColumn - minColumn);
  const float halfRow = g.rowSpacing * 0.5f;
  const float vertical =
      animated ? rows * halfRow * s : rows * halfRow * (screen.visibleSize.height / screen.windowSize.height);
  const float horizontal = animated ? s * g.columnSpacing * 0.5f * columns * s : s * g.columnSpacing * 0.5f * columns;
  return {screen.visibleOrigin.x + horizontal + screen.visibleSize.width / 2,
          screen.visibleOrigin.y + vertical + screen.visibleSize.height / 2};
}

// Rebuilds the field of the current area and fills the empty cells with their blocks. When
// animated, blocks get the staggered arrival and no guide lights are made.
void BoardBuilder::CreateMapBlock(bool animated) {
  BoardState& s = ctx_.state;
  // The handles may outlive their nodes, so each is tested before removal. The old pieces must go
  // first, or the new field would be laid over them.
  for (auto& t : tiles_)
    if (Node* n = t.get()) n->removeFromParent();
  tiles_.clear();
  fnSpecialBlockGuideLineInit(false);
  const MapData* a = area();
  Node* parent = batch();
  // The limits start inside out, so the first built cell sets all four and a maxRow of -1
  // afterwards means that no cell was built.
  int minRow = kBoardHeight, maxRow = -1, minColumn = kBoardWidth, maxColumn = -1;
  forEachCell([&](Cell c) {
    if (!built(c)) return;
    minRow = std::min(minRow, c.y);
    maxRow = std::max(maxRow, c.y);
    minColumn = std::min(minColumn, c.x);
    maxColumn = std::max(maxColumn, c.x);
    // The parity of column plus row gives the checkerboard: (0, 0) takes picture a, (1, 0) and (0,
    // 1) take b.
    addPiece((c.x + c.y) % 2 ? "tile_basic_b.png" : "tile_basic_a.png", c, kTileZ);
    if (!animated && parent && parent->parent()) {
      // The four edge lights of the cell's guide line, hidden until a guide shows them.
      tagSPECIALBLOCKGUIDELINE& g = s.guideLines[c];
      for (int i = 0; i < 4; ++i) {
        // Lights from an earlier build are hidden and used again, so rebuilding does not pile up
        // four more per cell.
        if (Node* e = g.edges[static_cast<std::size_t>(i)].get()) {
          e->setVisible(false);
          continue;
        }
        auto light = engine::Sprite::createWithFrame("tile_basic_light.png");
        // This create call can yield nothing, in which case the edge stays empty; code that walks
        // the edges has to allow for that.
        if (!light) continue;
        light->setPosition(ctx_.geometry.centre(c));
        // One picture serves all four edges, turned by 0, 90, 180 and 270 degrees about the cell's
        // centre.
        light->setRotation(90.0f * static_cast<float>(i));
        light->setVisible(false);
        // The lights hang on the board node, not the field layer, so removing the tiles leaves
        // them in place.
        g.edges[static_cast<std::size_t>(i)] = parent->parent()->addChild(std::move(light), kGuideZ);
      }
      g.shown = false;
    }
    Make_Map_OutLine(c);
    Make_Map_OutLine_SideCheck(c);
    // Only cells whose record is empty are filled, so blocks already on the board survive a
    // rebuild. A sprite left in such a cell is removed before the new block is made.
    if (a && s.cells[c].kind == BLOCK_EMPTY && code(a->blockLayer, c) != CODE_NO_BLOCK) {
      if (Node* old = s.cells[c].sprite.get()) old->removeFromParent();
      s.cells[c].sprite.reset();
      blockOps_.makeBlock(c, code(a->blockLayer, c), animated);
    }
  });
  addBacking();
  // With no built cell there is nothing to centre, and the board and the stored offsets stay as
  // they were.
  if (maxRow >= 0) {
    const BoardScreen screen = stage_.screen();
    const BoardGeometry& g = ctx_.geometry;
    const float rows = static_cast<float>(2 * g.origin.y - maxRow - minRow);
    const float halfRow = g.rowSpacing * 0.5f;
    verticalOffset_ =
        animated ? rows * halfRow : rows * halfRow * (screen.visibleSize.height / screen.windowSize.height);
    if (!animated)
      horizontalOffset_ =
          screen.boardScale * g.columnSpacing * 0.5f * static_cast<float>(2 * g.origin.x - maxColumn - minColumn);
    stage_.placeBoard(boardPosition(minColumn, maxColumn, minRow, maxRow, animated));
  }
  // Spawn markers hang on the board node, so they move with it wherever placeBoard puts it.
  Create_StartPoint();
}

// Replaces all spawn markers. The old ones are removed even when there is no area or board to make
// new ones for.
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
    // Odds are matched to spawn points by index, and the list may be shorter than the list of
    // points. A point without odds, or with no positive kind and weight, gets no marker.
    if (i < a->createOdds.size())
      for (const auto& [kind, weight] : a->createOdds[i])
        if (kind > 0 && weight > 0) kinds.push_back(kind);
    if (kinds.empty()) continue;
    auto marker = engine::Sprite::createWithFrameOrBlank("block_special_slot_01.png");
    Vec2 offset{0, kSpawnMarkerReach};
    float turn = 0;
    // The marker stands where blocks come from, opposite to the pull of gravity. With gravity to
    // the right it sits 60 to the left of the cell's centre, turned by 270 degrees. The default is
    // downward gravity, with the marker above.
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
    // A single kind shows its own icon at a reduced scale; several kinds share one general picture
    // at full size.
    auto icon = engine::Sprite::createWithFrameOrBlank(one ? spawnIcon(kinds.front()) : "block_special_slot_04.png");
    icon->setScale(one ? 0.45f : 1.0f);
    // Turning the icon back by the marker's angle keeps it upright: 270 and -270 cancel out.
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

// Adds the box or web covers on top of finished blocks and records them in the cells. A cell
// without a block sprite is passed over, its cover in the record left unchanged.
void BoardBuilder::CreateMapBlock_ForTop() {
  const MapData* a = area();
  if (!a) return;
  BoardState& s = ctx_.state;
  forEachCell([&](Cell c) {
    if (!built(c)) return;
    const int v = code(a->topLayer, c);
    Node* block = s.cells[c].sprite.get();
    // Covers are children of the block, so they move and disappear with it. This is why the blocks
    // have to be made first.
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
    // The box codes rise in steps, and each level includes the parts of those below it:
    // CODE_TOP_BOX_LOCK adds bottom, top and lock, and only the highest adds the ribbon as well.
    if (v >= CODE_TOP_BOX_BOTTOM && v <= CODE_TOP_BOX_RIBBON) {
      add("map_top_box_down.png", {0.5f, 1.0f}, 2.0f, {w / 2, h / 2}, "BoxBottom", 1);
      if (v >= CODE_TOP_BOX) add("map_top_box_up.png", {0.5f, 0}, 2.0f, {w / 2, h / 2 - 14}, "BoxTop", 1);
      if (v >= CODE_TOP_BOX_LOCK) add("map_top_box_lock.png", {0.5f, 0.5f}, 1.96f, {w / 2, h / 2 - 6}, "BoxLine", 1);
      if (v >= CODE_TOP_BOX_RIBBON)
        add("map_top_box_kraken.png", {0.5f, 0.5f}, 2.0f, {w / 2, h / 2 + 18}, "BoxRibbon", 1);
      s.cells[c].cover = COVER_BOX;
    } else if (v == CODE_TOP_WEB) {
      // The names given to these parts are how other code finds them: the block factory looks up
      // "BoxBottom" and "Spider" before it decides on a bomb's blink.
      add("map_top_web.png", {0.5f, 0.5f}, 2.0f, {w / 2, h / 2}, "Spider", 10);
      s.cells[c].cover = COVER_WEB;
    }
  });
}

void BoardBuilder::fnSpecialBlockGuideLineInit(bool fade) {
  BoardState& s = ctx_.state;
  // The shared flag spares the walk over all cells when no guide is showing. Code that shows a
  // guide must set it, or this call will not hide the lights.
  if (!s.guideLineShown) return;
  using namespace engine;
  for (tagSPECIALBLOCKGUIDELINE& g : s.guideLines) {
    for (auto& e : g.edges) {
      Node* n = e.get();
      if (!n) continue;
      if (!fade) {
        n->setVisible(false);
      } else {
        // Actions still running on the light are stopped first, so that they cannot work against
        // the fade.
        n->stopAllActions();
        n->run(sequence(fadeOut(0.3f), hide()));
      }
    }
    g.shown = false;
  }
  s.guideLineShown = false;
}

// Fades out tiles, warp markers and exit markers, while spawn markers vanish at once.
void BoardBuilder::clearDecor() {
  using namespace engine;
  for (auto* list : {&tiles_, &warpMarkers_, &exitMarkers_}) {
    for (auto& m : *list)
      if (Node* n = m.get()) n->run(sequence(fadeOut(kFadeTime), removeSelf()));
    // The list is emptied while its nodes are still fading. They remove themselves at the end, and
    // a new build can fill the list without touching them.
    list->clear();
  }
  for (auto& m : spawnMarkers_)
    if (Node* n = m.get()) n->removeFromParent();
  spawnMarkers_.clear();
}

// Hides the same three lists but keeps the nodes and their handles, so they can still be shown or
// removed later. Spawn markers are not affected.
void BoardBuilder::hideDecor() {
  for (auto* list : {&tiles_, &warpMarkers_, &exitMarkers_})
    for (auto& m : *list)
      if (Node* n = m.get()) n->setVisible(false);
}

// Hands the tiles to the caller and leaves the list empty. A following CreateMapBlock then no
// longer removes them, so their removal is up to the caller.
std::vector<engine::Handle<Node>> BoardBuilder::takeTiles() {
  std::vector<engine::Handle<Node>> out;
  out.swap(tiles_);
  return out;
}

}  // namespace dorvy

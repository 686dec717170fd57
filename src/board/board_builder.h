// The board builder: turns the current area of the loaded stage into cells and pictures. It copies the area's
// mask and gravity, lays the checkerboard tiles and the border around the used cells, places drop items,
// stones, butterfly stones and the blocks of the block layer (through the block factory), covers, bottom-layer
// objects, statues, spawn-point markers, warp markers and exit markers, and says where the board must stand so
// that the used cells are centred on the screen. Every builder has an animated twin for the move to the next
// area: the pictures pop in as a wave from the upper right corner (see BlockFactory's stagger).
#pragma once

#include <vector>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/board_stage.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace dorvy {

// The screen the board is laid out on, in design units.
struct BoardScreen {
  engine::Size visibleSize{720, 1280};
  engine::Vec2 visibleOrigin{};
  engine::Size windowSize{720, 1280};
  float boardScale = 1;
};

class BoardBuilder {
 public:
  // The hint is taken off and the blocks are made through the services before a cell's picture is replaced; the
  // board's screen and its place on it come from `stage`.
  BoardBuilder(BoardContext& context, HintServices& hintOps, BlockServices& blockOps, BoardStage& stage)
      : ctx_(context), hintOps_(hintOps), blockOps_(blockOps), stage_(stage) {}

  // Cell-in-use grid, gravity and colour count of the area (a stage naming 7 colours plays with 5).
  void FirstSetting_UseBlock();
  // The same for the level editor, which plays every colour a stage names; nothing in the game calls it.
  void FirstSetting_UseBlock_For_Maptool();
  // Drop items (codes 30..32) in the top empty part of each column.
  void CreateMapObject_Stone(bool animated);
  // Stones (codes 10..13).
  void CreateMapObject_Stone_Crash(bool animated);
  // Butterfly stones (codes 150..159) with their parts.
  void CreateMapObject_Stone_Butterfly(bool animated);
  // Tiles, border, guide lines, the blocks of the block layer, the board's position, then the spawn markers.
  void CreateMapBlock(bool animated);
  void Make_Map_OutLine(Cell c);
  void Make_Map_OutLine_SideCheck(Cell c);
  void Create_StartPoint();
  // Boxes and webs of the top layer, as children of their block's picture.
  void CreateMapBlock_ForTop();
  // Ice, weeds, infection and hidden tiles of the bottom layer; the animated twin builds the statues too.
  void CreateMapObject_Ice(bool animated);
  void CreateMapObject_Statue();
  // The animated twins, with which a later area of the stage pops its pictures in.
  void CreateMapObject_Stone_ActionPlay() { CreateMapObject_Stone(true); }
  void CreateMapObject_Stone_Crash_ActionPlay() { CreateMapObject_Stone_Crash(true); }
  void CreateMapObject_Stone_Butterfly_Action() { CreateMapObject_Stone_Butterfly(true); }
  void CreateMapBlock_ActionPlay() { CreateMapBlock(true); }
  void CreateMapObject_Ice_ActionPlay() { CreateMapObject_Ice(true); }
  // Holes and the top layer's line have no pictures of their own, and no hole sends blocks anywhere.
  void CreateMapObject_Hole() {}
  void CreateMapObject_TopLine() {}
  void Check_Hole_Direction(int, int) {}
  // The top layer has no animated twin of its own: its covers are children of the block pictures and pop in with
  // them.
  void CreateMapObject_TopLine_ActionPlay() {}
  void CreateConnection_IN_Image();
  void CreateObjectOutGate_Image();
  void fnSpecialBlockGuideLineInit(bool fade);

  // The frames the border of cell c uses, "" for none (the open-side table).
  static const char* outlineFrame(bool bottom, bool top, bool left, bool right);
  // Where the board stands for the used cells of the area: centred on the visible area.
  engine::Vec2 boardPosition(int minColumn, int maxColumn, int minRow, int maxRow, bool animated) const;

  // Outline pieces, warp and exit markers fade out and go; spawn markers go at once.
  void clearDecor();
  // Outline pieces, warp and exit markers are hidden (the old area plays out).
  void hideDecor();
  // The border and tile pieces of the live area, handed over when an area is parked beside the first.
  std::vector<engine::Handle<engine::Node>> takeTiles();
  std::size_t tileCount() const { return tiles_.size(); }
  // The node the field (backing, tiles, border) is drawn from, on the block batch node; null before the first
  // CreateMapBlock.
  engine::Node* field() const { return field_.get(); }
  std::size_t spawnMarkerCount() const { return spawnMarkers_.size(); }
  std::size_t warpMarkerCount() const { return warpMarkers_.size(); }
  std::size_t exitMarkerCount() const { return exitMarkers_.size(); }
  const std::vector<engine::Handle<engine::Node>>& warpMarkers() const { return warpMarkers_; }

  // The board's centring offsets from the last CreateMapBlock.
  float horizontalOffset() const { return horizontalOffset_; }
  float verticalOffset() const { return verticalOffset_; }

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  BlockServices& blockOps_;
  BoardStage& stage_;
  // The area's cell-in-use grid and gravity, when the area exists.
  void copyAreaMask();
  engine::Handle<engine::Node> field_;
  std::vector<engine::Handle<engine::Node>> tiles_;
  std::vector<engine::Handle<engine::Node>> spawnMarkers_;
  std::vector<engine::Handle<engine::Node>> warpMarkers_;
  std::vector<engine::Handle<engine::Node>> exitMarkers_;
  float horizontalOffset_ = 0;
  float verticalOffset_ = 0;

  const MapData* area() const { return ctx_.level.area(ctx_.counters.MapSubIndex); }
  bool built(Cell c) const;
  int code(const MapLayer& layer, Cell c) const {
    return layer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
  }
  engine::Node* batch() const { return ctx_.parent.get(); }
  // The field's layer on the batch node, made when missing.
  engine::Node* fieldLayer();
  engine::Sprite* addPiece(const char* frame, Cell c, int z);
  // The opaque backing under the tiles, in as few rectangles as the shape of the built cells allows.
  void addBacking();
  void dropOld(Cell c);
  void popIn(engine::Node* node, Cell c, float endScale) const;
  void makeWarpMarker(Cell c, bool start);
};

}  // namespace dorvy

// BoardBigBlocks: the obstacles that keep a record of their own and may cover 2 x 2 cells: the strong box, the
// cookie cabinet, the bird house, the bush and the dynamite block, and the one-cell white chocolate. Each covered
// cell holds a hidden placeholder so that nothing falls into it; the record holds the hits left. One hit shakes the
// block and shows its next damage stage; the last one breaks it with a burst and frees its cells. A blast reaching
// several cells of one block at the same instant counts once: hits within 100 ms of the previous one are refused
// (by the injected clock), unless a missile forces its hit through.
#pragma once

#include <string>

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class BoardBigBlocks {
 public:
  // The bursts, the cabinet's cookies, the bird house's birds, the bush's weeds and the dynamite's sticks come
  // through the services.
  BoardBigBlocks(BoardContext& context, ObstacleServices& obstacleOps, MissionServices& missionOps)
      : ctx_(context), obstacleOps_(obstacleOps), missionOps_(missionOps) {}

  // Makes the big block of `kind` anchored at its lower-left cell; false (and nothing on the board) when it does
  // not fit there.
  bool Make_Big_Block(int kind, Cell anchor, engine::Node* parent);
  // Claims the width x height cells from the anchor for the record, rows upward and columns rightward: each gets a
  // hidden placeholder of the record's part kind under `parent`, and the anchor's own record is cleared. False,
  // with nothing claimed, when a cell lies off the play area; true at once for a height below 1.
  bool init_Make_Big_Block(BigBlockInfo& record, Cell anchor, int width, int height, engine::Node* parent);
  // One hit of `hitColour` on the big block of `kind` that covers the cell.
  void CrashBigBox_at_Point(int kind, Cell c, int hitColour);
  // Takes one hit on the record at `index`; true when the block broke and its record must go.
  bool setting_Bigbox_Sprite_Changer(std::size_t index, int hitColour);

  // Blocks of `kind` that still need hits beyond those already on their way.
  int getBigBoxCount_at_BoxType(int kind) const;
  // The first record covering the cell, or null; its hits left (0 when none or below 0).
  const BigBlockInfo* getBigBlockInfo_at_MapPos(Cell c) const;
  int fnGetBigBoxHp(Cell c) const;
  // The first record covering the cell, with one more hit on its way to it; null when none covers it.
  BigBlockInfo* getBigBlockInfo_at_MapPos_for_Missile(Cell c);
  // The first record covering the cell still needs hits beyond those on their way; false when none covers it.
  bool IsPossible_CheckHP(Cell c) const;

 private:
  BoardContext& ctx_;
  ObstacleServices& obstacleOps_;
  MissionServices& missionOps_;

  void decorate(BigBlockInfo& record, engine::Node* picture);
  void redecorate(const BigBlockInfo& record, engine::Node* picture);
  void breakEffects(const BigBlockInfo& record);
  void hitEffects(const BigBlockInfo& record, engine::Vec2 cookieAt, engine::Vec2 weedAt, engine::Vec2 coverAt);
  void freeCells(const BigBlockInfo& record);
  void shake(engine::Node* picture, engine::Vec2 at);
  void burst(engine::Vec2 at, const std::string& format, int count, int passes, float scale);
  void flash(engine::Vec2 at, const std::string& frame, float scale);
};

}  // namespace dorvy

// BoardRemoval: every block that leaves the board during play goes through here. A matched block, a block caught
// in a blast, hit by an item, a missile or the bubble gun, and a drop item that reaches an exit are removed or only
// hit (a web or box comes off first, a stone loses a hit point, a big block a layer, a mailbox sends a letter); what
// sits beside a matched block takes its damage; the mission counters and the score follow; and the removal
// animation ends with the cell's bottom-layer object taking its hit. The cell is emptied at once: falling blocks
// may fill it while the old picture still shrinks. What obstacles and mission objects do when hit is their
// families', reached through the narrow interfaces it takes.
#pragma once

#include <functional>

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class BoardRemoval {
 public:
  // Through the services the idle hint ends, a special fires instead of being hit, a block counts for its mission,
  // the obstacles and mission objects take their hits and flights start at a cell's world position. The flights
  // and bursts of collected objects play on the host's effects when it has them.
  BoardRemoval(BoardContext& context, HintServices& hintOps, HitServices& hitOps, SpecialServices& specialOps,
               ObstacleServices& obstacleOps, MissionServices& missionOps)
      : ctx_(context),
        hintOps_(hintOps),
        hitOps_(hitOps),
        specialOps_(specialOps),
        obstacleOps_(obstacleOps),
        missionOps_(missionOps) {}

  // Removes or hits the block of a cell, with its kind's effect, sound, mission bookkeeping and score. The removal
  // animation starts after `delay`.
  void Delete_Block_Action(Cell c, float delay);
  // Removes the block of a cell without its kind's handling (specials' blasts and combinations).
  void Delete_Block_None_Action(Cell c);
  // One hit from a special, an item, a missile or the gun: the ground and covers first, then the block.
  void CrashBlock_at_Point(Cell c, float delay);
  // A colour bomb's beam has reached a cell: its neighbours take their damage, then the cell its hit.
  void Delay_CrashBlock_at_Point(Cell c);
  // The damage to the four neighbours of a removed block; nothing unless `enable`.
  void Check_BlockAround_Crash(Cell c, float delay, bool enable);
  // Oven-type big blocks and magic hats beside a removed block take a hit; nothing unless `enable`.
  void Check_BlockAround_Crash_For_ThrowingMission(Cell c, bool enable);
  // Only the web or box of a cell is hit.
  void Crash_Top_Objects(Cell c);
  // The end of a removal animation: the cell's bottom-layer object takes its hit.
  void Delay_RemoveBlock(Cell c);
  // The end of a removal animation: a small puff, then the picture goes.
  void Delete_Block(engine::Node* node);
  static void Remove_Delete_Effect(engine::Node* node);
  void setBlockMoveAction_Lock(Cell c, bool lock);
  // A score pop-up over a node: colourType 1..6 picks a colour, anything else keeps the node's.
  void Create_Score_Font(engine::Node* at, int score, float delay, int colourType);
  static void DelayAction_BitmapFont(engine::Node* label);
  static void Remove_Score_Font(engine::Node* label);

  // Whether a block can take a hit at all: not empty and not a drop item.
  static bool isPossible_CrashBlock(const BlockType* b);
  // Takes a cell's picture at once, with no animation, bottom-layer hit or fall-record reset.
  void Delete_Block_Action_Skip(Cell c);
  // The light circle at a node's position.
  void Create_Delete_Effect(engine::Node* node);

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  HitServices& hitOps_;
  SpecialServices& specialOps_;
  ObstacleServices& obstacleOps_;
  MissionServices& missionOps_;

  // Effects that fly a collected object to the HUD or burst it; `done` runs when the flight or burst ends, at once
  // without an effect layer.
  enum class Effect { Letter, PigBreak, Coin, CoinSparkle };
  void playEffect(Effect effect, engine::Vec2 world, std::function<void()> done);

  // A web or box cover on the cell took the hit; false when the cell has none.
  bool takeCover(Cell c);
  void takeWeb(Cell c);
  void commonRemoval(Cell c, float delay);
  void emptyCell(Cell c);
  void removalFlash(engine::Node* sprite, float delay);
  void hitFlash(Cell c);
  // The mailbox at a cell sends a letter for each unfinished letter mission.
  void mailboxHit(Cell c);
  void coinCollected(Cell c, float delay);
  void petSnackCollected(Cell c);
  // What a removal does by the kind of the block, before the common removal; each returns true when the block then
  // goes as every removed block does, false when its kind's hit was all.
  using KindRemoval = bool (BoardRemoval::*)(Cell c, float delay);
  // The board's removal table (its tuning) picks the rule.
  KindRemoval kindRemoval(int kind) const;
  bool removePlain(Cell c, float delay);
  bool removeDrop(Cell c, float delay);
  bool removeStone(Cell c, float delay);
  bool removeInfectionArea(Cell c, float delay);
  bool removePetSnack(Cell c, float delay);
  bool removePinwheel(Cell c, float delay);
  bool removeMailbox(Cell c, float delay);
  bool removePig(Cell c, float delay);
  bool hitBigBlock(Cell c, float delay);
  bool hitWhiteChocolate(Cell c, float delay);
  bool hitCake(Cell c, float delay);
  bool hitMagicHat(Cell c, float delay);
  bool removeCoin(Cell c, float delay);
  bool hitVase(Cell c, float delay);
  // The mission slot of a target type among the stage's first three targets: 0..2, or -1.
  int targetSlot(int type) const;
  engine::Vec2 world(Cell c) const;
};

}  // namespace dorvy

// BoardParts: the families of one board, made over one context and owned together. Every family reaches the others
// through the parts it is handed, so a board is put together by making its parts; the board that owns them keeps
// only its life cycle and the operations the rest of the game calls. Parts are dropped in the reverse of the order
// the families lean on each other: the stage's own families first, the block factory and the obstacles last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/board_services.h"
#include "board/board_types.h"
#include "engine/types.h"

namespace engine {
class Node;
}

namespace dorvy {

namespace rules {
class HitRules;
}

struct BoardContext;
class TurnFlow;
struct BoardObjects;
class BlockFactory;
class BoardBigBlocks;
class BoardBottomLayer;
class BoardBuilder;
class BoardButler;
class BoardClearShow;
class BoardCombinations;
class BoardCovers;
class BoardEnding;
class BoardGravity;
class BoardGuideLines;
class BoardGun;
class BoardHints;
class BoardInfection;
class BoardInput;
class BoardMatcher;
class BoardMissiles;
class BoardRemoval;
class BoardSpecials;
class BoardStatues;
class BoardStones;
class BoardTutorialHooks;
class SpecialMaker;

struct BoardParts : BoardServices {
  BoardParts();
  ~BoardParts() override;
  BoardParts(const BoardParts&) = delete;
  BoardParts& operator=(const BoardParts&) = delete;

  // Makes the families every board has, over `context` (set before) and the hit rules and turn flow (set
  // before): the obstacles, hints, block factory, gravity, special maker, matcher, mission objects, removal, guide
  // lines, specials, combinations, missiles and gun. `board` is the board's own node, above the block layer: its
  // actions are the board's busy time and its scale the size of the board's effects. A board then adds its own
  // input, builder, items, ending, butler and lessons.
  void assemble(engine::Node& board);

  // ---- What families ask of each other, one operation each -----------------------------------------------------
  // The board falls and refills again (the turn flow's settle), or its falling tick starts again at once.
  void settle() override;
  void restartFalling() override;
  // The hint stops: guide lines, the nudged block and the pulsing blocks.
  void stopHint() override;
  // The special of a cell goes off; true when it fired.
  bool fireSpecial(Cell c) override;
  // The stone pass: every marked stone and box takes its one hit; true when any did.
  bool stonePass() override;
  // The block of a cell leaves with its removal after `delay`, or at once and quietly.
  void remove(Cell c, float delay) override;
  void removeQuietly(Cell c);
  // A matched block leaves: its neighbours take their damage, then it is removed.
  void removeMatched(Cell c);
  // One hit on a cell as items, missiles and the gun give it, and a colour bomb's beam's hit.
  void hitCell(Cell c) override;
  void colourHit(Cell c);
  // A block or balloon leaving a cell counts for its mission.
  void collectForMission(Cell c, float delay) override;
  // The stone and infection-area hits under a cell, and the good-infection fill from it.
  void groundHits(Cell c);
  void fillInfection(Cell c, int mode);
  // Ends a colour-bomb action: the busy flag is cleared and the stone pass runs.
  void colourBombEnd() override;
  // Makes the block of a block-layer code in a cell, under the block layer.
  void makeBlock(Cell c, int code, bool staggered);
  // The cells that serve a mission target type (1000: colour blocks no mission asks for).
  void findCells(int type, std::vector<Cell>& list) const;
  // A cell's centre, and a point of the block layer, in world space.
  engine::Vec2 worldPosition(Cell c) const override;
  engine::Vec2 toWorld(engine::Vec2 boardPoint) const;
  // The colour bomb's skeleton effect (the guide search waits meanwhile), and the glow of a line and bomb pair.
  void colourBombShow(engine::Vec2 at);
  void stripeGlow(Cell c);
  // A large burst of chips at a board position (frames of `format`, 1..count, `passes` times).
  void obstacleBurst(engine::Vec2 at, const std::string& format, int count, int passes, float scale);

  // Drops every family, in the order given above; the context goes last. The turn flow stays: what it remembers
  // of the attempt outlives a change of the board's host.
  void clear();

  std::unique_ptr<BoardContext> context;
  // What a hit does to a cell of this board; the specials and combinations land their hits with it.
  std::unique_ptr<rules::HitRules> hitRules;
  // The board's own dispatcher of fired specials (not owned); the shared specials fire when there is none.
  SpecialFiring* firing = nullptr;
  // What the board does between one move and the next; gravity's rests and the matcher's settles go to it.
  std::unique_ptr<TurnFlow> turnFlow;
  std::unique_ptr<BlockFactory> factory;
  std::unique_ptr<BoardGravity> gravity;
  std::unique_ptr<BoardInput> input;
  std::unique_ptr<SpecialMaker> specialMaker;
  std::unique_ptr<BoardHints> hints;
  std::unique_ptr<BoardMatcher> matcher;
  std::unique_ptr<BoardObjects> objects;
  std::unique_ptr<BoardBottomLayer> bottomLayer;
  std::unique_ptr<BoardInfection> infection;
  std::unique_ptr<BoardStones> stones;
  std::unique_ptr<BoardStatues> statues;
  std::unique_ptr<BoardCovers> covers;
  std::unique_ptr<BoardBigBlocks> bigBlocks;
  std::unique_ptr<BoardEnding> ending;
  std::unique_ptr<BoardClearShow> clearShow;
  std::unique_ptr<BoardButler> butler;
  std::unique_ptr<BoardTutorialHooks> tutorial;
  std::unique_ptr<BoardRemoval> removal;
  std::unique_ptr<BoardGuideLines> guides;
  std::unique_ptr<BoardSpecials> specials;
  std::unique_ptr<BoardCombinations> combinations;
  std::unique_ptr<BoardMissiles> missiles;
  std::unique_ptr<BoardGun> gun;
  std::unique_ptr<BoardBuilder> builder;

 private:
  engine::Node* board_ = nullptr;

  void assembleObstacles();
  void assembleObjects();
  void assembleRemoval();
  void assembleSpecials();
};

}  // namespace dorvy

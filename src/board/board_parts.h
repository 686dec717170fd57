// BoardParts: the families of one board, made over one context and owned together. Every family reaches the others
// through the parts it is handed, so a board is put together by making its parts; the board that owns them keeps
// only its life cycle and the operations the rest of the game calls. Parts are dropped in the reverse of the order
// the families lean on each other: the stage's helpers first, the block factory and the obstacles last.
#pragma once

#include <memory>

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

struct BoardParts {
  BoardParts();
  ~BoardParts();
  BoardParts(const BoardParts&) = delete;
  BoardParts& operator=(const BoardParts&) = delete;

  // Drops every family, in the order given above; the context goes last. The turn flow stays: what it remembers
  // of the attempt outlives a change of the board's host.
  void clear();

  std::unique_ptr<BoardContext> context;
  // What a hit does to a cell of this board; the specials and combinations land their hits with it.
  std::unique_ptr<rules::HitRules> hitRules;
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
};

}  // namespace dorvy

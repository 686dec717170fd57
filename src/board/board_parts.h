// BoardParts: the families of one board, made over one context and owned together. The parts answer the narrow
// interfaces the families ask each other through (board_services.h), and hand each family the few it uses, so a
// board is put together by making its parts; the board that owns them keeps
// only its life cycle and the operations the rest of the game calls. Parts are dropped in the reverse of the order
// the families lean on each other: the stage's own families first, the block factory and the obstacles last.
#pragma once

#include <functional>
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
class BoardSwap;
class BoardStatues;
class BoardStones;
class BoardTutorialHooks;
class SpecialMaker;
class SpawnDraws;

struct BoardParts : TurnServices,
                    HintServices,
                    BlockServices,
                    HitServices,
                    SpecialServices,
                    ObstacleServices,
                    MissionServices {
  BoardParts();
  ~BoardParts() override;
  BoardParts(const BoardParts&) = delete;
  BoardParts& operator=(const BoardParts&) = delete;

  // Makes the families every board has, over `context` (set before) and the hit rules, spawn draws and turn flow
  // (set before): the obstacles, hints, block factory, gravity, special maker, matcher, mission objects, removal,
  // guide lines, specials, combinations, missiles and gun. `board` is the board's own node, above the block layer:
  // its actions are the board's busy time and its scale the size of the board's effects. A board then adds its own
  // input, builder, items, ending, butler and lessons.
  void assemble(engine::Node& board);

  // ---- What families ask of each other, one operation each (board_services.h) ---------------------------------
  void settle() override;
  void settleAfter(float delay) override;
  void restartFalling() override;
  bool boardBusy() const override;
  void stopHint() override;
  void stopHints() override;
  void stopHintOver(engine::Node* replaced, ShapeCode shape) override;
  void resetIdleTimer() override;
  bool showGuide() override;
  void hideGuideLines(bool fade) override;
  void pulseHint(Cell c) override;
  void setHintNode(engine::Node* sprite) override;
  void makeBlock(Cell c, int code, bool staggered) override;
  void makeBigBlock(int kind, Cell anchor, engine::Node* parent) override;
  void makeSpecial(Cell c, ShapeCode shape, Cell position, int mode, bool quiet, float delay, bool pulse,
                   bool ending) override;
  void scorePop(Cell c, int score) override;
  void findCells(int type, std::vector<Cell>& list) const override;
  void remove(Cell c, float delay) override;
  void removeQuietly(Cell c) override;
  void removeMatched(Cell c) override;
  void hitCell(Cell c) override;
  void colourHit(Cell c) override;
  void groundHits(Cell c) override;
  void groundHitsAround(Cell c, int mode) override;
  void fillInfection(Cell c, int mode) override;
  void checkFillInfection(Cell c, int mode) override;
  void hitBox(Cell c) override;
  void hitBottom(Cell c) override;
  void hitBottomLater(Cell c) override;
  void hitStone(Cell c) override;
  void hitStoneLater(Cell c, float delay) override;
  void removeStone(Cell c) override;
  void hitInfectionArea(Cell c, float delay) override;
  void hitBigBox(int kind, Cell c, int colour) override;
  void takeWeb(Cell c) override;
  bool fireSpecial(Cell c) override;
  void fireSpecialLater(Cell c) override;
  void launchFish(Cell from, int kind, float delay) override;
  void stripe(Cell c, bool horizontal, float delay) override;
  void lineSweep(Cell c, bool horizontal, float delay) override;
  void colourStrike(int kind, engine::Vec2 from) override;
  void quake() override;
  void colourBombEnd() override;
  void colourBombShow(engine::Vec2 at) override;
  void stripeGlow(Cell c) override;
  bool itemTakes(int item, Cell c) const override;
  void useItem(int item, Cell c) override;
  bool stonePass() override;
  void collectStatues() override;
  void collectDrops() override;
  void obstacleBurst(engine::Vec2 at, const std::string& format, int count, int passes, float scale) override;
  void obstacleFlash(engine::Vec2 at, const std::string& frame, float scale) override;
  void webDebris(engine::Vec2 at) override;
  void infectionAreaDebris(engine::Vec2 at) override;
  void badInfectionDebris(engine::Vec2 at) override;
  void collectForMission(Cell c, float delay) override;
  void missionArrived(MissionArrival what) override;
  void pinwheelWings(Cell c) override;
  bool fillPinwheelWing(Cell c, int colour, bool random) override;
  void magicHat(Cell c) override;
  void hitVase(Cell c, float delay) override;
  void popBalloon(Cell c) override;
  void cabinetCookies(engine::Node* cabinet, int cookies) override;
  void houseBird(int bird, engine::Node* house) override;
  void birdHouseBroken(engine::Vec2 at) override;
  void bushBroken(Cell anchor, engine::Vec2 at) override;
  void dynamiteMade(BigBlockInfo& record) override;
  bool dynamiteHit(BigBlockInfo& record, int colour) override;
  bool hasMove() override;
  void removeArrows() override;
  bool removeCascades() override;
  bool fireArmedBombs(int radius) override;
  void startCombination(Cell from, Cell to) override;
  void spreadInfection() override;
  void spreadBadInfection() override;
  bool dynamiteBombing() const override;

  // Drops every family, in the order given above; the context goes last. The turn flow stays: what it remembers
  // of the attempt outlives a change of the board's host.
  void clear();

  std::unique_ptr<BoardContext> context;
  // What a hit does to a cell of this board; the specials and combinations land their hits with it.
  std::unique_ptr<rules::HitRules> hitRules;
  // The board's own dispatcher of fired specials (not owned); the shared specials fire when there is none.
  SpecialFiring* firing = nullptr;
  // The board's own search of the cells that serve a mission code (appended to the list); the main board's
  // mission cells when there is none.
  std::function<void(int type, std::vector<Cell>& list)> missionCells;
  // The board's own reach of a burst's stone and infection-area hits (mode as the board's delayed hits read it);
  // only the cell itself when there is none.
  std::function<void(Cell c, int mode)> groundReach;
  // What the board does between one move and the next; gravity's rests and the matcher's settles go to it.
  std::unique_ptr<TurnFlow> turnFlow;
  // What the blocks that gravity brings in are: the board's own rule for its spawn points and fed exits.
  std::unique_ptr<SpawnDraws> spawnDraws;
  std::unique_ptr<BlockFactory> factory;
  std::unique_ptr<BoardGravity> gravity;
  std::unique_ptr<BoardInput> input;
  // The player's swap, from the drag that asks for it to its match check or combination.
  std::unique_ptr<BoardSwap> swap;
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

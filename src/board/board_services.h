// What the families of one board ask of each other, in a few narrow interfaces, one for each family that answers:
// the turn, the hints and guide lines, the blocks and their removal, the hits on what lies under or over a cell, the
// specials, the obstacles and the mission objects. The board's parts answer them all and hand each family the ones
// it uses, by reference, so a family reaches the step it needs without knowing which family owns it, and a test
// fakes only the few a family takes. A cell's world position and the board's scale are the context's.
#pragma once

#include <string>
#include <vector>

#include "board/board_types.h"
#include "engine/types.h"

namespace engine {
class Node;
}

namespace dorvy {

struct BigBlockInfo;

// A mission object that reached its counter on the HUD.
enum class MissionArrival { Drop1, Drop2, Drop3, PetSnack, Letter, Pig, Coin };

// The turn: settles through the turn flow, the falling tick and the board's own busy time.
class TurnServices {
 public:
  virtual ~TurnServices() = default;

  // The board falls and refills again (its turn flow's settle), at once or after `delay` (a pending settle is
  // replaced).
  virtual void settle() = 0;
  virtual void settleAfter(float delay) = 0;
  // The board's falling tick starts again at once.
  virtual void restartFalling() = 0;
  // The board's own node runs an action (a swap, a show): a hint waits meanwhile.
  virtual bool boardBusy() const = 0;
};

// The hint, its idle timer and the guide lines.
class HintServices {
 public:
  virtual ~HintServices() = default;

  // The hint stops: guide lines, the nudged block and the pulsing blocks; or every hint at once, as a touch stops it.
  virtual void stopHint() = 0;
  virtual void stopHints() = 0;
  // The hint stop that special creation binds to the block sprite it replaces, by the shape that made the special.
  virtual void stopHintOver(engine::Node* replaced, ShapeCode shape) = 0;
  // The idle time before the next hint starts again.
  virtual void resetIdleTimer() = 0;
  // The guide search: true when it showed a hint. The guide lines go, fading or at once.
  virtual bool showGuide() = 0;
  virtual void hideGuideLines(bool fade) = 0;
  // The hint pulse of a block, and the nudged block that is put back when the hint stops.
  virtual void pulseHint(Cell c) = 0;
  virtual void setHintNode(engine::Node* sprite) = 0;
  // The search for a possible move: true when the board holds one.
  virtual bool hasMove() = 0;
  // The mission-target arrows go, with their pending step.
  virtual void removeArrows() = 0;
};

// Blocks made, turned into specials, hit and removed.
class BlockServices {
 public:
  virtual ~BlockServices() = default;

  // Makes the block of a block-layer code in a cell, under the block layer.
  virtual void makeBlock(Cell c, int code, bool staggered) = 0;
  // Turns the block of a cell into the special of a shape (the special maker's step, with its arguments).
  virtual void makeSpecial(Cell c, ShapeCode shape, Cell position, int mode, bool quiet, float delay, bool pulse,
                           bool ending) = 0;
  // The score rising over a block's picture.
  virtual void scorePop(Cell c, int score) = 0;
  // The block of a cell leaves with its removal after `delay`, or at once and quietly.
  virtual void remove(Cell c, float delay) = 0;
  virtual void removeQuietly(Cell c) = 0;
  // A matched block leaves: its neighbours take their damage, then it is removed.
  virtual void removeMatched(Cell c) = 0;
  // One ordinary hit on a cell, as items, missiles and the gun give it, and a colour bomb's beam's hit.
  virtual void hitCell(Cell c) = 0;
  virtual void colourHit(Cell c) = 0;
  // The bottom-layer hit of a cell once the block above it has gone.
  virtual void hitBottomLater(Cell c) = 0;
  // The lines and squares the fallen blocks formed are removed in one pass; true when any were.
  virtual bool removeCascades() = 0;
};

// The hits on what lies under, over or in place of a block: stones, infection, boxes, the bottom layer,
// webs and big blocks.
class HitServices {
 public:
  virtual ~HitServices() = default;

  // The stone and infection-area hits under a cell.
  virtual void groundHits(Cell c) = 0;
  // The stone and infection-area hits of a burst around a cell, `mode` its reach; the cell's own by default.
  virtual void groundHitsAround(Cell c, int /*mode*/) { groundHits(c); }
  // The good-infection fill of a square from a cell, and the check of a swept row (100) or column (101).
  virtual void fillInfection(Cell c, int mode) = 0;
  virtual void checkFillInfection(Cell c, int mode) = 0;
  // One layer off the box cover of a cell; one hit on its bottom-layer object, at once or when the block above it
  // has gone.
  virtual void hitBox(Cell c) = 0;
  virtual void hitBottom(Cell c) = 0;
  // One hit on the stone of a cell, at once or after `delay`; the stone leaves outright.
  virtual void hitStone(Cell c) = 0;
  virtual void hitStoneLater(Cell c, float delay) = 0;
  virtual void removeStone(Cell c) = 0;
  // One hit on the infection area of a cell after `delay`.
  virtual void hitInfectionArea(Cell c, float delay) = 0;
  // A hit of `colour` on the big block of `kind` that covers a cell.
  virtual void hitBigBox(int kind, Cell c, int colour) = 0;
  // The web over a cell is taken off.
  virtual void takeWeb(Cell c) = 0;
};

// Specials fired, fish, sweeps, the colour bomb's steps and the in-game items.
class SpecialServices {
 public:
  virtual ~SpecialServices() = default;

  // The special of a cell goes off; true when it fired. `fireSpecialLater` fires it after its chain delay.
  virtual bool fireSpecial(Cell c) = 0;
  virtual void fireSpecialLater(Cell c) = 0;
  // A fish missile of `kind` (0 plain, 1..3 carriers) leaves `from` after `delay`.
  virtual void launchFish(Cell from, int kind, float delay) = 0;
  // An item's sweep: a stripe's picture and its sweep, or the plain line sweep, of a row or column after `delay`.
  virtual void stripe(Cell c, bool horizontal, float delay) = 0;
  virtual void lineSweep(Cell c, bool horizontal, float delay) = 0;
  // The colour bomb's strike of `kind` from a board position; it settles the board itself.
  virtual void colourStrike(int kind, engine::Vec2 from) = 0;
  // The quake that shakes every block.
  virtual void quake() = 0;
  // Ends a colour-bomb action: the busy flag is cleared and the stone pass runs.
  virtual void colourBombEnd() = 0;
  // The colour bomb's skeleton effect (the guide search waits meanwhile), and the glow of a line and bomb pair.
  virtual void colourBombShow(engine::Vec2 at) = 0;
  virtual void stripeGlow(Cell c) = 0;
  // Whether an in-game item applies to a cell, and the item spent on it.
  virtual bool itemTakes(int item, Cell c) const = 0;
  virtual void useItem(int item, Cell c) = 0;
  // The armed bombs go off with the blast radius given; false when the board's specials cannot fire them.
  virtual bool fireArmedBombs(int radius) = 0;
  // The combination of the pair of specials swapped from `from` onto `to` starts.
  virtual void startCombination(Cell from, Cell to) = 0;
};

// The obstacles' own steps: the stone pass, statues and drops collected, big blocks made and their bursts.
class ObstacleServices {
 public:
  virtual ~ObstacleServices() = default;

  // The stone pass: every marked stone and box takes its one hit; true when any did.
  virtual bool stonePass() = 0;
  // The statues that are free leave; drop items resting on exit cells leave.
  virtual void collectStatues() = 0;
  virtual void collectDrops() = 0;
  // A large burst of chips at a board position (frames of `format`, 1..count, `passes` times), and two spinning
  // copies of a flash frame there.
  virtual void obstacleBurst(engine::Vec2 at, const std::string& format, int count, int passes, float scale) = 0;
  virtual void obstacleFlash(engine::Vec2 at, const std::string& frame, float scale) = 0;
  // Debris at a board position where a web, an infection area or a bad-infection tile came off.
  virtual void webDebris(engine::Vec2 at) = 0;
  virtual void infectionAreaDebris(engine::Vec2 at) = 0;
  virtual void badInfectionDebris(engine::Vec2 at) = 0;
  // Makes a big block of `kind` anchored at a cell, under `parent` (the block layer when null).
  virtual void makeBigBlock(int kind, Cell anchor, engine::Node* parent) = 0;
  // The turn's spread of the infection areas and of the bad infection.
  virtual void spreadInfection() = 0;
  virtual void spreadBadInfection() = 0;
};

// Mission objects: the cells that serve a mission, collection, arrivals and each object's steps.
class MissionServices {
 public:
  virtual ~MissionServices() = default;

  // The cells that serve a mission target type (1000: colour blocks no mission asks for).
  virtual void findCells(int type, std::vector<Cell>& list) const = 0;
  // A block or balloon leaving a cell counts for its mission.
  virtual void collectForMission(Cell c, float delay) = 0;
  // A mission object reached its counter.
  virtual void missionArrived(MissionArrival what) = 0;
  // The wings of a new pinwheel; a wing of `colour` filled (true when one was).
  virtual void pinwheelWings(Cell c) = 0;
  virtual bool fillPinwheelWing(Cell c, int colour, bool random) = 0;
  // A hit on the magic hat, the vase and the balloon of a cell.
  virtual void magicHat(Cell c) = 0;
  virtual void hitVase(Cell c, float delay) = 0;
  virtual void popBalloon(Cell c) = 0;
  // The cookies left in a cabinet's picture and the birds on a bird house.
  virtual void cabinetCookies(engine::Node* cabinet, int cookies) = 0;
  virtual void houseBird(int bird, engine::Node* house) = 0;
  // A bird house broke at a board position: its drop items fly out. A bush broke: its weeds spread from its anchor.
  virtual void birdHouseBroken(engine::Vec2 at) = 0;
  virtual void bushBroken(Cell anchor, engine::Vec2 at) = 0;
  // The dynamite block's sticks: made with the block, and the stick a hit of `colour` knocks over (false: none).
  virtual void dynamiteMade(BigBlockInfo& record) = 0;
  virtual bool dynamiteHit(BigBlockInfo& record, int colour) = 0;
  // A dynamite block is exploding.
  virtual bool dynamiteBombing() const = 0;
};

// A board's own dispatcher of fired specials, for a board whose lines and colour bombs go off by rules of its own;
// the parts fire through it when one is given.
class SpecialFiring {
 public:
  virtual ~SpecialFiring() = default;
  // Fires the special of a cell after `delay`; true when it went off.
  virtual bool fire(Cell c, float delay) = 0;
};

}  // namespace dorvy

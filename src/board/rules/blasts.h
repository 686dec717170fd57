// What one special block reaches when it fires on its own: the dispatch of a fired cell, the cell-by-cell sweep of
// a line, the three-line crash, the fish's four neighbours, the colour bomb's choice and strike order, the relays
// that fire every special of one colour, and the square blast of bombs and armed bombs. These are rules only: they
// read the state, decide which cells are hit, in which order and when, and hand every hit to a function, so a board
// with other per-cell hit rules can reuse them. Times are seconds from the firing.
#pragma once

#include <functional>
#include <vector>

#include "board/board_state.h"
#include "board/board_types.h"
#include "board/rules/hit_rules.h"
#include "engine/random.h"
#include "engine/types.h"

namespace dorvy::rules {

using HitFn = std::function<void(Cell, HitKind)>;

// A cell hit at a time (seconds after the firing started).
struct TimedCell {
  Cell cell;
  float time = 0;
  bool operator==(const TimedCell&) const = default;
};

// The pace of sweeps and colour strikes, in seconds, and the radii of the bombs' square blasts.
struct BlastTuning {
  float sweepStep = 0.05f;       // from one cell of a line's sweep to the next
  float colourHitDelay = 0.9f;   // from a colour strike's start to its first hit
  float colourBeamStep = 0.08f;  // from one beam of a colour strike to the next
  int bombRadius = 2;            // a fired bomb
  int armedBombRadius = 2;       // the armed bombs going off when the board rests
  int bigArmedBombRadius = 4;    // the same while a big armed bomb is among them
  int loneBigBombRadius = 2;     // the big armed bomb when it goes off on its own
  int missileBombRadius = -2;    // the bomb a missile carries (its centre is already hit)
};

// ---- Dispatch --------------------------------------------------------------------------------------------------

// The result codes of a fired cell.
enum class FireResult : int {
  Nothing = 0,
  HorizontalLine = 1,
  VerticalLine = 2,
  Bomb = 3,
  ArmedBomb = 4,
  ColourBomb = 5,
  Fish = 6,
};

// Why a fired cell did nothing, or that it went ahead.
enum class FireGate {
  Fires,       // the special acts; its move lock (and a fish's target mark) is already handled
  NoCell,      // off the board or empty
  SkipOnce,    // the skip-once flag absorbed the hit and is now clear
  WebRemoved,  // the web came off; the special stays for a later hit
};

// The first steps of a firing, applied to the state: the skip-once flag (only when `testSkipOnce`, the direct
// dispatch; the delayed one does not test it), the web, then the move lock is cleared. The special's action is
// the caller's. A web on a special is taken off even when the web's child picture is missing, so a webbed special
// never keeps a lock that would stop the turn from ending.
FireGate openFiring(BoardState& s, Cell c, bool testSkipOnce);

// The result code of the special at the cell (the action that follows openFiring).
FireResult fireResultOf(int special);

// A tap on a special: clears its skip-once flag first, so the tap always fires it instead of costing a move and
// leaving the cell locked.
void prepareTappedSpecial(BoardState& s, Cell c);

// ---- Lines -----------------------------------------------------------------------------------------------------

// The sweep of a line at `origin`: both directions outward, the first step of each after `delay`, each further step
// `step` later (0.05 s on the play board), up to the board's edge. Left then right (horizontal) or down then up
// (vertical), each in its own order of travel.
struct LineSweep {
  std::vector<TimedCell> first;   // left or down
  std::vector<TimedCell> second;  // right or up
};
LineSweep lineSweep(Cell origin, bool horizontal, float delay, float step = BlastTuning{}.sweepStep);

// When a line crash started at `delay` is over (the end time the three-line crash and the items wait for).
float lineCrashEnd(Cell origin, bool horizontal, float delay);

// What one sweep step does to its cell on the play board (HitRules::sweepHit by default).
HitKind sweepHit(const BoardState& s, Cell c);

// The lines of a three-line crash through `origin`: the centre line at `delay`, the two beside it 0.1 s later,
// leaving out a neighbour line that would lie off the board.
std::vector<TimedCell> threeLines(Cell origin, bool horizontal, float delay);

// ---- Fish ------------------------------------------------------------------------------------------------------

// The four neighbours a firing fish hits, in order left, above, right, below, leaving out cells off the board or
// off its play area.
std::vector<Cell> fishNeighbours(const BoardState& s, Cell c);

// After the fish's missile has chosen its target: the fish's own cell gives up its target mark and move lock, so a
// fish that stays (a box kept it) never holds the turn open.
void releaseFishCell(BoardState& s, Cell c);

// What the fish's hit does to one neighbour on the play board.
HitKind fishHit(const BoardState& s, Cell c);

// ---- Colour bomb -----------------------------------------------------------------------------------------------

// The distinct kinds 1..7 of plain blocks with a sprite, in order of first appearance in scan order.
std::vector<int> plainKinds(const BoardState& s);

// The colour a colour bomb strikes: a uniform pick from plainKinds, 0 when there is none. Either way the caller
// re-arms the settle action, so a colour bomb that finds nothing still lets the board settle.
int pickColourBombKind(const BoardState& s, engine::Random& random);

// The cells a colour strike of `kind` hits, in the order of their beams: clockwise on screen from the right as seen
// from `centre`, with each hit at colourHitDelay + colourBeamStep n s (0.9 + 0.08 n on the play board).
// `positions` gives each cell's sprite position.
std::vector<TimedCell> colourStrike(const BoardState& s, int kind, engine::Vec2 centre,
                                    const Grid<engine::Vec2>& positions, const BlastTuning& tuning = {});
// When the strike of `count` cells ends (its closing sequence).
constexpr float colourStrikeEnd(int count, const BlastTuning& tuning = {}) {
  return tuning.colourBeamStep * static_cast<float>(count) + 1.0f;
}

// ---- Relays ----------------------------------------------------------------------------------------------------

enum class RelayKind { Lines, Bombs, Fish };

// The specials of `kind` a relay fires one after another, from 0 s, each `step` later: lines 0.05 s, bombs 0.08 s,
// fish 0.1 s. Nothing when `kind` or `special` is 0 or the special does not belong to the relay.
std::vector<TimedCell> relayCells(const BoardState& s, RelayKind relay, int kind, int special);
// The wait of the relay's closing sequence after it started: 0.4 s, fish 1.4 s.
float relayClosingWait(RelayKind relay);

// ---- Square blasts ---------------------------------------------------------------------------------------------

struct BlastShape {
  int radius = 2;  // half-width of the square actually used
  float effectSize = 1.5f;
  bool removeCentre = true;
};
// Radius 1: 3 x 3, effect 1.0, centre kept; 2: 5 x 5, 1.5, removed; 3 or more: effect 2.5, removed; negative (a
// missile's bomb, whose centre is already hit): as 2 with the centre kept.
BlastShape blastShape(int radius);

// A push of a block just outside a blast.
struct ShockWave {
  Cell cell;
  int direction = 0;  // 0..11, see shockOffset
  bool operator==(const ShockWave&) const = default;
};
// The offset of a shock wave's push; (0, 0) outside 0..11.
engine::Vec2 shockOffset(int direction);
// The waves a border cell of the square around `centre` sends to its neighbours outside the square that lie on the
// board.
std::vector<ShockWave> shockWaves(Cell centre, int radius, Cell border);

// The square of a bomb blast: columns left to right, rows bottom to top in each, without the centre and cells off
// the board. Each cell's hit is decided when the scan reaches it (earlier hits may have emptied it) and handed to
// `hit`, as `rules` decide it; `wave` gets the shock waves of removed border cells.
void bombBlast(const BoardState& s, Cell centre, int radius, const HitRules& rules, const HitFn& hit,
               const std::function<void(const ShockWave&)>& wave = {});
// The same with the play board's decisions.
void bombBlast(const BoardState& s, Cell centre, int radius, const HitFn& hit,
               const std::function<void(const ShockWave&)>& wave = {});

// What a bomb blast does to one cell of its square on the play board.
HitKind blastHit(const BoardState& s, Cell c);

// The blast of every armed bomb: in scan order, each bomb not yet done removes itself (`centre`, also marking it
// done) and then hits its square. Stones, butterfly stones and infection areas are marked for the stone pass
// instead of hit; other armed bombs are fired (they only hit their bottom layer) and blast when the scan reaches
// them. `armedSpecial` is 6, or 7 for the big armed bomb.
void armedBombBlast(const BoardState& s, int radius, int armedSpecial, const std::function<void(Cell)>& centre,
                    const HitFn& hit, const std::function<void(const ShockWave&)>& wave = {});

// The board quake: the block layer's offsets, 0.07 s each, ending at rest.
inline constexpr float kQuakeStep = 0.07f;
std::vector<engine::Vec2> quakeOffsets();

}  // namespace dorvy::rules

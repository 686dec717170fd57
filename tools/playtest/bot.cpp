/*
 * Scores the swaps and taps a board would take and picks one with a little seeded noise. botMoves
 * first turns the map's unmet missions into an Open, then tries each swap on a scratch copy of the
 * board and adds up what the swap would clear. clearedValue does that sum for swaps and taps
 * alike, so both kinds of move compete on one scale. Nothing is simulated past the first clearing:
 * falls and chains add no value beyond the small bonuses given here. pickBotMove then needs only
 * the finished list and a seed.
 */
#include "bot.h"

#include <algorithm>
#include <random>
#include <set>

#include "board/rules/missions.h"
#include "board/rules/moves.h"
#include "board/rules/shapes.h"

namespace playtest {
namespace {

using dorvy::BoardState;
using dorvy::Cell;

// What the bot sees as still to do.
struct Open {
  std::set<int> colours;  // colour missions not met
  std::set<int> types;    // every other mission type not met
};

// Without a map both sets stay empty, and moves are then valued by their cells, shapes and
// specials alone.
Open openMissions(const BoardState& s, const dorvy::BoardCounters& c, const dorvy::MapDataLight* m) {
  Open open;
  if (!m) return open;
  // The two lists run in parallel, so the walk ends with the shorter one and no type is read
  // without its count.
  for (std::size_t i = 0; i < m->targetTypes.size() && i < m->targetCounts.size(); ++i) {
    const int t = m->targetTypes[i];
    if (t <= 0 || dorvy::rules::missionMet(s, c, *m, t, m->targetCounts[i])) continue;
    // Types 1 to 7 double as block kinds, which lets clearedValue look a block's kind up directly;
    // 170 is filed as colour 7.
    if (t <= 7 || t == 170)
      open.colours.insert(t == 170 ? 7 : t);
    else
      open.types.insert(t);
  }
  return open;
}

// Kinds that a match next to them hits, and the mission each serves.
int obstacleMission(const dorvy::BlockType& b) {
  switch (b.kind) {
    case dorvy::BLOCK_STONE:
      return 11;
    case dorvy::BLOCK_BUTTERFLY_STONE:
      return 150;
    case dorvy::BLOCK_INFECTION_AREA:
      return 90;
    case dorvy::BLOCK_PET_SNACK:
      return 160;
    case dorvy::BLOCK_PINWHEEL:
      return 161;
    case dorvy::BLOCK_MAILBOX:
      return 162;
    case dorvy::BLOCK_PIG:
      return 163;
    case dorvy::BLOCK_STRONG_BOX:
    case dorvy::BLOCK_BUSH:
      return 164;
    case dorvy::BLOCK_COOKIE_OVEN:
    case dorvy::BLOCK_BIG_PART_22:
      return 166;
    case dorvy::BLOCK_WHITE_CHOCOLATE_1:
    case dorvy::BLOCK_WHITE_CHOCOLATE_2:
    case dorvy::BLOCK_WHITE_CHOCOLATE_3:
      return 169;
    case dorvy::BLOCK_CAKE:
    case dorvy::BLOCK_BIG_PART_33:
      return 178;
    case dorvy::BLOCK_VASE:
      return 180;
    case dorvy::BLOCK_PINK_BOX:
    case dorvy::BLOCK_BIG_PART_27:
      return 181;
    case dorvy::BLOCK_DOUGHNUT_OVEN:
    case dorvy::BLOCK_BIG_PART_25:
      return 30;
    case dorvy::BLOCK_MISSION_B:
      return 100;
    default:
      return 0;
  }
}

int floorMission(int type) {
  switch (type) {
    case dorvy::ICE_ICE:
      return 20;
    case dorvy::ICE_WEEDS:
      return 181;
    case dorvy::ICE_BAD_INFECTION:
      return 40;
    case dorvy::ICE_HIDDEN_TILE:
      return 140;  // statues of every size
    default:
      return 0;
  }
}

// A type of 0, which the two lookups above give for "serves nothing", is never open because
// openMissions drops types of zero and below. Type 140 stands for 140, 141 and 142 together, as
// the floor does not tell which is meant.
bool wants(const Open& open, int type) {
  if (type == 140) return open.types.count(140) || open.types.count(141) || open.types.count(142);
  return open.types.count(type) > 0;
}

// An open mission for the special adds 40, so a Five goes from 55 to 95. A plain Three adds
// nothing here, since its cells are already counted by clearedValue.
int specialValue(dorvy::ShapeCode code, const Open& open) {
  using dorvy::ShapeCode;
  switch (code) {
    case ShapeCode::Five:
      return 55 + (open.types.count(53) ? 40 : 0);
    case ShapeCode::Cross:
      return 35 + (open.types.count(52) ? 40 : 0);
    case ShapeCode::Square:
      return 30;
    case ShapeCode::RowOfFour:
      return 25 + (open.types.count(50) ? 40 : 0);
    case ShapeCode::ColumnOfFour:
      return 25 + (open.types.count(51) ? 40 : 0);
    case ShapeCode::Three:
      break;
  }
  return 0;
}

// The worth of clearing these cells: the cells themselves, the floors under them, the obstacles beside them and
// the drop items they bring down.
int clearedValue(const BoardState& s, const std::set<int>& cells, const Open& open) {
  int value = 0;
  // Neighbours already counted, so that an obstacle touching several cleared cells scores once.
  std::set<int> hitBeside;
  for (int index : cells) {
    const Cell c{index % dorvy::kBoardWidth, index / dorvy::kBoardWidth};
    const auto& b = s.cells[c];
    value += 1 + (open.colours.count(b.kind) ? 6 : 0);
    if (open.types.count(10)) value += 2;
    if (wants(open, floorMission(s.ice[c].type))) value += 10;
    if (open.types.count(130) && s.ice[c].type != dorvy::ICE_GOOD_INFECTION) value += 3;
    if (b.cover != dorvy::COVER_NONE) value += 6;
    // Integer halving gives 2 for row 0, 1 for rows 1 and 2, and nothing from row 3 up.
    value += std::max(0, 4 - c.y) / 2;  // low matches leave more of the board to fall
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const Cell n = c.offset(dx, dy);
      // The insert must stay last in this test: it records the neighbour, and only those on the
      // board and not themselves cleared belong in the set.
      if (!s.inUse(n) || cells.count(n.index()) || !hitBeside.insert(n.index()).second) continue;
      const auto& nb = s.cells[n];
      int served = obstacleMission(nb);
      // A pinwheel takes a wing only of a colour it still lacks.
      if (nb.kind == dorvy::BLOCK_PINWHEEL && (b.kind < 1 || b.kind > 6 || (nb.hp & (1 << (b.kind - 1))))) served = -1;
      if (served > 0 && wants(open, served))
        value += 10;
      else if (served > 0 || nb.kind == dorvy::BLOCK_BALLOON)
        value += 3;
      if (nb.cover == dorvy::COVER_BOX) value += open.types.count(100) ? 8 : 4;
      // A balloon has no mission in obstacleMission and gets its 3 above; with colour 7 open it
      // comes to 11.
      if (nb.kind == dorvy::BLOCK_BALLOON && open.colours.count(7)) value += 8;
    }
    // A drop item above the cleared cell comes down a step.
    for (int y = c.y + 1; y < dorvy::kBoardHeight; ++y) {
      const int k = s.cells[Cell{c.x, y}].kind;
      if (k == dorvy::BLOCK_DROP_1 || k == dorvy::BLOCK_DROP_2 || k == dorvy::BLOCK_DROP_3) {
        value += open.types.count(30) || open.types.count(31) || open.types.count(32) ? 6 : 1;
        break;
      }
    }
  }
  return value;
}

std::set<int> lineCells(const BoardState& s, Cell c, int special) {
  std::set<int> out;
  dorvy::forEachCell([&](Cell k) {
    if (!s.inUse(k)) return;
    const bool row = special == dorvy::SPECIAL_LINE_HORIZONTAL && k.y == c.y;
    const bool column = special == dorvy::SPECIAL_LINE_VERTICAL && k.x == c.x;
    // Bomb and fish are both valued as the three by three block around the cell.
    const bool blast = (special == dorvy::SPECIAL_BOMB || special == dorvy::SPECIAL_FISH) && std::abs(k.x - c.x) <= 1 &&
                       std::abs(k.y - c.y) <= 1;
    const bool colour = special == dorvy::SPECIAL_COLOR_BOMB && s.cells[k].kind == s.cells[c].kind;
    if (row || column || blast || colour) out.insert(k.index());
  });
  return out;
}

}  // namespace

std::vector<BotMove> botMoves(const BoardState& s, const dorvy::BoardCounters& c, const dorvy::MapDataLight* m) {
  const Open open = openMissions(s, c, m);
  std::vector<BotMove> moves;
  // One copy serves all trials, so each swap below has to be undone before the next pair is tried.
  BoardState work = s;
  dorvy::forEachCell([&](Cell a) {
    // Looking only one step along x and one along y meets each neighbouring pair once.
    for (Cell b : {a.offset(1, 0), a.offset(0, 1)}) {
      if (!s.inUse(a) || !s.inUse(b)) continue;
      if (!dorvy::rules::isPossible_MoveBlock(s.cells[a]) || !dorvy::rules::isPossible_MoveBlock(s.cells[b])) continue;
      // Only the blocks change places; floors stay with their cells, so clearedValue reads the
      // right floor under each landed block.
      std::swap(work.cells[a], work.cells[b]);
      if (dorvy::rules::Check_Block_MoveAble(work, a, b)) {
        BotMove move{BotMove::Kind::Swap, a, b, 0};
        const auto& ba = work.cells[a];
        const auto& bb = work.cells[b];
        std::set<int> cleared;
        if (ba.special != dorvy::SPECIAL_NONE || bb.special != dorvy::SPECIAL_NONE) {
          // Specials fire where they land; two of them together fire as a pair.
          for (Cell k : {a, b})
            if (work.cells[k].special != dorvy::SPECIAL_NONE)
              for (int i : lineCells(work, k, work.cells[k].special)) cleared.insert(i);
          move.value += ba.special != dorvy::SPECIAL_NONE && bb.special != dorvy::SPECIAL_NONE ? 70 : 20;
          if (open.types.count(50) || open.types.count(51) || open.types.count(52) || open.types.count(53))
            move.value += 15;
        }
        // The whole board is searched, not just the two cells. A special's worth is added for each
        // shape returned, while cells shared between shapes or with a fired special count once in
        // the set.
        dorvy::forEachCell([&](Cell k) {
          if (!work.inUse(k)) return;
          for (auto shape : {dorvy::rules::findLineShape(work, k), dorvy::rules::findSquareShape(work, k)}) {
            if (!shape) continue;
            move.value += specialValue(shape->code, open);
            for (Cell x : shape->cells) cleared.insert(x.index());
          }
        });
        move.value += clearedValue(work, cleared, open);
        // The swapped pair is seen from the mover's side too: a swap is one move whichever block is dragged.
        moves.push_back(move);
      }
      // Runs whether or not the swap was accepted; ba and bb refer into work and must not be used
      // past this point.
      std::swap(work.cells[a], work.cells[b]);
    }
  });
  // Specials standing free can be tapped.
  dorvy::forEachCell([&](Cell k) {
    const auto& b = s.cells[k];
    if (!s.inUse(k) || b.special == dorvy::SPECIAL_NONE || b.cover != dorvy::COVER_NONE || s.moveLock[k]) return;
    BotMove move{BotMove::Kind::Tap, k, dorvy::kNoCell, 15};
    // A tap moves nothing, so the untouched board is valued, on top of a base of 15 against 20 for
    // swapping a single special.
    move.value += clearedValue(s, lineCells(s, k, b.special), open);
    moves.push_back(move);
  });
  return moves;
}

BotMove pickBotMove(const std::vector<BotMove>& moves, std::uint32_t seed) {
  // An attentive player, not a perfect one: each move's worth is seen give or take a little.
  std::mt19937 noise(seed);
  BotMove best;
  // Values from botMoves are never negative, so the first move always beats -1; an empty list
  // returns the default move of kind None.
  int bestSeen = -1;
  for (const auto& move : moves) {
    // Noise spans 0 to 23 and a point of value weighs 4, so a lead of 6 points (24) always holds,
    // while one of 5 (20) can be overturned. One number is drawn per move, so the outcome depends
    // on the list's order as well as the seed.
    const int seen = move.value * 4 + static_cast<int>(noise() % 24);
    if (seen > bestSeen) {
      bestSeen = seen;
      best = move;
    }
  }
  return best;
}

BotMove chooseBotMove(const BoardState& s, const dorvy::BoardCounters& c, const dorvy::MapDataLight* m,
                      std::uint32_t seed) {
  return pickBotMove(botMoves(s, c, m), seed);
}

}  // namespace playtest

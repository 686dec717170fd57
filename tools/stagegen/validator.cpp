/*
 * Checks a built stage against the rules its level data must keep and returns the problems as
 * sentences. validateStage requires a mission record, then tests the missions against object
 * counts summed over the areas, then the amounts of the mechanics, then one area at a time: codes,
 * feeds, falls, multi-cell objects and, when no block is random, the opening board. These steps
 * add to one shared error list and go on, so later steps must cope with data already reported as
 * bad. validateScriptedSwap instead plays one swap on the fixed first board and returns at once
 * when it cannot be played.
 */
#include "validator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

#include "board/board_state.h"
#include "board/rules/moves.h"
#include "board/rules/shapes.h"
#include "board/rules/start_board.h"
#include "reach.h"

namespace stagegen {
namespace {

using dorvy::Cell;
using dorvy::MapData;
using dorvy::MapLayer;

// Layers are indexed row first, so y comes before x. There is no range check: pass only cells
// known to be on the board.
int at(const MapLayer& layer, Cell c) { return layer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)]; }
// The onBoard test must stay first, since it keeps at() from indexing outside the layer. Callers
// use this to probe neighbours that may lie past the edge.
bool inMask(const MapData& d, Cell c) { return c.onBoard() && at(d.maskLayer, c) != 0; }

// The statue codes 140 to 142 share the top layer but are not covers, so the rule about the block
// under a cover does not touch them.
bool isCover(int top) { return (top >= 110 && top <= 113) || top == 120; }
bool isBox(int top) { return top >= 110 && top <= 113; }
// An anchor is the cell of a 2 x 2 block with the lowest x and y; the other three cells hold a
// part code. Counting anchors alone therefore counts a block once.
bool isBigAnchor(int code) { return code == 164 || code == 166 || code == 171 || code == 173 || code == 178; }
bool isBigPart(int code) { return code == 165 || code == 167 || code == 172 || code == 174; }

// Code 0 is known although it names no block: it stands for a random colour. A code accepted here
// also needs a case in fixedBlock, or a board holding it is taken for random and skips the opening
// board checks.
bool knownBlockCode(int c) {
  return (c >= 0 && c <= 7) || c == 9 || (c >= 10 && c <= 13) || (c >= 30 && c <= 32) || (c >= 50 && c <= 55) ||
         (c >= 60 && c <= 65) || (c >= 70 && c <= 75) || (c >= 80 && c <= 86) || c == 90 || c == 100 ||
         (c >= 150 && c <= 153) || (c >= 160 && c <= 169) || (c >= 171 && c <= 178) || c == 180;
}
bool knownTopCode(int c) { return c == 0 || (c >= 110 && c <= 113) || c == 120 || (c >= 140 && c <= 142); }
bool knownBottomCode(int c) {
  return c == 0 || (c >= 20 && c <= 22) || c == 40 || c == 70 || c == 71 || c == 130 || (c >= 181 && c <= 183);
}

// The cell record a block-layer code gives, as far as moves and matches care; nullopt for a random colour.
std::optional<dorvy::BlockType> fixedBlock(int code) {
  // The coloured ranges are shifted so that the kind starts at 1: code 63 gives 63 - 59 = 4, a
  // horizontal line block of kind 4, and code 81 gives a fish of kind 1.
  dorvy::BlockType b;
  auto kindSpecial = [&](int kind, int special) {
    b.kind = kind;
    b.special = special;
    return b;
  };
  if (code >= 1 && code <= 7) return kindSpecial(code, 0);
  if (code >= 50 && code <= 55) return kindSpecial(code - 49, dorvy::SPECIAL_LINE_VERTICAL);
  if (code >= 60 && code <= 65) return kindSpecial(code - 59, dorvy::SPECIAL_LINE_HORIZONTAL);
  if (code >= 70 && code <= 75) return kindSpecial(code - 69, dorvy::SPECIAL_BOMB);
  if (code == 80) return kindSpecial(1, dorvy::SPECIAL_COLOR_BOMB);
  if (code >= 81 && code <= 86) return kindSpecial(code - 80, dorvy::SPECIAL_FISH);
  if (code >= 10 && code <= 13) return kindSpecial(dorvy::BLOCK_STONE, 0);
  if (code >= 150 && code <= 159) return kindSpecial(dorvy::BLOCK_BUTTERFLY_STONE, 0);
  switch (code) {
    case 9:
      return kindSpecial(dorvy::BLOCK_EMPTY, 0);
    case 30:
      return kindSpecial(dorvy::BLOCK_DROP_1, 0);
    case 31:
      return kindSpecial(dorvy::BLOCK_DROP_2, 0);
    case 32:
      return kindSpecial(dorvy::BLOCK_DROP_3, 0);
    case 90:
      return kindSpecial(dorvy::BLOCK_INFECTION_AREA, 0);
    case 100:
      return kindSpecial(dorvy::BLOCK_MISSION_B, 0);
    case 160:
      return kindSpecial(dorvy::BLOCK_PET_SNACK, 0);
    case 161:
      return kindSpecial(dorvy::BLOCK_PINWHEEL, 0);
    case 162:
      return kindSpecial(dorvy::BLOCK_MAILBOX, 0);
    case 163:
      return kindSpecial(dorvy::BLOCK_PIG, 0);
    case 168:
      return kindSpecial(dorvy::BLOCK_MAGIC_HAT, 0);
    case 169:
    case 175:
    case 176:
      return kindSpecial(dorvy::BLOCK_WHITE_CHOCOLATE_1, 0);
    case 177:
      return kindSpecial(dorvy::BLOCK_COIN, 0);
    case 180:
      return kindSpecial(dorvy::BLOCK_VASE, 0);
    // Anchor and part give the same kind, so all four cells of a 2 x 2 block look alike to the
    // match and move rules.
    case 164:
    case 165:
      return kindSpecial(dorvy::BLOCK_STRONG_BOX, 0);
    case 166:
    case 167:
      return kindSpecial(dorvy::BLOCK_COOKIE_OVEN, 0);
    case 171:
    case 172:
      return kindSpecial(dorvy::BLOCK_PINK_BOX, 0);
    case 173:
    case 174:
      return kindSpecial(dorvy::BLOCK_DOUGHNUT_OVEN, 0);
    case 178:
      return kindSpecial(dorvy::BLOCK_CAKE, 0);
    // Code 0 ends here, and so does a code this function does not know; both make the caller treat
    // the whole board as random.
    default:
      return std::nullopt;
  }
}

// The first board of an area when every block on it is given; nullopt when some block is random.
std::optional<dorvy::BoardState> fixedBoard(const MapData& d) {
  dorvy::BoardState s;
  bool random = false;
  dorvy::forEachCell([&](Cell c) {
    // Cells off the mask keep the defaults of BoardState and stay out of cellMask.
    if (!inMask(d, c)) return;
    s.cellMask[c] = true;
    auto b = fixedBlock(at(d.blockLayer, c));
    if (!b) {
      // The return leaves only this cell's call, not the loop over the board, so the flag carries
      // the result out to the end.
      random = true;
      return;
    }
    s.cells[c].kind = b->kind;
    s.cells[c].special = b->special;
    const int top = at(d.topLayer, c);
    // Only boxes and the web become covers; a statue code leaves the cell uncovered here.
    s.cells[c].cover = isBox(top) ? dorvy::COVER_BOX : top == 120 ? dorvy::COVER_WEB : dorvy::COVER_NONE;
  });
  if (random) return std::nullopt;
  return s;
}

// Sums over all areas of the stage and skips cells off the mask, so a code left outside the
// playing field counts for nothing. The member pointer picks the layer. A code listed twice would
// be counted twice.
int countIn(const dorvy::LevelSet& set, const MapLayer MapData::*layer, std::initializer_list<int> codes) {
  int n = 0;
  for (const auto& a : set.areas)
    dorvy::forEachCell([&](Cell c) {
      if (!inMask(a, c)) return;
      for (int code : codes) n += at(a.*layer, c) == code ? 1 : 0;
    });
  return n;
}

// The counts that must equal what the stage holds, and the layer and codes they are counted from.
struct Supply {
  int type;
  const MapLayer MapData::*layer;
  // The list does not own its numbers. Brace-initialising the rows inside a namespace-scope array
  // keeps them alive; rows copied out of a temporary would be left pointing at nothing.
  std::initializer_list<int> codes;
  // What one matching cell adds to the target: two blocks of code 166 at 10 each demand a target
  // count of exactly 20.
  int each;
};
// For the 2 x 2 blocks 166 and 178 only the anchor code is listed, otherwise their part cells
// would multiply the supply.
const Supply kSupplies[] = {
    {150, &MapData::blockLayer, {150, 151, 152, 153}, 1},
    {161, &MapData::blockLayer, {161}, 1},
    {169, &MapData::blockLayer, {169, 175, 176}, 1},
    {180, &MapData::blockLayer, {180}, 1},
    {166, &MapData::blockLayer, {166}, 10},
    {178, &MapData::blockLayer, {178}, 8},
};

// Missions whose objects must be on the board (or come from it) for the mission to be met at all.
struct Needs {
  int type;
  const MapLayer MapData::*layer;
  std::initializer_list<int> codes;
};
// Any one of the listed codes is enough. Target 30, for instance, is met by a drop item 30 or by
// block 173, so a board with only the latter passes.
const Needs kNeeds[] = {
    {11, &MapData::blockLayer, {10, 11, 12, 13}},
    {20, &MapData::bottomLayer, {20, 21, 22}},
    {30, &MapData::blockLayer, {30, 173}},
    {31, &MapData::blockLayer, {31}},
    {32, &MapData::blockLayer, {32}},
    {40, &MapData::bottomLayer, {40}},
    {90, &MapData::blockLayer, {90}},
    {100, &MapData::blockLayer, {100}},
    {140, &MapData::topLayer, {140}},
    {141, &MapData::topLayer, {141}},
    {142, &MapData::topLayer, {142}},
    {150, &MapData::blockLayer, {150, 151, 152, 153}},
    {160, &MapData::blockLayer, {160}},
    {161, &MapData::blockLayer, {161}},
    {162, &MapData::blockLayer, {162}},
    {163, &MapData::blockLayer, {163}},
    {164, &MapData::blockLayer, {164}},
    {166, &MapData::blockLayer, {166}},
    {169, &MapData::blockLayer, {169, 175, 176}},
    {178, &MapData::blockLayer, {178}},
    {180, &MapData::blockLayer, {180}},
    {181, &MapData::bottomLayer, {181, 182, 183}},
};

// The mission pointer is dereferenced untested, so validateStage has to rule out a missing record
// before calling this.
void checkMissions(const BuiltStage& st, std::vector<std::string>& errors) {
  const auto& m = *st.set.mission;
  // A wrong size is only reported and the checks go on, which is why later loops compare the index
  // with the length of targetCounts as well.
  if (m.targetTypes.size() != 3 || m.targetCounts.size() != 3) errors.push_back("a stage has three target pairs");
  bool empty = false;
  std::set<int> seen;
  int used = 0;
  for (std::size_t i = 0; i < m.targetTypes.size(); ++i) {
    const int t = m.targetTypes[i];
    // Zero or less marks an unused slot. Targets 1, 0, 5 are reported for the 5, because a used
    // slot follows an empty one.
    if (t <= 0) {
      empty = true;
      continue;
    }
    ++used;
    if (empty) errors.push_back(fmt::format("target {} follows an empty slot: used targets come first", t));
    if (!missionWithIcon(t)) errors.push_back(fmt::format("target {} has no counter and HUD icon", t));
    if (!seen.insert(t).second) errors.push_back(fmt::format("target {} is set twice", t));
    if (i < m.targetCounts.size() && m.targetCounts[i] <= 0)
      errors.push_back(fmt::format("target {} wants {}: nothing to do", t, m.targetCounts[i]));
  }
  if (used == 0) errors.push_back("the stage has no mission");
  // The comparisons are strict: the first score must be above zero, and two equal scores fail.
  if (!(0 < m.rankScore1 && m.rankScore1 < m.rankScore2 && m.rankScore2 < m.rankScore3))
    errors.push_back(fmt::format("star scores {}, {}, {} do not ascend", m.rankScore1, m.rankScore2, m.rankScore3));
  if (m.blockKindCount < 3 || m.blockKindCount > 6)
    errors.push_back(fmt::format("{} colours: a stage plays 3 to 6", m.blockKindCount));
  int colourMissions = 0;
  // Only colours in play are counted. With 3 colours, targets 1, 2 and 3 leave none free and fail;
  // with 4 colours the same targets pass. A target colour above blockKindCount is not counted.
  for (int t : m.targetTypes) colourMissions += (t >= 1 && t <= m.blockKindCount) ? 1 : 0;
  if (colourMissions >= m.blockKindCount) errors.push_back("every colour is a mission: one must be free");
  if (m.moveCount < 15 || m.moveCount > 40)
    errors.push_back(fmt::format("{} moves: a stage has 15 to 40", m.moveCount));
  if (st.set.areas.size() > 4 || st.set.areas.empty())
    errors.push_back(fmt::format("{} areas: a stage has 1 to 4", st.set.areas.size()));
  if (m.areaTotal != static_cast<int>(st.set.areas.size()))
    errors.push_back(fmt::format("the area total {} differs from the {} areas", m.areaTotal, st.set.areas.size()));
  if (m.balloonPercent < 0 || m.balloonPercent > 100 || m.coinPercent < 0 || m.coinPercent > 100)
    errors.push_back("balloon and coin chances are percents");

  // Gives the wanted count of a target, or -1 when the stage lacks it. Callers rely on that
  // difference: a result of 0 or more means the mission is set, even if its count is 0.
  auto count = [&](int type) {
    for (std::size_t i = 0; i < m.targetTypes.size() && i < m.targetCounts.size(); ++i)
      if (m.targetTypes[i] == type) return m.targetCounts[i];
    return -1;
  };
  for (const auto& s : kSupplies) {
    const int wanted = count(s.type);
    const int supply = s.each * countIn(st.set, s.layer, s.codes);
    // Must match exactly in both directions: with one block 178 on the board the supply is 8, so a
    // target of 7 fails just as 9 does.
    if (wanted >= 0 && wanted != supply)
      errors.push_back(fmt::format("target {} wants {} but the stage holds {}", s.type, wanted, supply));
  }
  for (const auto& n : kNeeds)
    if (count(n.type) >= 0 && countIn(st.set, n.layer, n.codes) == 0)
      errors.push_back(fmt::format("target {} has nothing on the board to work on", n.type));
  if (count(130) >= 0 && countIn(st.set, &MapData::bottomLayer, {130}) == 0)
    errors.push_back("mission 130 needs a seed tile of good infection");
  if (count(6) < 0 && countIn(st.set, &MapData::blockLayer, {168}) > 0)
    errors.push_back("a magic hat goes with mission 6");
  if (countIn(st.set, &MapData::blockLayer, {168}) > 0 && m.blockKindCount > 5)
    errors.push_back("a magic hat stage plays at most 5 colours");
  // Any one of three signs makes it a coin stage: the mission, a chance of coins, or a coin block
  // already placed.
  const bool coins = count(177) >= 0 || m.coinPercent > 0 || countIn(st.set, &MapData::blockLayer, {177}) > 0;
  if (coins) {
    if (st.set.areas.size() != 1) errors.push_back("a coin stage has one area");
    if (m.blockKindCount > 5) errors.push_back("a coin stage plays at most 5 colours");
    if (countIn(st.set, &MapData::topLayer, {110, 111, 112, 113, 120}) > 0)
      errors.push_back("a coin stage has no covers");
  }
}

// k is the area's index in the set and must be the same number warps store in endArea, since that
// comparison decides which warp ends belong to this area.
void checkArea(const MapData& d, int k, std::vector<std::string>& errors) {
  auto where = [&](Cell c) { return fmt::format("area {} cell ({}, {})", k, c.x, c.y); };
  // Board indices of the cells where blocks enter: the spawn points and the ends of this area's
  // warps that lead back into it.
  std::set<int> fed;
  for (const auto& p : d.createPoints) fed.insert(Cell{static_cast<int>(p.x), static_cast<int>(p.y)}.index());
  for (const auto& w : d.connects) {
    if (w.endArea == k) fed.insert(Cell{w.endX, w.endY}.index());
    // The end of a warp into another area is not looked up, because d holds only this area's mask.
    if (!inMask(d, {w.startX, w.startY}) || (w.endArea == k && !inMask(d, {w.endX, w.endY})))
      errors.push_back(fmt::format("area {}: a warp ends off the board", k));
  }
  for (std::size_t i = 0; i < d.createOdds.size(); ++i) {
    int sum = 0;
    for (auto [code, weight] : d.createOdds[i]) {
      if (weight < 0 || weight > 100)
        errors.push_back(fmt::format("area {}: a spawn weight of {} is no percent", k, weight));
      sum += weight;
    }
    // A sum below 100 is accepted: weights 60 and 30 pass, 60 and 50 fail with 110.
    if (sum > 100) errors.push_back(fmt::format("area {}: spawn weights add up to {}", k, sum));
  }
  // The reverse of downstream: for each cell, the one that falls into it. Where several cells fall
  // into the same one, the first in board order is kept, so the walk up follows a single path.
  std::array<Cell, dorvy::kBoardCells> upstream;
  upstream.fill(dorvy::kNoCell);
  dorvy::forEachCell([&](Cell u) {
    if (!inMask(d, u)) return;
    Cell next = downstream(d, u);
    if (next != dorvy::kNoCell && upstream[static_cast<std::size_t>(next.index())] == dorvy::kNoCell)
      upstream[static_cast<std::size_t>(next.index())] = u;
  });
  dorvy::forEachCell([&](Cell c) {
    if (!inMask(d, c)) return;
    const int block = at(d.blockLayer, c), top = at(d.topLayer, c), bottom = at(d.bottomLayer, c);
    if (!knownBlockCode(block)) errors.push_back(fmt::format("{}: unknown block code {}", where(c), block));
    if (!knownTopCode(top)) errors.push_back(fmt::format("{}: unknown cover code {}", where(c), top));
    if (!knownBottomCode(bottom)) errors.push_back(fmt::format("{}: unknown floor code {}", where(c), bottom));
    // Fed: walking upstream ends at a spawn point or a warp exit.
    {
      Cell walk = c;
      std::set<int> visited;
      bool ok = false;
      // Stops at a cell that has nothing above it, as inMask is false for kNoCell, and at a cell
      // seen before, so a circular fall cannot hang the loop.
      while (inMask(d, walk) && visited.insert(walk.index()).second) {
        if (fed.count(walk.index())) {
          ok = true;
          break;
        }
        walk = upstream[static_cast<std::size_t>(walk.index())];
      }
      if (!ok) errors.push_back(fmt::format("{} is fed by no spawn point or warp", where(c)));
    }
    // The fall ends.
    {
      Cell walk = c;
      std::set<int> visited;
      while (walk != dorvy::kNoCell) {
        // Reported for the starting cell, so a circle yields one message for each cell on it and
        // for each cell whose fall leads into it.
        if (!visited.insert(walk.index()).second) {
          errors.push_back(fmt::format("{}: the fall runs in a circle", where(c)));
          break;
        }
        walk = downstream(d, walk);
      }
    }
    // Plain means code 0 to 6; code 7 is refused. The key 100 is allowed under a box but not under
    // the web 120, which draws this message and the next one too.
    if (isCover(top) && !(block <= 6 || (block == 100 && isBox(top))))
      errors.push_back(fmt::format("{}: a cover needs a plain block under it", where(c)));
    if (block == 100 && !isBox(top)) errors.push_back(fmt::format("{}: a key lies under a box", where(c)));
    if (block >= 30 && block <= 32) {
      // last ends up as the final cell of the fall. A drop item can leave only there, so passing
      // an exit higher up on the way does not count.
      Cell walk = c, last = c;
      std::set<int> visited;
      while (walk != dorvy::kNoCell && visited.insert(walk.index()).second) {
        last = walk;
        walk = downstream(d, walk);
      }
      bool exit = false;
      for (const auto& e : d.boxes) exit = exit || (static_cast<int>(e.x) == last.x && static_cast<int>(e.y) == last.y);
      if (!exit) errors.push_back(fmt::format("{}: the drop item falls to no exit", where(c)));
    }
    if (top >= 140 && top <= 142) {
      // Statues measure 1 x 2 for code 140, 2 x 2 for 141 and 2 x 3 for 142, and extend from this
      // cell towards higher x and y.
      const int w = top == 140 ? 1 : 2, h = top == 142 ? 3 : 2;
      for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
          Cell s = c.offset(dx, dy);
          // A cell off the mask reads as floor 0, so a statue that sticks out of the field fails
          // the same test as one on a wrong floor.
          const int b = inMask(d, s) ? at(d.bottomLayer, s) : 0;
          if (b != 70 && b != 71)
            errors.push_back(fmt::format("{}: the statue is not under hidden tiles at ({}, {})", where(c), s.x, s.y));
        }
    }
    if (isBigAnchor(block)) {
      // Codes 164 and 178 share part 165; the other anchors have a part code one above their own.
      const int part = block == 166 ? 167 : block == 171 ? 172 : block == 173 ? 174 : 165;
      for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
        Cell s = c.offset(dx, dy);
        if (!inMask(d, s) || at(d.blockLayer, s) != part)
          errors.push_back(fmt::format("{}: the 2 x 2 block does not lie on the board", where(c)));
      }
    }
    if (isBigPart(block)) {
      bool anchored = false;
      // Looks back along the offsets the anchor check uses. Any anchor will do here, because the
      // anchor's own check already compares the part codes.
      for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {-1, -1}}) {
        Cell s = c.offset(dx, dy);
        anchored = anchored || (inMask(d, s) && isBigAnchor(at(d.blockLayer, s)));
      }
      if (!anchored) errors.push_back(fmt::format("{}: a part of a 2 x 2 block without its block", where(c)));
    }
  });
  // A count equal to kMostWalledOffCells still passes; only a larger one is reported, with the
  // first cell named as a place to start looking.
  if (const auto walled = walledOffCells(d, k); static_cast<int>(walled.size()) > kMostWalledOffCells)
    errors.push_back(
        fmt::format("area {}: {} cells, ({}, {}) first, are reached from the spawn points only through "
                    "objects that do not fall, and would drain",
                    k, walled.size(), walled.front().x, walled.front().y));
  // Runs only when no block is random. The opening board must neither clear something by itself
  // nor leave the player without a move.
  if (auto board = fixedBoard(d)) {
    if (dorvy::rules::hasReadyMatch(*board))
      errors.push_back(fmt::format("area {}: the fixed board has a ready match", k));
    if (!dorvy::rules::Find_Match_Possible_Block_forStart(*board))
      errors.push_back(fmt::format("area {}: the fixed board has no move", k));
  }
}

}  // namespace

// checkMissions reports any target not listed here, so a new mission type has to be added. If it
// needs objects on the board, it also needs a row in kNeeds or kSupplies.
bool missionWithIcon(int t) {
  switch (t) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
    case 20:
    case 30:
    case 31:
    case 32:
    case 40:
    case 50:
    case 51:
    case 52:
    case 53:
    case 90:
    case 100:
    case 130:
    case 140:
    case 141:
    case 142:
    case 150:
    case 160:
    case 161:
    case 162:
    case 163:
    case 164:
    case 166:
    case 169:
    case 170:
    case 177:
    case 178:
    case 180:
    case 181:
      return true;
    default:
      return false;
  }
}

std::vector<std::string> validateStage(const BuiltStage& st) {
  std::vector<std::string> errors;
  // Returns at once, because the mission checks read the record without testing it.
  if (!st.set.mission) return {"the stage has no mission record"};
  checkMissions(st, errors);
  // An amount beyond what the field can take places no more and only misstates the stage.
  for (const auto& token : st.mechanics) {
    const int asked = mechanicAmount(token);
    int holds = 0;
    // Takes the largest single area, not the sum: areas that hold 12 and 20 give a limit of 20, so
    // asking for 25 is reported. A result of 0 sets no limit.
    for (const auto& a : st.set.areas) holds = std::max(holds, fieldHolds(a, mechanicName(token)));
    if (holds > 0 && asked > holds)
      errors.push_back(fmt::format("\"{}\" asks for {} where its field holds {}", token, asked, holds));
  }
  for (std::size_t k = 0; k < st.set.areas.size(); ++k) checkArea(st.set.areas[k], static_cast<int>(k), errors);
  return errors;
}

// The stage needs a mission record with a count for each target, since both are read untested; run
// validateStage first. Only the first area is played.
std::vector<std::string> validateScriptedSwap(const BuiltStage& st, const ScriptedSwap& swap) {
  std::vector<std::string> errors;
  auto board = st.set.areas.empty() ? std::nullopt : fixedBoard(st.set.areas.front());
  if (!board) return {fmt::format("stage {}: a scripted lesson needs a board of given blocks", st.stage)};
  dorvy::BoardState& s = *board;
  // The distances along x and y must add up to 1, which rules out diagonal neighbours (sum 2) and
  // a swap of a cell with itself (sum 0).
  if (!s.inUse(swap.from) || !s.inUse(swap.to) ||
      std::abs(swap.from.x - swap.to.x) + std::abs(swap.from.y - swap.to.y) != 1)
    return {fmt::format("stage {}: the scripted swap is not between two neighbouring cells", st.stage)};
  // The cells are exchanged before the rule is asked, so the move check and the shape search below
  // both see the board as it stands after the swap.
  std::swap(s.cells[swap.from], s.cells[swap.to]);
  if (!dorvy::rules::Check_Block_MoveAble(s, swap.from, swap.to))
    return {fmt::format("stage {}: the board refuses the scripted swap", st.stage)};
  // What the move clears at most: the shapes through the two cells, and a cascade of as many again.
  std::set<int> cleared;
  dorvy::forEachCell([&](Cell c) {
    for (auto shape : {dorvy::rules::findLineShape(s, c), dorvy::rules::findSquareShape(s, c)})
      if (shape)
        for (Cell k : shape->cells) cleared.insert(k.index());
  });
  const auto& m = *st.set.mission;
  for (std::size_t i = 0; i < m.targetTypes.size(); ++i) {
    const int t = m.targetTypes[i];
    // Cleared cells are counted whatever their colour, which keeps the estimate on the high side.
    // With 5 cells cleared the limit is 10: a target of 10 is reported, 11 passes.
    if (t >= 1 && t <= 7 && m.targetCounts[i] <= 2 * static_cast<int>(cleared.size()))
      errors.push_back(fmt::format("stage {}: the scripted move could finish target {} ({} wanted, {} cleared)",
                                   st.stage, t, m.targetCounts[i], cleared.size()));
    // One move may be enough for a single one of these, so the lesson's target has to ask for at
    // least 2.
    if (t >= 50 && t <= 53 && m.targetCounts[i] <= 1)
      errors.push_back(fmt::format("stage {}: the scripted move could finish target {}", st.stage, t));
  }
  return errors;
}

}  // namespace stagegen

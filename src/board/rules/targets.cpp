/*
 * Picks the cell a shot flies to and works out the flight. Mission records become search codes,
 * the caller's finder turns the codes into candidate cells, and the candidates are weighted by the
 * hits they still need. The gun then takes a random weighted cell of one mission, while a missile
 * compares cells, lines or squares over all missions after discounting what other missiles will
 * reach. When no candidate is left, both ask the finder for score cells instead. Target marks and
 * pending hits are written into the board state, so some of these searches have side effects.
 */
#include "board/rules/targets.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "board/rules/missions.h"

namespace dorvy::rules {
namespace {

bool bigBlockOfKindStanding(const BoardState& s, int kind) { return bigBlocksStanding(s, kind) > 0; }

// Colour 1 sits at index 0; a colour outside 1..9 counts as 0 instead of reading past the array.
int colourCollected(const BoardState& s, int colour) {
  return colour >= 1 && colour <= 9 ? s.collected[static_cast<std::size_t>(colour - 1)] : 0;
}

}  // namespace

int missionSearchCode(const BoardState& s, const BoardCounters& c, int code, int target) {
  // For missions that count up: 9 of 10 still asks for cells, 10 of 10 gives 0. Cases that look at
  // the board instead, such as stone or ice, ignore target and stay open while anything of theirs
  // is left.
  auto below = [&](int count, int ask) { return count < target ? ask : 0; };
  auto reached = [&](int count) { return count >= target ? code : 0; };
  if (code >= 1 && code <= 7) return below(colourCollected(s, code), code);
  if (const std::optional<int> used = specialsUsed(c, code)) return reached(*used);
  switch (code) {
    case MISSION_SCORE:
    case MISSION_COIN:
      return code;
    case MISSION_STONE:
      return blockCount(s, BLOCK_STONE, 0) >= 1 ? code : 0;
    case MISSION_ICE:
      return getIceBlockCount(s, ICE_ICE) >= 1 ? code : 0;
    case MISSION_DROP_1:
      // A standing oven comes first, whatever the drop count says; the count is read only when
      // none stands.
      if (bigBlockOfKindStanding(s, BLOCK_DOUGHNUT_OVEN)) return CODE_DOUGHNUT_OVEN;
      return below(c.BreakDropObject_1, code);
    case MISSION_DROP_2:
      return below(c.BreakDropObject_2, code);
    case MISSION_DROP_3:
      return below(c.BreakDropObject_3, code);
    case MISSION_BAD_INFECTION:
      return getIceBlockCount(s, ICE_BAD_INFECTION) >= 1 ? code : 0;
    case MISSION_INFECTION_AREA:
      return blockCount(s, BLOCK_INFECTION_AREA, 0) >= 1 ? code : 0;
    case MISSION_MISSION_B:
      return below(c.BreakBoxObject_1, code);
    case MISSION_FILL_INFECTION:
      return getIceBlockCount(s, ICE_GOOD_INFECTION) < getUseBlockCount(s) ? code : 0;
    case MISSION_STATUE_1X2:
    case MISSION_STATUE_2X2:
    case MISSION_STATUE_2X3:
      // The subtraction yields the statue size index, so the three statue codes must stay
      // consecutive and in this order.
      return getStatueCount(s, code - MISSION_STATUE_1X2) >= 1 ? code : 0;
    case MISSION_BUTTERFLY:
      return below(c.BreakButterFly, code);
    case MISSION_PET_SNACK:
      return below(c.BreakPetSnackCount, code);
    case MISSION_PINWHEEL:
      return below(c.BreakPinWheelCount, code);
    case MISSION_MAILBOX:
      return below(c.BreakMailBoxCount, code);
    case MISSION_PIG:
      return below(c.BreakSpecialPigCount, code);
    case MISSION_STRONG_BOX:
      return bigBlockOfKindStanding(s, BLOCK_STRONG_BOX) ? code : 0;
    case MISSION_COOKIE_OVEN:
      return below(c.BreakCabinetCount, code);
    case CODE_MAGIC_HAT:
      return c.IsCanBreakMagicHat ? code : 0;
    case MISSION_WHITE_CHOCOLATE:
      return bigBlockOfKindStanding(s, BLOCK_WHITE_CHOCOLATE_1) ? code : 0;
    case MISSION_BALLOON:
      return below(colourCollected(s, BLOCK_BALLOON), code);
    case MISSION_CAKE:
      return below(c.BreakDynamiteCount, code);
    case MISSION_VASE:
      return below(c.BreakVaseCount, code);
    case MISSION_WEEDS:
      return getIceBlockCount(s, ICE_WEEDS) >= 1 || c.IsExistBush ? code : 0;
    default:
      return 0;
  }
}

std::vector<Cell> missionCells(const BoardState& s, const BoardCounters& c, const MapDataLight* m,
                               const MissionCellFinder& find, bool firstOnly) {
  std::vector<Cell> list;
  if (!m) return list;
  for (std::size_t i = 0; i < m->targetTypes.size(); ++i) {
    const int code = m->targetTypes[i];
    if (code <= 0) continue;  // an empty slot
    // With no count recorded the target is 0, which makes a count-up mission met from the start.
    const int target = i < m->targetCounts.size() ? m->targetCounts[i] : 0;
    const int ask = missionSearchCode(s, c, code, target);
    if (ask == 0) continue;
    const std::size_t before = list.size();
    find(ask, list);
    // Tests for cells added, not for the mission being open: an open mission whose search finds
    // nothing passes the turn to the next one.
    if (firstOnly && list.size() > before) break;
  }
  return list;
}

// The pointer refers to an element of s.bigBlocks, so use it before that list is changed.
const BigBlockInfo* bigBlockAt(const BoardState& s, Cell c) {
  for (const BigBlockInfo& b : s.bigBlocks)
    if (b.covers(c)) return &b;
  return nullptr;
}

// Each call records a hit, so call it once per shot; bigBlockAt looks the block up without that
// effect.
BigBlockInfo* aimAtBigBlock(BoardState& s, Cell c) {
  for (BigBlockInfo& b : s.bigBlocks)
    if (b.covers(c)) {
      ++b.pendingHits;
      return &b;
    }
  return nullptr;
}

bool bigBlockNeedsHits(const BoardState& s, Cell c) {
  const BigBlockInfo* b = bigBlockAt(s, c);
  return b && b->needsHits();
}

// Weights add up per listing: a cell listed for two missions with 2 hits left weighs 4. The
// dynamite pass runs first because one live dynamite block makes the other candidates irrelevant.
TargetWeights hitWeights(const BoardState& s, const std::vector<Cell>& candidates) {
  TargetWeights w;
  for (Cell c : candidates) {
    if (!c.onBoard() || s.cells[c].kind != BLOCK_CAKE) continue;
    const BigBlockInfo* b = bigBlockAt(s, c);
    if (b && b->hp > 0) {
      w.weight[c] += b->hp;
      w.dynamite = true;
    }
  }
  if (w.dynamite) return w;
  for (Cell c : candidates) {
    if (!c.onBoard()) continue;
    const BlockType& cell = s.cells[c];
    const BigBlockInfo* b = bigBlockAt(s, c);
    int weight;
    if (b && b->hp >= 1) {
      weight = b->hp;
    } else if (!cell.sprite) {
      weight = 0;
    } else if (cell.kind == BLOCK_PINWHEEL) {
      // The low six bits of a pinwheel's hp are flags, and each one set is a hit no longer needed:
      // with 5 colours and bits 000101, 5 - 2 = 3 remain.
      weight = s.colourCount - std::popcount(static_cast<unsigned>(cell.hp) & 0x3fu);
    } else {
      weight = cell.hp;
    }
    // A block with no hits of its own still counts, by the ice on its cell or else as 1; an empty
    // cell stays at 0 and the gun later drops it.
    if (cell.sprite && weight == 0) weight = s.ice[c].hp != 0 ? s.ice[c].hp : 1;
    w.weight[c] += weight;
  }
  return w;
}

void shuffleCells(std::vector<Cell>& cells, engine::Random& random, int transpositions) {
  // An empty list would make last -1 and the draw range invalid. Any other list, even of one cell,
  // uses two draws per transposition.
  if (cells.empty()) return;
  const int last = static_cast<int>(cells.size()) - 1;
  for (int i = 0; i < transpositions; ++i) {
    const int a = random.uniform(0, last);
    const int b = random.uniform(0, last);
    std::swap(cells[static_cast<std::size_t>(a)], cells[static_cast<std::size_t>(b)]);
  }
}

namespace {

std::optional<Cell> markFirst(BoardState& s, std::vector<Cell>& list, engine::Random& random) {
  shuffleCells(list, random);
  if (list.empty()) return std::nullopt;
  s.targetMark[list.front()] = true;
  return list.front();
}

}  // namespace

std::optional<Cell> fallbackTarget(BoardState& s, const MissionCellFinder& find, engine::Random& random) {
  std::vector<Cell> list;
  find(MISSION_SCORE, list);
  return markFirst(s, list, random);
}

std::optional<Cell> firstOpenMissionTarget(BoardState& s, const BoardCounters& c, const MapDataLight* m,
                                           const MissionCellFinder& find, engine::Random& random) {
  if (!m) return std::nullopt;
  std::vector<Cell> list = missionCells(s, c, m, find, true);
  if (list.empty()) find(MISSION_SCORE, list);
  return markFirst(s, list, random);
}

}  // namespace dorvy::rules

namespace dorvy::rules {
namespace {

// The list must not be empty, or the draw would run over 0..-1.
template <class T>
const T& pickOne(const std::vector<T>& list, engine::Random& random) {
  return list[static_cast<std::size_t>(random.uniform(0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

std::optional<Cell> bubbleGunTarget(BoardState& s, const BoardCounters& c, const MapDataLight* m,
                                    const MissionCellFinder& find, engine::Random& random) {
  // Without a mission record this list is empty and the gun goes on to a score cell, whereas
  // firstOpenMissionTarget answers none.
  std::vector<Cell> list = missionCells(s, c, m, find, true);
  if (list.empty()) find(MISSION_SCORE, list);
  const TargetWeights w = hitWeights(s, list);
  std::vector<Cell> kept;
  for (Cell cell : list)
    if (cell.onBoard() && w.weight[cell] != 0) kept.push_back(cell);
  // Reached also when candidates existed but all weighed 0, so the score cells are searched for a
  // second time here.
  if (kept.empty()) {
    find(MISSION_SCORE, kept);
    shuffleCells(kept, random);
  } else if (kept.size() > 1) {
    shuffleCells(kept, random);
  }
  if (kept.empty()) return std::nullopt;
  s.targetMark[kept.front()] = true;
  return kept.front();
}

ShotPath bubbleGunPath(engine::Vec2 start, engine::Vec2 target, engine::Random& random) {
  // A drop from y 500 to y 300 gives k = 200 and h = 100: the first control point lies at y
  // 400..500 and the second at 300..400, so the curve does not turn back on the way.
  const int k = std::max(0, static_cast<int>(start.y - target.y));
  const int h = k / 2;
  const float a = static_cast<float>(random.uniform(-10, 80));
  const float b = static_cast<float>(random.uniform(-10, 90));
  const float cy = static_cast<float>(random.uniform(0, h));
  const float dy = static_cast<float>(random.uniform(h, k));
  return {start, {start.x + a, start.y - cy}, {start.x + a + b, start.y - dy}, target};
}

float bubbleGunRotation(engine::Vec2 start, engine::Vec2 target) {
  engine::Vec2 v{target.x - start.x, target.y - start.y};
  // acos answers 0..180 and loses the sign of y, so a flight towards higher y is measured from its
  // opposite end; a line looks the same turned by half a circle. From (0,0), a target at
  // (100,-100) gives 45 degrees and one at (100,100) gives 135.
  if (target.y > start.y && target.x != start.x) v = {-v.x, -v.y};
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (len == 0) return 0;
  return std::acos(v.x / len) * 180.0f / 3.141592f;
}

// Only the bomb's square is clipped to the board, so from the corner (0,0) it lists 9 cells. The
// other kinds need a target on the board if the result is to index a grid.
std::vector<Cell> missileReach(int kind, Cell target) {
  std::vector<Cell> out;
  switch (kind) {
    case kMissileLine:
      for (int x = 0; x < kBoardWidth; ++x) out.push_back({x, target.y});
      break;
    case kMissileColumn:
      for (int y = 0; y < kBoardHeight; ++y) out.push_back({target.x, y});
      break;
    case kMissileBomb:
      for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
          if (target.offset(dx, dy).onBoard()) out.push_back(target.offset(dx, dy));
      break;
    default:
      out.push_back(target);
      break;
  }
  return out;
}

namespace {

// The cell a missile of `kind` takes from the weights, or none when its rule leaves no cell.
std::optional<Cell> chooseByKind(const BoardState& s, const Grid<int>& w, int kind, engine::Random& random) {
  std::vector<Cell> tied;
  if (kind == kMissileLine || kind == kMissileColumn) {
    const bool rows = kind == kMissileLine;
    const int lines = rows ? kBoardHeight : kBoardWidth, length = rows ? kBoardWidth : kBoardHeight;
    auto at = [rows](int line, int i) { return rows ? Cell{i, line} : Cell{line, i}; };
    std::vector<int> sums(static_cast<std::size_t>(lines), 0);
    // The sum picks the line, then a random weighted cell in it becomes the target: a row weighing
    // 2, 0, 1 totals 3, beats a row with a single 2, and offers two cells.
    int best = 0;
    for (int l = 0; l < lines; ++l) {
      for (int i = 0; i < length; ++i) sums[static_cast<std::size_t>(l)] += w[at(l, i)];
      best = std::max(best, sums[static_cast<std::size_t>(l)]);
    }
    for (int l = 0; l < lines; ++l)
      if (sums[static_cast<std::size_t>(l)] == best)
        for (int i = 0; i < length; ++i)
          if (w[at(l, i)] != 0) tied.push_back(at(l, i));
  } else if (kind == kMissileBomb) {
    // Sums belong to the square's centre, which must hold a block but may itself weigh 0: a bomb
    // can aim beside the cells it is meant for.
    Grid<int> sum{0};
    int best = 0;
    forEachCell([&](Cell c) {
      if (!s.cells[c].sprite) return;
      for (Cell n : missileReach(kMissileBomb, c))
        if (s.cells[n].sprite) sum[c] += w[n];
      best = std::max(best, sum[c]);
    });
    if (best == 0) return std::nullopt;
    forEachCell([&](Cell c) {
      if (s.cells[c].sprite && sum[c] == best) tied.push_back(c);
    });
  } else {
    // Here the heaviest single cell wins; a best of 0 must stop, or every cell of weight 0 would
    // tie.
    int best = 0;
    for (int v : w) best = std::max(best, v);
    if (best == 0) return std::nullopt;
    forEachCell([&](Cell c) {
      if (w[c] == best) tied.push_back(c);
    });
  }
  if (tied.empty()) return std::nullopt;
  return pickOne(tied, random);
}

}  // namespace

std::optional<Cell> missileTarget(BoardState& s, const BoardCounters& c, const MapDataLight* m,
                                  const MissionCellFinder& find, engine::Random& random, int kind,
                                  const std::vector<MissileAim>& others) {
  const std::vector<Cell> list = missionCells(s, c, m, find, false);
  if (list.empty()) return fallbackTarget(s, find, random);
  TargetWeights w = hitWeights(s, list);
  for (const MissileAim& o : others) {
    if (!o.target.onBoard() || s.cells[o.target].kind == BLOCK_CAKE) continue;
    // Each missile aimed counts for one hit, so a cell needing 3 with two plain missiles on the
    // way weighs 1. Only the aimed cell is kept from going below 0; other cells in reach can turn
    // negative and pull down the sum of their line or square.
    for (Cell r : missileReach(o.kind, o.target)) --w.weight[r];
    w.weight[o.target] = std::max(w.weight[o.target], 0);
  }
  // A cell chosen by weight is returned without a target mark; later missiles learn of it only
  // through others. The fall-back does set the mark.
  if (auto chosen = chooseByKind(s, w.weight, kind, random)) return chosen;
  return fallbackTarget(s, find, random);
}

}  // namespace dorvy::rules

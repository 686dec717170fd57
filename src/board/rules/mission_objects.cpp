/*
 * Holds the board rules behind hats, pinwheels, balloons, bushes, bird houses and cookie cabinets,
 * each callable by itself. Most functions work out a number or a list and leave the board as it
 * is. The two that pick cells for thrown objects or birds also set moveLock and reservedCells on
 * their picks, which keeps later searches that test moveLock from choosing them again. Pinwheel
 * progress is a bit mask that the caller stores and passes in.
 */
#include "board/rules/mission_objects.h"

#include <algorithm>
#include <numeric>

#include "board/rules/targets.h"

namespace dorvy::rules {

int hatThrowCount(int wanted, int had, int flying, int thrown) {
  // With 10 wanted, 7 had, 1 flying and 1 thrown, one block is sent; 20 wanted would give 11 and
  // is cut to 3. A surplus gives 0 rather than a negative count.
  return std::clamp(wanted - thrown - had - flying, 0, kHatThrowMost);
}

std::vector<Cell> reserveThrowTargets(BoardState& s, std::vector<Cell> candidates, int n, engine::Random& random) {
  // The shuffle has to precede the cut, or the first cells of the scan would be picked each time.
  // The list is a copy, so the caller's order is kept.
  shuffleCells(candidates, random);
  const std::size_t take = static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(candidates.size())));
  candidates.resize(take);
  for (Cell c : candidates) {
    s.moveLock[c] = true;
    s.reservedCells[c] = true;
  }
  return candidates;
}

// Returns a colour without setting its bit; the caller updates the mask, for instance through
// setHp_for_Add_HP. With mask 5, wings 1 and 3 are filled, so colour 3 gives 0 and colour 2 gives
// 2.
int pinwheelWingToFill(int mask, int colour, bool random, int colourCount, engine::Random& rng,
                       const std::function<bool(int)>& hasWing) {
  std::vector<int> candidates;
  if (random) {
    if (colourCount < 1) return 0;
    candidates.resize(static_cast<std::size_t>(colourCount));
    std::iota(candidates.begin(), candidates.end(), 1);
    // With five colours the swaps exchange an index from 0..1 with one from 2..4, so both ranges
    // hold a value.
    const int n = colourCount;
    // Swaps between the two halves; a single colour has no second half to swap with.
    if (n >= 2)
      for (int i = 0; i < 100; ++i)
        std::swap(candidates[static_cast<std::size_t>(rng.uniform(0, n / 2 - 1))],
                  candidates[static_cast<std::size_t>(rng.uniform(n / 2, n - 1))]);
  } else {
    candidates.push_back(colour);
  }
  for (int k : candidates) {
    // The random list may run past 6 when the colour count does; such entries have no bit and are
    // dropped here.
    if (k < 1 || k > 6 || k > colourCount) continue;
    if (mask & (1 << (k - 1))) continue;
    if (hasWing && !hasWing(k)) continue;
    return k;
  }
  return 0;
}

bool pinwheelComplete(int mask, int colourCount) {
  if (colourCount < 1) return false;
  // Four colours need mask 15. Bits above the colour count are ignored, so a mask of 31 is
  // complete as well, and counts over six are capped at 63.
  const int full = (1 << std::min(colourCount, 6)) - 1;
  return (mask & full) == full;
}

int calculator_Bin_to_Dex(int n) { return n >= 1 && n <= 6 ? (1 << n) - 1 : 0; }

int calculator_Temp_Bin_to_Dex(int n) { return n >= 1 && n <= 6 ? 1 << (n - 1) : 0; }

int calculator_success_count(int mask) {
  int n = 0;
  for (int bit = 0; bit < 6; ++bit) n += (mask >> bit) & 1;
  return n;
}

int setHp_for_Add_HP(int mask, int colour) { return mask | calculator_Temp_Bin_to_Dex(colour); }

bool IsColor_Fill(int colour, int mask, int colourCount) {
  if (colour > colourCount) return false;
  return (mask & calculator_Temp_Bin_to_Dex(colour)) == 0;
}

bool isPossible_PigAndSnackAndCoin(const BlockType* cell) {
  if (!cell) return false;
  const int k = cell->kind;
  return (k == BLOCK_PET_SNACK || k == BLOCK_PIG || k == BLOCK_COIN) && cell->cover == COVER_NONE &&
         cell->special == SPECIAL_NONE;
}

std::vector<BalloonStep> balloonBlast(const BoardState& s, Cell centre, int radius) {
  std::vector<BalloonStep> steps;
  const int r = radius < 0 ? 1 : radius;
  for (int i = -r; i <= r; ++i)
    for (int j = -r; j <= r; ++j) {
      if (i == 0 && j == 0) continue;
      const Cell c = centre.offset(i, j);
      if (!c.onBoard()) continue;
      const BlockType& b = s.cells[c];
      // Covers are tested before the empty, drop item and lock tests, so a covered drop item or a
      // locked cell under a web still loses its cover.
      if (b.cover == COVER_WEB) {
        steps.push_back({c, BalloonHit::TakeWeb});
      } else if (b.cover == COVER_BOX) {
        steps.push_back({c, BalloonHit::HitBox});
      } else if (b.kind == BLOCK_EMPTY || b.kind == BLOCK_DROP_1 || b.kind == BLOCK_DROP_2 || b.kind == BLOCK_DROP_3 ||
                 s.moveLock[c]) {
        continue;
      } else if (b.special != SPECIAL_NONE) {
        steps.push_back({c, BalloonHit::FireSpecial});
      } else {
        steps.push_back({c, b.kind == BLOCK_BALLOON ? BalloonHit::Balloon : BalloonHit::Remove});
      }
    }
  return steps;
}

std::vector<Cell> bushWeedCells(const BoardState& s, Cell anchor) {
  std::vector<Cell> cells;
  for (int y = anchor.y - 1; y <= anchor.y + 2; ++y)
    for (int x = anchor.x - 1; x <= anchor.x + 2; ++x) {
      const Cell c{x, y};
      // The bush's own cells skip the tests below, which would reject those still holding a bush
      // part. For anchor (3, 4) they are x 3..4 and y 4..5, inside a square of x 2..5 and y 3..6.
      const bool own = (x == anchor.x || x == anchor.x + 1) && (y == anchor.y || y == anchor.y + 1);
      if (own) {
        cells.push_back(c);
        continue;
      }
      if (!c.onBoard() || !s.cellMask[c]) continue;
      const int k = s.cells[c].kind;
      if (k == BLOCK_MAGIC_HAT || k == BLOCK_PINK_BOX || k == BLOCK_BIG_PART_27 || k == BLOCK_MAILBOX) continue;
      cells.push_back(c);
    }
  return cells;
}

std::vector<Cell> birdHouseTargets(BoardState& s, engine::Random& random) {
  std::vector<Cell> candidates;
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (s.cellMask[c] && !s.moveLock[c] && !s.targetMark[c] && !s.matchMark[c] && b.kind <= BLOCK_BALLOON &&
        b.cover == COVER_NONE && b.special == SPECIAL_NONE)
      candidates.push_back(c);
  });
  // From the top: three cells, and every further one in the row of the third.
  std::vector<Cell> pick;
  // The scan ran from the bottom, so walking it backwards starts at the top. With two candidates
  // in the top row and five in the next, all seven are gathered, because the third one lies in the
  // second row.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    if (pick.size() >= 3 && it->y != pick[2].y) break;
    pick.push_back(*it);
  }
  if (pick.size() >= 2) {
    const int last = static_cast<int>(pick.size()) - 1;
    for (int i = 0; i < 100; ++i) {
      const auto a = static_cast<std::size_t>(random.uniform(0, last));
      const auto b = static_cast<std::size_t>(random.uniform(0, last));
      // Swapping within a row only keeps higher rows in front. In the example above, the cut to
      // three keeps both top cells and one random cell of the next row.
      if (pick[a].y == pick[b].y) std::swap(pick[a], pick[b]);
    }
  }
  if (pick.size() > 3) pick.resize(3);
  for (Cell c : pick) {
    s.moveLock[c] = true;
    s.reservedCells[c] = true;
  }
  return pick;
}

std::vector<CookieSlot> cookieSlots(int n, float width) {
  struct Shelf {
    float y[5];
    float rotation[5];
    int z[5];
  };
  // Indexed by slot 0..4.
  static constexpr Shelf kUpper{{117, 113, 113, 111, 111}, {-10, -2, 5, 7, 6}, {5, 4, 3, 2, 1}};
  static constexpr Shelf kLower{{82, 78, 78, 76, 76}, {0, 10, -10, -5, 5}, {15, 14, 13, 12, 11}};
  std::vector<CookieSlot> slots;
  const int count = std::clamp(n, 0, 10);
  for (int i = 0; i < count; ++i) {
    // Two cookies in a row share a slot number, one on each shelf, so the count of ten uses slots
    // 4 down to 0.
    const int k = 4 - i / 2;
    const Shelf& shelf = i % 2 == 0 ? kUpper : kLower;
    const int e = k % 2 == 1 ? (k + 1) / 2 : k / 2;
    // Odd slots lie right of the middle and even ones left, closing in on the centre: slot 4 is at
    // -40, 3 at +40, 2 at -20, 1 at +20 and 0 at 0. Three cookies at width 200 sit at x 60, 60 and
    // 140.
    const float x = k % 2 == 1 ? width / 2 + 20.0f * static_cast<float>(e) : width / 2 - 20.0f * static_cast<float>(e);
    const auto idx = static_cast<std::size_t>(k);
    slots.push_back({{x, shelf.y[idx]}, shelf.rotation[idx], shelf.z[idx]});
  }
  return slots;
}

}  // namespace dorvy::rules

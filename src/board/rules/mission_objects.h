// Rules of the mission objects that are not animation: how many blocks a magic hat still throws and where, which
// wing of a pinwheel a removal fills, what a balloon blast does to its neighbours, where a bush spreads its weeds,
// which cells a bird house turns into drop items and where the cookies of a cabinet sit. Every random draw here is
// taken from a range that holds at least one value; an empty list simply gives nothing.
#pragma once

#include <functional>
#include <vector>

#include "board/board_state.h"
#include "engine/random.h"
#include "engine/types.h"

namespace dorvy::rules {

// ---- Magic hat -------------------------------------------------------------------------------------------------

inline constexpr int kHatHits = 3;
inline constexpr int kHatThrowMost = 3;

// The blocks one throw sends: what the colour-6 mission still lacks after those collected or on the board (`had`),
// in flight to the HUD and already thrown, at most three.
int hatThrowCount(int wanted, int had, int flying, int thrown);

// Shuffles the candidates (100 transpositions), takes the first n and promises them to a thrown object: each is
// move-locked and reserved. Fewer when fewer candidates; none for an empty list.
std::vector<Cell> reserveThrowTargets(BoardState& s, std::vector<Cell> candidates, int n, engine::Random& random);

// ---- Pinwheel --------------------------------------------------------------------------------------------------

// The colour whose wing a removal fills, or 0. Not random: `colour` if its wing is open. Random: the colours
// 1..colourCount shuffled, the first open one. A colour whose wing picture is missing (the colour count rose after
// the wings were made) is passed over.
int pinwheelWingToFill(int mask, int colour, bool random, int colourCount, engine::Random& rng,
                       const std::function<bool(int colour)>& hasWing);
// The wing mask is full for the colour count (1..6); never for a count below 1.
bool pinwheelComplete(int mask, int colourCount);

// Wing masks, bit n - 1 for the wing of colour n (1..6); other colours have no bit.
// The mask of the first n wings (2^n - 1), and the bit of wing n alone (2^(n - 1)); 0 outside 1..6.
int calculator_Bin_to_Dex(int n);
int calculator_Temp_Bin_to_Dex(int n);
// Wings set among the six.
int calculator_success_count(int mask);
// The mask with the wing of `colour` set; unchanged for a colour outside 1..6.
int setHp_for_Add_HP(int mask, int colour);
// The wing of `colour` is still to be filled: false for a colour above the colour count, true for one outside
// 1..6 or whose bit is clear.
bool IsColor_Fill(int colour, int mask, int colourCount);

// The cell holds a pet snack, a pig or a coin with no cover and no special (a collected object a hit can free).
bool isPossible_PigAndSnackAndCoin(const BlockType* cell);

// ---- Balloon blast ---------------------------------------------------------------------------------------------

enum class BalloonHit {
  FireSpecial,  // a special fires
  Remove,       // the block is removed
  Balloon,      // a balloon is removed and its own burst follows (chain)
  TakeWeb,      // the web comes off; the block stays
  HitBox,       // one box layer comes off
};
struct BalloonStep {
  Cell cell;
  BalloonHit hit = BalloonHit::Remove;
  bool operator==(const BalloonStep&) const = default;
};
// The neighbours a balloon blast at `centre` reaches within `radius` (a negative radius counts as 1), columns outer
// and rows inner, on the grid only. Empty cells, drop items and move-locked cells are left alone.
std::vector<BalloonStep> balloonBlast(const BoardState& s, Cell centre, int radius);

// ---- Bush and bird house ---------------------------------------------------------------------------------------

// The cells a bush anchored at `anchor` (its lower-left cell) spreads weeds to: its own four cells, and every
// cell of the surrounding 4 x 4 square on the play area that holds no magic hat, mailbox or bush part.
std::vector<Cell> bushWeedCells(const BoardState& s, Cell anchor);

// Up to three cells, taken from the top of the board, that the birds of a bird house turn into drop items; each is
// move-locked and reserved. None when no cell qualifies.
std::vector<Cell> birdHouseTargets(BoardState& s, engine::Random& random);

// ---- Cookie cabinet --------------------------------------------------------------------------------------------

struct CookieSlot {
  engine::Vec2 position;  // in the cabinet picture
  float rotation = 0;
  int z = 0;
};
// Where n cookies (0..10) sit on a cabinet picture `width` wide: upper and lower shelf in turn, from slot 4 down.
std::vector<CookieSlot> cookieSlots(int n, float width);

}  // namespace dorvy::rules

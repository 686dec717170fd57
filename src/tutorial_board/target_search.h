// The demonstration board's random target choices: where the fish lands, which cells the magic hat and the bird
// house throw onto, and which wing of a pinwheel a match colours. A search that picks cells at random makes
// kTargetSwaps exchanges of two uniformly drawn entries of its candidate list and takes the head. Which cells serve
// a mission is the board's mission-cell search; the candidates come in ready made.
#pragma once

#include <optional>
#include <vector>

#include "tutorial_board/tuto_records.h"

namespace dorvy::tuto {

inline constexpr int kTargetSwaps = 100;

// Shuffles the list by kTargetSwaps exchanges of two uniformly drawn entries (nothing for an empty list).
void shuffleTargets(std::vector<Cell>& cells, TutoRandom& random);

// The fish's landing cell: the first mission entry's candidates that are not empty, else `fallback` (the plain
// blocks), shuffled; its head, marked as aimed at. None when both are empty.
std::optional<Cell> fishTarget(BoardState& s, const std::vector<std::vector<Cell>>& missionCandidates,
                               std::vector<Cell> fallback, TutoRandom& random);

// The cells a colour bomb of `colour` sweeps, in board order: every block of that colour without a special.
// Nothing for colour 0.
std::vector<Cell> colourBombCells(const BoardState& s, int colour);

// Up to n cells the magic hat throws onto, from its candidates: shuffled, the first min(n, count), each locked.
std::vector<Cell> Get_PossibleIndexThrowBlock_For_MagicHat(BoardState& s, std::vector<Cell> candidates, int n,
                                                           TutoRandom& random);

// Up to three cells for the bird house's drop items: free cells of the field (empty or a plain colour block, no
// aim, lock, cover or special) taken from the top row down, mixed only within a row, each locked.
std::vector<Cell> Get_PossiblePos_Mission30_For_BirdHouse(BoardState& s, TutoRandom& random);

// The wing a matched colour paints on a pinwheel (`hp` holds one bit per painted wing): the given colour, or with
// `randomWing` the first unpainted of the colours 1..n mixed. None when no wing is left to paint.
std::optional<int> pinwheelWing(int hp, int colour, bool randomWing, int colourCount, TutoRandom& random);
// Every wing of the n colours is painted.
bool pinwheelComplete(int hp, int colourCount);

}  // namespace dorvy::tuto

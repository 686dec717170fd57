// What `playtest stages` reports of a stage's tries: the board's emptiest rest in each try, the moves the wins
// took and the stars they earned, reduced to the CSV's columns. Pure code over numbers and the board's state, so
// that the columns can be tested without playing.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "level/map_data.h"

namespace playtest {

struct StageRun;

// The field cells (cells of the board, not holes cut into it) that hold nothing: at rest, a drained cell.
int emptyFieldCells(const dorvy::BoardState& s);

// The stars a final score earns, as the result window counts them: 1, or 2 and 3 from the stage's star scores.
int starsOf(int score, const dorvy::MapDataLight* mission);

// The median of `values` (the mean of the middle two for an even count); none when there are no values.
std::optional<double> median(std::vector<int> values);

// The share of wins with 1, 2 and 3 stars; all zero without wins.
std::array<double, 3> starShares(const std::vector<int>& stars);

// A median as the CSV writes it: whole numbers bare, halves with one decimal, nothing for none.
std::string medianText(const std::optional<double>& m);

// The CSV of `playtest stages`: stage,hard,tries,wins,stuck,holes,moves,stars. `holes` is the median over the
// tries of the most empty field cells at rest, `moves` the median moves of the wins and `stars` the share of wins
// with 1, 2 and 3 stars (`0.25/0.50/0.25`); the last two are empty for a stage never won.
void writeStagesCsv(const std::vector<StageRun>& runs, std::ostream& out);

// The stages whose `holes` is `limit` or more, each with its `holes`.
std::vector<std::pair<int, double>> drainedStages(const std::vector<StageRun>& runs, int limit);

}  // namespace playtest

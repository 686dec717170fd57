// The plan of the generated stages: when each mechanic and mission kind is introduced (alone, on an easy stage,
// with its lesson), how mechanics are mixed afterwards, the hard-stage rhythm, outlines and colours, and first
// move limits and star scores for calibration to correct. `stagegen plan` writes these rows into the stage table
// once; the table, not this code, is the source the build reads.
#pragma once

#include <vector>

#include "stage_source.h"

namespace stagegen {

struct Introduction {
  int stage;
  const char* mechanic;  // "" when only a mission kind is introduced
  int mission;           // the mission kind it brings, 0 for none
  int lesson;            // text index of the lesson
};
// Every introduction, drawn stages included, in stage order.
const std::vector<Introduction>& introductions();

// Rows `from` .. `to`, planned after `before` (the rows kept in front, whose last entries decide the first choices).
std::vector<StageRow> planRows(const std::vector<StageRow>& before, int from, int to);

// The outlines an outline is kept from coming back within, and the stages within which no two fields are alike.
inline constexpr int kOutlineRest = 30;
inline constexpr int kFieldsApart = 100;

// Gives rows[i] for every i from `first` on an outline of the catalogue, drawn at random among those not used in
// the last kOutlineRest stages, shifted, mirrored or joined with another where its field
// would look like one of the last kFieldsApart stages. `fields` holds the first area's mask of each row before
// `first`.
void planOutlines(std::vector<StageRow>& rows, std::size_t first, const std::vector<dorvy::MapLayer>& fields);

// Marks the hard stages from rows[first] on: one at the end of each run of eight to twelve stages, never on a
// stage that brings something new; the rest are not hard.
void planRhythm(std::vector<StageRow>& rows, std::size_t first);

}  // namespace stagegen

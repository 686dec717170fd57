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

}  // namespace stagegen

// Calibration of the stage table with the bot: each stage of a range is generated into an overlay, played
// `tries` times, and its move limit moved toward its band (see stage_bands.h: lesson stages 85 % or more, hard
// stages 12 to 35 %, the others around a curve that sinks from 85 % at stage 20 to 55 % by stage 600), for a few
// rounds; the star scores then come from the winning scores, generous early and three stars for about three wins
// in ten later. Progress goes to `log`; the table is rewritten when asked.
//
// With `fit`, one pass at the longest move limit replaces the rounds: a try's moves do not depend on the limit
// until it runs out, so the moves each win took give the win rate at every limit at once. Each stage's limit is
// the one whose rate comes nearest its band's aim, and its star scores come from the scores the wins would have
// had there (the score at the missions' end plus the stage's bonus for each move left).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "playtest/stage_bands.h"
#include "stagegen/stage_set.h"

namespace playtest {

struct CalibrateOptions {
  std::filesystem::path package;
  std::filesystem::path content;  // the stage sources (content/)
  int from = 1;
  int to = 1;
  int tries = 40;
  int rounds = 3;
  int jobs = 1;
  unsigned seed = 1;
  bool fit = false;
  std::vector<int> only;       // when not empty, only these stages of the range
  bool write = false;          // rewrite content/stages/stages.tsv with the new moves and star scores
  std::filesystem::path plot;  // an SVG of each stage's win rate against its band, when set
};

// From a run at the longest limit in which `tries` tries were played and the wins took `winningMoves`: the limit
// (15 to 40) whose win rate comes nearest `aim`; of equals, the fewest moves when the rate is above the aim and
// the most when it is below.
int limitNearest(const std::vector<int>& winningMoves, int tries, double aim);

// More (factor above 1) or less to do on a stage of `set`: its stated mission counts and its amounts of obstacles
// scaled, the share of coins among new blocks with them. No amount grows past what the stage's field holds
// (stagegen::fieldHolds).
stagegen::StageRow scaledRow(const stagegen::StageSet& set, stagegen::StageRow row, double factor);

// How much more (above 1) or less a stage outside its band at every limit gets to do, pass by pass: from the moves
// its wins took to reach the middle of its band (`middleMoves`), or on a coin stage from how far its win rate lies
// from the band's aim.
double rescaleFactor(bool tooEasy, double rate, const Band& band, double middleMoves, bool coin, int wins);

// 0 when every stage ended inside its band.
int calibrate(const CalibrateOptions& options, std::ostream& log);

}  // namespace playtest

// Calibration of the stage table with the bot: each stage of a range is generated into an overlay, played
// `tries` times, and its move limit moved toward the win rate of its band (stages 1 to 20: 85 % or more; hard
// stages 12 to 35 %; the others 35 to 90 %), for a few rounds; the star scores then come from the winning scores,
// so that about a third of wins earn three stars. Progress goes to `log`; the table is rewritten when asked.
#pragma once

#include <filesystem>
#include <iosfwd>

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
  bool write = false;          // rewrite content/stages/stages.tsv with the new moves and star scores
  std::filesystem::path plot;  // an SVG of each stage's win rate against its band, when set
};

// 0 when every stage ended inside its band.
int calibrate(const CalibrateOptions& options, std::ostream& log);

}  // namespace playtest

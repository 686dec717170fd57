// The curve of the stage set: each stage's win rate against its band, as an SVG. `playtest calibrate --plot` draws
// it from its own run and `playtest curve` from the CSV of a `playtest stages` run. The whole range is drawn on
// top; below it, the first stages of the range at a scale where the climb to each hard stage shows.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "playtest/stage_bands.h"
#include "stagegen/stage_source.h"

namespace playtest {

struct CurvePoint {
  int stage = 0;
  double rate = 0;  // wins over tries
  int tries = 0;
  Band band;
  bool hard = false;
  bool lesson = false;
};

// Where each stage stands among the rows: its hard and lesson marks and its distance to the hard stages around it.
StagePlace placeOf(const std::vector<stagegen::StageRow>& rows, int stage);

// The points of a `playtest stages` CSV (its `stage`, `tries` and `wins` columns, found by name), with bands from
// the rows. Throws std::runtime_error on a CSV without those columns or with a stage the rows lack.
std::vector<CurvePoint> curveFromCsv(std::istream& csv, const std::vector<stagegen::StageRow>& rows);

// How many points lie inside their band, of each kind.
struct CurveTally {
  int ordinary = 0, ordinaryInside = 0, hard = 0, hardInside = 0, lesson = 0, lessonInside = 0;
};
CurveTally tally(const std::vector<CurvePoint>& points);

std::string curveSvg(const std::vector<CurvePoint>& points, const std::string& title);

// `playtest curve`: the SVG of a stages CSV (`-` is standard input) with bands from content/stages/stages.tsv,
// and how many stages of each kind lie inside their band on `log`. 0 when the plot was written.
int drawCurve(const std::filesystem::path& csv, const std::filesystem::path& content, const std::filesystem::path& out,
              const std::string& title, std::ostream& log);

}  // namespace playtest

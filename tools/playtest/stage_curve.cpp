/*
 * Turns the win rates of a stage run into an SVG chart that sets each rate against its target
 * band. drawCurve reads the stage table and the CSV, curveFromCsv makes the points with the help
 * of placeOf and stageBand, and curveSvg draws them through drawPanel, adding a closer view of the
 * start when the range is long. The points must be in stage order, since curveSvg takes the range
 * from the first and the last. Errors travel as exceptions up to drawCurve, which logs them and
 * returns 1.
 */
#include "playtest/stage_curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <istream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace playtest {
namespace {

// How far placeOf looks for the hard stages around a stage.
constexpr int kHardSearch = 60;
// The lower panel shows this many stages when the range is much longer.
constexpr int kZoomStages = 120;
// Up to this many stages in a panel are joined in stage order; more get the running mean of the ordinary stages,
// this many either side of each.
constexpr std::size_t kJoinedStages = 300;
// With the stage itself this makes 2 * 12 + 1 = 25, a number the legend in curveSvg spells out as
// text, so the two must change together.
constexpr std::size_t kMeanHalf = 12;

constexpr double kWidth = 1000, kLeft = 44, kRight = 16, kPanel = 240, kGap = 56, kTop = 48;

// Knows no quoting: every comma starts a new cell, so "7,,3" gives three cells, the middle one
// empty. The '\r' of a CRLF line is dropped, or the last column's name would not match in the
// header.
std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ',')
      out.emplace_back();
    else if (c != '\r')
      out.back() += c;
  }
  return out;
}

// Maps stages and rates to SVG coordinates. x runs from 44 at `first` to 984 at `last`; a lone
// stage goes to the middle, which also avoids dividing by zero. SVG's y grows downward, so a rate
// of 1 lies at `top` and 0 lies 240 below it: with a top of 48, a rate of 0.35 gives 288 - 84 =
// 204.
struct Panel {
  int first = 0, last = 0;
  double top = 0;
  double x(int stage) const {
    const double w = kWidth - kLeft - kRight;
    return kLeft + (last == first ? w / 2 : (stage - first) * w / (last - first));
  }
  double y(double rate) const { return top + kPanel - rate * kPanel; }
};

// Appends one panel to `svg`, later shapes covering earlier ones. The stages in range keep the
// order of `all`, which has to be by stage or the lines would double back.
void drawPanel(std::string& svg, const Panel& p, const std::vector<CurvePoint>& all) {
  std::vector<const CurvePoint*> points;
  for (const auto& pt : all)
    if (pt.stage >= p.first && pt.stage <= p.last) points.push_back(&pt);
  const double right = kWidth - kRight;
  // The hard stages' band across the panel.
  svg += fmt::format(R"(<rect x="{}" y="{:.1f}" width="{}" height="{:.1f}" fill="#e0483e" opacity="0.16"/>)"
                     "\n",
                     kLeft, p.y(0.35), right - kLeft, p.y(0.12) - p.y(0.35));
  // The ordinary stages' band and aim, as they run along the stages.
  std::string upper, lower, aim;
  for (const CurvePoint* pt : points) {
    if (pt->hard || pt->lesson) continue;
    upper += fmt::format("{:.1f},{:.1f} ", p.x(pt->stage), p.y(pt->band.high));
    // The low edge is built back to front so that the polygon goes out along the top and returns
    // along the bottom: stages 1, 2, 3 give the highs of 1, 2, 3 and then the lows of 3, 2, 1.
    lower = fmt::format("{:.1f},{:.1f} ", p.x(pt->stage), p.y(pt->band.low)) + lower;
    aim += fmt::format("{:.1f},{:.1f} ", p.x(pt->stage), p.y(pt->band.aim));
  }
  if (!upper.empty()) {
    svg += fmt::format(R"(<polygon points="{}{}" fill="#4caf50" opacity="0.22"/>)"
                       "\n",
                       upper, lower);
    // Among many stages the aim's climbs run together; the band alone shows them.
    if (points.size() <= kJoinedStages)
      svg +=
          fmt::format(R"(<polyline points="{}" fill="none" stroke="#2e7d32" stroke-width="1" stroke-dasharray="4 3"/>)"
                      "\n",
                      aim);
  }
  for (int pc = 0; pc <= 100; pc += 25) {
    const double y = p.y(pc / 100.0);
    svg += fmt::format(R"(<line x1="{}" x2="{}" y1="{:.1f}" y2="{:.1f}" stroke="#d0d0d0"/>)"
                       R"(<text x="4" y="{:.1f}">{} %</text>)"
                       "\n",
                       kLeft, right, y, y, y + 4, pc);
  }
  // Few enough stages to tell apart: the rates joined in stage order, so that the climbs and reliefs read as a
  // line. Too many: the mean of the ordinary stages around each one, so that the curve's course reads instead.
  const bool dense = points.size() > kJoinedStages;
  std::string line;
  if (!dense) {
    for (const CurvePoint* pt : points) line += fmt::format("{:.1f},{:.1f} ", p.x(pt->stage), p.y(pt->rate));
  } else {
    std::vector<const CurvePoint*> ordinary;
    for (const CurvePoint* pt : points)
      if (!pt->hard && !pt->lesson) ordinary.push_back(pt);
    for (std::size_t i = 0; i < ordinary.size(); ++i) {
      // The window is cut short at both ends, and the test on `i` keeps the unsigned subtraction
      // from wrapping. With enough stages, i = 0 averages indices 0 to 12 and i = 20 averages 8 to
      // 32, so the sum is divided by the real count.
      const std::size_t from = i > kMeanHalf ? i - kMeanHalf : 0, to = std::min(ordinary.size(), i + kMeanHalf + 1);
      double sum = 0;
      for (std::size_t k = from; k < to; ++k) sum += ordinary[k]->rate;
      line += fmt::format("{:.1f},{:.1f} ", p.x(ordinary[i]->stage), p.y(sum / static_cast<double>(to - from)));
    }
  }
  // The joined line goes under the dots; the dense panel's mean is added after them, so that the
  // many dots cannot hide it.
  if (!dense)
    svg += fmt::format(R"(<polyline points="{}" fill="none" stroke="#7a8a99" stroke-width="0.7" opacity="0.7"/>)"
                       "\n",
                       line);
  for (const CurvePoint* pt : points) {
    const char* fill = pt->lesson ? "#2e9d3a" : pt->hard ? "#c62828" : "#1d3b53";
    // A rate inside its band gets a filled dot, one outside a white dot with a coloured rim, so
    // its kind still shows.
    const bool inside = pt->band.holds(pt->rate);
    const double r = dense ? 1.5 : pt->hard || pt->lesson ? 2.6 : 2.0;
    svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="{}" fill="{}"{}{}/>)"
                       "\n",
                       p.x(pt->stage), p.y(pt->rate), r, inside ? fill : "#ffffff",
                       inside ? "" : fmt::format(R"( stroke="{}" stroke-width="{}")", fill, dense ? 0.8 : 1.2),
                       dense ? R"( opacity="0.6")" : "");
  }
  if (dense)
    svg += fmt::format(R"(<polyline points="{}" fill="none" stroke="#f57c00" stroke-width="2"/>)"
                       "\n",
                       line);
  svg += fmt::format(R"(<text x="{}" y="{:.1f}">stage {}</text>)"
                     R"(<text x="{}" y="{:.1f}" text-anchor="end">stage {}</text>)"
                     "\n",
                     kLeft, p.top + kPanel + 16, p.first, right, p.top + kPanel + 16, p.last);
}

}  // namespace

StagePlace placeOf(const std::vector<stagegen::StageRow>& rows, int stage) {
  // In a table numbered from 1 without gaps, stage n sits at index n - 1 and is found at once;
  // otherwise all rows are searched. For n below 1 the first test fails before the index is used.
  auto rowAt = [&](int n) -> const stagegen::StageRow* {
    const auto i = static_cast<std::size_t>(n - 1);
    if (n >= 1 && i < rows.size() && rows[i].stage == n) return &rows[i];
    for (const auto& r : rows)
      if (r.stage == n) return &r;
    return nullptr;
  };
  StagePlace place;
  place.stage = stage;
  if (const auto* row = rowAt(stage)) {
    place.hard = row->hard;
    place.lesson = row->lesson != 0;
  }
  // The nearest hard stage ends the search, because a distance once set makes the loop condition
  // false. With hard stages 10 and 20, stage 13 gets 3 here and 7 below. A hard stage more than 60
  // away leaves 0, the same as none.
  for (int d = 1; d <= kHardSearch && !place.sinceHard; ++d)
    if (const auto* r = rowAt(stage - d); r && r->hard) place.sinceHard = d;
  for (int d = 1; d <= kHardSearch && !place.untilHard; ++d)
    if (const auto* r = rowAt(stage + d); r && r->hard) place.untilHard = d;
  return place;
}

std::vector<CurvePoint> curveFromCsv(std::istream& csv, const std::vector<stagegen::StageRow>& rows) {
  std::string line;
  if (!std::getline(csv, line)) throw std::runtime_error("the CSV is empty");
  const auto header = splitCsv(line);
  auto column = [&](const std::string& name) {
    const auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end()) throw std::runtime_error("the CSV has no column " + name);
    return static_cast<std::size_t>(it - header.begin());
  };
  const std::size_t stageAt = column("stage"), triesAt = column("tries"), winsAt = column("wins");
  std::vector<CurvePoint> points;
  for (int number = 2; std::getline(csv, line); ++number) {
    if (line.empty() || line == "\r") continue;
    const auto cells = splitCsv(line);
    CurvePoint pt;
    try {
      pt.stage = std::stoi(cells.at(stageAt));
      pt.tries = std::stoi(cells.at(triesAt));
      const int wins = std::stoi(cells.at(winsAt));
      pt.rate = pt.tries > 0 ? static_cast<double>(wins) / pt.tries : 0;
    } catch (const std::exception&) {
      throw std::runtime_error(fmt::format("line {} of the CSV is not a stage's line: {}", number, line));
    }
    // Without this check placeOf would pass an unknown stage off as an ordinary one and it would
    // get a band.
    if (std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.stage == pt.stage; }))
      throw std::runtime_error(fmt::format("stage {} of the CSV is not in the stage table", pt.stage));
    const StagePlace place = placeOf(rows, pt.stage);
    pt.hard = place.hard;
    pt.lesson = place.lesson;
    pt.band = stageBand(place);
    points.push_back(pt);
  }
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.stage < b.stage; });
  return points;
}

// A stage marked both lesson and hard counts as a lesson only, so the three totals add up to the
// number of points. Adding the bool adds 1 or 0.
CurveTally tally(const std::vector<CurvePoint>& points) {
  CurveTally t;
  for (const auto& p : points) {
    const bool inside = p.band.holds(p.rate);
    if (p.lesson) {
      ++t.lesson;
      t.lessonInside += inside;
    } else if (p.hard) {
      ++t.hard;
      t.hardInside += inside;
    } else {
      ++t.ordinary;
      t.ordinaryInside += inside;
    }
  }
  return t;
}

std::string curveSvg(const std::vector<CurvePoint>& points, const std::string& title) {
  if (points.empty()) return "";
  const int first = points.front().stage, last = points.back().stage;
  // The second panel comes only when the range is more than twice its length: stages 1 to 240 get
  // one panel, 1 to 241 two.
  const bool zoom = last - first + 1 > 2 * kZoomStages;
  const double height = kTop + kPanel + 30 + (zoom ? kGap + kPanel : 0) + 16;
  const CurveTally t = tally(points);
  std::string svg = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" font-family="sans-serif" font-size="11">)"
      "\n"
      R"(<rect width="100%" height="100%" fill="#ffffff"/>)"
      "\n",
      kWidth, height);
  svg += fmt::format(
      R"(<text x="{}" y="16" font-size="13">{}</text>)"
      R"(<text x="{}" y="32">inside their band: {} of {} ordinary stages, {} of {} hard (red), {} of {} lesson )"
      R"((green); hollow: outside its band{}</text>)"
      "\n",
      kLeft, title, kLeft, t.ordinaryInside, t.ordinary, t.hardInside, t.hard, t.lessonInside, t.lesson,
      points.size() > kJoinedStages ? "; orange: the mean of 25 ordinary stages" : "");
  drawPanel(svg, Panel{first, last, kTop}, points);
  if (zoom) drawPanel(svg, Panel{first, first + kZoomStages - 1, kTop + kPanel + kGap}, points);
  return svg + "</svg>\n";
}

int drawCurve(const std::filesystem::path& csv, const std::filesystem::path& content, const std::filesystem::path& out,
              const std::string& title, std::ostream& log) {
  try {
    const std::filesystem::path table = content / "stages/stages.tsv";
    std::ifstream tableIn(table, std::ios::binary);
    if (!tableIn) throw std::runtime_error("cannot read " + table.string());
    const std::string text((std::istreambuf_iterator<char>(tableIn)), std::istreambuf_iterator<char>());
    const auto rows = stagegen::readStageTable(text, table.generic_string());
    std::vector<CurvePoint> points;
    if (csv == "-") {
      points = curveFromCsv(std::cin, rows);
    } else {
      std::ifstream in(csv);
      if (!in) throw std::runtime_error("cannot read " + csv.string());
      points = curveFromCsv(in, rows);
    }
    // Checked before the output is opened, since opening truncates it: a bad table or CSV leaves
    // an earlier plot as it was.
    if (points.empty()) throw std::runtime_error("the CSV holds no stage");
    std::ofstream file(out);
    file << curveSvg(points, title);
    if (!file) throw std::runtime_error("cannot write " + out.string());
    const CurveTally t = tally(points);
    log << fmt::format("inside their band: {} of {} ordinary stages, {} of {} hard, {} of {} lesson stages\n",
                       t.ordinaryInside, t.ordinary, t.hardInside, t.hard, t.lessonInside, t.lesson);
    return 0;
  } catch (const std::exception& e) {
    log << "playtest: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace playtest

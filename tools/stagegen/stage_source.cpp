/*
 * Parses the stage table, the drawn stages and the tutorial levels from text, and formats table
 * rows back into text. The parsers walk the lines by index and make a Reader for the current one,
 * so a fault throws SourceError with the file and a line number counted from 1, and the first
 * fault ends the read. readDrawnGrid serves both kinds of drawing and moves the caller's index
 * past the grid it reads. Grids are written top row first, while layer row 0 is the bottom one.
 * Pieces are string views into the input, copied into strings where a result keeps them.
 */
#include "stage_source.h"

#include "outlines.h"

#include <fmt/format.h>

#include <charconv>

namespace stagegen {
namespace {

// Keeps empty parts and gives at least one, even for empty text, which is why callers may read the
// first part without a test. "a,,b" gives three parts, and two spaces between words give an empty
// word. The views point into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(by, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// Strips spaces, tabs and carriage returns from both ends, but not line feeds.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The lines of a text without their line ends, numbered from 1.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out = split(text, '\n');
  for (auto& l : out)
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  // A closing line feed makes split return one empty part too many, so "a\nb\n" counts as two
  // lines. Other blank lines stay, since dropping them would shift the line numbers in messages.
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Holds the file name by reference, so the name must outlive it. Because fail does not return, the
// parsers use it as a guard and go on without an else.
struct Reader {
  const std::string& file;
  int line;
  [[noreturn]] void fail(const std::string& message) const { throw SourceError(file, line, message); }
  // Accepts a number with blanks around it and an optional minus sign, but no plus sign. The range
  // is not checked beyond what an int holds, so a negative value passes.
  int integer(std::string_view s, std::string_view what) const {
    s = trim(s);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops after the 12 of "12x" without an error, so the end pointer has to be
    // compared too. A number too large for an int comes back in ec.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
      fail(fmt::format("{} is not a whole number: \"{}\"", what, s));
    return value;
  }
};

// The layer codes of one drawing character; block -1 marks a cell that is not on the board.
struct Glyph {
  // The order of these fields is fixed by glyph(), which fills them by position. A block of 0
  // leaves the cell open, and -2 marks a '+', whose code is known only after the whole grid is
  // read.
  int block = 0;
  int top = 0;
  int bottom = 0;
  bool exit = false;
};

// Upper and lower case are different cells: 's' is block 10 and 'S' is 11. An unknown character
// gives nullopt, so the caller can name it together with its line.
std::optional<Glyph> glyph(char c) {
  switch (c) {
    case '-':
      return Glyph{-1};
    case '.':
      return Glyph{0};
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
      // The digit is the code itself, so '4' gives block 4.
      return Glyph{c - '0'};
    case 'b':
      return Glyph{7};
    case 'j':
      return Glyph{50};  // a vertical line of colour 1
    case 'l':
      return Glyph{60};  // a horizontal line of colour 1
    case 'Q':
      return Glyph{70};  // a bomb of colour 1
    case '*':
      return Glyph{80};  // a colour bomb
    case 'F':
      return Glyph{81};  // a fish of colour 1
    case 's':
      return Glyph{10};
    case 'S':
      return Glyph{11};
    case 'y':
      return Glyph{150};
    case 'Y':
      return Glyph{151};
    case 'i':
      return Glyph{0, 0, 20};
    case 'I':
      return Glyph{0, 0, 21};
    case 'g':
      return Glyph{0, 0, 181};
    case 'v':
      return Glyph{0, 0, 40};
    case '@':
      return Glyph{0, 0, 130};
    case 'w':
      return Glyph{0, 120, 0};
    case 'x':
      return Glyph{0, 111, 0};
    case 'X':
      return Glyph{0, 112, 0};
    case 'k':
      // Two layers at once: block 100 with code 111 in the top layer over it.
      return Glyph{100, 111, 0};
    case 'r':
      return Glyph{100, 110, 0};  // a key in a crate of one layer
    case 'd':
      return Glyph{30};
    case 'e':
      return Glyph{31};
    case 'f':
      return Glyph{32};
    case 'E':
      // An exit has no layer code; the flag makes readDrawnGrid record its position in the area's
      // exits.
      return Glyph{0, 0, 0, true};
    case 'a':
      return Glyph{90};
    case 'p':
      return Glyph{161};
    case 'm':
      return Glyph{162};
    case 'q':
      return Glyph{163};
    case 'n':
      return Glyph{160};
    case 'u':
      return Glyph{180};
    case 'c':
      return Glyph{169};
    case 'h':
      return Glyph{168};
    case 'o':
      return Glyph{177};
    case 'Z':
      return Glyph{164};
    case 'C':
      return Glyph{166};
    case 'B':
      return Glyph{171};
    case 'D':
      return Glyph{173};
    case 'K':
      return Glyph{178};
    case '+':
      return Glyph{-2};  // another cell of the big block to its lower left
    case 't':
      return Glyph{0, 0, 70};
    case 'T':
      return Glyph{0, 140, 70};
    case 'U':
      return Glyph{0, 141, 70};
    case 'V':
      return Glyph{0, 142, 70};
    default:
      return std::nullopt;
  }
}

// The code the other cells of a 2 x 2 block carry.
int partCode(int anchor) {
  // Anchors 164 and 178 share the default part code 165. The codes returned here are not anchor
  // codes themselves, and the '+' search in readDrawnGrid depends on that.
  switch (anchor) {
    case 166:
      return 167;
    case 171:
      return 172;
    case 173:
      return 174;
    default:
      return 165;
  }
}

// No return is needed after the last line, because fail throws.
std::uint8_t fallCode(std::string_view word, const Reader& r) {
  if (word == "down") return 204;
  if (word == "up") return 203;
  if (word == "left") return 201;
  if (word == "right") return 202;
  r.fail(fmt::format("unknown fall direction \"{}\" (down, up, left or right)", word));
}

}  // namespace

// Reads one grid starting at text[i] and leaves i on the line after it. The first pass fills the
// layers, the second gives each '+' its code, which needs the big blocks around it to be in place
// already.
void readDrawnGrid(const std::vector<std::string_view>& text, std::size_t& i, const std::string& file,
                   DrawnArea& area) {
  // The text runs from the top down while rows count from the bottom up, so the first of the
  // eleven lines is row 10 and the last is row 0.
  for (int row = dorvy::kMapHeight - 1; row >= 0; --row, ++i) {
    Reader r{file, static_cast<int>(i) + 1};
    // Tested before the line is read, so a drawing cut short fails with a message instead of
    // reading past the end.
    if (i >= text.size()) r.fail("the drawing ends before its eleventh line");
    std::string_view l = trim(text[i]);
    if (l.size() != dorvy::kMapWidth) r.fail(fmt::format("a drawing line has nine cells, this one {}", l.size()));
    for (int x = 0; x < dorvy::kMapWidth; ++x) {
      auto g = glyph(l[static_cast<std::size_t>(x)]);
      if (!g) r.fail(fmt::format("unknown cell '{}'", l[static_cast<std::size_t>(x)]));
      auto& d = area.data;
      // A cell off the board leaves every layer as it was, the mask included.
      if (g->block == -1) continue;
      d.maskLayer[row][x] = 1;
      // A '+' has block -2 and is left out here, but the cell is already part of the board.
      if (g->block >= 0) d.blockLayer[row][x] = static_cast<std::uint8_t>(g->block);
      d.topLayer[row][x] = static_cast<std::uint8_t>(g->top);
      d.bottomLayer[row][x] = static_cast<std::uint8_t>(g->bottom);
      if (g->exit) area.exits.push_back({static_cast<float>(x), static_cast<float>(row)});
    }
  }
  // A '+' takes the code of the big block whose anchor lies below, left or below-left of it.
  auto& d = area.data;
  for (int row = 0; row < dorvy::kMapHeight; ++row)
    for (int x = 0; x < dorvy::kMapWidth; ++x) {
      // i now stands just past the grid, so row 0 is line i - 1. For a grid on indexes 5 to 15, i
      // is 16, row 0 is index 15 and row 10 is index 5.
      std::size_t line = i - 1 - static_cast<std::size_t>(row);
      if (trim(text[line])[static_cast<std::size_t>(x)] != '+') continue;
      int anchor = 0;
      // Looks left, below and below-left. With anchor 166 at (3, 4), the '+' cells (4, 4), (3, 5)
      // and (4, 5) find it by one offset each and take 167. The last one also meets two 167 cells,
      // which do not count as anchors.
      for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {-1, -1}}) {
        int ax = x + dx, ay = row + dy;
        // The offsets go only left and down, so these two edges are the ones to guard.
        if (ax < 0 || ay < 0) continue;
        int code = d.blockLayer[ay][ax];
        if (code == 164 || code == 166 || code == 171 || code == 173 || code == 178) anchor = code;
      }
      if (!anchor) Reader{file, static_cast<int>(line) + 1}.fail("a '+' with no big block below or left of it");
      d.blockLayer[row][x] = static_cast<std::uint8_t>(partCode(anchor));
    }
}

// Gives -1 when the layout does not parse as an outline. readStageTable uses that as its syntax
// test, and validateStageSet uses it to leave a row out of the outline count.
int StageRow::outline() const {
  const auto v = parseLayout(layout);
  return v ? v->outline : -1;
}

// Reads one row a line and skips blank lines, '#' lines and the column header.
std::vector<StageRow> readStageTable(std::string_view text, const std::string& file) {
  std::vector<StageRow> rows;
  auto all = lines(text);
  for (std::size_t i = 0; i < all.size(); ++i) {
    Reader r{file, static_cast<int>(i) + 1};
    std::string_view l = trim(all[i]);
    if (l.empty() || l.front() == '#' || l.starts_with("stage\t")) continue;
    // The line was trimmed first, so an empty last column disappears with its tab and the row
    // fails the count of ten. An empty column in the middle still counts.
    auto cells = split(l, '\t');
    if (cells.size() != 10) r.fail(fmt::format("a row has ten columns, this one {}", cells.size()));
    StageRow row;
    row.line = r.line;
    row.stage = r.integer(cells[0], "the stage");
    // Parsed as a signed int before the cast, so 2147483647 is the largest seed accepted.
    row.seed = static_cast<std::uint32_t>(r.integer(cells[1], "the seed"));
    row.layout = std::string(trim(cells[2]));
    if (!row.drawn() && row.outline() < 0)
      r.fail("the layout is \"drawn\" or an outline \"oN\", \"oN|M\", \"oNm\" or \"oN@K\"");
    // Taking the value of parseLayout relies on the check before it: the outline number is 0 or
    // more only if the layout parsed.
    if (!row.drawn() && !variantMask(*parseLayout(row.layout)))
      r.fail(fmt::format("the outline {} leaves the board or cannot be played", row.layout));
    // A lone "-" means no mechanics and leaves the list empty; several are joined with '+'.
    if (trim(cells[3]) != "-")
      for (auto m : split(trim(cells[3]), '+')) row.mechanics.emplace_back(trim(m));
    for (auto m : split(trim(cells[4]), ',')) {
      auto pair = split(m, ':');
      // The count may be left out and is then 0, so "1:20,7" gives mission 1 with 20 and mission 7
      // with 0.
      MissionSpec spec{r.integer(pair[0], "a mission type"), pair.size() > 1 ? r.integer(pair[1], "a count") : 0};
      row.missions.push_back(spec);
    }
    row.moves = r.integer(cells[5], "the moves");
    row.colours = r.integer(cells[6], "the colours");
    auto stars = split(trim(cells[7]), '/');
    if (stars.size() != 3) r.fail("star scores are written a/b/c");
    for (int k = 0; k < 3; ++k)
      row.stars[static_cast<std::size_t>(k)] = r.integer(stars[static_cast<std::size_t>(k)], "a star score");
    row.hard = r.integer(cells[8], "the hard mark") != 0;
    row.lesson = r.integer(cells[9], "the lesson");
    // Stages must follow each other without a gap or a repeat, and the next check starts them at
    // 1. validateStageSet depends on this when it finds stage n at index n - 1.
    if (!rows.empty() && row.stage != rows.back().stage + 1)
      r.fail(fmt::format("stage {} follows stage {}", row.stage, rows.back().stage));
    if (rows.empty() && row.stage != 1) r.fail("the table starts with stage 1");
    rows.push_back(std::move(row));
  }
  return rows;
}

// Writes the ten columns in the order readStageTable takes them, so the two have to change
// together.
std::string formatRow(const StageRow& row) {
  std::string mechanics;
  for (const auto& m : row.mechanics) mechanics += (mechanics.empty() ? "" : "+") + m;
  std::string missions;
  // A count of 0 is left out, the way the reader supplies it: {1, 20} and {7, 0} become "1:20,7".
  for (const auto& m : row.missions)
    missions +=
        (missions.empty() ? "" : ",") + (m.count ? fmt::format("{}:{}", m.type, m.count) : fmt::format("{}", m.type));
  return fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}/{}/{}\t{}\t{}", row.stage, row.seed, row.layout,
                     mechanics.empty() ? "-" : mechanics, missions, row.moves, row.colours, row.stars[0], row.stars[1],
                     row.stars[2], row.hard ? 1 : 0, row.lesson);
}

// Both heading lines are ones readStageTable skips, the first by its '#' and the second by its
// opening "stage" and tab. Comments of a table that was read are not in the rows, so they do not
// come back here.
std::string writeStageTable(const std::vector<StageRow>& rows) {
  std::string out =
      "# One row a stage; see docs/content.md. Moves and star scores come from calibration with the bot.\n"
      "stage\tseed\tlayout\tmechanics\tmissions\tmoves\tcolours\tstars\thard\tlesson\n";
  for (const auto& row : rows) out += formatRow(row) + "\n";
  return out;
}

// Works through keyword lines with two pieces of state: the stage being filled and the fall
// direction for its next areas. An area or a preset is followed by its grid, which is consumed
// together with the keyword.
std::map<int, DrawnStage> readDrawnStages(std::string_view text, const std::string& file) {
  std::map<int, DrawnStage> stages;
  auto all = lines(text);
  std::size_t i = 0;
  // Points into the map. Map entries do not move when others are added, so it stays valid until
  // the next "stage" line sets it anew.
  DrawnStage* current = nullptr;
  std::uint8_t fall = 204;
  while (i < all.size()) {
    Reader r{file, static_cast<int>(i) + 1};
    std::string_view l = trim(all[i]);
    if (l.empty() || l.front() == '#') {
      ++i;
      continue;
    }
    auto words = split(l, ' ');
    if (words[0] == "stage") {
      if (words.size() != 2) r.fail("write \"stage N\"");
      int n = r.integer(words[1], "the stage");
      // Has to come before the lookup below, which creates the entry.
      if (stages.count(n)) r.fail(fmt::format("stage {} is drawn twice", n));
      current = &stages[n];
      current->stage = n;
      current->line = r.line;
      // Each stage starts with falling down again (204). A "fall" line holds for the areas after
      // it in the same stage, so it must stand before the area it is meant for.
      fall = 204;
      ++i;
      continue;
    }
    if (!current) r.fail("a drawing starts with \"stage N\"");
    if (words[0] == "fall") {
      if (words.size() != 2) r.fail("write \"fall down|up|left|right\"");
      fall = fallCode(words[1], r);
      ++i;
      continue;
    }
    if (words[0] == "area") {
      // Steps onto the first grid line. readDrawnGrid then leaves i behind the grid, so the
      // continue must not be joined by another step.
      ++i;
      DrawnArea area;
      readDrawnGrid(all, i, file, area);
      // Every cell gets the same direction, those off the board included.
      for (auto& row : area.data.gravityLayer) row.fill(fall);
      current->areas.push_back(std::move(area));
      continue;
    }
    if (words[0] == "preset") {
      ++i;
      dorvy::MapLayer preset{};
      for (int row = dorvy::kMapHeight - 1; row >= 0; --row, ++i) {
        Reader g{file, static_cast<int>(i) + 1};
        if (i >= all.size()) g.fail("the preset ends before its eleventh line");
        std::string_view p = trim(all[i]);
        if (p.size() != dorvy::kMapWidth) g.fail("a preset line has nine cells");
        for (int x = 0; x < dorvy::kMapWidth; ++x) {
          char c = p[static_cast<std::size_t>(x)];
          // Both characters leave the cell at 0, that is, without a preset colour.
          if (c == '.' || c == '-') continue;
          if (c < '1' || c > '6') g.fail("a preset cell is a colour 1 to 6 or '.'");
          preset[row][x] = static_cast<std::uint8_t>(c - '0');
        }
      }
      // A second preset in the same stage replaces the first.
      current->preset = preset;
      continue;
    }
    r.fail(fmt::format("expected \"area\", \"fall\", \"preset\" or \"stage\", not \"{}\"", words[0]));
  }
  // Can be judged only after the last line, since areas may follow other keywords. The error names
  // the line where the stage began, not the end of the file.
  for (auto& [n, s] : stages)
    if (s.areas.empty()) throw SourceError(file, s.line, fmt::format("stage {} has no area", n));
  return stages;
}

// The same line walk as in readDrawnStages, but levels are numbered 1, 2, 3 in file order and each
// takes exactly one area. Keywords on a line of their own share the step at the end of the loop,
// while those with a grid move i themselves and continue.
std::vector<TutorialSource> readTutorialLevels(std::string_view text, const std::string& file) {
  std::vector<TutorialSource> levels;
  auto all = lines(text);
  // Runs parallel to levels and notes which ones have their area, so each push to one needs a push
  // to the other.
  std::vector<bool> drawn;
  std::size_t i = 0;
  while (i < all.size()) {
    Reader r{file, static_cast<int>(i) + 1};
    std::string_view l = trim(all[i]);
    if (l.empty() || l.front() == '#') {
      ++i;
      continue;
    }
    auto words = split(l, ' ');
    if (words[0] == "tutorial") {
      if (words.size() != 3) r.fail("write \"tutorial N TOPIC\"");
      TutorialSource level;
      level.number = r.integer(words[1], "the level");
      if (level.number != static_cast<int>(levels.size()) + 1)
        r.fail(fmt::format("level {} follows level {}", level.number, levels.size()));
      level.topic = std::string(words[2]);
      level.line = r.line;
      levels.push_back(std::move(level));
      drawn.push_back(false);
      ++i;
      continue;
    }
    if (levels.empty()) r.fail("a level starts with \"tutorial N TOPIC\"");
    // Fetched anew for each line, because adding a level may move the vector's contents.
    TutorialSource& level = levels.back();
    // A keyword with the wrong number of words matches no branch and ends in the last one, which
    // quotes the whole line. Several goal lines in one level add up.
    if (words[0] == "goal" && words.size() == 2) {
      for (auto m : split(words[1], ',')) {
        auto pair = split(m, ':');
        if (pair.size() != 2) r.fail("a goal is written TYPE:COUNT");
        level.missions.push_back({r.integer(pair[0], "a mission type"), r.integer(pair[1], "a count")});
      }
    } else if (words[0] == "moves" && words.size() == 2) {
      level.moves = r.integer(words[1], "the moves");
    } else if (words[0] == "colours" && words.size() == 2) {
      level.colours = r.integer(words[1], "the colours");
    } else if (words[0] == "warp" && words.size() == 5) {
      level.warps.push_back({0, r.integer(words[1], "a column"), r.integer(words[2], "a row"), 0,
                             r.integer(words[3], "a column"), r.integer(words[4], "a row")});
    } else if (words[0] == "area" && words.size() == 1) {
      // A second grid would be written over the first in the same area.
      if (drawn.back()) r.fail("a demonstration level has one area");
      drawn.back() = true;
      ++i;
      readDrawnGrid(all, i, file, level.area);
      continue;
    } else if (words[0] == "under" && words.size() == 1) {
      // The colours of the blocks that stand on floors and under covers, which the drawing leaves open.
      ++i;
      auto& d = level.area.data;
      for (int row = dorvy::kMapHeight - 1; row >= 0; --row, ++i) {
        Reader g{file, static_cast<int>(i) + 1};
        if (i >= all.size()) g.fail("the colours end before their eleventh line");
        std::string_view p = trim(all[i]);
        if (p.size() != dorvy::kMapWidth) g.fail("a line of colours has nine cells");
        for (int x = 0; x < dorvy::kMapWidth; ++x) {
          const char c = p[static_cast<std::size_t>(x)];
          if (c == '.' || c == '-') continue;
          if (c < '1' || c > '6') g.fail("a colour is 1 to 6, or '.' to keep the drawing's cell");
          // A colour fits only on a board cell whose block is still 0, so the area has to come
          // before its colours. An 'i' cell has floor 20 and block 0, and a '3' here puts block 3
          // on it; a cell drawn as '4' is refused, and so is one coloured before.
          if (!d.maskLayer[row][x] || d.blockLayer[row][x] != 0)
            g.fail("a colour under a cell that holds no open block");
          d.blockLayer[row][x] = static_cast<std::uint8_t>(c - '0');
        }
      }
      continue;
    } else {
      r.fail(
          fmt::format("expected \"goal\", \"moves\", \"colours\", \"warp\", \"area\" or \"tutorial\", not \"{}\"", l));
    }
    ++i;
  }
  // Left to the end because the keywords of a level may come in various orders; the error points
  // to the level's opening line.
  for (std::size_t k = 0; k < levels.size(); ++k) {
    if (!drawn[k]) throw SourceError(file, levels[k].line, fmt::format("level {} has no area", levels[k].number));
    if (levels[k].missions.empty())
      throw SourceError(file, levels[k].line, fmt::format("level {} has no goal", levels[k].number));
  }
  return levels;
}

}  // namespace stagegen

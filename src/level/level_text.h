// The text form shared by every level file: lines ended by CR LF, values separated by single tabs, decimal
// integers. LevelText walks the lines the way the readers do; LineTokens takes the values of one line.
#pragma once

#include <string_view>
#include <vector>

namespace dorvy {

// The lines of a level text. The current line is the one the readers look at; next() drops it. The text runs out
// when next() finds no line feed after the current line: from then on the current line is empty, so a section or
// grid cut short by the end of the text reads nothing more instead of its last line again.
class LevelText {
 public:
  explicit LevelText(std::string_view text);

  // Whether a line feed follows the current line (what the readers loop on).
  bool hasLineFeed() const { return !exhausted_ && index_ + 1 < lines_.size(); }
  std::string_view line() const { return exhausted_ ? std::string_view() : lines_[index_]; }
  // Moves to the next line. Returns false, and leaves the text run out, when there is none.
  bool next();
  bool exhausted() const { return exhausted_; }

 private:
  std::vector<std::string_view> lines_;
  std::size_t index_ = 0;
  bool exhausted_ = false;
};

// The values of one line, read one after the other: each is the text before the next tab, or the whole rest when
// no tab is left. The rest only shrinks when a tab was found, so reading past the end repeats the last value.
class LineTokens {
 public:
  explicit LineTokens(std::string_view line) : rest_(line) {}
  bool hasTab() const { return rest_.find('\t') != std::string_view::npos; }
  int next();

 private:
  std::string_view rest_;
};

// A decimal integer as the level files write it: leading blanks skipped, an optional sign, digits up to the first
// other character; 0 without digits. Values beyond the int range saturate.
int parseLevelInt(std::string_view text);

// All values of a line, for grids and lists: one per tab-separated field, where a tab at the very end of the line
// does not open another field. An empty line has no values.
std::vector<int> lineValues(std::string_view line);

inline bool contains(std::string_view line, std::string_view word) { return line.find(word) != std::string_view::npos; }

}  // namespace dorvy

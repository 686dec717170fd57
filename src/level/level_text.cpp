/*
 * Cuts a level text into lines and turns tab-separated fields into integers. The lines are views
 * into the caller's characters, so that text must outlive each LevelText and LineTokens made from
 * it. LineTokens and lineValues both hand their fields to parseLevelInt.
 */
#include "level/level_text.h"

#include <cctype>
#include <climits>

namespace dorvy {

// Even an empty text yields one empty line, so lines_[0] exists for line() from the start.
LevelText::LevelText(std::string_view text) {
  std::size_t start = 0;
  while (true) {
    const std::size_t feed = text.find('\n', start);
    std::string_view line = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
    if (line.ends_with('\r')) line.remove_suffix(1);  // only a CR goes; any other last character stays
    lines_.push_back(line);
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
}

bool LevelText::next() {
  if (!hasLineFeed()) {
    exhausted_ = true;
    return false;
  }
  ++index_;
  return true;
}

int LineTokens::next() {
  const std::size_t tab = rest_.find('\t');
  if (tab == std::string_view::npos) return parseLevelInt(rest_);
  const int value = parseLevelInt(rest_.substr(0, tab));
  rest_.remove_prefix(tab + 1);
  return value;
}

int parseLevelInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The cap is INT_MAX + 1 so that "-2147483648" still negates to INT_MIN; a positive value at
    // the cap is cut to INT_MAX below. Capping at each digit also keeps the product inside long
    // long.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

std::vector<int> lineValues(std::string_view line) {
  std::vector<int> values;
  std::size_t start = 0;
  // A line of 3, tab, tab, 5, tab gives 3, 0, 5: the empty field parses to 0, and the last tab
  // puts start at the end.
  while (start < line.size()) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      values.push_back(parseLevelInt(line.substr(start)));
      break;
    }
    values.push_back(parseLevelInt(line.substr(start, tab - start)));
    start = tab + 1;
  }
  return values;
}

}  // namespace dorvy

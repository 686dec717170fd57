/*
 * Turns table text into rows of string cells and finds them again by scanning, with no index kept.
 * Reading cuts the text into lines and the lines into cells, appends the rows to those already
 * held and tracks the widest row. A lookup by name searches the first row for the column, then
 * fetches the cell with a bounds check. Values that are set become text at once, and saving writes
 * the rows out at one common width.
 */
#include "core/csv_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"

namespace dorvy {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One string that lives as long as the program, so getData can return a reference even for a
// position outside the table.
const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

// "%n" in a cell stands for a line break.
void expandLineBreaks(std::string& field) {
  for (std::size_t at = field.find("%n"); at != std::string::npos; at = field.find("%n", at + 1)) {
    field.replace(at, 2, "\n");
  }
}

}  // namespace

CCSVReader::CCSVReader(std::string_view separator) : separator_(separator) {}

bool CCSVReader::CSVRead(std::string_view text) {
  // Without a zero byte `find` gives npos, and the minimum keeps the whole text.
  text = text.substr(0, std::min(text.size(), text.find('\0')));
  // Left in place, the mark would become part of the first column's name and lookups of that
  // column would fail.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.empty()) return false;

  std::size_t start = 0;
  while (start < text.size()) {
    // Lines are cut before quotes are looked at, so even a quoted cell cannot hold a real line
    // feed; "%n" is the way to write one.
    const std::size_t end = text.find('\n', start);
    if (end == start) {  // leading or repeated line feeds make no line
      ++start;
      continue;
    }
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) {
      parseLine(line);  // the last line without a line feed stays whole
      break;
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    parseLine(line);
    start = end + 1;
  }
  return true;
}

void CCSVReader::parseLine(std::string_view line) {
  Row row;
  std::size_t pos = 0;
  const auto isSeparator = [this](char c) { return separator_.find(c) != std::string::npos; };
  while (pos < line.size()) {
    std::string field;
    // Inside quotes a separator is plain text and a doubled quote stands for one. The line
    // "a,""b"""c,d gives two cells: a,"b"c and d.
    if (line[pos] == '"') {
      std::size_t i = pos + 1;
      for (; i < line.size(); ++i) {
        if (line[i] != '"') {
          field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;  // the closing quote
          break;
        }
      }
      // Anything after the closing quote, up to the separator, belongs to the field as it stands.
      for (; i < line.size() && !isSeparator(line[i]); ++i) field += line[i];
      pos = i;
    } else {
      std::size_t i = pos;
      while (i < line.size() && !isSeparator(line[i])) ++i;
      field.assign(line.substr(pos, i - pos));
      pos = i;
    }
    expandLineBreaks(field);
    row.push_back(std::move(field));
    if (pos < line.size()) {  // on a separator
      ++pos;
      if (pos == line.size()) row.emplace_back();  // a line ending with a separator has a last, empty field
    }
  }
  // Rows may differ in length; this is the widest so far, and SaveFile fills shorter rows up to
  // it.
  columnCount_ = std::max(columnCount_, static_cast<int>(row.size()));
  rows_.push_back(std::move(row));
}

int CCSVReader::findColumn(std::string_view name, int from) const {
  if (rows_.empty()) return -1;
  const Row& header = rows_.front();
  const int n = std::min(columnCount_, static_cast<int>(header.size()));
  for (int c = std::max(from, 0); c < n; ++c) {
    if (header[c] == name) return c;
  }
  return -1;
}

const std::string* CCSVReader::cell(int row, int column) const {
  // The signs are tested before the casts to an unsigned type, so the -1 of a failed findColumn
  // ends here as null.
  if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
  const Row& r = rows_[row];
  if (static_cast<std::size_t>(column) >= r.size()) return nullptr;
  return &r[column];
}

double CCSVReader::getDataVal(int row, std::string_view column) const {
  const std::string* text = cell(row, findColumn(column));
  // Only the first column of that name is read, and a "-1" cell gives the number -1, unlike in
  // getDataChar.
  return text ? atof_My(text->c_str()) : 0.0;
}

const char* CCSVReader::getDataChar(int row, std::string_view column) const {
  // Each round resumes one column further on: with two columns named "name" holding "-1" and
  // "Bob", the result is "Bob".
  for (int c = findColumn(column); c >= 0; c = findColumn(column, c + 1)) {
    const std::string* text = cell(row, c);
    if (text && *text != "-1") return text->c_str();
  }
  return nullptr;
}

const std::string& CCSVReader::getData(std::size_t row, std::size_t column) const {
  if (row >= rows_.size() || column >= rows_[row].size()) return emptyText();
  return rows_[row][column];
}

int CCSVReader::findColsData(int column, std::string_view text) const {
  // Cast to unsigned, a negative column would count as a missing cell in every row, and a search
  // for "" would match row 0.
  if (column < 0) return -1;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (getData(r, static_cast<std::size_t>(column)) == text) return static_cast<int>(r);
  }
  return -1;
}

// Rows count from 0 here but from 1 in the lookups: a value set with row 0 is read back with
// getDataVal row 1.
void CCSVReader::setAttribute(int row, std::string_view column, std::string_view value) {
  if (row < 0) return;
  std::string stored(value);
  // SaveFile writes cells as they stand, so the quotes that protect a comma are stored with the
  // value.
  if (stored.find(',', 1) != std::string::npos) stored = "\"" + stored + "\"";
  if (rows_.empty()) rows_.emplace_back();
  while (rows_.size() < static_cast<std::size_t>(row) + 2) rows_.emplace_back(columnCount_);

  int c = findColumn(column);
  if (c < 0) {
    rows_.front().emplace_back(column);
    columnCount_ = static_cast<int>(rows_.front().size());
    for (Row& r : rows_) r.resize(columnCount_);
    c = columnCount_ - 1;
  }
  Row& target = rows_[row + 1];
  // A row read from text can be shorter than the header, so it is widened to reach the column.
  if (target.size() <= static_cast<std::size_t>(c)) target.resize(c + 1);
  target[c] = std::move(stored);
}

void CCSVReader::setAttribute(int row, std::string_view column, int value) {
  setAttribute(row, column, std::string_view(fmt::format("{}", value)));
}

void CCSVReader::setAttribute(int row, std::string_view column, float value) {
  setAttribute(row, column, static_cast<double>(value));
}

void CCSVReader::setAttribute(int row, std::string_view column, double value) {
  // Fixed notation with six decimals: 0.5 is stored as "0.500000", and finer digits are lost.
  setAttribute(row, column, std::string_view(fmt::format("{:f}", value)));
}

bool CCSVReader::SaveFile(const std::filesystem::path& path) const {
  std::string text;
  for (const Row& r : rows_) {
    for (int c = 0; c < columnCount_; ++c) {
      if (c > 0) text += ',';
      const std::string& v = static_cast<std::size_t>(c) < r.size() ? r[c] : emptyText();
      // Read back, such a cell makes getDataChar return null, where the empty cell in memory gave
      // "".
      text += v.empty() ? "-1" : v;
    }
    text += '\n';
  }
  if (engine::writeFileAtomic(path, text)) return true;
  engine::log("table: cannot write {}", path.string());
  return false;
}

bool CCSVReader::openFile(std::string_view name) {
  const std::string path = engine::Files::get().fullPath(name);
  if (path.empty()) return false;
  const std::optional<std::string> text = engine::readWholeFile(path);
  return text && CSVRead(*text);
}

// Text after the number is ignored, so "12px" gives 12.
double atof_My(const char* text) { return text ? std::strtod(text, nullptr) : 0.0; }

}  // namespace dorvy

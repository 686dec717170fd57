// The reader of the game's data tables: comma-separated text whose first row names the columns. Every table
// (texts, stage summary, feature tables, map-tool tables) goes through it. Rows keep their cells as text; a
// lookup converts on demand. Data rows are counted from 1, row 0 being the header.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dorvy {

class CCSVReader {
 public:
  using Row = std::vector<std::string>;

  // separator: the characters that end a plain field (every table uses ",").
  explicit CCSVReader(std::string_view separator = ",");

  // Parses a whole table text (up to its first zero byte, a leading UTF-8 byte-order mark skipped) and appends its
  // rows. Returns false, changing nothing, when the text is empty.
  bool CSVRead(std::string_view text);

  // The number in the cell under the named column; 0 when the column or the cell is missing or not a number.
  double getDataVal(int row, std::string_view column) const;
  // The text of that cell, or null when the column or cell is missing or the cell is "-1" (a later column of the
  // same name is then tried). An empty cell gives "". The text stays valid until the table changes.
  const char* getDataChar(int row, std::string_view column) const;
  // A cell by position (row 0 is the header); "" out of range.
  const std::string& getData(std::size_t row, std::size_t column) const;
  // The first row, header included, whose cell in the column equals the text (a missing cell counts as ""); -1 when
  // none does.
  int findColsData(int column, std::string_view text) const;

  // Sets a cell of data row `row` (counted from 0 below the header), adding the column and rows as needed.
  void setAttribute(int row, std::string_view column, std::string_view value);
  void setAttribute(int row, std::string_view column, int value);
  void setAttribute(int row, std::string_view column, float value);
  void setAttribute(int row, std::string_view column, double value);
  // Writes the table, an empty cell as "-1". Returns false (and logs) when the file cannot be written.
  bool SaveFile(const std::filesystem::path& path) const;
  // Reads a package file through the engine's file search and parses it.
  bool openFile(std::string_view name);

  std::size_t rowCount() const { return rows_.size(); }
  int columnCount() const { return columnCount_; }
  const std::vector<Row>& rows() const { return rows_; }

 private:
  int findColumn(std::string_view name, int from = 0) const;
  const std::string* cell(int row, int column) const;
  void parseLine(std::string_view line);

  std::vector<Row> rows_;
  std::string separator_;
  int columnCount_ = 0;
};

// The number at the start of a text, as getDataVal reads it (0 when there is none).
double atof_My(const char* text);

}  // namespace dorvy

/*
 * Feeds short texts to CCSVReader and compares the parsed rows, the lookups and the saved file
 * with fixed expectations. Row 0 is the header line, so lookups by column name take 1 as the first
 * data row. Two kinds of nothing are kept apart: an empty cell is empty text, while "-1" or a
 * missing cell makes getDataChar answer null. Tests that touch the disk work in a temporary
 * folder, and the one that opens a file by its bare name sets the shared search paths and clears
 * them again at its end.
 */
#include "core/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/temp_dir.h"

namespace dorvy {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Returns a copy of the rows, since the reader is gone after the call. The result of CSVRead is
// not checked here; a refused text would show up as a mismatch in the rows.
Rows parse(std::string_view text) {
  CCSVReader r(",");
  r.CSVRead(text);
  return r.rows();
}

TEST(CsvReader, LinesAndFields) {
  const struct {
    const char* name;
    // A std::string rather than a char pointer, so that a text can hold a zero byte. That case
    // passes its length of 10, without which the string would end at the zero.
    std::string text;
    Rows rows;
  } cases[] = {
      {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"bare LF keeps the last character", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a,b\r\nc,d\r\n",
       {{"a", "b"}, {"c", "d"}}},
      {"no line feed", "a,b", {{"a", "b"}}},
      {"last line without a line feed", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"blank CR LF line is a row without cells", "a\r\n\r\nb\r\n", {{"a"}, {}, {"b"}}},
      {"runs of line feeds make no row", "\n\na\n\n\nb", {{"a"}, {"b"}}},
      {"trailing separator", "a,\r\n", {{"a", ""}}},
      {"empty fields", ",,x", {{"", "", "x"}}},
      {"quoted separator", "\"x,y\",z", {{"x,y", "z"}}},
      {"doubled quote", "\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}}},
      {"text after the closing quote", "\"ab\"cd,e", {{"abcd", "e"}}},
      {"unclosed quote runs to the line end", "\"ab,cd\r\nx", {{"ab,cd"}, {"x"}}},
      {"line break marker", "one%ntwo,%n", {{"one\ntwo", "\n"}}},
      {"stops at a zero byte", std::string("a,b\r\nc\0d,e", 10), {{"a", "b"}, {"c"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.text), c.rows);
  }
}

TEST(CsvReader, EmptyTextIsRefusedAndChangesNothing) {
  CCSVReader r(",");
  EXPECT_FALSE(r.CSVRead(""));
  // A text of nothing but the byte-order mark counts as empty once the mark is skipped.
  EXPECT_FALSE(r.CSVRead("\xEF\xBB\xBF"));
  EXPECT_EQ(r.rowCount(), 0u);
  EXPECT_EQ(r.columnCount(), 0);
  EXPECT_EQ(r.getDataChar(1, "a"), nullptr);
  EXPECT_EQ(r.getDataVal(1, "a"), 0.0);
  // With no rows at all even the search for empty text fails; it needs a row whose cell is missing
  // or empty.
  EXPECT_EQ(r.findColsData(0, ""), -1);
}

TEST(CsvReader, LookupsByRowAndColumnName) {
  CCSVReader r(",");
  // Name stands twice in the header, row 3 has three cells and row 4 just one, which gives the
  // lookups below their repeated, "-1" and missing cells.
  ASSERT_TRUE(r.CSVRead("Index,Name,Score,Name\r\n1,alpha,  2.5e1,beta\r\n2,-1,x,gamma\r\n3,-1,-1\r\n4\r\n"));
  EXPECT_EQ(r.columnCount(), 4);
  EXPECT_EQ(r.rowCount(), 5u);
  EXPECT_DOUBLE_EQ(r.getDataVal(1, "Score"), 25.0);  // leading blanks skipped
  EXPECT_DOUBLE_EQ(r.getDataVal(2, "Score"), 0.0);   // not a number
  EXPECT_DOUBLE_EQ(r.getDataVal(3, "Score"), -1.0);
  EXPECT_DOUBLE_EQ(r.getDataVal(1, "score"), 0.0);   // names are case-sensitive
  EXPECT_DOUBLE_EQ(r.getDataVal(4, "Score"), 0.0);   // short row
  EXPECT_DOUBLE_EQ(r.getDataVal(99, "Index"), 0.0);  // no such row
  EXPECT_DOUBLE_EQ(r.getDataVal(-1, "Index"), 0.0);
  EXPECT_STREQ(r.getDataChar(1, "Name"), "alpha");
  EXPECT_STREQ(r.getDataChar(2, "Name"), "gamma");  // "-1" goes on to the next column of that name
  EXPECT_EQ(r.getDataChar(3, "Name"), nullptr);     // "-1" and then a missing cell
  // Score has no second column to go on to, so "-1" ends in null here, though getDataVal reads the
  // same cell as -1.0.
  EXPECT_EQ(r.getDataChar(3, "Score"), nullptr);
  EXPECT_EQ(r.getDataChar(1, "Nope"), nullptr);
  EXPECT_EQ(r.getDataChar(4, "Name"), nullptr);
  EXPECT_EQ(r.getData(1, 1), "alpha");
  EXPECT_EQ(r.getData(4, 3), "");
  EXPECT_EQ(r.getData(40, 0), "");
  EXPECT_EQ(r.findColsData(0, "3"), 3);
  // The search takes the header row in too and returns the first match.
  EXPECT_EQ(r.findColsData(0, "Index"), 0);
  EXPECT_EQ(r.findColsData(3, ""), 3);  // a missing cell compares as empty
  EXPECT_EQ(r.findColsData(0, "9"), -1);
}

TEST(CsvReader, HeaderOnlyTableHasNoDataRows) {
  CCSVReader r(",");
  ASSERT_TRUE(r.CSVRead("Index,MoveCount\r\n"));
  EXPECT_EQ(r.rowCount(), 1u);
  EXPECT_EQ(r.getDataChar(1, "Index"), nullptr);
}

TEST(CsvReader, EmptyCellIsEmptyTextNotNull) {
  CCSVReader r(",");
  ASSERT_TRUE(r.CSVRead("a,b\r\n,x\r\n"));
  ASSERT_NE(r.getDataChar(1, "a"), nullptr);
  EXPECT_STREQ(r.getDataChar(1, "a"), "");
}

TEST(CsvReader, WriterBuildsTablesAndSavesThem) {
  engine::TempDir dir;
  CCSVReader r(",");
  // setAttribute counts data rows from 0 without the header, so row 1 here is row 2 for getData.
  // Cells that were not set are filled with "-1", as the saved text shows.
  r.setAttribute(1, "Index", 7);
  r.setAttribute(0, "Ratio", 0.5);
  r.setAttribute(0, "Label", std::string_view("a,b"));
  r.setAttribute(0, "Lead", std::string_view(",x"));  // a comma only in front is not quoted
  EXPECT_EQ(r.columnCount(), 4);
  EXPECT_EQ(r.rowCount(), 3u);
  EXPECT_EQ(r.getData(2, 0), "7");
  EXPECT_EQ(r.getData(1, 1), "0.500000");
  EXPECT_EQ(r.getData(1, 2), "\"a,b\"");
  const auto file = dir / "t.csv";
  ASSERT_TRUE(r.SaveFile(file));
  EXPECT_EQ(engine::readWholeFile(file).value(), "Index,Ratio,Label,Lead\n-1,0.500000,\"a,b\",,x\n7,-1,-1,-1\n");
  EXPECT_FALSE(r.SaveFile(dir / "no" / "such" / "folder.csv"));
}

TEST(CsvReader, OpensPackageFiles) {
  engine::TempDir dir;
  ASSERT_TRUE(engine::writeFileAtomic(dir / "table.csv", "k,v\r\nx,3\r\n"));
  engine::Files::get().setSearchPaths({dir.path()});
  CCSVReader r(",");
  EXPECT_TRUE(r.openFile("table.csv"));
  EXPECT_DOUBLE_EQ(r.getDataVal(1, "v"), 3.0);
  CCSVReader missing(",");
  EXPECT_FALSE(missing.openFile("absent.csv"));
  // The search paths are shared, and the folder goes away with `dir`, so later tests must not find
  // it there.
  engine::Files::get().setSearchPaths({});
}

TEST(CsvReader, AtofReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(atof_My(" 12.5abc"), 12.5);
  EXPECT_DOUBLE_EQ(atof_My("abc"), 0.0);
  EXPECT_DOUBLE_EQ(atof_My(nullptr), 0.0);
}

}  // namespace
}  // namespace dorvy

// The shipped text tables against the English one: every row there, the same numbers in the same order, and no
// character that the language's font (or any installed font, through per-glyph fallback) cannot show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/language.h"
#include "core/csv_reader.h"
#include "engine/files.h"
#include "engine/platform.h"
#include "engine/text/font_cache.h"
#include "game_manager_fixture.h"

namespace dorvy {
namespace {

// English rows that are not translated yet; the game shows them in English. Each one here is a known gap, and a
// table that does have the row fails, so the list only ever shrinks.
const std::set<int> kUntranslated = {};

const char* const kCodes[] = {"ko", "pt", "pt_BR", "es", "es_419", "ja", "zh", "zt", "ru", "it", "de", "fr"};

struct Row {
  std::string index, text;
  std::size_t cells = 0;  // cells the line split into; more than two means a text cut at an unquoted comma
};

std::vector<Row> readRows(const std::string& fileName) {
  std::vector<Row> rows;
  std::optional<std::string> text = engine::Files::get().readText(fileName);
  if (!text) return rows;
  CCSVReader table(",");
  if (!table.CSVRead(*text)) return rows;
  for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
    const char* index = table.getDataChar(row, "Index");
    const char* cell = table.getDataChar(row, "Text");
    rows.push_back({index ? index : "", cell ? cell : "", table.rows()[static_cast<std::size_t>(row)].size()});
  }
  return rows;
}

std::vector<std::string> formats(const std::string& text) {
  static const std::regex format("%[0-9]*[a-z]");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), format); it != std::sregex_iterator(); ++it) {
    found.push_back(it->str());
  }
  return found;
}

std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

class ShippedLanguageTables : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    const char* package = std::getenv("DORVY_PACKAGE");
    if (!package) GTEST_SKIP() << "no package";
    engine::Files::get().setSearchPaths({package});
    english_ = readRows("Language_en.csv");
    ASSERT_FALSE(english_.empty());
  }

 protected:
  std::vector<Row> english_;
};

TEST_F(ShippedLanguageTables, NoTextIsCutAtAComma) {
  for (const std::string code : {"en", "ko", "pt", "pt_BR", "es", "es_419", "ja", "zh", "zt", "ru", "it", "de", "fr"}) {
    SCOPED_TRACE(code);
    for (const Row& row : readRows("Language_" + code + ".csv"))
      EXPECT_LE(row.cells, 2u) << "row " << row.index << " has a comma outside quotes: \"" << row.text << "\"";
  }
}

TEST_F(ShippedLanguageTables, EveryRowTranslatedWithTheSameNumbers) {
  for (const char* code : kCodes) {
    SCOPED_TRACE(code);
    const std::vector<Row> rows = readRows(std::string("Language_") + code + ".csv");
    ASSERT_FALSE(rows.empty()) << "no table";
    EXPECT_LE(rows.size(), english_.size()) << "rows that English lacks";
    std::vector<int> missing;
    for (std::size_t n = 0; n < english_.size(); ++n) {
      const int index = static_cast<int>(n + 1);
      if (n >= rows.size()) {
        if (!kUntranslated.contains(index)) missing.push_back(index);
        continue;
      }
      EXPECT_FALSE(kUntranslated.contains(index)) << "row " << index << " is translated: take it off the list";
      EXPECT_EQ(rows[n].index, english_[n].index) << "row " << index;
      EXPECT_FALSE(rows[n].text.empty()) << "row " << index;
      EXPECT_EQ(formats(rows[n].text), formats(english_[n].text)) << "row " << index << ": " << rows[n].text;
      EXPECT_EQ(rows[n].text.find('\n') == std::string::npos, english_[n].text.find('\n') == std::string::npos)
          << "row " << index << ": line breaks differ";
    }
    EXPECT_TRUE(missing.empty()) << "untranslated rows: " << testing::PrintToString(missing);
  }
}

TEST_F(ShippedLanguageTables, EveryCharacterHasAGlyph) {
  for (const char* code : kCodes) {
    SCOPED_TRACE(code);
    const std::string font = usesSystemFont(code) ? std::string() : gameFontFor(code);
    std::set<char32_t> reported;
    for (const Row& row : readRows(std::string("Language_") + code + ".csv")) {
      for (char32_t c : engine::missingCharacters(row.text, font)) {
        if (reported.insert(c).second) ADD_FAILURE() << "row " << row.index << ": no glyph for '" << utf8(c) << "'";
      }
    }
  }
}

TEST_F(GameManagerTest, RowsATableLacksShowInEnglish) {
  engine::setLocale({"fr", "FR"});
  writeFile("Language_en.csv", "Index,Text\n1,Play\n2,Next\n3,Quit\n");
  writeFile("Language_fr.csv", "Index,Text\n1,Jouer\n2,Suivant\n");
  GameManager g;
  EXPECT_EQ(g.getText_at_Index(1), "Jouer");
  EXPECT_EQ(g.getText_at_Index(2), "Suivant");
  EXPECT_EQ(g.getText_at_Index(3), "Quit");
  EXPECT_EQ(g.getText_at_Index(4), "");
  engine::setLocale({});
}

}  // namespace
}  // namespace dorvy

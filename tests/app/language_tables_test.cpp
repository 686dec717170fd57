// The shipped text tables against the English one: every row there, the same numbers in the same order, and no
// character that the language's font (or any installed font, through per-glyph fallback) cannot show; and every
// special, item and booster called by one name in all of a language's texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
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

// The player meets each special, item and booster under one name: the rocket, the bomb, the rainbow pearl and the
// fish; the hammer, the cross bomb and the colour wheel; the boosters named after their specials. A language's
// names are taken out of a text first; what is left must not hold a name that another text once gave the same
// thing (one with a leading ^ only at the start of a text, where an item's hint names it). Latin letters are
// compared in lower case. Where a language once used its word for the stone obstacle for plain blocks too, that
// word (`stone`) may stand only in the texts whose English speaks of stones, and must stand in each of them. The
// regional tables that share their language's words share its row.
struct Names {
  std::vector<std::string> codes;
  std::vector<std::string> names, others;
  std::string stone = {};
};

const Names kNames[] = {
    {{"en"},
     {"rainbow pearl", "cross bomb"},
     {"line block", "colour bomb", "color bomb", "rainbow", "^cross:", "^bomb:", "line booster", "drop item",
      "fish block"}},
    {{"de"},
     {"regenbogenperle", "kreuzbombe", "edelstein"},
     {"linienstein", "farbbombe", "regenbogen", "^kreuz:", "^bombe:", "linien-booster", "fallobjekt", "fischstein",
      "spezialstein"},
     "stein"},
    {{"es", "es_419"},
     {"perla arcoíris", "perlas arcoíris", "bomba en cruz"},
     {"bloque de línea", "bomba de color", "arcoíris", "^cruz:", "^bomba:", "potenciador de línea", "bloques de pez"}},
    {{"fr"},
     {"perle arc-en-ciel", "perles arc-en-ciel", "bombe en croix"},
     {"bloc ligne", "bombe de couleur", "arc-en-ciel", "^croix :", "^bombe :", "bonus ligne", "blocs poissons"}},
    {{"it"},
     {"perla arcobaleno", "perle arcobaleno", "bomba a croce"},
     {"blocco linea", "bomba colore", "arcobaleno", "^croce:", "^bomba:", "potenziamento linea", "blocchi pesce"}},
    {{"pt", "pt_BR"},
     {"pérola arco-íris", "pérolas arco-íris", "bomba em cruz"},
     {"bloco de linha", "bomba de cor", "arco-íris", "^cruz:", "^bomba:", "reforço de linha", "blocos de peixe"}},
    {{"ru"},
     {"радужн", "рестовая бомба", "рестовую бомбу"},
     {"линейн", "цветная бомба", "цветной бомб", "адуга", "адуги", "^Крест:", "^Бомба:", "олоток", "блок",
      "падающие предметы"}},
    {{"ja"},
     {"レインボーパール", "クロスボム"},
     {"ラインブロック", "カラーボム", "レインボー", "^クロス：", "^ボム：", "ラインブースター", "ドロップアイテム",
      "魚ブロック"}},
    {{"ko"},
     {"무지개 진주", "십자 폭탄"},
     {"라인 블록", "컬러 폭탄", "무지개", "^십자:", "^폭탄:", "라인 부스터", "드롭 아이템", "물고기 블록", "버블건"}},
    {{"zh"},
     {"彩虹珍珠", "十字炸弹"},
     {"直线方块", "彩色炸弹", "彩虹", "^十字：", "^炸弹：", "直线道具", "掉落物品", "小鱼方块"}},
    {{"zt"},
     {"彩虹珍珠", "十字炸彈"},
     {"直線方塊", "彩色炸彈", "彩虹", "^十字：", "^炸彈：", "直線道具", "掉落物品", "小魚方塊", "槌子"}},
};

// `text` in lower case with the language's own names taken out.
std::string withoutOwnNames(std::string text, const Names& n) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& name : n.names) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
      text.erase(at, name.size());
  }
  return text;
}

// The other names still in `text` once the language's own are taken out.
std::vector<std::string> otherNames(const std::string& original, const Names& n) {
  const std::string text = withoutOwnNames(original, n);
  std::vector<std::string> found;
  for (const std::string& other : n.others) {
    const bool atStart = other.starts_with('^');
    const std::size_t at = text.find(atStart ? other.substr(1) : other);
    if (at != std::string::npos && (!atStart || at == 0)) found.push_back(other);
  }
  return found;
}

TEST_F(ShippedLanguageTables, EverySpecialAndItemHasOneName) {
  for (const Names& n : kNames) {
    for (const std::string& code : n.codes) {
      SCOPED_TRACE(code);
      const std::vector<Row> rows = readRows("Language_" + code + ".csv");
      ASSERT_FALSE(rows.empty()) << "no table";
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(otherNames(row.text, n), std::vector<std::string>()) << "row " << row.index << ": " << row.text;
        if (n.stone.empty() || i >= english_.size()) continue;
        const bool saysStone = withoutOwnNames(english_[i].text, kNames[0]).find("stone") != std::string::npos;
        EXPECT_EQ(withoutOwnNames(row.text, n).find(n.stone) != std::string::npos, saysStone)
            << "row " << row.index << (saysStone ? " speaks of stones without \"" : " calls a block \"") << n.stone
            << "\": " << row.text;
      }
    }
  }
  // The README's part for the player speaks as the English texts do.
  std::ifstream file(DORVY_SOURCE_DIR "/README.md");
  std::stringstream readme;
  readme << file.rdbuf();
  const std::string all = readme.str();
  const std::size_t from = all.find("## How to play");
  ASSERT_NE(from, std::string::npos);
  const std::string howToPlay = all.substr(from, all.find("\n## ", from + 1) - from);
  EXPECT_EQ(otherNames(howToPlay, kNames[0]), std::vector<std::string>());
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

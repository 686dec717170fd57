#include <gtest/gtest.h>

#include "app/language.h"
#include "engine/platform.h"
#include "engine/text/font_cache.h"
#include "game_manager_fixture.h"

namespace dorvy {
namespace {

TEST(Language, HostAnswersAndNormalisation) {
  const struct {
    const char *language, *country, *code;
  } cases[] = {
      {"zh", "TW", "zt"}, {"zh", "CN", "zh"}, {"zh", "HK", "en"},         {"zh", "", "en"},
      {"es", "MX", "es"}, {"pt", "BR", "pt"}, {"es_419", "AR", "es_419"}, {"pt_BR", "BR", "pt_BR"},
      {"nl", "NL", "en"}, {"ko", "KR", "ko"}, {"de", "AT", "de"},         {"", "", "en"},
      {"KO", "KR", "en"},  // codes compare exactly
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normaliseLanguageCode(languageFromLocale(c.language, c.country)), c.code)
        << c.language << "_" << c.country;
  }
}

TEST(Language, FontsByCode) {
  EXPECT_EQ(gameFontFor("ko"), "fonts/NotoSansKR-Medium.otf");
  for (const char* code : {"en", "ja", "zt", "", "kor"}) EXPECT_EQ(gameFontFor(code), "fonts/FredokaOne-Regular.otf");
  for (const char* code : {"ja", "zh", "zt", "ru"}) EXPECT_TRUE(usesSystemFont(code)) << code;
  for (const char* code : {"ko", "en", "es_419", ""}) EXPECT_FALSE(usesSystemFont(code)) << code;
}

// Every text of the game is in its bold font; the Japanese, Chinese and Russian labels, drawn in installed faces, and
// the characters the game fonts lack come in the heaviest installed weight from the launch on.
TEST_F(GameManagerTest, InstalledFacesAreAskedForTheirHeaviestWeight) {
  engine::FontCache::get().setInstalledWeight(engine::FontWeight::Regular);
  launch();
  EXPECT_EQ(engine::FontCache::get().installedWeight(), engine::FontWeight::Heaviest);
}

TEST_F(GameManagerTest, TextTableIsOneBasedAndSkipsMinusOne) {
  writeFile("Language_en.csv", "Index,Text\r\n1,Play\r\n2,\r\n3,-1\r\n4,Next\r\n");
  GameManager g;
  EXPECT_EQ(g.getLanguageCode(), "en");
  EXPECT_EQ(g.getText_at_Index(0), "");
  EXPECT_EQ(g.getText_at_Index(1), "Play");
  EXPECT_EQ(g.getText_at_Index(2), "");      // an empty cell is a text
  EXPECT_EQ(g.getText_at_Index(3), "Next");  // the "-1" row moved it down
  EXPECT_EQ(g.getText_at_Index(4), "");      // past the end
  EXPECT_EQ(g.getText_at_Index(-5), "");
}

TEST_F(GameManagerTest, TablesThatAreMissingOrEmptyReadAsNothing) {
  writeFile("map/AllMap_MoveInfo.csv", "");
  GameManager g;
  EXPECT_FALSE(g.CSV_ReadScriptInfo("Language_en.csv"));
  EXPECT_FALSE(g.CSV_ReadScriptInfo_Map("map/AllMap_MoveInfo.csv"));
  EXPECT_EQ(g.getText_at_Index(1), "");
  EXPECT_EQ(g.getMapClear_Index(1), 0);
  EXPECT_FALSE(g.getMapIndex_Hard(1));
  writeFile("Language_en.csv", "Index,Caption\r\n1,Play\r\n");
  EXPECT_TRUE(g.CSV_ReadScriptInfo("Language_en.csv"));  // no "Text" column: parsed, no texts
  EXPECT_EQ(g.getText_at_Index(1), "");
}

TEST_F(GameManagerTest, StageSummaryPerStage) {
  writeFile("map/AllMap_MoveInfo.csv", "Stage,ClearIndex,IsHard\r\n1,20,0\r\n2,3.9,1\r\n3,-1,-1\r\n4,5\r\n");
  GameManager g;
  EXPECT_EQ(g.getMapClear_Index(1), 20);
  EXPECT_FALSE(g.getMapIndex_Hard(1));
  EXPECT_EQ(g.getMapClear_Index(2), 3);  // truncated
  EXPECT_TRUE(g.getMapIndex_Hard(2));
  EXPECT_EQ(g.getMapClear_Index(3), -1);  // "-1" reads as the number
  EXPECT_TRUE(g.getMapIndex_Hard(3));
  EXPECT_FALSE(g.getMapIndex_Hard(4));  // missing cell: not hard
  EXPECT_EQ(g.getMapClear_Index(0), 0);
  EXPECT_EQ(g.getMapClear_Index(5), 0);
}

TEST_F(GameManagerTest, LanguageFromTheDeviceLocalePicksTheTable) {
  engine::setLocale({"de", "AT"});
  writeFile("Language_de.csv", "Index,Text\r\n1,Spielen\r\n");
  GameManager g;
  EXPECT_EQ(g.getLanguageCode(), "de");
  EXPECT_EQ(g.getText_at_Index(1), "Spielen");
  EXPECT_EQ(g.getBold_Font(), "fonts/FredokaOne-Regular.otf");
  EXPECT_FALSE(g.IsSystemFont());
  engine::setLocale({});
}

}  // namespace
}  // namespace dorvy

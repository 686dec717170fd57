// The English texts and the stage summary as the package ships them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "game_manager_fixture.h"

namespace dorvy {
namespace {

int placeholders(const std::string& text) {
  const std::regex format("%(0\\d)?d");
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), format), {}));
}

TEST_F(GameManagerTest, ShippedEnglishTextsAndStageSummary) {
  const char* package = std::getenv("DORVY_PACKAGE");
  if (!package) GTEST_SKIP() << "no package";
  engine::Files::get().setSearchPaths({package});
  GameManager g;
  for (int n = 1; n <= 371; ++n) EXPECT_FALSE(g.getText_at_Index(n).empty()) << n;
  EXPECT_EQ(g.getText_at_Index(372), "");
  // Texts used as formats carry the numbers their callers pass.
  const std::pair<int, int> formats[] = {{85, 1}, {171, 2}, {172, 3}, {200, 1}, {311, 1}};
  for (const auto& [n, count] : formats) EXPECT_EQ(placeholders(g.getText_at_Index(n)), count) << n;
  for (int n : {1, 29, 30, 123, 134}) EXPECT_EQ(placeholders(g.getText_at_Index(n)), 0) << n;
  for (int stage = 1; stage <= 2300; ++stage) EXPECT_GT(g.getMapClear_Index(stage), 0) << stage;
  EXPECT_EQ(g.getMapClear_Index(2301), 0);
}

}  // namespace
}  // namespace dorvy

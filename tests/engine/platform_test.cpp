/*
 * Checks that parseLocale takes either separator, puts the country in capitals, drops an encoding
 * or modifier and reads "C" as US English.
 */
#include "engine/platform.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Platform, LocaleFromTheDesktopsSpelling) {
  const std::vector<std::pair<std::string, Locale>> cases = {
      {"de_DE.UTF-8", {"de", "DE"}}, {"pt-br", {"pt", "BR"}}, {"fr", {"fr", ""}},
      {"sr_RS@latin", {"sr", "RS"}}, {"C", {"en", "US"}},     {"", {"en", "US"}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(parseLocale(text), want) << text;
}

}  // namespace engine

// The language code of the game's texts and the fonts that go with it. The host reports the device's language and
// country; the code picks the text table "Language_<code>.csv" and the fonts.
#pragma once

#include <string>
#include <string_view>

namespace dorvy {

// The host's answer as a code: "es" and "pt" as they are, Chinese by country ("TW" gives "zt", "CN" "zh", any other
// country "en"), any other language unchanged.
std::string languageFromLocale(std::string_view language, std::string_view country);
// The codes the game has texts for stay; anything else becomes "en".
std::string normaliseLanguageCode(std::string_view code);
// The game's font file for a code: the Korean font for "ko", the round display font otherwise.
std::string gameFontFor(std::string_view code);
// Languages whose labels use the device's system font.
bool usesSystemFont(std::string_view code);

}  // namespace dorvy

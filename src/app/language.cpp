/*
 * Maps a locale to a language code and a code to its font. languageFromLocale can return codes
 * outside the known list, so its result needs normaliseLanguageCode before it names a text table.
 */
#include "app/language.h"

#include <array>

namespace dorvy {

std::string languageFromLocale(std::string_view language, std::string_view country) {
  if (language == "es" || language == "pt") return std::string(language);
  if (language == "zh") {
    if (country == "TW") return "zt";
    if (country == "CN") return "zh";
    return "en";
  }
  return std::string(language);
}

std::string normaliseLanguageCode(std::string_view code) {
  static constexpr std::array<std::string_view, 12> kKnown = {"ko", "pt",     "es",    "ja", "zh", "zt",
                                                              "ru", "es_419", "pt_BR", "it", "de", "fr"};
  // The match is exact, so "pt_br" falls through to "en"; "en" itself is not listed and takes the
  // same way out.
  for (std::string_view known : kKnown) {
    if (code == known) return std::string(code);
  }
  return "en";
}

std::string gameFontFor(std::string_view code) {
  return code == "ko" ? "fonts/NotoSansKR-Medium.otf" : "fonts/FredokaOne-Regular.otf";
}

bool usesSystemFont(std::string_view code) { return code == "ja" || code == "zh" || code == "zt" || code == "ru"; }

}  // namespace dorvy

/*
 * Passes message boxes and links to hooks installed by the host, logging each request first so
 * that it leaves a trace even without a hook. It also holds the current locale and parses locale
 * names.
 */
#include "engine/platform.h"

#include <cctype>

#include "engine/log.h"

namespace engine {
namespace {
// A function-local static is built on first use, so calls made during static initialisation find
// it ready.
PlatformHooks& hooks() {
  static PlatformHooks h;
  return h;
}

Locale& currentLocale() {
  static Locale l;
  return l;
}
}  // namespace

void installPlatformHooks(PlatformHooks h) { hooks() = std::move(h); }

void messageBox(std::string_view text, std::string_view title) {
  log("message box \"{}\": {}", title, text);
  if (hooks().messageBox) hooks().messageBox(text, title);
}

void openUrl(std::string_view url) {
  log("open url {}", url);
  if (hooks().openUrl) hooks().openUrl(url);
}

void setLocale(Locale l) { currentLocale() = std::move(l); }
const Locale& locale() { return currentLocale(); }

Locale parseLocale(std::string_view text) {
  // Cuts the encoding and modifier: "de_DE.UTF-8" becomes "de_DE", then language "de" and country
  // "DE".
  text = text.substr(0, text.find_first_of(".@"));
  if (text.empty() || text == "C" || text == "POSIX") return {};
  std::size_t sep = text.find_first_of("_-");
  Locale l;
  l.language.clear();
  // tolower is undefined for negative values, hence the cast to unsigned char. Without a separator
  // the whole text is the language and the country stays empty.
  for (char c : text.substr(0, sep)) l.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  l.country.clear();
  if (sep != std::string_view::npos) {
    for (char c : text.substr(sep + 1)) l.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return l;
}

}  // namespace engine

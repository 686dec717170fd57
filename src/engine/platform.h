// What the engine asks of the host besides drawing and input: a message box, opening a URL and the device's
// language. The host installs its own; the default logs. A message box never blocks a headless run.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct PlatformHooks {
  std::function<void(std::string_view text, std::string_view title)> messageBox;
  std::function<void(std::string_view url)> openUrl;
};

void installPlatformHooks(PlatformHooks hooks);
void messageBox(std::string_view text, std::string_view title);
void openUrl(std::string_view url);

// The device's language and region, e.g. "de" and "DE". English (US) unless the host says otherwise.
struct Locale {
  std::string language = "en";
  std::string country = "US";
  bool operator==(const Locale&) const = default;
};
void setLocale(Locale locale);
const Locale& locale();
// "de_DE.UTF-8", "de-DE", "pt_BR" or "fr" as the desktop writes them; "C", "POSIX" and "" give English (US).
Locale parseLocale(std::string_view text);

}  // namespace engine

// What the engine asks of the host besides drawing and input: a message box and opening a URL. The host installs
// its own; the default logs. A message box never blocks a headless run.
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

}  // namespace engine

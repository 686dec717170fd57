#include "engine/platform.h"

#include "engine/log.h"

namespace engine {
namespace {
PlatformHooks& hooks() {
  static PlatformHooks h;
  return h;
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

}  // namespace engine

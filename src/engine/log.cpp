#include "engine/log.h"

#include <cstdio>
#include <set>

namespace engine {
namespace {

std::function<void(std::string_view)>& sink() {
  static std::function<void(std::string_view)> s;
  return s;
}

struct MissingRegistry {
  std::set<std::string, std::less<>> seen;
  std::vector<std::string> ordered;
};

MissingRegistry& missing() {
  static MissingRegistry m;
  return m;
}

}  // namespace

void logLine(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setLogSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

void reportMissing(std::string_view kind, std::string_view name) {
  std::string key = fmt::format("{}: {}", kind, name);
  auto& m = missing();
  if (!m.seen.insert(key).second) return;
  logLine(fmt::format("missing {}", key));
  m.ordered.push_back(std::move(key));
}

const std::vector<std::string>& missingAssets() { return missing().ordered; }

void clearMissingAssets() {
  missing().seen.clear();
  missing().ordered.clear();
}

}  // namespace engine

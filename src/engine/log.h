// The log, and the count of assets that were asked for and missing. A missing file or frame is logged once per
// name and counted, so that a test or a playtest run can demand none.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void logLine(std::string_view line);

template <class... Args>
void log(fmt::format_string<Args...> f, Args&&... args) {
  logLine(fmt::format(f, std::forward<Args>(args)...));
}

// Where log lines go (stderr by default). Tests may capture them.
void setLogSink(std::function<void(std::string_view)> sink);

// Records a missing asset of a kind ("file", "frame", "sound", ...). Logs the first time for each name.
void reportMissing(std::string_view kind, std::string_view name);
const std::vector<std::string>& missingAssets();  // "kind: name", in order of first report
void clearMissingAssets();

}  // namespace engine

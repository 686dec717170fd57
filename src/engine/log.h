// The log, and the count of assets that were asked for and missing. A missing file or frame is logged once per
// name and counted, so that a test or a playtest run can demand none.
//
// Lines go to a sink when one is set (tests and tools capture them), else to the log file when one is open (the
// game's own, with only warnings and errors echoed to standard error), else to standard error.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Info is the game's running account; a warning says something did not work and the game goes on without it
// (a file that cannot be written, a missing asset, no sound device); an error says the run cannot go on.
enum class LogLevel { Info, Warning, Error };

void logLine(std::string_view line, LogLevel level = LogLevel::Info);

template <class... Args>
void log(fmt::format_string<Args...> f, Args&&... args) {
  logLine(fmt::format(f, std::forward<Args>(args)...));
}

template <class... Args>
void warn(fmt::format_string<Args...> f, Args&&... args) {
  logLine(fmt::format(f, std::forward<Args>(args)...), LogLevel::Warning);
}

template <class... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
  logLine(fmt::format(f, std::forward<Args>(args)...), LogLevel::Error);
}

// Where log lines go (stderr by default, every line as it is). Tests may capture them. A sink takes precedence
// over the log file.
void setLogSink(std::function<void(std::string_view)> sink);

// Sends every line to `file` (appended to, its folder made when missing). When a line would take the file past
// `maxBytes`, the file becomes "<file>.1" (replacing an older one) and a new one is started. Warnings and errors
// are echoed to `echo` (standard error), prefixed with their level; with `echoAll` every line is. False, with the
// log left as it was, when the file cannot be opened.
bool openLogFile(const std::filesystem::path& file, std::uintmax_t maxBytes, bool echoAll, std::FILE* echo = stderr);
void closeLogFile();

// Records a missing asset of a kind ("file", "frame", "sound", ...). Logs the first time for each name.
void reportMissing(std::string_view kind, std::string_view name);
const std::vector<std::string>& missingAssets();  // "kind: name", in order of first report
void clearMissingAssets();

}  // namespace engine

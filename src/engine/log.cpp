/*
 * Sends log lines to one of three places: a sink if one is set, else the open log file, else
 * stderr. The file grows by appending and is rotated by size, keeping one older copy. Missing
 * assets pass through the same logging but are remembered, so a repeated report stays silent until
 * the registry is cleared. The state lives in function-local statics, created on first use, so
 * logging works even during static initialization.
 */
#include "engine/log.h"

#include <fstream>
#include <mutex>
#include <set>
#include <system_error>

namespace engine {
namespace {

std::function<void(std::string_view)>& sink() {
  static std::function<void(std::string_view)> s;
  return s;
}

// seen rejects repeats, while ordered keeps the names in the order of their first report; both
// must change together.
struct MissingRegistry {
  std::set<std::string, std::less<>> seen;
  std::vector<std::string> ordered;
};

MissingRegistry& missing() {
  static MissingRegistry m;
  return m;
}

// The open log file, its size so far and the rotation size.
struct LogFile {
  std::mutex lock;
  std::filesystem::path path;
  std::ofstream out;
  std::uintmax_t size = 0;
  std::uintmax_t maxBytes = 0;
  bool echoAll = false;
  std::FILE* echo = nullptr;

  bool isOpen() const { return out.is_open(); }

  // The current file becomes the one older copy, and a new file starts.
  void rotate() {
    out.close();
    std::error_code ec;
    std::filesystem::path older = path;
    older += ".1";
    std::filesystem::rename(path, older, ec);
    out.open(path, std::ios::binary | std::ios::trunc);
    size = 0;
  }

  void write(std::string_view text) {
    // The 1 is for the newline. With maxBytes 100 and size 90, a 9-byte line fits exactly and a
    // 10-byte line rotates first. An empty file is never rotated, so a line longer than the limit
    // is still written whole.
    if (size > 0 && size + text.size() + 1 > maxBytes) rotate();
    if (!out.is_open()) return;
    out << text << '\n';
    // Flushed after each line so that the text isn't left in the stream's buffer if the program
    // crashes.
    out.flush();
    size += text.size() + 1;
  }
};

LogFile& logFile() {
  static LogFile f;
  return f;
}

std::string_view prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

void printTo(std::FILE* to, std::string_view pre, std::string_view line) {
  // The views need not end in a null byte, so their lengths are passed explicitly.
  std::fprintf(to, "%.*s%.*s\n", static_cast<int>(pre.size()), pre.data(), static_cast<int>(line.size()), line.data());
}

}  // namespace

void logLine(std::string_view line, LogLevel level) {
  // The sink takes the bare line, without level or prefix, and neither the file nor the echo sees
  // it.
  if (sink()) {
    sink()(line);
    return;
  }
  LogFile& file = logFile();
  std::lock_guard<std::mutex> hold(file.lock);
  if (!file.isOpen()) {
    // The tools' log: every line as it is.
    printTo(stderr, "", line);
    return;
  }
  file.write(std::string(prefix(level)) + std::string(line));
  if (file.echoAll || level != LogLevel::Info) {
    printTo(file.echo, prefix(level), line);
    std::fflush(file.echo);
  }
}

void setLogSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

bool openLogFile(const std::filesystem::path& path, std::uintmax_t maxBytes, bool echoAll, std::FILE* echo) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // Opened into a local stream first, so a failure leaves the log in use as it was.
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  LogFile& file = logFile();
  std::lock_guard<std::mutex> hold(file.lock);
  file.out = std::move(out);
  file.path = path;
  // Appending keeps the earlier text, so its size counts towards the rotation limit.
  file.size = ec ? 0 : size;
  file.maxBytes = maxBytes;
  file.echoAll = echoAll;
  // The stream is borrowed and not closed here; it must stay open as long as lines may be echoed
  // to it.
  file.echo = echo ? echo : stderr;
  return true;
}

// Later lines go to stderr, because logLine finds the file closed.
void closeLogFile() {
  LogFile& file = logFile();
  std::lock_guard<std::mutex> hold(file.lock);
  file.out.close();
}

void reportMissing(std::string_view kind, std::string_view name) {
  std::string key = fmt::format("{}: {}", kind, name);
  auto& m = missing();
  if (!m.seen.insert(key).second) return;
  logLine(fmt::format("missing {}", key), LogLevel::Warning);
  // The key is moved only after the log line has used it; the set holds its own copy.
  m.ordered.push_back(std::move(key));
}

const std::vector<std::string>& missingAssets() { return missing().ordered; }

void clearMissingAssets() {
  missing().seen.clear();
  missing().ordered.clear();
}

}  // namespace engine

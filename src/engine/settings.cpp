#include "engine/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/text/utf8.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kStoreName = "settings.json";
constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kLockName = "settings.lock";

fs::path backupOf(const fs::path& file) { return file.string() + kBackupSuffix; }

std::optional<int> parseInt(std::string_view text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// The store on disk is one JSON object; its values are integers, booleans or strings.
std::optional<std::map<std::string, Settings::Value, std::less<>>> parseStore(const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  std::map<std::string, Settings::Value, std::less<>> values;
  for (const auto& [key, v] : doc.items()) {
    if (v.is_boolean()) {
      values[key] = v.get<bool>();
    } else if (v.is_number_integer()) {
      auto n = v.get<std::int64_t>();
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
      values[key] = static_cast<int>(n);
    } else if (v.is_string()) {
      values[key] = v.get<std::string>();
    } else {
      return std::nullopt;
    }
  }
  return values;
}

// The store holds only what JSON can: a key or text that is not valid UTF-8 has its malformed bytes replaced by
// U+FFFD (and the log says so), so that every write succeeds and reads back the same.
bool cleanUtf8(std::string& text) {
  std::string clean = encodeUtf8(decodeUtf8(text));
  if (clean == text) return false;
  text = std::move(clean);
  return true;
}

std::string serialize(const std::map<std::string, Settings::Value, std::less<>>& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& entry : values) {
    std::visit([&](const auto& x) { doc[entry.first] = x; }, entry.second);
  }
  // Keys and texts are cleaned when they are set; replacing here too means that the dump itself cannot throw.
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

Settings& Settings::get() {
  static Settings settings;
  return settings;
}

Settings::~Settings() {
  close();
  if (self_) *self_ = nullptr;
}

bool Settings::open(const fs::path& dir) {
  close();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    warn("settings: cannot use the folder {} ({}); they stay in memory", dir.string(), ec.message());
    return false;
  }
  file_ = dir / kStoreName;

  // An advisory lock on a file of its own (the store itself is replaced on every write).
  lockFd_ = ::open((dir / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    readOnly_ = true;
    warn("settings: another copy of the game is using {}; changes stay in memory", dir.string());
  }
  if (!readOnly_) removeStaleTemporaries();

  if (loadFrom(file_)) {
    fileIsGood_ = true;
    return true;
  }
  if (fs::exists(file_, ec)) {
    warn("settings: {} is unreadable", file_.string());
    if (!readOnly_) setAside(file_);
  }
  if (loadFrom(backupOf(file_))) {
    log("settings: restored the last good copy");
    dirty_ = true;  // the next flush puts the restored state back in place
  }
  return true;
}

bool Settings::loadFrom(const fs::path& file) {
  std::optional<std::string> text = readWholeFile(file);
  if (!text) return false;
  auto values = parseStore(*text);
  if (!values) return false;
  values_ = std::move(*values);
  return true;
}

// A garbled store is moved aside (never overwritten) so that it can be looked at later.
void Settings::setAside(const fs::path& file) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    fs::path aside = file.string() + ".corrupt-" + std::to_string(n);
    if (fs::exists(aside, ec)) continue;
    fs::rename(file, aside, ec);
    if (ec) {
      warn("settings: cannot set {} aside: {}", file.string(), ec.message());
    } else {
      log("settings: set the unreadable store aside as {}", aside.filename().string());
    }
    return;
  }
}

// Temporaries left by a copy that was killed while writing.
void Settings::removeStaleTemporaries() {
  std::error_code ec;
  const std::string prefix = std::string(kStoreName);
  for (const auto& entry : fs::directory_iterator(file_.parent_path(), ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.find(".tmp-") != std::string::npos) fs::remove(entry.path(), ec);
  }
}

void Settings::close() {
  if (flushPending_) writePending();
  if (lockFd_ >= 0) ::close(lockFd_);  // closing releases the lock
  lockFd_ = -1;
  values_.clear();
  file_.clear();
  dirty_ = flushPending_ = readOnly_ = fileIsGood_ = false;
}

int Settings::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
  return parseInt(std::get<std::string>(it->second)).value_or(fallback);
}

bool Settings::getBool(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
  const std::string& s = std::get<std::string>(it->second);
  if (s == "true") return true;
  if (s == "false") return false;
  return fallback;
}

std::string Settings::getText(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
  return std::get<bool>(it->second) ? "true" : "false";
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::set(std::string_view rawKey, Value v) {
  std::string key(rawKey);
  if (cleanUtf8(key)) warn("settings: a key was not valid UTF-8; it is stored as {}", key);
  if (auto* text = std::get_if<std::string>(&v); text && cleanUtf8(*text)) {
    warn("settings: the text for {} was not valid UTF-8; its malformed bytes are stored as U+FFFD", key);
  }
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == v) return;
    it->second = std::move(v);
  } else {
    values_.emplace(key, std::move(v));
  }
  dirty_ = true;
}

void Settings::setInt(std::string_view key, int v) { set(key, v); }
void Settings::setBool(std::string_view key, bool v) { set(key, v); }
void Settings::setText(std::string_view key, std::string_view v) { set(key, std::string(v)); }

void Settings::erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Settings::flush() {
  if (readOnly_ || file_.empty()) return;
  flushPending_ = true;
  hookIntoStep();
}

void Settings::writePending() {
  if (!flushPending_) return;
  flushPending_ = false;
  flushNow();
}

// Registers writePending() with the current director once. The hook holds a guard that notices when the director
// drops it (a fresh director after a relaunch), so that the next flush registers again.
void Settings::hookIntoStep() {
  if (hooked_) return;
  if (!self_) self_ = std::make_shared<Settings*>(this);
  struct Guard {
    std::shared_ptr<Settings*> self;
    ~Guard() {
      if (*self) (*self)->hooked_ = false;
    }
  };
  std::shared_ptr<Guard> guard(new Guard{self_});
  Director::get().addEndOfStepHook([guard] {
    if (Settings* s = *guard->self) s->writePending();
  });
  hooked_ = true;
}

// The store about to be replaced becomes the last good copy: a hard link renamed over the old copy, so that at
// every moment both names hold a complete store. A copy killed after that rename and before the store's own leaves
// both names on one file; renaming a third link of it over one of them then succeeds without doing anything, so
// the temporary name is removed whatever the rename did. The store's write that follows gives the two names two
// files again.
void Settings::keepLastGoodCopy() {
  if (!fileIsGood_) return;
  const fs::path backup = backupOf(file_);
  const fs::path temp = backup.string() + ".tmp-" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  if (::link(file_.c_str(), temp.c_str()) == 0) {
    (void)::rename(temp.c_str(), backup.c_str());
    ::unlink(temp.c_str());
    return;
  }
  if (auto text = readWholeFile(file_)) writeFileAtomic(backup, *text);
}

void Settings::flushNow() {
  flushPending_ = false;
  if (readOnly_ || file_.empty() || !dirty_) return;
  keepLastGoodCopy();
  if (!writeFileAtomic(file_, serialize(values_))) {
    warn("settings: the store on disk keeps its previous state");
    return;
  }
  dirty_ = false;
  fileIsGood_ = true;
}

}  // namespace engine

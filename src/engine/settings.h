// The key-value settings store: int, bool or text values under string keys. An absent key reads as 0, false or "".
// flush() asks for the store to reach the disk; all flushes of one step become one write at the end of the step
// (so a payment and its "taken" flag are stored together). The write goes to a temporary file that is synced and
// renamed over the store; the previous good copy is kept beside it. A garbled store falls back to the last good
// copy and is set aside, never overwritten. A second running copy of the game cannot corrupt the store: it works on
// in memory only and says so in the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
 public:
  static Settings& get();
  // Opens (or creates) the store in a folder. Without open() the store lives in memory only.
  bool open(const std::filesystem::path& dir);
  void close();

  int getInt(std::string_view key, int fallback = 0) const;
  bool getBool(std::string_view key, bool fallback = false) const;
  std::string getText(std::string_view key, std::string_view fallback = {}) const;
  bool has(std::string_view key) const;
  void setInt(std::string_view key, int v);
  void setBool(std::string_view key, bool v);
  void setText(std::string_view key, std::string_view v);
  void erase(std::string_view key);

  void flush();     // write at the end of this step
  void flushNow();  // write now
  bool isReadOnly() const { return readOnly_; }
  const std::filesystem::path& path() const { return file_; }

  using Value = std::variant<int, bool, std::string>;
  const std::map<std::string, Value, std::less<>>& all() const { return values_; }

 private:
  std::map<std::string, Value, std::less<>> values_;
  std::filesystem::path file_;
  bool dirty_ = false;
  bool flushPending_ = false;
  bool readOnly_ = false;
  int lockFd_ = -1;
};

}  // namespace engine

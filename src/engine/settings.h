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
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
 public:
  static Settings& get();
  Settings() = default;
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Opens (or creates) the store in a folder. Without open() the store lives in memory only.
  // False when the folder cannot be used; the store then lives in memory.
  bool open(const std::filesystem::path& dir);
  // Writes a pending flush, releases the folder and empties the store.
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
  // Writes a pending flush now. The director runs it at the end of every step, the host when the app is hidden.
  void writePending();
  bool isReadOnly() const { return readOnly_; }
  const std::filesystem::path& path() const { return file_; }

  using Value = std::variant<int, bool, std::string>;
  const std::map<std::string, Value, std::less<>>& all() const { return values_; }

 private:
  bool loadFrom(const std::filesystem::path& file);
  void setAside(const std::filesystem::path& file);
  void keepLastGoodCopy();
  void removeStaleTemporaries();
  void hookIntoStep();
  void set(std::string_view key, Value v);

  std::map<std::string, Value, std::less<>> values_;
  std::filesystem::path file_;
  bool dirty_ = false;
  bool flushPending_ = false;
  bool readOnly_ = false;
  bool fileIsGood_ = false;  // the store on disk was read or written by us, so it may become the last good copy
  int lockFd_ = -1;
  bool hooked_ = false;              // the current director runs writePending()
  std::shared_ptr<Settings*> self_;  // shared with that hook; null once this store is gone
};

}  // namespace engine

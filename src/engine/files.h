// File access for the game: names relative to the package resolve through the search paths (an overlay first, then
// the package). A missing file resolves to the empty path and is reported once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  static Files& get();

  // Search paths are tried in order; the first holds overrides.
  void setSearchPaths(std::vector<std::filesystem::path> paths);
  void addSearchPath(std::filesystem::path path, bool front = false);
  const std::vector<std::filesystem::path>& searchPaths() const { return paths_; }

  // The full path of a package file, or "" when no search path has it (reported as missing).
  std::string fullPath(std::string_view name) const;
  // The same without a report, for optional files.
  std::string findPath(std::string_view name) const;
  bool exists(std::string_view name) const { return !findPath(name).empty(); }
  std::optional<std::string> readText(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;

  // The folder where the game may write (settings, caches). Created on first use.
  void setWritableDir(std::filesystem::path dir);
  const std::filesystem::path& writableDir() const { return writable_; }

 private:
  std::vector<std::filesystem::path> paths_;
  std::filesystem::path writable_;
};

// Writes a file safely: to a temporary beside it, synced, then renamed over it. Returns false (and logs) on failure,
// leaving the old file as it was.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data);
std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// The first `most` bytes of a file (fewer when it is shorter): enough to read a header without the rest.
std::optional<std::string> readFileStart(const std::filesystem::path& path, std::size_t most);

}  // namespace engine

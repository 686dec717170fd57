// What makes a folder the game's package for a host: it holds the package's index, written by the packer as its
// last step, and every file that the index lists. A folder without it (empty, the wrong one, an unpacking that
// failed or stopped half way) would start a game with pictures, sounds or stages missing. One look at each listed
// file's entry, no read of its bytes: about 7000 files, a few milliseconds at launch.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace dorvy::host {

// The index: one package-relative path a line, '/' between folders; lines starting with '#' are comments.
inline constexpr const char* kPackageIndex = "package_index.txt";

// Why `dir` is not a whole package, as the end of a sentence that starts with the folder's name ("... holds no
// package index (package_index.txt)", "... lacks maps/0001.txt, which its index lists"); empty when it is.
inline std::string packageProblem(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return "is not a folder";
  std::ifstream index(dir / kPackageIndex);
  if (!index) return std::string("holds no package index (") + kPackageIndex + ")";
  // Each file is looked up from the folder's own handle: no path is built and walked from the root for each.
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return "cannot be read";
  std::string problem;
  int listed = 0;
  for (std::string line; problem.empty() && std::getline(index, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    struct stat entry {};
    if (::fstatat(folder, line.c_str(), &entry, 0) != 0 || !S_ISREG(entry.st_mode)) {
      problem = "lacks " + line + ", which its index lists";
    }
    ++listed;
  }
  ::close(folder);
  if (problem.empty() && listed == 0) problem = std::string("has an index (") + kPackageIndex + ") that lists no file";
  return problem;
}

inline bool holdsPackage(const std::filesystem::path& dir) { return packageProblem(dir).empty(); }

}  // namespace dorvy::host

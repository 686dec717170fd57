/*
 * Looks for the game package among a fixed list of folders derived from the executable's own
 * folder, and works out per-user folders from the environment. The search takes the first
 * candidate that packageProblem accepts and collects a reason for refusal along the way. Only the
 * candidate list depends on the build, through an optional install folder.
 */
#include "host/desktop/package_dir.h"

#include <cstdlib>

#include "host/package_index.h"

namespace dorvy::desktop {
namespace fs = std::filesystem;

std::vector<fs::path> packageCandidates(const fs::path& exeDir) {
  std::vector<fs::path> dirs = {exeDir / ".." / "package", exeDir / "package", exeDir / ".." / "share" / "dorvy"};
#ifdef DORVY_INSTALL_DATA_DIR
  dirs.emplace_back(DORVY_INSTALL_DATA_DIR);
#endif
  // Works on the text of the path alone, so the folder need not exist: /a/bin/../package becomes
  // /a/package.
  for (auto& d : dirs) d = d.lexically_normal();
  return dirs;
}

fs::path findPackage(const fs::path& exeDir, std::string* refused) {
  std::string firstProblem, tried;
  for (const fs::path& dir : packageCandidates(exeDir)) {
    const std::string problem = host::packageProblem(dir);
    if (problem.empty()) return dir;
    std::error_code ec;
    // Only the first candidate that exists as a folder gives the reason; with none, the list in
    // `tried` is reported instead.
    if (firstProblem.empty() && fs::is_directory(dir, ec))
      firstProblem = "the game package " + dir.string() + " " + problem;
    tried += (tried.empty() ? "" : ", ") + dir.string();
  }
  if (refused)
    *refused = !firstProblem.empty() ? firstProblem : "the game package was not found (looked in " + tried + ")";
  return {};
}

fs::path executableDir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable link the current folder stands in, or an empty path if that fails too.
  if (ec) return fs::current_path(ec);
  return self.parent_path();
}

namespace {

// $VARIABLE/dorvy when it names an absolute folder, else ~/FALLBACK/dorvy, as the XDG base directories say.
fs::path xdgDir(const char* variable, const fs::path& fallback) {
  const char* xdg = std::getenv(variable);
  // A relative value is ignored like an unset one, and HOME decides.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "dorvy";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / fallback / "dorvy";
}

}  // namespace

fs::path defaultSaveDir() { return xdgDir("XDG_DATA_HOME", fs::path(".local") / "share"); }

fs::path defaultStateDir() { return xdgDir("XDG_STATE_HOME", fs::path(".local") / "state"); }

}  // namespace dorvy::desktop

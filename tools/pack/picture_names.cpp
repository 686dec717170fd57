#include "picture_names.h"

#include <algorithm>
#include <set>

#include "svg.h"

namespace pack {

namespace fs = std::filesystem;

std::map<std::string, std::vector<std::string>> pictureNamesUsedTwice(const fs::path& contentDir) {
  const fs::path art = contentDir / "art";
  std::map<std::string, std::set<std::string>> users;
  if (!fs::is_directory(art)) return {};
  for (const auto& e : fs::recursive_directory_iterator(art)) {
    if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
    const std::string rel = fs::relative(e.path(), contentDir).generic_string();
    // A loose picture is asked for by its path in the package, which never meets a frame's bare name.
    const bool loose = rel.rfind("art/placed/", 0) == 0;
    const std::string stem =
        loose ? fs::relative(e.path(), art / "placed").replace_extension().generic_string() : e.path().stem().string();
    users[stem].insert(rel);
    if (loose) continue;
    // A fragment takes its arguments where it is included, so only its name counts.
    if (rel.rfind("art/kit/", 0) == 0) continue;
    const std::string text = expandIncludes(e.path(), rel, art, nullptr);
    for (const SvgFrame& frame : expandFrames(text, stem, rel)) users[frame.name].insert(rel);
  }
  std::map<std::string, std::vector<std::string>> twice;
  for (const auto& [name, sources] : users)
    if (sources.size() > 1) twice[name] = {sources.begin(), sources.end()};
  return twice;
}

}  // namespace pack

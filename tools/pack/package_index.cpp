/*
 * Walks the package folder, gathers the path of each regular file but the index itself, and
 * rewrites the index only when the resulting text differs.
 */
#include "package_index.h"

#include <algorithm>
#include <string>
#include <vector>

#include "stage.h"

namespace pack {

int writePackageIndex(const fs::path& packageDir) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(packageDir)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = entry.path().lexically_relative(packageDir).generic_string();
    if (rel != kPackageIndex) files.push_back(std::move(rel));
  }
  // Directory iteration has no set order; without the sort an unchanged package could yield a
  // different text.
  std::sort(files.begin(), files.end());
  std::string text = "# The files of this package, one a line. The game does not start without every one of them.\n";
  for (const auto& rel : files) text += rel + "\n";
  const fs::path index = packageDir / kPackageIndex;
  std::error_code ec;
  if (!fs::exists(index, ec) || readFile(index) != text) writeFile(index, text);
  return static_cast<int>(files.size());
}

}  // namespace pack

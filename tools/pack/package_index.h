// The package's index: the relative path of every file in the package folder, one a line, sorted, '/' between
// folders. The build writes it as its last step on the package, after the packer and the stage generator; a host
// refuses to start the game on a folder that lacks the index or a file it lists (src/host/package_index.h reads
// it, under the same name).
#pragma once

#include <filesystem>

namespace pack {

inline constexpr const char* kPackageIndex = "package_index.txt";

// Writes the index of `packageDir` (left as it is when nothing changed) and returns the count of files it lists.
int writePackageIndex(const std::filesystem::path& packageDir);

}  // namespace pack

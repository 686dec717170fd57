// Picture names across the content. The game asks for a sheet's frame by its name alone and for a loose PNG by its
// path in the package, and every sheet is loaded at start into one table of frames, so two sources that make the same
// name leave the game one of them, whichever loaded last. Names must therefore be unique over everything under art/:
// each source's file name, and each frame a series makes. The kit's fragments are never packed, but a fragment named
// like a picture is as easily mistaken for it and counts too.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pack {

// Each name that more than one source under `contentDir`/art gives, with those sources (relative to
// `contentDir`, sorted). Throws BuildError on a source whose series cannot be read.
std::map<std::string, std::vector<std::string>> pictureNamesUsedTwice(const std::filesystem::path& contentDir);

}  // namespace pack

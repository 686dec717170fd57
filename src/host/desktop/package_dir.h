// Where the game's package (pictures, sounds, tables) is: beside the executable in a build tree, or where an
// install put it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dorvy::desktop {

// The folders tried, in order, for an executable in `exeDir`: ../package and ./package (a build tree, where the
// executable is in build/bin), ../share/dorvy and the install prefix's share/dorvy.
std::vector<std::filesystem::path> packageCandidates(const std::filesystem::path& exeDir);
// The first candidate that holds a whole package (its index and every file the index lists), or "". Then
// `refused`, when given, says why in one line: what the first candidate that is a folder lacks, or, when none is,
// the folders looked in.
std::filesystem::path findPackage(const std::filesystem::path& exeDir, std::string* refused = nullptr);
// The folder of the running executable.
std::filesystem::path executableDir();

// The save folder: $XDG_DATA_HOME/dorvy, or ~/.local/share/dorvy.
std::filesystem::path defaultSaveDir();
// The folder of the game's log: $XDG_STATE_HOME/dorvy, else ~/.local/state/dorvy.
std::filesystem::path defaultStateDir();

}  // namespace dorvy::desktop

// The packer's driver: finds the sources under the content folder, hands each to the first stage that claims
// it, skips sources whose inputs hash the same as at the last run, builds the rest in parallel and removes
// package files that no source produces any more.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "stage.h"

namespace pack {

struct Options {
  fs::path contentDir = "content";
  fs::path outDir = "build/package";
  fs::path cacheDir = "build/pack-cache";
  // Where `npm ci` put the game fonts; empty means "node_modules" beside the content folder.
  fs::path nodeModulesDir;
  int jobs = 0;  // 0: one per core, at most 8
  bool verbose = false;
};

struct Report {
  std::vector<std::string> built;    // content-relative sources that were built this run
  std::vector<std::string> skipped;  // sources whose inputs were unchanged
  std::vector<std::string> removed;  // package files dropped because no source makes them any more
  std::vector<BuildError> errors;
  bool ok() const { return errors.empty(); }
};

Report runPack(const Options& options, std::ostream& log);

}  // namespace pack

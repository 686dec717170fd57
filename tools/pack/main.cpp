// pack: builds the game's package (build/package) from the sources in content/. See docs/content.md.
#include <CLI/CLI.hpp>

#include <iostream>

#include "package_index.h"
#include "pipeline.h"

// Fontconfig keeps its font patterns until the process ends, when text in a picture has been laid out; that
// is its cache, not a leak of ours, and sanitizer builds should not fail the package on it.
// NOLINTBEGIN(bugprone-reserved-identifier): the names the leak checker looks up.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// NOLINTEND(bugprone-reserved-identifier)

// An exception that escapes ends the program with its message, which is what a tool run wants.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  pack::Options options;
  CLI::App app{"Builds the game package from the content folder"};
  app.add_option("--content", options.contentDir, "content folder")->capture_default_str();
  app.add_option("--out", options.outDir, "package folder")->capture_default_str();
  app.add_option("--cache", options.cacheDir, "cache of source hashes")->capture_default_str();
  app.add_option("--node-modules", options.nodeModulesDir, "where npm put the game fonts (default: beside content)");
  app.add_option("-j,--jobs", options.jobs, "parallel builds (default: one per core, at most 8)");
  app.add_flag("-v,--verbose", options.verbose, "name each source as it is built");
  bool indexOnly = false;
  app.add_flag("--index", indexOnly,
               "only write the index of every file in the package folder (the build's last step)");
  CLI11_PARSE(app, argc, argv);
  if (indexOnly) {
    std::cerr << "pack: the package index lists " << pack::writePackageIndex(options.outDir) << " files\n";
    return 0;
  }

  pack::Report report = pack::runPack(options, std::cerr);
  for (const auto& error : report.errors) std::cerr << error.describe() << "\n";
  std::cerr << "pack: " << report.built.size() << " built, " << report.skipped.size() << " unchanged";
  if (!report.removed.empty()) std::cerr << ", " << report.removed.size() << " removed";
  if (!report.ok()) std::cerr << ", " << report.errors.size() << " failed";
  std::cerr << "\n";
  return report.ok() ? 0 : 1;
}

// The stage interface of the packer. A stage turns one kind of content source into package files: pictures,
// sheets, tables, fonts, sounds. The pipeline gives each stage the sources it claims, skips those whose inputs
// are unchanged since the last run (content hashes), and runs the rest on a thread pool, so a stage's build()
// must be safe to call from several threads at once for different sources.
//
// A new stage is a class in its own file with a factory listed in stages.h and called by makeStages()
// (sound_stage.cpp shows the shape).
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/source_error.h"

namespace pack {

namespace fs = std::filesystem;

// A bad source: file and line.
using BuildError = tools::SourceError;

// What every stage may read: where content, package and the npm fonts live.
struct Context {
  fs::path contentDir;
  fs::path outDir;
  fs::path nodeModulesDir;
  // Content-relative paths of pictures that belong to a sheet and so are not packed as loose pictures.
  std::set<std::string> sheetMembers;
};

// One source handed to a stage. `rel` is relative to the content folder with '/' separators.
struct Source {
  fs::path file;
  std::string rel;
  const Context* context = nullptr;
};

// Where a stage writes. Paths are package-relative ('/' separators); folders are made as needed. Every file a
// stage writes must go through here, so that the cache knows the outputs of each source.
class Output {
 public:
  explicit Output(fs::path outDir) : outDir_(std::move(outDir)) {}
  // Declares a package file and returns the absolute path to write it to.
  fs::path file(std::string_view packageRel);
  void write(std::string_view packageRel, std::string_view bytes);
  const std::vector<std::string>& written() const { return written_; }

 private:
  fs::path outDir_;
  std::vector<std::string> written_;
};

class Stage {
 public:
  virtual ~Stage() = default;
  // Short and stable: it is part of the cache key and of error messages.
  virtual std::string_view name() const = 0;
  // Raise to rebuild every source of this stage after its output format changes.
  virtual int version() const { return 1; }
  // Whether this stage builds the source at `rel` (content-relative, '/' separated).
  virtual bool matches(std::string_view rel) const = 0;
  // Files besides the source whose content changes the result (included fragments, fonts, members).
  virtual std::vector<fs::path> dependencies(const Source& source) const { return {}; }
  // Builds one source. Throws BuildError on a bad source.
  virtual void build(const Source& source, Output& out) const = 0;
};

// File and text utilities shared by stages.
std::string readFile(const fs::path& file);
void writeFile(const fs::path& file, std::string_view bytes);
// 1-based line of a byte offset in `text`.
int lineAt(std::string_view text, std::size_t offset);
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);

}  // namespace pack

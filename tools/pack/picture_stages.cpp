// Pictures: loose SVGs become PNGs of their own; sheet manifests pack many SVGs into one PNG and a plist.
#include <map>

#include "sheet.h"
#include "stages.h"
#include "svg.h"

namespace pack {
namespace {

std::string display(const Source& source) { return (source.context->contentDir / source.rel).generic_string(); }
fs::path artDir(const Source& source) { return source.context->contentDir / "art"; }

// Loose pictures share the package's top folder, except those under art/placed/, which keep the folder below it
// (art/placed/effect/glow.svg makes effect/glow.png) for the few files the game opens by a path.
std::string placedFolder(const std::string& rel) {
  constexpr std::string_view kPlaced = "art/placed/";
  if (!startsWith(rel, kPlaced)) return "";
  // For art/placed/logo.svg the parent is empty and no slash is added, so the PNG lands at the top
  // of the package.
  std::string folder = fs::path(rel.substr(kPlaced.size())).parent_path().generic_string();
  return folder.empty() ? "" : folder + "/";
}

// Runs the include expansion for the list of files it gathers and drops the text. The cache key
// hashes these files, so an edited fragment rebuilds the pictures that include it.
std::vector<fs::path> includesOf(const Source& source, const fs::path& file) {
  std::vector<fs::path> included;
  expandIncludes(file, file.generic_string(), artDir(source), &included);
  return included;
}

// Makes one PNG for each frame a loose SVG renders to, so a series gives several files from one
// source.
class PictureStage : public Stage {
 public:
  std::string_view name() const override { return "picture"; }
  // 2: rows written unfiltered.
  int version() const override { return 2; }
  // The set holds content-relative paths with '/' between folders, the form rel has too; a picture
  // that a sheet takes is left to the sheet.
  bool matches(std::string_view rel) const override { return isPicture(rel) && !members_->count(std::string(rel)); }
  std::vector<fs::path> dependencies(const Source& source) const override { return includesOf(source, source.file); }
  void build(const Source& source, Output& out) const override {
    registerFonts(source.context->nodeModulesDir);
    std::string folder = placedFolder(source.rel);
    for (RenderedFrame& frame : renderSource(source.file, display(source), artDir(source), 1.0))
      frame.image.savePng(out.file(folder + frame.name + ".png"));
  }

  // Keeps the address of the set, not a copy, so the context that holds it must outlive the stage.
  explicit PictureStage(const std::set<std::string>& members) : members_(&members) {}
  static bool isPicture(std::string_view rel) {
    return startsWith(rel, "art/") && endsWith(rel, ".svg") && !startsWith(rel, "art/kit/");
  }

 private:
  const std::set<std::string>* members_;
};

class SheetStage : public Stage {
 public:
  std::string_view name() const override { return "sheet"; }
  // 2: rows written unfiltered.
  int version() const override { return 2; }
  bool matches(std::string_view rel) const override { return startsWith(rel, "sheets/") && endsWith(rel, ".json"); }
  // Expands the manifest afresh, so a new SVG that fits a pattern joins the list and changes the
  // cache key though the manifest's own text is the same.
  std::vector<fs::path> dependencies(const Source& source) const override {
    std::vector<fs::path> deps;
    for (const std::string& member : manifest(source).members) {
      fs::path file = source.context->contentDir / member;
      deps.push_back(file);
      auto included = includesOf(source, file);
      deps.insert(deps.end(), included.begin(), included.end());
    }
    return deps;
  }
  void build(const Source& source, Output& out) const override {
    registerFonts(source.context->nodeModulesDir);
    SheetManifest m = manifest(source);
    std::vector<std::pair<std::string, Image>> images;
    std::map<std::string, std::string> origin;
    for (const std::string& member : m.members) {
      fs::path file = source.context->contentDir / member;
      for (RenderedFrame& frame : renderSource(file, file.generic_string(), artDir(source), m.scale)) {
        std::string frameName = frame.name + ".png";
        // emplace leaves an existing entry alone, so art/b/fish.svg after art/a/fish.svg finds
        // fish.png taken and the error can name both members.
        auto [it, fresh] = origin.emplace(frameName, member);
        if (!fresh)
          throw BuildError(display(source), 0, "two members make " + frameName + ": " + it->second + ", " + member);
        images.emplace_back(frameName, std::move(frame.image));
      }
    }
    PackedSheet packed = packFrames(images, m.padding);
    // Cuts the 7 characters of "sheets/" and the 5 of ".json": sheets/title/ambient.json has 25
    // characters, so 13 remain, title/ambient. The plist names its texture ambient.png without the
    // folder, as both files lie side by side.
    std::string sheetName = source.rel.substr(7, source.rel.size() - 7 - 5);  // sheets/<name>.json
    SheetInfo info{fs::path(sheetName).filename().string() + ".png", packed.width, packed.height, packed.frames};
    composeSheet(packed, images).savePng(out.file(sheetName + ".png"));
    out.write(sheetName + ".plist", writeSheetPlist(info));
  }

 private:
  static SheetManifest manifest(const Source& source) {
    return readSheetManifest(source.file, display(source), source.context->contentDir);
  }
};

}  // namespace

std::unique_ptr<Stage> makePictureStage(const Context& context) {
  return std::make_unique<PictureStage>(context.sheetMembers);
}
std::unique_ptr<Stage> makeSheetStage() { return std::make_unique<SheetStage>(); }

}  // namespace pack

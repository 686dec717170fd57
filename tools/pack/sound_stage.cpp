// Sounds in the package build: every score (.abc) and recipe (.sfx) under content/sound becomes
// sound/<stem>.ogg, rendered by the sound stage (audio.h) and cached like any other source.
#include <regex>

#include "audio.h"
#include "stages.h"

namespace pack {
namespace {

class SoundStage : public Stage {
 public:
  std::string_view name() const override { return "sound"; }
  int version() const override { return kSoundStageVersion; }
  bool matches(std::string_view rel) const override {
    return startsWith(rel, "sound/") && (endsWith(rel, ".abc") || endsWith(rel, ".sfx"));
  }
  void build(const Source& source, Output& out) const override {
    std::string error;
    fs::path ogg = out.file("sound/" + fs::path(source.rel).stem().string() + ".ogg");
    if (renderSound(source.file, ogg, error)) return;
    // The sound stage reports "file:line: message"; keep the line.
    static const std::regex kWhere(R"(^(.*?):(\d+): (.*)$)");
    std::smatch m;
    std::string display = (source.context->contentDir / source.rel).generic_string();
    if (std::regex_match(error, m, kWhere)) throw BuildError(display, std::stoi(m[2].str()), m[3].str());
    std::string prefix = source.file.string() + ": ";
    throw BuildError(display, 0, startsWith(error, prefix) ? error.substr(prefix.size()) : error);
  }
};

}  // namespace

std::unique_ptr<Stage> makeSoundStage() { return std::make_unique<SoundStage>(); }

}  // namespace pack

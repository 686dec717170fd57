// Sounds in the package build: every score (.abc) and recipe (.sfx) under content/sound becomes
// sound/<stem>.ogg, rendered by the sound stage (audio.h) and cached like any other source. A source whose leading
// comment lines hold "sound name: NAME" is packed as sound/NAME.ogg instead, for names that the game spells
// differently from the source file.
#include <fstream>
#include <regex>

#include "audio.h"
#include "stages.h"

namespace pack {
namespace {

// The packed name of a sound source: its "sound name:" line among the leading comments, else its file stem.
std::string soundName(const fs::path& file) {
  static const std::regex kName(R"(^[#%]\s*sound name:\s*(.+?)\s*$)");
  std::ifstream in(file);
  std::string line;
  std::smatch m;
  while (std::getline(in, line) && !line.empty() && (line[0] == '#' || line[0] == '%')) {
    if (std::regex_match(line, m, kName)) return m[1].str();
  }
  return file.stem().string();
}

class SoundStage : public Stage {
 public:
  std::string_view name() const override { return "sound"; }
  int version() const override { return kSoundStageVersion; }
  bool matches(std::string_view rel) const override {
    return startsWith(rel, "sound/") && (endsWith(rel, ".abc") || endsWith(rel, ".sfx"));
  }
  void build(const Source& source, Output& out) const override {
    std::string error;
    fs::path ogg = out.file("sound/" + soundName(source.file) + ".ogg");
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

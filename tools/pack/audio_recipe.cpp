// Effect recipes: one sox synth chain per line, mixed and brought to the common effect peak.
//
//   # A water-drop tap: a rising sine blip.
//   synth 0.09 sine 700-1500 fade q 0.002 0.09 0.07
//   synth 0.05 pinknoise fade q 0.001 0.05 0.045 gain -18
//
// Each layer is rendered alone (44.1 kHz mono), so a layer sox rejects is reported with its line.
#include <sstream>

#include "audio.h"
#include "audio_tools.h"

namespace pack::audio {

namespace fs = std::filesystem;

namespace {

// No effect is longer than this; a longer layer is almost certainly a typo.
constexpr double kMaxEffectSeconds = 12.0;
// Every effect opens and ends with these short fades so a layer that starts or stops mid-wave cannot click.
constexpr double kStartFadeSeconds = 0.001;
constexpr double kEndFadeSeconds = 0.004;

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool parseSeconds(const std::string& text, double& seconds) {
  try {
    size_t used = 0;
    seconds = std::stod(text, &used);
    return used == text.size() && seconds > 0;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool renderRecipe(const fs::path& source, const ScratchDir& scratch, const fs::path& wav, std::string& error) {
  std::istringstream in(readFile(source));
  const std::string name = source.string();
  std::vector<fs::path> layers;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    const std::string where = name + ":" + std::to_string(lineNo);
    double seconds = 0;
    if (w[0] != "synth") {
      error = where + ": a layer starts with \"synth LENGTH\", not \"" + w[0] + "\"";
      return false;
    }
    if (w.size() < 2 || !parseSeconds(w[1], seconds)) {
      error = where + ": synth needs a length in seconds";
      return false;
    }
    if (seconds > kMaxEffectSeconds) {
      error = where + ": a layer of " + w[1] + " s is longer than an effect can be";
      return false;
    }
    const fs::path layer = scratch / ("layer" + std::to_string(layers.size()) + ".wav");
    std::vector<std::string> argv = {
        "sox", "-R", "-r",          std::to_string(kSampleRate), "-c", "1", "-n", "-e", "floating-point",
        "-b",  "32", layer.string()};
    argv.insert(argv.end(), w.begin(), w.end());
    if (!runChecked(argv, scratch.path(), where, error)) return false;
    layers.push_back(layer);
  }
  if (layers.empty()) {
    error = name + ": no layers";
    return false;
  }

  fs::path mixed = layers[0];
  if (layers.size() > 1) {
    mixed = scratch / "mix.wav";
    std::vector<std::string> argv = {"sox", "-R", "-m"};
    // Each layer at 1/N cannot clip in the sum; the level comes back when normalising.
    const std::string share = num(1.0 / layers.size());
    for (const fs::path& l : layers) argv.insert(argv.end(), {"-v", share, l.string()});
    argv.push_back(mixed.string());
    if (!runChecked(argv, scratch.path(), name, error)) return false;
  }
  SoundStats stats;
  if (!measureSound(mixed, stats, error)) return false;
  if (stats.peakDb < -120) {
    error = name + ": the recipe is silent";
    return false;
  }
  return runChecked({"sox", "-R", mixed.string(), "-b", "16", wav.string(), "fade", "q", num(kStartFadeSeconds),
                     num(stats.seconds), num(kEndFadeSeconds), "gain", "-n", num(kEffectPeakDb)},
                    scratch.path(), name, error);
}

}  // namespace pack::audio

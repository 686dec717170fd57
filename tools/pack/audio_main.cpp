// Builds the game's sounds on their own: pack-sound --content content/sound --out build/package/sound.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "audio.h"

namespace {

// One line per sound: the figures that stand in for listening to it.
bool printReport(const std::filesystem::path& out) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    if (entry.path().extension() == ".ogg") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::printf("%-28s %9s %8s %8s %8s %5s %8s\n", "sound", "length s", "peak dB", "RMS dB", "loud dB", "ch", "seam");
  for (const auto& file : files) {
    pack::SoundStats s;
    double seam = 0, loud = 0;
    std::string error;
    if (!pack::measureSound(file, s, error) || !pack::loopSeamRatio(file, seam, error) ||
        !pack::loudestWindowDb(file, loud, error)) {
      std::cerr << error << "\n";
      return false;
    }
    std::printf("%-28s %9.3f %8.2f %8.2f %8.2f %5d %8.2f\n", file.stem().c_str(), s.seconds, s.peakDb, s.rmsDb, loud,
                s.channels, seam);
  }
  return true;
}

}  // namespace

// An exception that escapes ends the program with its message, which is what a tool run wants.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  CLI::App app{"Renders the game's scores and effect recipes into Ogg files"};
  std::string content, out, cache;
  int jobs = 0;
  bool report = false;
  app.add_option("--content", content, "folder of scores (.abc) and recipes (.sfx)")->required();
  app.add_option("--out", out, "folder for the .ogg files")->required();
  app.add_option("--cache", cache, "folder for build stamps");
  app.add_option("-j,--jobs", jobs, "sounds rendered at once");
  app.add_flag("--report", report, "print length, peak, RMS, loudness and seam step of every .ogg afterwards");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> rebuilt;
  pack::AudioOptions options{cache, jobs, &rebuilt};
  std::string error;
  if (!pack::buildAudio(content, out, error, options)) {
    std::cerr << error << "\n";
    return 1;
  }
  for (const std::string& stem : rebuilt) std::cout << "sound: " << stem << "\n";
  if (report && !printReport(out)) return 1;
  return 0;
}

// Builds the game's sounds on their own: pack-sound --content content/sound --out build/package/sound.
#include <CLI/CLI.hpp>
#include <iostream>

#include "audio.h"

int main(int argc, char** argv) {
  CLI::App app{"Renders the game's scores and effect recipes into Ogg files"};
  std::string content, out, cache;
  int jobs = 0;
  app.add_option("--content", content, "folder of scores (.abc) and recipes (.sfx)")->required();
  app.add_option("--out", out, "folder for the .ogg files")->required();
  app.add_option("--cache", cache, "folder for build stamps");
  app.add_option("-j,--jobs", jobs, "sounds rendered at once");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> rebuilt;
  pack::AudioOptions options{cache, jobs, &rebuilt};
  std::string error;
  if (!pack::buildAudio(content, out, error, options)) {
    std::cerr << error << "\n";
    return 1;
  }
  for (const std::string& stem : rebuilt) std::cout << "sound: " << stem << "\n";
  return 0;
}

// Picture names are unique across the content: two sources that make one name, by file name, by a series' frame
// or by a kit fragment's name, are found, and the shipped content has none.
#include "pack/picture_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

const std::string kDrawing =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
const std::string kSeries =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><!-- #frames 2 --><rect width="{{ i }}" height="4"/></svg>)";
const std::string kNamedSeries =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><!-- #frames 3 name=glow00%02d --><rect width="{{ i }}" height="4"/></svg>)";

TEST(PictureNames, FindsEveryWayToUseANameTwice) {
  const fs::path root = fs::temp_directory_path() / ("picture-names-" + std::to_string(getpid()));
  fs::remove_all(root);
  write(root / "art/hud/icon_ice.svg", kDrawing);  // the same file name in two folders
  write(root / "art/stagelist/icon_ice.svg", kDrawing);
  write(root / "art/fish/fish.svg", kSeries);            // fish_01, fish_02
  write(root / "art/ui/fish_02.svg", kDrawing);          // ... and a picture named like its second frame
  write(root / "art/fx/sparkle.svg", kNamedSeries);      // glow0001 .. glow0003
  write(root / "art/placed/fx/glow0003.svg", kDrawing);  // a loose picture, asked for as "fx/glow0003.png"
  write(root / "art/kit/otter_head.svg", kDrawing);      // a fragment named like a picture
  write(root / "art/otter/otter_head.svg", kSeries);
  write(root / "art/ui/alone.svg", kDrawing);
  const auto twice = pack::pictureNamesUsedTwice(root);
  fs::remove_all(root);

  const std::map<std::string, std::vector<std::string>> expected = {
      {"fish_02", {"art/fish/fish.svg", "art/ui/fish_02.svg"}},
      {"icon_ice", {"art/hud/icon_ice.svg", "art/stagelist/icon_ice.svg"}},
      {"otter_head", {"art/kit/otter_head.svg", "art/otter/otter_head.svg"}},
  };
  EXPECT_EQ(twice, expected);
}

TEST(PictureNames, NoneUsedTwiceInTheContent) {
  for (const auto& [name, sources] : pack::pictureNamesUsedTwice(DORVY_CONTENT_DIR)) {
    std::string list;
    for (const auto& s : sources) list += " " + s;
    ADD_FAILURE() << "the picture name " << name << " is made by" << list;
  }
}

}  // namespace

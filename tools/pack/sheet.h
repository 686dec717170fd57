// Sprite sheets: pictures packed into one PNG (stb_rect_pack) with a property list naming each frame.
//
// A sheet is described by content/sheets/<name>.json, e.g. sheets/title/ambient.json makes the package files
// title/ambient.plist and title/ambient.png:
//     { "scale": 1.0, "padding": 2, "members": ["art/fish/*.svg", "art/bubbles/"] }
// A member is an SVG, a folder (every SVG in it) or a pattern with '*' in its last part. Frames are named after
// the file ("fish_clown.png"); a series gives one frame per step ("fish_clown_01.png", ...).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "image.h"

namespace pack {

struct SheetFrame {
  std::string name;  // with ".png"
  int x = 0, y = 0, width = 0, height = 0;
};

struct SheetInfo {
  std::string textureFileName;
  int width = 0, height = 0;
  std::vector<SheetFrame> frames;
};

struct SheetManifest {
  double scale = 1.0;
  int padding = 2;
  std::vector<std::string> members;  // content-relative SVG paths, expanded and sorted
};

// Reads a manifest and expands its members. Throws BuildError naming the manifest and line.
SheetManifest readSheetManifest(const std::filesystem::path& file, const std::string& display,
                                const std::filesystem::path& contentDir);
// Every SVG that some sheet under content/sheets takes.
std::set<std::string> collectSheetMembers(const std::filesystem::path& contentDir);

// Places the pictures (same order as `images`); positions go into `frames`. Returns the sheet size.
struct PackedSheet {
  int width = 0, height = 0;
  std::vector<SheetFrame> frames;
};
PackedSheet packFrames(const std::vector<std::pair<std::string, Image>>& images, int padding);
Image composeSheet(const PackedSheet& packed, const std::vector<std::pair<std::string, Image>>& images);

std::string writeSheetPlist(const SheetInfo& sheet);
// Reads a plist written by writeSheetPlist (or any of the same shape). Throws BuildError.
SheetInfo readSheetPlist(const std::string& xml, const std::string& display);

}  // namespace pack

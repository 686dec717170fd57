// Bitmap fonts for numbers: glyphs of a TrueType font rendered with FreeType, filled with a vertical gradient,
// glossed at the top, ringed with a dark rim (FreeType's stroker) and given a dark lower edge like the buttons;
// packed on one page and described in the text .fnt format (info, common, page, char and kerning lines).
//
// content/fonts/bitmap/<name>.json makes fonts/<name>.fnt and fonts/<name>.png:
//     { "font": "@expo-google-fonts/fredoka-one/FredokaOne_400Regular.ttf", "size": 56,
//       "chars": "0123456789+-x%/:.,!", "top": "#ffe36b", "bottom": "#f59a1c", "rim": "#7a3b0c",
//       "rimWidth": 5, "edge": 3 }
// "font" is under node_modules.
#pragma once

#include <string>

#include "image.h"

namespace pack {

struct BitmapFontStyle {
  std::string fontFile;  // a path that FreeType can open
  std::string face;      // the name written into the .fnt
  int size = 56;         // pixels per em
  std::string chars;     // UTF-8
  std::string top = "#ffe36b", bottom = "#f59a1c", rim = "#7a3b0c";
  int rimWidth = 5;  // pixels
  int edge = 3;      // pixels of dark lower edge
};

struct BitmapFont {
  std::string fnt;
  Image page;
};

// Throws BuildError naming `display` for a font that will not load or a character it lacks.
BitmapFont renderBitmapFont(const BitmapFontStyle& style, const std::string& pageFile, const std::string& display);

}  // namespace pack

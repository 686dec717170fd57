// Where labels get their fonts: faces of the package's font files and of installed families, stand-ins for
// characters a face lacks, glyph atlases shared per (face, size, outline), and bitmap fonts. A font file that is
// missing or broken is logged and gives null; labels then fall back to an installed sans, so text always shows.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/text/bitmap_font.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/system_fonts.h"

namespace engine {

class FontCache {
 public:
  static FontCache& get();

  // A font file of the package ("fonts/FredokaOne-Regular.otf") or an absolute path. Null when missing or broken.
  FontFacePtr fileFace(std::string_view name);
  // An installed family at the installed weight (below); empty or unknown gives the default sans. Null only on a
  // machine with no fonts.
  FontFacePtr systemFace(std::string_view family);
  // The file's face, or the default sans when the file cannot be used.
  FontFacePtr fileFaceOrFallback(std::string_view name);
  // An installed face that has the character, at the installed weight; null when none has.
  FontFacePtr fallbackFace(char32_t c);
  // The weight of the installed faces that labels get: their families' and the stand-ins' for characters a
  // package font lacks. Labels laid out before a change keep their faces.
  void setInstalledWeight(FontWeight weight) { installedWeight_ = weight; }
  FontWeight installedWeight() const { return installedWeight_; }
  FontFacePtr faceAt(const FontLocation& where);

  std::shared_ptr<GlyphAtlas> atlas(const FontFacePtr& face, int pixelSize, int outline);
  // A .fnt of the package (or an absolute path) with its page images; null when missing or not a bitmap font.
  BitmapFontPtr bitmapFont(std::string_view name);

  // Drops faces, atlases and bitmap fonts that no label holds any more.
  void purgeUnused();

 private:
  std::map<std::string, FontFacePtr, std::less<>> files_;    // by name; null remembers a failure
  std::map<std::string, FontFacePtr, std::less<>> located_;  // by "file#index"
  std::map<std::tuple<const FontFace*, int, int>, std::shared_ptr<GlyphAtlas>> atlases_;
  std::map<std::string, BitmapFontPtr, std::less<>> bitmapFonts_;  // null remembers a failure
  FontWeight installedWeight_ = FontWeight::Regular;
};

// The characters of a UTF-8 text that neither the given font file (if any) nor any installed font can show, each
// once, in order of appearance. Spaces and line breaks are never missing.
std::u32string missingCharacters(std::string_view text, std::string_view fontFile = {});

}  // namespace engine

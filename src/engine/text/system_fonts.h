// The fonts installed on the machine, found through fontconfig: by family name, and by a character that the
// text needs when the label's own font lacks it (CJK, Cyrillic, symbols).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How heavy an installed face is asked for: the family's regular face, or its heaviest that is installed.
enum class FontWeight { Regular, Heaviest };

struct FontLocation {
  std::string file;
  int index = 0;  // the face within a font collection
  std::string family;
  bool operator==(const FontLocation&) const = default;
};

// The installed font of a family; an empty name, or a family that is not installed, gives the default sans
// (logged once for an unknown family). Nothing only when the machine has no fonts at all.
std::optional<FontLocation> findSystemFont(std::string_view family, FontWeight weight = FontWeight::Regular);
// Whether a family of that name is installed (fontconfig substitutes a look-alike otherwise).
bool hasSystemFamily(std::string_view family);
// A sans font that has the character, preferring the given family and the weight; nothing when no installed font
// has it.
std::optional<FontLocation> findFontFor(char32_t c, std::string_view preferredFamily = {},
                                        FontWeight weight = FontWeight::Regular);

}  // namespace engine

/*
 * Turns a family name or a single character into the font file that fontconfig picks for it, with
 * the face index and family name. Both searches start the library through ready(), build their
 * pattern with queryFor() and read the outcome with locationOf(). Their answers, failures
 * included, stay in function-local maps, so a font installed while the program runs is not noticed
 * for a question already answered. Patterns and sets are fontconfig objects that the function
 * which obtained them must destroy.
 */
#include "engine/text/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

#include "engine/log.h"

namespace engine {
namespace {

// The static runs FcInit() on the first call and keeps its result, so a failed start is not tried
// again.
bool ready() {
  static const bool ok = FcInit() == FcTrue;
  return ok;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Fontconfig's strings belong to the pattern, so they are copied into the location, which may then
// outlive it. A pattern without a file gives nothing; a missing index leaves 0 and a missing
// family an empty name.
std::optional<FontLocation> locationOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  FontLocation loc;
  loc.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) loc.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family) {
    loc.family = reinterpret_cast<const char*>(family);
  }
  return loc;
}

// A pattern for a family with the usual substitutions applied; the caller destroys it. The heaviest weight asks for
// black, which fontconfig answers with the nearest weight installed.
FcPattern* queryFor(std::string_view family, FcCharSet* needs, FontWeight weight) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name = family.empty() ? std::string("sans-serif") : std::string(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // A second family ranks behind the first, so sans-serif steps in when the asked one does not
  // match.
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The character set steers the ranking without excluding fonts that lack it, which is why
  // findFontFor() still checks with fontHas().
  if (needs) FcPatternAddCharSet(pattern, FC_CHARSET, needs);
  if (weight == FontWeight::Heaviest) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BLACK);
  // Fontconfig expects both substitutions to have run before a pattern is matched or sorted.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

bool fontHas(FcPattern* font, char32_t c) {
  FcCharSet* set = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &set) == FcResultMatch && FcCharSetHasChar(set, c);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes while it parses its configuration, once per process; that is not ours to fix.
// Weak, so that a program with suppressions of its own keeps them.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

bool hasSystemFamily(std::string_view family) {
  if (family.empty() || !ready()) return false;
  FcPattern* pattern = FcPatternCreate();
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  // Listing applies no substitution, unlike matching, so an absent family gives an empty set here.
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool found = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

std::optional<FontLocation> findSystemFont(std::string_view family, FontWeight weight) {
  if (!ready()) return std::nullopt;
  static std::map<std::pair<std::string, FontWeight>, std::optional<FontLocation>> known;
  const auto key = std::make_pair(std::string(family), weight);
  if (auto it = known.find(key); it != known.end()) return it->second;
  std::string_view asked = family;
  if (!family.empty() && !hasSystemFamily(family)) {
    log("text: no installed font family \"{}\", using the default sans", family);
    asked = {};
  }
  FcPattern* pattern = queryFor(asked, nullptr, weight);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  std::optional<FontLocation> loc = font ? locationOf(font) : std::nullopt;
  // FcFontMatch() returns a pattern of its own to destroy, whereas the fonts of a sorted set go
  // with FcFontSetDestroy().
  if (font) FcPatternDestroy(font);
  FcPatternDestroy(pattern);
  if (!loc) log("text: no installed fonts at all");
  known.emplace(key, loc);
  return loc;
}

std::optional<FontLocation> findFontFor(char32_t c, std::string_view preferredFamily, FontWeight weight) {
  if (!ready()) return std::nullopt;
  static std::map<std::tuple<char32_t, std::string, FontWeight>, std::optional<FontLocation>> known;
  // Lowercased, so that "Arial" and "arial" share one entry.
  const auto key = std::make_tuple(c, lower(preferredFamily), weight);
  if (auto it = known.find(key); it != known.end()) return it->second;

  FcCharSet* needs = FcCharSetCreate();
  FcCharSetAddChar(needs, c);
  FcPattern* pattern = queryFor(preferredFamily, needs, weight);
  FcResult result = FcResultNoMatch;
  std::optional<FontLocation> loc;
  // The sorted list puts the best match first; the first that really has the character wins.
  if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
    // A font that has the character but names no file leaves loc empty, and the search goes on to
    // the next.
    for (int i = 0; i < fonts->nfont && !loc; ++i) {
      if (!fontHas(fonts->fonts[i], c)) continue;
      loc = locationOf(fonts->fonts[i]);
    }
    FcFontSetDestroy(fonts);
  }
  FcPatternDestroy(pattern);
  FcCharSetDestroy(needs);
  known.emplace(key, loc);
  return loc;
}

}  // namespace engine

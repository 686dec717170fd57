/*
 * Opens each font once and shares it among all who ask, looking in a map first and loading only on
 * a miss. Failed loads of files and bitmap fonts are stored as null, so they are neither retried
 * nor logged again. Installed fonts go through a system lookup that yields a file and index, and
 * the face is then cached under those. Entries stay until a purge finds that nobody outside the
 * cache holds them.
 */
#include "engine/text/font_cache.h"

#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// A page file named relative to its .fnt.
std::string siblingOf(std::string_view fntName, std::string_view file) {
  const std::filesystem::path dir = std::filesystem::path(fntName).parent_path();
  // "fonts/a.fnt" with "a.png" gives "fonts/a.png"; an absolute page path replaces the folder
  // altogether.
  return dir.empty() ? std::string(file) : (dir / file).generic_string();
}

}  // namespace

FontCache& FontCache::get() {
  // Never destroyed: atlas textures must not outlive the texture registry at exit.
  static FontCache* cache = new FontCache;  // NOLINT(cppcoreguidelines-owning-memory)
  return *cache;
}

FontFacePtr FontCache::fileFace(std::string_view name) {
  if (auto it = files_.find(name); it != files_.end()) return it->second;
  FontFacePtr face;
  if (auto bytes = Files::get().readBytes(name)) face = FontFace::open(std::move(*bytes), std::string(name));
  if (!face) log("text: the font {} cannot be used; labels show the default sans instead", name);
  files_.emplace(std::string(name), face);
  return face;
}

FontFacePtr FontCache::faceAt(const FontLocation& where) {
  // One font file can hold several faces, so the index is part of the key.
  const std::string key = fmt::format("{}#{}", where.file, where.index);
  if (auto it = located_.find(key); it != located_.end()) return it->second;
  FontFacePtr face = FontFace::open(where.file, where.index);
  located_.emplace(key, face);
  return face;
}

FontFacePtr FontCache::systemFace(std::string_view family) {
  if (auto where = findSystemFont(family, installedWeight_)) {
    if (FontFacePtr face = faceAt(*where)) return face;
  }
  // An unknown family is retried once with the empty name; that call cannot recurse again, so it
  // ends in a face or null.
  if (!family.empty()) return systemFace({});
  return nullptr;
}

FontFacePtr FontCache::fileFaceOrFallback(std::string_view name) {
  if (FontFacePtr face = fileFace(name)) return face;
  return systemFace({});
}

FontFacePtr FontCache::fallbackFace(char32_t c) {
  auto where = findFontFor(c, {}, installedWeight_);
  return where ? faceAt(*where) : nullptr;
}

std::shared_ptr<GlyphAtlas> FontCache::atlas(const FontFacePtr& face, int pixelSize, int outline) {
  // The key holds a bare face address. The atlas keeps its face alive, so the address cannot be
  // reused by another face while the entry exists.
  auto& slot = atlases_[{face.get(), pixelSize, outline}];
  if (!slot) slot = std::make_shared<GlyphAtlas>(face, pixelSize, outline);
  return slot;
}

BitmapFontPtr FontCache::bitmapFont(std::string_view name) {
  if (auto it = bitmapFonts_.find(name); it != bitmapFonts_.end()) return it->second;
  BitmapFontPtr font;
  if (auto text = Files::get().readText(name)) {
    if (auto data = BitmapFontData::parse(*text, name)) {
      std::vector<TexturePtr> pages;
      for (const std::string& file : data->pageFiles) {
        // A null is pushed for an unnamed page so that positions in the list still match page ids.
        pages.push_back(file.empty() ? nullptr : TextureCache::get().load(siblingOf(name, file)));
      }
      font = std::make_shared<BitmapFont>(std::move(*data), std::move(pages));
    }
  }
  bitmapFonts_.emplace(std::string(name), font);
  return font;
}

void FontCache::purgeUnused() {
  std::erase_if(atlases_, [](const auto& kv) { return kv.second.use_count() == 1; });
  // A face is also held by the atlases made from it, so atlases go first.
  std::erase_if(files_, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
  // Null entries are kept, so a remembered failure outlasts the purge.
  std::erase_if(located_, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
  std::erase_if(bitmapFonts_, [](const auto& kv) { return kv.second && kv.second.use_count() == 1; });
}

std::u32string missingCharacters(std::string_view text, std::string_view fontFile) {
  // If the file cannot be used, face is null and the text is judged by the installed fonts alone.
  FontFacePtr face = fontFile.empty() ? nullptr : FontCache::get().fileFace(fontFile);
  std::u32string missing;
  for (char32_t c : decodeUtf8(text)) {
    if (c == U'\n' || c == U'\t' || c == U' ' || isInvisible(c)) continue;
    if (missing.find(c) != std::u32string::npos) continue;
    if (face && face->hasGlyph(c)) continue;
    // This may open installed faces, which then stay cached until purgeUnused().
    if (FontCache::get().fallbackFace(c)) continue;
    missing.push_back(c);
  }
  return missing;
}

}  // namespace engine

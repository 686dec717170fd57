/*
 * Keeps parsed skeletons and cross-fade tables in two separate maps, filled on demand; load()
 * stores a skeleton only after both its JSON and its atlas have succeeded.
 */
#include "engine/skeleton/skeleton_cache.h"

#include <fmt/format.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/texture_region.h"

namespace engine {

SkeletonCache& SkeletonCache::get() {
  static SkeletonCache cache;
  return cache;
}

SkeletonDataPtr SkeletonCache::load(std::string_view jsonPath, std::string_view atlasPath, float scale) {
  // The scale belongs in the key because parse() multiplies it into the stored lengths.
  const std::string key = fmt::format("{}@{}", jsonPath, scale);
  if (auto it = data_.find(key); it != data_.end()) return it->second;

  const std::optional<std::string> text = Files::get().readText(jsonPath);
  if (!text) {
    log("skeleton: cannot read {}", jsonPath);
    return nullptr;
  }
  std::shared_ptr<SkeletonData> data = SkeletonData::parse(*text, scale, jsonPath);
  if (!data) return nullptr;
  std::string atlas(atlasPath);
  if (atlas.empty() && !data->atlas().empty()) {
    const auto slash = jsonPath.rfind('/');
    // "skeletons/otter.json" naming "otter.plist" gives "skeletons/otter.plist"; a path without a
    // slash uses the name alone.
    atlas =
        (slash == std::string_view::npos ? std::string{} : std::string(jsonPath.substr(0, slash + 1))) + data->atlas();
  }
  if (!atlas.empty() && !loadSpriteSheet(atlas)) {
    log("skeleton: {} has no usable atlas {}", jsonPath, atlas);
    return nullptr;
  }
  data_.emplace(key, data);
  return data;
}

std::shared_ptr<MixTable> SkeletonCache::mixes(std::string_view jsonPath) {
  // Keyed by path alone, so one skeleton loaded at several scales shares one table.
  auto it = mixes_.find(jsonPath);
  if (it == mixes_.end()) it = mixes_.emplace(std::string(jsonPath), std::make_shared<MixTable>()).first;
  return it->second;
}

void SkeletonCache::clear() {
  // Nodes hold their own references and keep working; a later load() builds a separate copy.
  data_.clear();
  mixes_.clear();
}

}  // namespace engine

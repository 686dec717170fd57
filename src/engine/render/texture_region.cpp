#include "engine/render/texture_region.h"

#include "engine/files.h"

namespace engine {

TextureRegion TextureRegion::whole(TexturePtr texture) {
  TextureRegion r;
  const Size px = texture ? texture->pixelSize() : Size{};
  r.texture = std::move(texture);
  r.uvBL = {0, 1};
  r.uvBR = {1, 1};
  r.uvTL = {0, 0};
  r.uvTR = {1, 0};
  r.size = px;
  r.originalSize = px;
  return r;
}

std::optional<TextureRegion> findTextureRegion(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (TexturePtr t = TextureCache::get().load(name)) return TextureRegion::whole(std::move(t));
  return std::nullopt;
}

bool loadSpriteSheet(std::string_view plist) { return Files::get().exists(plist); }

}  // namespace engine

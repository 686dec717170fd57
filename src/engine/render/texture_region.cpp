#include "engine/render/texture_region.h"

#include "engine/files.h"
#include "engine/sprite_frame.h"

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

TextureRegion regionOf(const SpriteFrame& frame) {
  TextureRegion r;
  r.texture = frame.texture();
  r.uvBL = frame.texCoord(0, 1);
  r.uvBR = frame.texCoord(1, 1);
  r.uvTL = frame.texCoord(0, 0);
  r.uvTR = frame.texCoord(1, 0);
  r.size = frame.rect().size;
  r.originalSize = frame.originalSize();
  r.offset = frame.offset();
  return r;
}

std::optional<TextureRegion> findTextureRegion(std::string_view name) {
  if (name.empty()) return std::nullopt;
  SpriteFrameCache& frames = SpriteFrameCache::get();
  if (SpriteFramePtr f = frames.find(name)) return regionOf(*f);
  if (Files::get().exists(name)) {
    if (TexturePtr t = TextureCache::get().load(name)) return TextureRegion::whole(std::move(t));
    return std::nullopt;
  }
  if (SpriteFramePtr f = frames.frame(name)) return regionOf(*f);  // reports the missing frame
  return std::nullopt;
}

bool loadSpriteSheet(std::string_view plist) { return SpriteFrameCache::get().addSheet(plist); }

}  // namespace engine

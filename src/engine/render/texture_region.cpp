#include "engine/render/texture_region.h"

#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <map>

#include "engine/files.h"
#include "engine/sprite_frame.h"

namespace engine {
namespace {

// The mesh of the region whose corners sit at these texture coordinates, from the mask of its texture. The region's
// texels run along its bottom edge and up its left edge: a frame turned in its sheet runs across the texture.
RegionMesh meshOver(const AlphaMask& mask, Vec2 uvBL, Vec2 uvBR, Vec2 uvTL) {
  const Vec2 across = uvBR - uvBL, up = uvTL - uvBL;
  const float tw = static_cast<float>(mask.width()), th = static_cast<float>(mask.height());
  const int width = static_cast<int>(std::lround(std::hypot(across.x * tw, across.y * th)));
  const int height = static_cast<int>(std::lround(std::hypot(up.x * tw, up.y * th)));
  return regionMesh(width, height, [&](int x, int y) {
    const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
    const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    const Vec2 uv = uvBL + across * s + up * t;
    return mask.visible(static_cast<int>(std::floor(uv.x * tw)), static_cast<int>(std::floor(uv.y * th)));
  });
}

}  // namespace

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

const RegionMesh* tightMesh(const TextureRegion& region) {
  if (!region.texture) return nullptr;
  // Worked out on a worker thread, so that the frame that first shows a picture does not wait for its mesh.
  struct Kept {
    std::weak_ptr<Texture> texture;  // an address can be taken again by a later texture
    std::future<RegionMesh> working;
    std::optional<RegionMesh> mesh;
  };
  using Key = std::pair<const Texture*, std::array<float, 6>>;
  static std::map<Key, Kept> kept;
  const Key key{region.texture.get(),
                {region.uvBL.x, region.uvBL.y, region.uvBR.x, region.uvBR.y, region.uvTL.x, region.uvTL.y}};
  auto it = kept.find(key);
  if (it != kept.end() && it->second.texture.lock() != region.texture) {
    kept.erase(it);
    it = kept.end();
  }
  if (it == kept.end()) {
    std::shared_ptr<const AlphaMask> mask = region.texture->alphaMask();
    if (!mask) return nullptr;
    Kept& k = kept[key];
    k.texture = region.texture;
    k.working = std::async(std::launch::async, [mask = std::move(mask), bl = region.uvBL, br = region.uvBR,
                                                tl = region.uvTL] { return meshOver(*mask, bl, br, tl); });
    return nullptr;
  }
  Kept& k = it->second;
  if (!k.mesh && k.working.wait_for(std::chrono::seconds(0)) == std::future_status::ready) k.mesh = k.working.get();
  return k.mesh ? &*k.mesh : nullptr;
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

// A drawable piece of a texture: a whole image or one frame of a sprite sheet, as particles and skeleton
// attachments draw it. The corners' texture coordinates allow for frames stored rotated in their sheet; `offset`
// and `originalSize` place a trimmed frame inside its untrimmed box.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/region_mesh.h"
#include "engine/render/texture.h"
#include "engine/types.h"

namespace engine {

struct TextureRegion {
  TexturePtr texture;
  Vec2 uvBL, uvBR, uvTL, uvTR;  // texture coordinates of the trimmed rectangle's corners (v down)
  Size size;                    // the trimmed rectangle, design units
  Size originalSize;            // the untrimmed box
  Vec2 offset;                  // centre of the trimmed rectangle from the centre of the box, y up

  // The whole of a texture.
  static TextureRegion whole(TexturePtr texture);
};

// The tight mesh of a region's picture (region_mesh.h), worked out once from its texture's mask and kept for every
// later draw of the same region. Null while the mask is not there yet (and always without GL): draw the quad then.
const RegionMesh* tightMesh(const TextureRegion& region);

class SpriteFrame;
TextureRegion regionOf(const SpriteFrame& frame);

// A sprite frame of a loaded sheet by name, else a package image by file name. Null (reported as missing by the
// cache that was asked) when neither exists.
std::optional<TextureRegion> findTextureRegion(std::string_view name);
// Loads a sprite sheet (plist beside its png) so that its frames can be found by name. False (and a log line)
// when it cannot be read.
bool loadSpriteSheet(std::string_view plist);

}  // namespace engine

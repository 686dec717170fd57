/*
 * Takes a picture from its name to a frame, then to a new node for the caller, with a null frame
 * giving a null node and a default Size.
 */
#include "engine/ui/widget_picture.h"

#include "engine/render/texture.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"

namespace engine::ui {

SpriteFramePtr loadPicture(std::string_view name, TextureSource source) {
  if (name.empty()) return nullptr;
  if (source == TextureSource::Frame) return SpriteFrameCache::get().frame(name);
  // A file's texture gets a frame of its own, while a sheet frame comes from the cache.
  TexturePtr texture = TextureCache::get().load(name);
  return texture ? SpriteFrame::create(std::move(texture)) : nullptr;
}

std::unique_ptr<Node> makePicture(const SpriteFramePtr& frame, bool scale9, Rect capInsets) {
  if (!frame) return nullptr;
  if (scale9) return Scale9Sprite::createWithFrame(frame, capInsets);
  return Sprite::createWithFrame(frame);
}

Size pictureSize(const SpriteFramePtr& frame) { return frame ? frame->originalSize() : Size{}; }

}  // namespace engine::ui

// The renderer's side that talks to the Director: the frame as the Director places it, and the recovery from a
// lost context.
#include <string>

#include "engine/director.h"
#include "engine/render/renderer.h"

namespace engine {

void Renderer::drawScene(Node& root) {
  const Director& d = Director::get();
  const Rect shown = d.shownRect();
  const Size frame = d.frameSize();
  const bool whole =
      shown.minX() <= 0 && shown.minY() <= 0 && shown.maxX() >= frame.width && shown.maxY() >= frame.height;
  bars_ = whole ? Rect{} : shown;
  drawTree(root, d.designSize(), d.viewport(), frame);
}

void Renderer::invalidate() {
  Texture::setGlAvailable(true);
  TextureCache::get().invalidateGl();  // every texture uploads again; file textures decode their files again
  Program::invalidateAllGl();
  vbo_ = ibo_ = 0;
  createGl();
  if (offscreen_) {
    offscreen_->vbo_ = offscreen_->ibo_ = 0;
    offscreen_->createGl();
  }
  Director::get().dispatchCustomEvent(std::string(kRendererRecreatedEvent));
}

}  // namespace engine

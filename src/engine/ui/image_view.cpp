/*
 * Shows one picture through a child node that is made anew whenever the picture or the scale-9
 * mode changes. Loading stores the frame, rebuilds the node and then updates the view's size; each
 * size change comes back through onSizeChanged, which centres and sizes the node.
 */
#include "engine/ui/image_view.h"

#include "engine/scale9_sprite.h"
#include "engine/ui/widget_picture.h"

namespace engine::ui {

std::unique_ptr<ImageView> ImageView::create(std::string_view name, TextureSource source) {
  auto v = std::make_unique<ImageView>();
  v->loadTexture(name, source);
  return v;
}

void ImageView::loadTexture(std::string_view name, TextureSource source) {
  frame_ = loadPicture(name, source);
  rebuild();
  updateContentSizeFromRenderer();
}

void ImageView::rebuild() {
  if (Node* old = renderer_.get()) old->removeFromParent();
  renderer_ = addChild(makePicture(frame_, scale9_, capInsets_), -1);
  // The new node needs placing even when the view's own size stays the same.
  onSizeChanged();
}

void ImageView::setScale9Enabled(bool on) {
  if (scale9_ == on) return;
  scale9_ = on;
  // Pins the size shown now before it stops following the picture; a size already asked for is
  // kept.
  if (on && customSize().width <= 0 && customSize().height <= 0) Widget::setContentSize(contentSize());
  rebuild();
  ignoreContentAdaptWithSize(!on);
}

void ImageView::setCapInsets(Rect insets) {
  capInsets_ = insets;
  if (auto* s9 = dynamic_cast<Scale9Sprite*>(renderer_.get())) s9->setCapInsets(insets);
}

Size ImageView::rendererSize() const { return frame_ ? frame_->originalSize() : customSize(); }

void ImageView::onSizeChanged() {
  Node* n = renderer_.get();
  if (!n) return;
  n->setPosition(contentSize().center());
  n->setContentSize(scale9_ || !isIgnoreContentAdaptWithSize() ? contentSize() : frame_->originalSize());
}

}  // namespace engine::ui

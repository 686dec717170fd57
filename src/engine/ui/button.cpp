// Button looks, sizing and the pressed zoom.
#include "engine/ui/button.h"

#include <cmath>

#include "engine/action.h"
#include "engine/scale9_sprite.h"
#include "engine/text/label.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_picture.h"

namespace engine::ui {
namespace {

// The zoom in and out on press and release.
constexpr Seconds kZoomTime = 0.05f;
// Marks the zoom actions, so that stopping one leaves any other action on the same node running.
constexpr int kZoomTag = 0x42544e5a;
// The tint of the normal picture standing in for a missing disabled one.
constexpr Color3B kGreyed{140, 140, 140};
// Faces draw behind the title.
constexpr int kFaceZ = -1, kTitleZ = 1;

}  // namespace

std::unique_ptr<Button> Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled,
                                       TextureSource source) {
  auto b = std::make_unique<Button>();
  b->loadTextures(normal, pressed, disabled, source);
  return b;
}

Button::Button() { setTouchEnabled(true); }

// ---- Pictures ---------------------------------------------------------------------------------------------------

void Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                          TextureSource source) {
  loadTextureNormal(normal, source);
  loadTexturePressed(pressed, source);
  loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(std::string_view name, TextureSource source) {
  // The name is kept whether or not a picture is found for it.
  normalName_ = name;
  setFace(kNormal, loadPicture(name, source));
}
void Button::loadTexturePressed(std::string_view name, TextureSource source) {
  setFace(kPressed, loadPicture(name, source));
}
void Button::loadTextureDisabled(std::string_view name, TextureSource source) {
  setFace(kDisabled, loadPicture(name, source));
}

// Every picture load ends here. The frame is stored first because rebuildFace and the size
// calculation both read it from faces_.
void Button::setFace(Look look, SpriteFramePtr frame) {
  faces_[look].frame = std::move(frame);
  rebuildFace(look);
  // Only the normal picture decides the button's size; the other two are fitted to what it gives.
  if (look == kNormal) updateContentSizeFromRenderer();
  // The new node knows nothing of the current state, so visibility, tint and scale are worked out
  // again for all looks.
  onPressStateChanged();
}

// Replaces the node of one look from its stored frame and the current scale-9 settings. It leaves
// visibility and zoom alone, so callers follow it with onPressStateChanged.
void Button::rebuildFace(Look look) {
  Face& f = faces_[look];
  if (Node* old = f.node.get()) old->removeFromParent();
  f.node = addChild(makePicture(f.frame, scale9_, capInsets_), kFaceZ);
  fitFace(look);
}

// Centres a face and stretches it to the content size unless the size follows the picture.
void Button::fitFace(Look look) {
  Node* n = faces_[look].node.get();
  if (!n) return;
  const Size size = contentSize();
  n->setPosition(size.center());
  // With a 200 x 80 content size and a 100 x 40 picture, this branch draws at 200 x 80 and the
  // other at 100 x 40.
  if (scale9_ || !isIgnoreContentAdaptWithSize()) {
    n->setContentSize(size);
  } else {
    n->setContentSize(pictureSize(faces_[look].frame));
  }
}

void Button::setScale9Enabled(bool on) {
  if (scale9_ == on) return;
  scale9_ = on;
  // Stretching starts from the size shown now unless a size was asked for.
  if (on && customSize().width <= 0 && customSize().height <= 0) Widget::setContentSize(contentSize());
  // makePicture is given the scale-9 flag when the node is made, so existing nodes have to be
  // replaced.
  for (int i = 0; i < kLooks; ++i) rebuildFace(static_cast<Look>(i));
  ignoreContentAdaptWithSize(!on);
  onPressStateChanged();
}

void Button::setCapInsets(Rect insets) {
  capInsets_ = insets;
  // Without scale-9 the insets are only stored; rebuildFace hands them on when the nodes are next
  // made.
  if (!scale9_) return;
  for (int i = 0; i < kLooks; ++i)
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(faces_[i].node.get())) s9->setCapInsets(insets);
}

// Without a normal picture the size asked for stands, even if a pressed or disabled picture is
// loaded.
Size Button::rendererSize() const {
  if (faces_[kNormal].frame) return pictureSize(faces_[kNormal].frame);
  return customSize();
}

void Button::onSizeChanged() {
  for (int i = 0; i < kLooks; ++i) fitFace(static_cast<Look>(i));
  if (Label* t = title_.get()) t->setPosition(contentSize().center());
}

// ---- Looks ------------------------------------------------------------------------------------------------------

Node* Button::shownRenderer() const {
  Node* normal = faces_[kNormal].node.get();
  // Disabled wins over highlighted. The result can be null when the normal picture is missing too.
  if (!isBright()) return faces_[kDisabled].node ? faces_[kDisabled].node.get() : normal;
  if (isHighlighted() && faces_[kPressed].node) return faces_[kPressed].node.get();
  return normal;
}

void Button::zoom(Node* node, float to) {
  if (!node) return;
  // The running zoom must stop even if the node is already at the target, or it would carry on
  // past this call. A release halfway through a press starts from the scale reached, say 1.05, and
  // not from 1.1.
  node->stopAllActionsByTag(kZoomTag);
  if (std::abs(node->scale() - to) < 1e-4f) return;
  node->run(scaleTo(kZoomTime, to), kZoomTag);
}

// Brings all looks in line with the bright and highlighted flags. It works from the state alone,
// so it can be called again at any time, as setFace and setScale9Enabled do.
void Button::onPressStateChanged() {
  Node* shown = shownRenderer();
  for (int i = 0; i < kLooks; ++i)
    if (Node* n = faces_[i].node.get()) n->setVisible(n == shown);
  if (Node* normal = faces_[kNormal].node.get())
    normal->setColor(!isBright() && !faces_[kDisabled].node ? kGreyed : colors::kWhite);
  const bool zoomed = zoomOnPress_ && isHighlighted() && isBright();
  // With the default zoomScale_ of 0.1 the target is 1.1 while pressed and 1 otherwise.
  const float to = zoomed ? 1 + zoomScale_ : 1;
  for (int i = 0; i < kLooks; ++i) {
    Node* n = faces_[i].node.get();
    // If no look shows, both sides can be null here; zoom ignores a null node.
    if (n == shown) {
      zoom(n, to);
    } else if (n) {
      // Hidden looks go back to 1 at once, so each starts from its plain size when shown. With a
      // separate pressed picture, release therefore shows the normal one at 1 straight away, and
      // only the title zooms out.
      n->stopAllActionsByTag(kZoomTag);
      n->setScale(1);
    }
  }
  zoom(title_.get(), to);
}

// ---- Title ------------------------------------------------------------------------------------------------------

Label* Button::titleRenderer() {
  if (Label* t = title_.get()) return t;
  auto label = std::make_unique<Label>();
  setLabelFont(*label, titleFont_);
  label->setFontSize(titleSize_);
  label->setColor(titleColor_);
  label->setPosition(contentSize().center());
  title_ = addChild(std::move(label), kTitleZ);
  return title_.get();
}

Label* Button::titleRendererIfAny() const { return title_.get(); }

void Button::setTitleText(std::string_view text) {
  // Clearing a title that was never set makes no label.
  if (text.empty() && !title_) return;
  titleRenderer()->setString(text);
}

std::string Button::titleText() const { return title_ ? title_->string() : std::string(); }

void Button::setTitleFontName(std::string name) {
  // Stored as well as applied, for a label that titleRenderer may make later.
  titleFont_ = std::move(name);
  if (Label* t = title_.get()) setLabelFont(*t, titleFont_);
}

void Button::setTitleFontSize(float size) {
  titleSize_ = size;
  if (Label* t = title_.get()) t->setFontSize(size);
}

void Button::setTitleColor(Color3B color) {
  titleColor_ = color;
  if (Label* t = title_.get()) t->setColor(color);
}

}  // namespace engine::ui

// A widget that shows one picture, from a file or a sheet frame, plainly or nine-sliced. Its size follows the
// picture unless scale-9 is on or content adaptation is off; then the picture is stretched to the content size.
// Touches are off by default (turn them on for a tappable picture).
#pragma once

#include <memory>
#include <string_view>

#include "engine/sprite_frame.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class ImageView : public Widget {
 public:
  // Never null: a missing picture is reported and the view stays empty.
  static std::unique_ptr<ImageView> create(std::string_view name = {}, TextureSource source = TextureSource::File);
  ImageView() = default;

  void loadTexture(std::string_view name, TextureSource source = TextureSource::File);
  void setScale9Enabled(bool on);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(Rect insets);
  Rect capInsets() const { return capInsets_; }
  // The sprite or nine-slice that draws the picture (null without one).
  Node* renderer() const { return renderer_.get(); }

 protected:
  Size rendererSize() const override;
  void onSizeChanged() override;

 private:
  void rebuild();

  SpriteFramePtr frame_;
  Handle<Node> renderer_;
  bool scale9_ = false;
  Rect capInsets_;
};

}  // namespace engine::ui

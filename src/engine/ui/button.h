// A push button: a picture for each of its normal, pressed and disabled looks, an optional title, and the click of
// Widget. Pictures come from files or sheet frames; any of them may be left out. Without a pressed picture the
// normal one shows while pressed; without a disabled picture the normal one shows greyed. A button with no
// pictures at all is an invisible hit area of the size given to setContentSize.
//
// Size: by default the button takes the size of its normal picture. With scale-9 on (or content adaptation
// turned off) the content size rules and the pictures are stretched to it, nine-sliced by the cap insets.
//
// With the pressed action on, the shown picture (and the title) zooms to 1 + zoomScale while pressed, quickly.
//
//   auto play = Button::create("button_green.png", "", "", TextureSource::Frame);
//   play->setTitleText("Play");
//   play->setTitleFontName("fonts/FredokaOne-Regular.ttf");
//   play->setTitleFontSize(40);
//   play->setPressedActionEnabled(true);
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/sprite_frame.h"
#include "engine/ui/widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Button : public Widget {
 public:
  // Empty names leave a look out. Never null: a missing picture is reported and left out.
  static std::unique_ptr<Button> create(std::string_view normal = {}, std::string_view pressed = {},
                                        std::string_view disabled = {}, TextureSource source = TextureSource::File);
  Button();

  // ---- Pictures -------------------------------------------------------------------------------------------------
  void loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                    TextureSource source = TextureSource::File);
  void loadTextureNormal(std::string_view name, TextureSource source = TextureSource::File);
  void loadTexturePressed(std::string_view name, TextureSource source = TextureSource::File);
  void loadTextureDisabled(std::string_view name, TextureSource source = TextureSource::File);
  // The name the normal picture was loaded by ("" for none), as tools name the button.
  const std::string& normalPictureName() const { return normalName_; }
  // The renderers of the three looks (null for a look without a picture).
  Node* rendererNormal() const { return faces_[kNormal].node.get(); }
  Node* rendererPressed() const { return faces_[kPressed].node.get(); }
  Node* rendererDisabled() const { return faces_[kDisabled].node.get(); }
  // The renderer that shows now.
  Node* shownRenderer() const;

  // Nine-slice pictures stretched to the content size; turning it on stops the size following the picture.
  void setScale9Enabled(bool on);
  bool isScale9Enabled() const { return scale9_; }
  // The stretchable centre, in picture pixels from the top left (see Scale9Sprite); empty = the middle third.
  void setCapInsets(Rect insets);
  Rect capInsets() const { return capInsets_; }

  // ---- Pressed zoom ---------------------------------------------------------------------------------------------
  void setPressedActionEnabled(bool on) { zoomOnPress_ = on; }
  bool isPressedActionEnabled() const { return zoomOnPress_; }
  // The extra scale while pressed: 0.1 zooms to 110 %.
  void setZoomScale(float s) { zoomScale_ = s; }
  float zoomScale() const { return zoomScale_; }

  // ---- Title ----------------------------------------------------------------------------------------------------
  void setTitleText(std::string_view text);
  std::string titleText() const;
  // A font file (.ttf, .otf) of the package, a bitmap font (.fnt) or an installed family.
  void setTitleFontName(std::string name);
  const std::string& titleFontName() const { return titleFont_; }
  void setTitleFontSize(float size);
  float titleFontSize() const { return titleSize_; }
  void setTitleColor(Color3B color);
  Color3B titleColor() const { return titleColor_; }
  // The title's label, made on first use, centred on the button when the size changes; callers may move, scale
  // or restyle it (outline, shadow).
  Label* titleRenderer();
  Label* titleRendererIfAny() const;

 protected:
  Size rendererSize() const override;
  void onSizeChanged() override;
  void onPressStateChanged() override;

 private:
  enum Look { kNormal, kPressed, kDisabled, kLooks };
  struct Face {
    SpriteFramePtr frame;
    Handle<Node> node;
  };
  void setFace(Look look, SpriteFramePtr frame);
  void rebuildFace(Look look);
  void fitFace(Look look);
  void zoom(Node* node, float to);

  Face faces_[kLooks];
  std::string normalName_;
  bool scale9_ = false;
  Rect capInsets_;
  bool zoomOnPress_ = false;
  float zoomScale_ = 0.1f;
  Handle<Label> title_;
  std::string titleFont_;
  float titleSize_ = 24;
  Color3B titleColor_;
};

}  // namespace engine::ui

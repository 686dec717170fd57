// A widget that shows a label: font, size, text, colour, outline and shadow all pass to the label, which stays
// reachable through labelRenderer(). The content size follows the text unless content adaptation is off, then the
// label is laid out in the content size as its box. Touches are off by default.
//
//   auto score = Text::create("0", "fonts/FredokaOne-Regular.ttf", 36);
//   score->enableOutline({90, 40, 0, 255}, 3);
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Sets a label's font by name: .ttf and .otf files as outline fonts, .fnt files as bitmap fonts, anything else
// (the empty name too) as an installed family.
void setLabelFont(Label& label, const std::string& name);

class Text : public Widget {
 public:
  static std::unique_ptr<Text> create(std::string_view text = {}, std::string fontName = {},
                                      float fontSize = Label::kDefaultFontSize);
  Text();

  void setString(std::string_view text);
  const std::string& string() const { return label_->string(); }
  void setFontName(std::string name);
  const std::string& fontName() const { return fontName_; }
  void setFontSize(float size);
  float fontSize() const { return label_->fontSize(); }
  void setTextColor(Color4B color);
  Color4B textColor() const { return label_->textColor(); }
  void enableOutline(Color4B color, int width);
  void enableShadow(Color4B color = {0, 0, 0, 128}, Vec2 offset = {2, -2}, int blur = 0);
  void disableEffects();
  // The box the text is laid out in when content adaptation is off.
  void setTextAreaSize(Size size);
  void setTextHorizontalAlignment(TextHAlign h);
  void setTextVerticalAlignment(TextVAlign v);

  Label* labelRenderer() const { return label_; }

 protected:
  Size rendererSize() const override;
  void onSizeChanged() override;

 private:
  void sync();

  Label* label_ = nullptr;  // a child for this widget's whole life
  std::string fontName_;
};

}  // namespace engine::ui

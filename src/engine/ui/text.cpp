/*
 * Wraps a label in a widget and keeps the two sizes in step. Setters that can change the measured
 * text end in sync(), which makes the widget take the label's size or its own custom size and then
 * runs onSizeChanged() to lay out and centre the label again. Colour, shadow and alignment go
 * straight to the label without that pass. setLabelFont() picks the kind of font from the name's
 * ending.
 */
#include "engine/ui/text.h"

namespace engine::ui {

static bool endsWith(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = s[s.size() - tail.size() + i];
    // Only `s` is lowered, and only in ASCII, so `tail` must be given in lower case: "A.TTF"
    // matches ".ttf".
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != tail[i]) return false;
  }
  return true;
}

void setLabelFont(Label& label, const std::string& name) {
  if (endsWith(name, ".ttf") || endsWith(name, ".otf")) {
    label.setTTFFont(name);
  } else if (endsWith(name, ".fnt")) {
    label.setBMFont(name);
  } else {
    label.setSystemFont(name);
  }
}

std::unique_ptr<Text> Text::create(std::string_view text, std::string fontName, float fontSize) {
  auto t = std::make_unique<Text>();
  t->setFontName(std::move(fontName));
  t->setFontSize(fontSize);
  t->setString(text);
  return t;
}

Text::Text() {
  label_ = addChild(std::make_unique<Label>());
  label_->setAlignment(TextHAlign::Center, TextVAlign::Center);
  sync();
}

void Text::setString(std::string_view text) {
  label_->setString(text);
  sync();
}

void Text::setFontName(std::string name) {
  fontName_ = std::move(name);
  setLabelFont(*label_, fontName_);
  sync();
}

void Text::setFontSize(float size) {
  label_->setFontSize(size);
  sync();
}

void Text::setTextColor(Color4B color) { label_->setTextColor(color); }

void Text::enableOutline(Color4B color, int width) {
  label_->enableOutline(color, width);
  sync();
}

void Text::enableShadow(Color4B color, Vec2 offset, int blur) { label_->enableShadow(color, offset, blur); }

void Text::disableEffects() {
  label_->disableOutline();
  label_->disableShadow();
  sync();
}

void Text::setTextAreaSize(Size size) {
  // Turned off first, so that setContentSize() applies the new box at once instead of only storing
  // it.
  ignoreContentAdaptWithSize(false);
  setContentSize(size);
}

void Text::setTextHorizontalAlignment(TextHAlign h) { label_->setAlignment(h, label_->verticalAlignment()); }
void Text::setTextVerticalAlignment(TextVAlign v) { label_->setAlignment(label_->horizontalAlignment(), v); }

Size Text::rendererSize() const { return label_ ? label_->contentSize() : Size{}; }

void Text::sync() { updateContentSizeFromRenderer(); }

void Text::onSizeChanged() {
  if (!label_) return;
  // An empty size means no fixed box while the widget follows the text.
  label_->setDimensions(isIgnoreContentAdaptWithSize() ? Size{} : contentSize());
  label_->setPosition(contentSize().center());
}

}  // namespace engine::ui

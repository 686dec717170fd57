// A single line of editable text. A tap attaches the field to the keyboard: the host then feeds typed text and
// backspaces through the input dispatcher (textInput, textDeleteBackward) and the field takes them while it holds
// the keyboard; Enter, detachWithIME() or another field taking the keyboard ends the editing. While the text is
// empty the placeholder shows in its own colour. Line breaks are dropped; with a maximum length on, characters
// (not bytes) past it are refused; in password mode every character shows as the password glyph.
//
// Size: by default the field is as large as what it shows. With content adaptation off it keeps its content size
// and shows the text left-aligned in it, cut off at its right edge.
//
//   auto name = TextField::create("Your name", "fonts/FredokaOne-Regular.ttf", 28);
//   name->setMaxLengthEnabled(true);
//   name->setMaxLength(12);
//   name->addEventListener([](TextField* f, TextFieldEvent e) { if (e == TextFieldEvent::DetachWithIme) save(f); });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine::ui {

enum class TextFieldEvent { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };

class TextField : public Widget {
 public:
  using EventCallback = std::function<void(TextField*, TextFieldEvent)>;
  static std::unique_ptr<TextField> create(std::string_view placeholder = {}, const std::string& fontName = {},
                                           float fontSize = Label::kDefaultFontSize);
  TextField();

  // Cut to the maximum length; line breaks dropped.
  void setString(std::string_view text);
  std::string string() const;
  void setPlaceHolder(std::string_view text);
  const std::string& placeHolder() const { return placeholder_; }
  void setPlaceHolderColor(Color4B c);
  void setTextColor(Color4B c);
  void setFontName(const std::string& name);
  void setFontSize(float size);

  void setMaxLengthEnabled(bool on);
  bool isMaxLengthEnabled() const { return maxLengthOn_; }
  void setMaxLength(int chars);
  int maxLength() const { return maxLength_; }
  void setPasswordEnabled(bool on);
  bool isPasswordEnabled() const { return password_; }
  void setPasswordStyleText(std::string_view glyph);

  // ---- Keyboard -------------------------------------------------------------------------------------------------
  void attachWithIME();
  void detachWithIME();
  bool isAttached() const { return attached_; }
  void addEventListener(EventCallback fn) { eventCallback_ = std::move(fn); }

  Label* labelRenderer() const { return label_; }
  // The blinking caret shown while attached.
  Node* caret() const { return caret_; }

  void update(Seconds dt) override;

 protected:
  Size rendererSize() const override;
  void onSizeChanged() override;
  void onTouchEnded(const Touch& touch) override;

 private:
  void insert(const std::string& utf8);
  void deleteBackward();
  void refresh();
  void placeCaret();
  void send(TextFieldEvent e);

  Label* label_ = nullptr;  // children for this field's whole life
  Node* caret_ = nullptr;
  std::u32string text_;
  std::string placeholder_;
  Color4B textColor_{255, 255, 255, 255};
  Color4B placeholderColor_{160, 160, 160, 255};
  bool maxLengthOn_ = false;
  int maxLength_ = 0;
  bool password_ = false;
  std::u32string passwordGlyph_ = U"\u2022";
  bool attached_ = false;
  Seconds blink_ = 0;
  EventCallback eventCallback_;
};

}  // namespace engine::ui

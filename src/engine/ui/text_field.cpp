// Editing, the placeholder, the password look and the caret of text fields.
#include "engine/ui/text_field.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/input_dispatcher.h"
#include "engine/text/utf8.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// The caret shows for half of each blink period.
constexpr Seconds kBlinkPeriod = 1.0f;
constexpr float kCaretWidth = 2;

bool isLineBreak(char32_t c) { return c == U'\n' || c == U'\r' || c == U'\u2028' || c == U'\u2029'; }

}  // namespace

std::unique_ptr<TextField> TextField::create(std::string_view placeholder, const std::string& fontName,
                                             float fontSize) {
  auto f = std::make_unique<TextField>();
  f->setFontName(fontName);
  f->setFontSize(fontSize);
  f->setPlaceHolder(placeholder);
  return f;
}

// The caret sits one z step above the label and stays hidden until the keyboard is attached. Enter
// is taken from a key listener, because insert() strips line breaks and would never see it as
// text.
TextField::TextField() {
  setTouchEnabled(true);
  label_ = addChild(std::make_unique<Label>());
  label_->setAlignment(TextHAlign::Left, TextVAlign::Center);
  auto caret = LayerColor::create({255, 255, 255, 255}, {kCaretWidth, Label::kDefaultFontSize});
  caret->setVisible(false);
  caret_ = addChild(std::move(caret), 1);
  KeyListener keys;
  keys.onPressed = [this](Key k) {
    if (k == Key::Enter && attached_) detachWithIME();
  };
  addKeyListener(std::move(keys));
  scheduleUpdate();
  refresh();
}

// ---- Text -------------------------------------------------------------------------------------------------------

void TextField::setString(std::string_view text) {
  text_.clear();
  std::u32string in = decodeUtf8(text);
  std::erase_if(in, isLineBreak);
  // Counted in decoded characters after the line breaks are gone; a negative maximum counts as 0.
  // With a maximum of 3, "ab", a line break and "cd" become "abcd" and are stored as "abc". No
  // event is sent for text set by code.
  const std::size_t room = maxLengthOn_ ? static_cast<std::size_t>(std::max(maxLength_, 0)) : in.size();
  text_ = in.substr(0, std::min(room, in.size()));
  refresh();
}

std::string TextField::string() const { return encodeUtf8(text_); }

void TextField::setPlaceHolder(std::string_view text) {
  placeholder_ = text;
  refresh();
}

void TextField::setPlaceHolderColor(Color4B c) {
  placeholderColor_ = c;
  refresh();
}

void TextField::setTextColor(Color4B c) {
  textColor_ = c;
  refresh();
}

void TextField::setFontName(const std::string& name) {
  setLabelFont(*label_, name);
  refresh();
}

void TextField::setFontSize(float size) {
  label_->setFontSize(size);
  caret_->setContentSize({kCaretWidth, size});
  refresh();
}

void TextField::setMaxLengthEnabled(bool on) {
  maxLengthOn_ = on;
  // Passing the text through setString() again cuts it to the limit. maxLength_ starts at 0, so
  // switching the limit on before setting a length empties a field that already holds text.
  setString(string());
}

void TextField::setMaxLength(int chars) {
  maxLength_ = chars;
  setString(string());
}

void TextField::setPasswordEnabled(bool on) {
  password_ = on;
  refresh();
}

void TextField::setPasswordStyleText(std::string_view glyph) {
  passwordGlyph_ = decodeUtf8(glyph);
  refresh();
}

// Every change of text, colour, font or mode ends here. The size update at the end also runs
// onSizeChanged(), which places the caret, so the label must have its new string by then.
void TextField::refresh() {
  const bool empty = text_.empty();
  std::u32string shown = text_;
  if (password_) {
    shown.clear();
    // The glyph may be several characters long or none; it is repeated once for each character of
    // the text. The placeholder is chosen by the real text being empty, so it is never masked.
    for (std::size_t i = 0; i < text_.size(); ++i) shown += passwordGlyph_;
  }
  label_->setString(empty ? placeholder_ : encodeUtf8(shown));
  label_->setTextColor(empty ? placeholderColor_ : textColor_);
  caret_->setColor({textColor_.r, textColor_.g, textColor_.b});
  updateContentSizeFromRenderer();
}

Size TextField::rendererSize() const {
  if (!label_) return {};
  const Size s = label_->contentSize();
  // An empty field with no placeholder still has a line's height to tap.
  return {s.width, std::max(s.height, label_->fontSize())};
}

void TextField::onSizeChanged() {
  if (!label_) return;
  label_->setDimensions(isIgnoreContentAdaptWithSize() ? Size{} : contentSize());
  // With a fixed size the text is cut at the box; without one there is nothing to cut against.
  label_->setOverflow(isIgnoreContentAdaptWithSize() ? LabelOverflow::None : LabelOverflow::Clamp);
  label_->setPosition(contentSize().center());
  placeCaret();
}

// After the last character, or at the start while the placeholder shows.
void TextField::placeCaret() {
  const Size box = contentSize();
  float x = 0;
  if (!text_.empty()) {
    const auto& widths = label_->layout().lineWidths;
    const float line = widths.empty() ? 0 : widths.front();
    x = isIgnoreContentAdaptWithSize() ? (box.width + line) / 2 : line;
  }
  // Keeps the whole caret inside the box: a line of 300 in a box 200 wide puts it at 198. The
  // inner max keeps the upper bound from dropping below 0 when the box is narrower than the caret.
  x = std::clamp(x, 0.0f, std::max(0.0f, box.width - kCaretWidth));
  caret_->setPosition(x, (box.height - caret_->contentSize().height) / 2);
}

// ---- Keyboard ---------------------------------------------------------------------------------------------------

void TextField::send(TextFieldEvent e) {
  if (!eventCallback_) return;
  // Called through a copy, so a callback may replace the listener while it runs.
  const EventCallback fn = eventCallback_;
  fn(this, e);
}

void TextField::attachWithIME() {
  if (attached_) return;
  TextInputListener l;
  l.onText = [this](const std::string& s) { insert(s); };
  l.onDeleteBackward = [this] { deleteBackward(); };
  // The only place that clears attached_, whichever way the keyboard is lost. The flag falls
  // before the event goes out, so a callback sees the field as detached and may attach it again.
  l.onDetached = [this] {
    attached_ = false;
    caret_->setVisible(false);
    send(TextFieldEvent::DetachWithIme);
  };
  Director::get().input().attachKeyboard(*this, std::move(l));
  attached_ = true;
  blink_ = 0;
  caret_->setVisible(true);
  send(TextFieldEvent::AttachWithIme);
}

void TextField::detachWithIME() {
  // Only asks the dispatcher; the state and the event follow from onDetached.
  if (attached_) Director::get().input().detachKeyboard(*this);
}

void TextField::insert(const std::string& utf8) {
  std::u32string in = decodeUtf8(utf8);
  std::erase_if(in, isLineBreak);
  if (maxLengthOn_) {
    const std::size_t max = static_cast<std::size_t>(std::max(maxLength_, 0));
    // Keeps what still fits: 5 characters held with a maximum of 8 leave room for 3. The
    // comparison comes before the subtraction because the sizes are unsigned and would wrap when
    // the text is already at or over the maximum.
    in.resize(std::min(in.size(), max > text_.size() ? max - text_.size() : 0));
  }
  if (in.empty()) return;
  text_ += in;
  refresh();
  // Restarts the blink, so the caret shows right after typing.
  blink_ = 0;
  send(TextFieldEvent::InsertText);
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  text_.pop_back();
  refresh();
  blink_ = 0;
  send(TextFieldEvent::DeleteBackward);
}

void TextField::onTouchEnded(const Touch& touch) {
  // Worked out before the base handler runs, since that clears the highlight. A press taken over
  // by a scrolling ancestor has lost its highlight too, so a drag doesn't open the keyboard. The
  // callbacks run by the base may remove the field, hence the second check.
  const bool click = isHighlighted() && hitTest(touch.location) && isInteractive();
  Widget::onTouchEnded(touch);
  if (click && !isRemoved()) attachWithIME();
}

void TextField::update(Seconds dt) {
  if (!attached_) return;
  blink_ += dt;
  // Carries the remainder over to keep the rhythm even: 0.98 plus 0.05 becomes 0.03, and the caret
  // shows again.
  if (blink_ >= kBlinkPeriod) blink_ -= kBlinkPeriod;
  caret_->setVisible(blink_ < kBlinkPeriod / 2);
}

}  // namespace engine::ui

/*
 * A second small set of window helpers: text and labels from the game's tables, frame buttons with
 * a raw touch listener, the panel scale and the visible centre. Text and font name come from
 * game() and are empty when there is none. The label and button factories hand ownership to the
 * caller.
 */
#include "ui/windows/window_look.h"

#include <algorithm>

#include "app/game_calls.h"
#include "app/game_texts.h"
#include "engine/director.h"
#include "engine/log.h"

namespace dorvy::look {
namespace {
std::string boldFont() { return game() ? game()->texts().getBold_Font() : std::string(); }
}  // namespace

std::string text(int index) { return game() ? game()->texts().getText_at_Index(index) : std::string(); }

// The same font name goes to either renderer; the text table's system-font flag decides which one
// draws it.
std::unique_ptr<engine::Label> label(const std::string& s, float size, engine::Size box) {
  const bool system = game() && game()->texts().IsSystemFont();
  auto l = system ? engine::Label::createWithSystemFont(s, boldFont(), size, box, engine::TextHAlign::Center,
                                                        engine::TextVAlign::Center)
                  : engine::Label::createWithTTF(s, boldFont(), size, box, engine::TextHAlign::Center,
                                                 engine::TextVAlign::Center);
  if (l) l->setTextColor({255, 255, 255, 255});
  return l;
}

// Skips the system-font test that label() makes, so numbers are drawn with the TTF font in every
// language. The text colour is left at the engine's default.
std::unique_ptr<engine::Label> numberLabel(const std::string& s, float size) {
  return engine::Label::createWithTTF(s, boldFont(), size, {}, engine::TextHAlign::Center, engine::TextVAlign::Center);
}

// The listener receives every touch phase, so it must test for Ended itself if it should act on
// release only. The pressed look reuses the normal frame.
std::unique_ptr<engine::ui::Button> button(const std::string& normal, ButtonListener listener,
                                           const std::string& disabled) {
  auto b = engine::ui::Button::create(normal, normal, disabled, engine::ui::TextureSource::Frame);
  b->setPressedActionEnabled(false);
  b->addTouchEventListener(std::move(listener));
  return b;
}

// Only the larger gap can shrink the panel, and equal gaps leave 1. Example: a 720x1280 window
// with 720x1080 visible has gaps 0 and 200; if heightGap is 100 the scale is 1080 / 1280 = 0.84.
float fitScale(int widthGap, int heightGap) {
  const engine::Director& d = engine::Director::get();
  const engine::Size window = d.windowSize();
  const engine::Size visible = d.visibleSize();
  const int gx = static_cast<int>(window.width - visible.width);
  const int gy = static_cast<int>(window.height - visible.height);
  engine::log(" ChageView VisibleSize x = {}, y = {}, OrderSize x = {}, y = {}", visible.width, visible.height,
              window.width, window.height);
  float scale = 1;
  if (gx > widthGap && gx > gy) {
    scale = visible.width / window.width;
    engine::log(" ChageView  Scale = {}, width VisibleSize x = {}, OrderSize x = {}", scale, visible.width,
                window.width);
  }
  if (gx < gy && gy > heightGap && visible.height / window.height < scale) {
    scale = visible.height / window.height;
    engine::log(" ChageView  Scale = {}, height VisibleSize y = {}, OrderSize y = {}", scale, visible.height,
                window.height);
  }
  return scale;
}

// The origin is added because the visible area need not start at 0,0 when the screen crops the
// design size.
engine::Vec2 visibleCentre() {
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 o = d.visibleOrigin();
  const engine::Size v = d.visibleSize();
  return {o.x + v.width / 2, o.y + v.height / 2};
}

}  // namespace dorvy::look

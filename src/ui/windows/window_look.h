// Pieces that the calendar, the options and the quit confirmation build their widgets from: labels in the game's
// bold font, sprite-frame buttons bound to one listener, the fit of a panel made for the window size onto the
// visible area, and the visible centre.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/text/label.h"
#include "engine/types.h"
#include "engine/ui/button.h"

namespace dorvy::look {

using ButtonListener = std::function<void(engine::ui::Widget*, engine::ui::TouchEventType)>;

// Text n of the language table; empty without a GameManager.
std::string text(int index);
// A centred label: in the system font when the language needs it, else in the bold TrueType font.
std::unique_ptr<engine::Label> label(const std::string& s, float size, engine::Size box = {});
// A label in the bold TrueType font whatever the language (numbers).
std::unique_ptr<engine::Label> numberLabel(const std::string& s, float size);
// A sprite-frame button without press zoom whose looks are `normal` (and `disabled` when given).
std::unique_ptr<engine::ui::Button> button(const std::string& normal, ButtonListener listener,
                                           const std::string& disabled = {});
// The scale of a panel made for the window size on this screen: the width ratio when the whole-unit width gap
// exceeds `widthGap` and the height gap, then the height ratio when the height gap is the larger, exceeds
// `heightGap` and the ratio is smaller than the scale so far.
float fitScale(int widthGap = 50, int heightGap = 100);
// The centre of the visible rectangle.
engine::Vec2 visibleCentre();

}  // namespace dorvy::look

// Layout and motion shared by the game's windows and popups: labels in the game font, sprite-frame buttons wired to
// a handler, the panel fit to the visible area, the pop-in and shrink-out of a panel, coin counts with separators
// and table texts filled with integers.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/types.h"
#include "engine/ui/button.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
class SkeletonAnimation;
}  // namespace engine

namespace dorvy::kit {

// The text of the table; empty without a GameManager.
std::string text(int index);
// A centred label in the game's bold font (the system font for the languages the game fonts lack).
std::unique_ptr<engine::Label> label(const std::string& s, float size, engine::Size box = {});
// A sprite from the frame cache; null when the frame is missing.
std::unique_ptr<engine::Sprite> frame(const std::string& name);
// A button whose three looks are one frame; the handler runs on release only.
std::unique_ptr<engine::ui::Button> button(const std::string& frameName,
                                           std::function<void(engine::ui::Widget*)> onRelease);
// A button with a caption from the text table.
std::unique_ptr<engine::ui::Button> captionButton(const std::string& frameName, int textIndex, float size,
                                                  std::function<void(engine::ui::Widget*)> onRelease);
// Gives a white caption on a glossy button the rim a shade darker than the button's own hue, whatever that hue.
void rimCaption(engine::Label* caption);

// The scale that fits a panel made for the window size onto the visible area: the width ratio when the width gap
// is above `widthGap` and larger than the height gap, else the height ratio when the height gap is larger, above
// `heightGap` and the ratio smaller.
float fitScale(float widthGap = 50, float heightGap = 100);
// Grows from 0.2 to `rest` in `seconds` (each window its own) with a back ease-out, then runs `done`.
void popIn(engine::Node* panel, float rest, engine::Seconds seconds, std::function<void()> done);
// Shrinks to 0.2 in `seconds` with a back ease-in, then runs `done`.
void shrinkOut(engine::Node* panel, engine::Seconds seconds, std::function<void()> done);
// A one-shot particle burst, removed when it ends.
void burst(engine::Node* parent, const std::string& file, engine::Vec2 at, int z);

// 7, "12,345", "1,234,567".
std::string coins(int value);
// A table text used as a format: each "%d" (and any other conversion such as "%s" or "%i") takes the next
// integer, "%%" stays a percent sign, conversions past the given values come out empty. A zero-padded width
// ("%02d") pads the number; nothing else is read.
std::string fill(const std::string& format, std::initializer_list<long long> values);

// ---- Slides, dims and badges of the smaller windows ------------------------------------------------------------
// Moves a panel from just left of the visible area to its middle in `seconds` with a back ease-out, then runs `done`.
void slideInFromLeft(engine::Node* panel, engine::Seconds seconds, std::function<void()> done);
// Moves a panel back to just left of the visible area in `seconds` with a back ease-in, then runs `done`.
void slideOutToLeft(engine::Node* panel, float seconds, std::function<void()> done);
// The black backdrop of a window: "back_white.png" at the visible centre, scaled over the screen; null when the
// frame is missing.
std::unique_ptr<engine::Sprite> dim(std::uint8_t opacity, float scale = 14);
// The video badge's wiggle, for ever: 5 degrees, -5, 5, 0 (0.3 s each), then 1 s still.
engine::Action wiggle();
// A rewarded video ordered by a window: the reward type it pays, the "Watch_video1" event with its place, the
// request. False without a GameManager.
bool orderVideo(int rewardType, const std::string& where);
// The tap sound of every window button.
void tapSound();

// ---- Gauges -----------------------------------------------------------------------------------------------------
// A bar that fills from the left: `picture` as a progress timer at `at` in `holder`, filled to `percent`, drawn at
// `z`. Null when there is no holder or no picture.
engine::ProgressTimer* fillBar(engine::Node* holder, std::unique_ptr<engine::Sprite> picture, engine::Vec2 at,
                               float percent, int z = 1);

// Where a gauge's bar and count sit in its frame: the bar `barOffset` from the frame's centre at `barZ`, the count
// on the frame's centre at `countZ`.
struct GaugeLook {
  float percent = 0;
  engine::Vec2 barOffset{};
  int barZ = 1;
  int countZ = 3;
};
// The progress bar of the windows and popups: in a `frame` the caller has placed, a bar of `picture` filling from
// the left and the `count` label ("3/10", "42%") over it. Either part is null when its picture or label is.
struct ProgressBar {
  engine::ProgressTimer* bar = nullptr;
  engine::Label* count = nullptr;
};
ProgressBar progressBar(engine::Node* frame, std::unique_ptr<engine::Sprite> picture,
                        std::unique_ptr<engine::Label> count, const GaugeLook& look = {});

// ---- The mascot over a window ----------------------------------------------------------------------------------
// The otter's head, as the HUD shows it, looping `face` ("face1" calm, "happy", "sad"); null when the package
// lacks its skeleton. Windows set it behind their title so that it looks over the panel's top edge.
std::unique_ptr<engine::SkeletonAnimation> otterFace(const std::string& face);

}  // namespace dorvy::kit

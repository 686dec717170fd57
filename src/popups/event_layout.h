// Layout and motion shared by the live-event popups: design points mapped to the screen, the slide-in from the
// right, the gauge bar that fills left to right, and the player's language for the labels that change size by it.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/types.h"

namespace dorvy::event {

// A point of the 720 x 1280 design space on the visible screen.
engine::Vec2 designPoint(engine::Vec2 p);
// Adds a picture to `popup` at a design point and the popup's screen scale; null when the picture is missing.
engine::Sprite* placeAt(engine::Node* popup, std::unique_ptr<engine::Sprite> picture, engine::Vec2 at, float scale,
                        int z);
// The picture of a frame, or a blank sprite of `fallbackSize` when the frame is missing, so what is laid out on it
// still finds its places.
std::unique_ptr<engine::Sprite> frameOrBlank(const char* frame, engine::Size fallbackSize);
// A text label of the popup at a design point and the popup's screen scale; null when it cannot be made.
engine::Label* addText(engine::Node* popup, const std::string& text, float fontSize, engine::Vec2 at, float scale,
                       int z);
// Places the node 720 units right of where it stands and moves it back in `seconds` with a back ease-out.
void slideInFromRight(engine::Node* node, float seconds = 0.5f);
// The player's language code ("en", "de", ...).
std::string language();

}  // namespace dorvy::event

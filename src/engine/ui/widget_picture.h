// The pictures inside widgets: one frame shown as a plain sprite, or as a nine-slice when the widget stretches it
// by its cap insets. Shared by buttons and image views.
#pragma once

#include <memory>
#include <string_view>

#include "engine/node.h"
#include "engine/sprite_frame.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// A picture by name: an image file or a sheet frame. Null (reported once as a missing asset) when absent, and
// null without a report for an empty name.
SpriteFramePtr loadPicture(std::string_view name, TextureSource source);

// A sprite or a nine-slice of the frame; null for a null frame.
std::unique_ptr<Node> makePicture(const SpriteFramePtr& frame, bool scale9, Rect capInsets);

// The picture's own size, before any stretching.
Size pictureSize(const SpriteFramePtr& frame);

}  // namespace engine::ui

// Pictures made of demonstration frames: a part of a frame, a contact sheet of many, and an animated PNG of a run
// of frames, for the documentation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace playtest {

// The pixels of `image` inside the rectangle (x, y from the top left), clipped to the image.
engine::Image cropImage(const engine::Image& image, int x, int y, int width, int height);
// The image scaled down by `factor` (below 1), each pixel the mean of those it covers.
engine::Image shrinkImage(const engine::Image& image, float factor);
// The images in rows of `columns`, each in a cell of the largest one's size, on a dark ground with a gap of `gap`.
engine::Image contactSheet(const std::vector<engine::Image>& images, int columns, int gap);
// An animated PNG that shows the frames (all of the first one's size) one after the other, each for `delayMs`,
// looping for ever. Empty when a frame cannot be encoded.
std::vector<std::uint8_t> animatedPng(const std::vector<engine::Image>& frames, int delayMs);

}  // namespace playtest

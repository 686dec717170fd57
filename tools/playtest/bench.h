// The frame benchmark: a full board with a colour-bomb pair going off, drawn offscreen on the GL ES 2 renderer,
// beside a bare context of the same size that fills its screen three times a frame. One line of JSON, so that
// figures from different machines and commits can be set side by side.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace playtest {

struct BenchOptions {
  std::filesystem::path package;
  std::filesystem::path overlay;  // the test stages (build/fixtures); the bomb pair stands on one of them
  int stage = 43;                 // the test stage with two colour bombs side by side
  int width = 720, height = 1280;
  int bareFrames = 240;
  int stages = 0;  // when above 0: also starts this many stages in a row and reports memory and nodes
};

// Writes the JSON line; returns 0, or 1 with a message on `err` when it cannot measure.
int bench(const BenchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace playtest

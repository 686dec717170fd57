/*
 * Chooses one scale for the board from how much of the window is cut off on each axis. Only the
 * axis with the larger cut counts, and only beyond its slack; equal cuts leave the scale at 1.
 */
#include "board/rules/board_fit.h"

#include "engine/log.h"

namespace dorvy::rules {
namespace {
constexpr int kWidthCropSlack = 30;
constexpr int kHeightCropSlack = 50;
// A board cut by less than a tenth of the width stays whole.
constexpr float kWholeWidthScale = 0.9f;
}  // namespace

float boardFitScale(engine::Size window, engine::Size visible) {
  engine::log(" ChageView VisibleSize x = {:f}, y = {:f}, OrderSize x = {:f}, y = {:f}", visible.width, visible.height,
              window.width, window.height);
  // The cast drops the fraction, so a cut of 30.9 counts as 30 and stays within the slack.
  const int dw = static_cast<int>(window.width - visible.width);
  const int dh = static_cast<int>(window.height - visible.height);
  float s = 1;
  if (dw > kWidthCropSlack && dw > dh) {
    s = visible.width / window.width;
    // Of a width of 720, a visible 660 gives 0.917 and stays at 1, while 600 gives 0.833 and
    // shrinks the board.
    if (s >= kWholeWidthScale) {
      s = 1;
    } else {
      engine::log(" ChageView  Scale = {:f}, width VisibleSize x = {:f}, OrderSize x = {:f}", s, visible.width,
                  window.width);
    }
  } else if (dw < dh && dh > kHeightCropSlack) {
    s = visible.height / window.height;
    engine::log(" ChageView  Scale = {:f}, height VisibleSize y = {:f}, OrderSize y = {:f}", s, visible.height,
                window.height);
  }
  engine::log(" ChageView  Scale = {:f}", s);
  return s;
}

}  // namespace dorvy::rules

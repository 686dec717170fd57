// Obstacle and mission-object operations the removal calls, with the least behaviour that keeps a board running
// until their families replace them: nothing happens and nothing is reported as done.
#include "board/puzzle_play.h"

namespace dorvy {}  // namespace dorvy

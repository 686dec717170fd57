// A turn flow for the tests of one family: it counts the rests, settles and reshuffles it is told of, and is never
// busy.
#pragma once

#include "board/turn_flow.h"

namespace dorvy::testing {

class CountingTurnFlow : public TurnFlow {
 public:
  int rests = 0;
  int settles = 0;
  int reshuffles = 0;
  void rest() override { ++rests; }
  void settle() override { ++settles; }
  bool busy() const override { return false; }
  void reshuffle() override { ++reshuffles; }
};

}  // namespace dorvy::testing

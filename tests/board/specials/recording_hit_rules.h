// Hit rules for the specials' tests: the play board's decisions, with each landed hit handed to the test. A
// removal (a balloon's too, which also locks its cell) goes to `remove`, a special to `fire`; covers and stone
// marks change the state as on the play board, and every other hit is recorded in `landed`.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "board/rules/hit_rules.h"

namespace dorvy::testing {

class RecordingHitRules : public rules::HitRules {
 public:
  explicit RecordingHitRules(BoardState& state) : state_(state) {}

  std::function<void(Cell, float delay)> remove = [](Cell, float) {};
  std::function<void(Cell)> fire = [](Cell) {};
  std::vector<std::pair<Cell, rules::HitKind>>* landed = nullptr;

  void land(Cell c, rules::HitKind kind, float delay) override {
    using rules::HitKind;
    switch (kind) {
      case HitKind::FireSpecial:
        fire(c);
        return;
      case HitKind::Remove:
        remove(c, delay);
        return;
      case HitKind::Balloon:
        remove(c, delay);
        state_.moveLock[c] = true;
        break;
      case HitKind::HitBox:
        state_.boxHitMark[c] = false;
        break;
      case HitKind::MarkStone:
        state_.stoneHitMark[c] = true;
        state_.boxHitMark[c] = true;
        return;
      case HitKind::Passed:
        return;
      default:
        break;
    }
    if (landed) landed->emplace_back(c, kind);
  }

 private:
  BoardState& state_;
};

}  // namespace dorvy::testing

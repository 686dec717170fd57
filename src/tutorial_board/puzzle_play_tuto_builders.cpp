// What the demonstration board lays around and under its blocks for one area: the field's outline and inner
// corners, the warp and exit-gate images, the drop items, stones and butterfly stones of the block layer, the box
// and web covers, the bottom-layer objects and the statues. The rules are the main board's builder's; without an
// area or a level record a step has nothing to build and is skipped.
#include <algorithm>

#include "board/board_families.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

BoardBuilder& PuzzlePlaytuto::frameBuilder() {
  if (!parts_.builder) parts_.builder = std::make_unique<BoardBuilder>(*parts_.context, parts_, parts_, stage_);
  return *parts_.builder;
}

void PuzzlePlaytuto::CreateConnection_IN_Image() {
  if (!parts_.context || !mission()) return;
  frameBuilder().CreateConnection_IN_Image();
}

void PuzzlePlaytuto::CreateObjectOutGate_Image() {
  if (!parts_.context || !area()) return;
  frameBuilder().CreateObjectOutGate_Image();
}

void PuzzlePlaytuto::CreateMapObject_Stone_Crash() {
  if (parts_.context && area()) frameBuilder().CreateMapObject_Stone_Crash(false);
}

// A cover needs the block picture it hangs on: a cell without one is passed over.
void PuzzlePlaytuto::CreateMapBlock_ForTop() {
  if (parts_.context && area()) frameBuilder().CreateMapBlock_ForTop();
}

void PuzzlePlaytuto::buildStatues() {
  if (!parts_.context || !area()) return;
  const std::size_t before = state_.statues.size();
  frameBuilder().CreateMapObject_Statue();
  keepStatuesOnBoard(before);
}

// A statue whose rectangle leaves the board has cells no hit can reach: the ones built from `from` on that do are
// dropped with their pictures.
void PuzzlePlaytuto::keepStatuesOnBoard(std::size_t from) {
  auto off = [](const Object_Statue& s) {
    return !s.anchor.onBoard() || !s.anchor.offset(s.width - 1, s.height - 1).onBoard();
  };
  auto first = state_.statues.begin() + static_cast<std::ptrdiff_t>(std::min(from, state_.statues.size()));
  for (auto it = first; it != state_.statues.end(); ++it)
    if (off(*it))
      if (engine::Node* n = it->sprite.get()) n->removeFromParent();
  state_.statues.erase(std::remove_if(first, state_.statues.end(), off), state_.statues.end());
}

}  // namespace dorvy

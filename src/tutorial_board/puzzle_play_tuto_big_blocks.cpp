// The demonstration board's big blocks (strong box, cookie cabinet, bird house, bush, white chocolate and the
// dynamite block): their rule is the main board's, so the board asks the shared big-block and dynamite families,
// which keep the records in the board's BigBlocks list.
#include "board/board_families.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

bool PuzzlePlaytuto::Make_Big_Block(int kind, int x, int y, engine::Node* parent) {
  if (!parts_.bigBlocks || !Cell{x, y}.onBoard()) return false;
  return parts_.bigBlocks->Make_Big_Block(kind, {x, y}, parent ? parent : blockLayer());
}

}  // namespace dorvy

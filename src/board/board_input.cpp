/*
 * Turns touches into board moves. A press stores either selected_ or, with an item chosen on the
 * HUD, itemTarget_; the drag and release that follow act on what was stored. A drag past the
 * threshold hands the cell to the swap and clears the selection, so the release after it cannot
 * also fire a special. A touch the running lesson takes goes no further.
 */
#include "board/board_input.h"

namespace dorvy {

using rules::DragDirection;

bool BoardInput::movesLeft() const {
  // Without a mission the answer is false, which blocks press, drag and release alike. With a
  // moveCount of 20, input stops once 20 moves are used.
  const MapDataLight* m = ctx_.level.mission();
  return m && ctx_.counters.UserMoveCount < m->moveCount;
}

bool BoardInput::anyArmedBomb() const {
  for (const BlockType& b : ctx_.state.cells)
    if (b.special == SPECIAL_BOMB_ARMED || b.special == SPECIAL_BIG_BOMB_ARMED) return true;
  return false;
}

Cell BoardInput::hitTest(engine::Vec2 at) const {
  Cell hit = kNoCell;
  forEachCell([&](Cell c) {
    // forEachCell() is not left early, so this test keeps the first hit where the bounding boxes
    // of neighbours overlap.
    if (hit != kNoCell) return;
    const BlockType& b = ctx_.state.cells[c];
    engine::Node* sprite = b.sprite.get();
    if (b.kind == BLOCK_EMPTY || !sprite) return;
    if (sprite->boundingBox().contains(at)) hit = c;
  });
  return hit;
}

engine::Vec2 BoardInput::toBoardSpace(engine::Vec2 location) const {
  const engine::Node* layer = ctx_.parent.get();
  return layer ? layer->convertToNodeSpace(location) : location;
}

bool BoardInput::focusTutorialTouch(TouchPhase phase, engine::Vec2 location) {
  return ctx_.flow.lessonTouch(phase, location);
}

bool BoardInput::touchBegan(engine::Vec2 location) {
  if (focusTutorialTouch(TouchPhase::Began, location)) return true;
  return press(toBoardSpace(location));
}

void BoardInput::touchMoved(engine::Vec2 location) {
  if (focusTutorialTouch(TouchPhase::Moved, location)) return;
  drag(toBoardSpace(location));
}

void BoardInput::touchEnded(engine::Vec2 location) {
  if (focusTutorialTouch(TouchPhase::Ended, location)) return;
  release();
}

bool BoardInput::press(engine::Vec2 at) {
  BoardState& s = ctx_.state;
  BoardCounters& k = ctx_.counters;
  if (s.itemBusy || !movesLeft() || anyArmedBomb() || !s.isPlaying) return false;
  if (stage_.stageComplete()) {
    // The guard lets the first press on a completed stage raise the busy flags once; later presses
    // find Moving set and change nothing.
    if (!k.Moving && !s.tickLock) {
      k.Moving = true;
      s.matchMark.fill(false);
      ctx_.hud.setBoardActionBusy(true);
      ctx_.hud.setTurnActionBusy(true);
    }
    return false;
  }
  // Restarted before the hit test, so a press beside the blocks also delays the next hint.
  hintOps_.resetIdleTimer();
  const Cell c = hitTest(at);
  if (c == kNoCell) return false;
  pressAt_ = at;
  if (rules::tutorialRestricts(k.MapIndex, k.TutoIndex)) {
    if (rules::tutorialPressAllowed(k.MapIndex, k.TutoIndex, c)) {
      selected_ = c;
      s.scoreStep = 10;
    }
    // A press the tutorial forbids is still taken, but selects nothing, so the drag after it has
    // no cell to move.
    return true;
  }
  if (k.UseItemIndex >= 1 && k.UseItemIndex <= 3) {
    itemTarget_ = c;
    s.scoreStep = 10;
  } else if (k.UseItemIndex == 0 && !s.tickLock) {
    selected_ = c;
    s.scoreStep = 10;
  }
  return true;
}

bool BoardInput::drag(engine::Vec2 at) {
  if (ctx_.state.itemBusy || !movesLeft()) return false;
  if (selected_ == kNoCell) return true;
  // Measured from the press point, not from the last move, so a slow drag adds up until it passes
  // the threshold.
  const DragDirection d = rules::dragDirection(pressAt_, at, ctx_.tuning.dragThreshold);
  if (d == DragDirection::None) return true;
  const BoardCounters& k = ctx_.counters;
  if (!rules::tutorialDragAllowed(k.MapIndex, k.TutoIndex, selected_, d)) return true;
  swap_.Checking_BlockMove(selected_, d);
  clearSelection();
  return false;
}

void BoardInput::release() {
  BoardState& s = ctx_.state;
  BoardCounters& k = ctx_.counters;
  if (s.itemBusy || !movesLeft()) return;
  if (itemTarget_ != kNoCell) {
    // Read before the HUD clears its selection, because the item is still needed for the two calls
    // below.
    const int item = k.UseItemIndex;
    ctx_.hud.clearItemSelection();
    if (specialOps_.itemTakes(item, itemTarget_)) {
      // The busy flags go up before the item is applied; from here press, drag and release return
      // early while itemBusy is set.
      s.itemBusy = true;
      ctx_.hud.setBoardActionBusy(true);
      ctx_.hud.setTurnActionBusy(true);
      specialOps_.useItem(item, itemTarget_);
      selected_ = kNoCell;
      return;
    }
  } else if (k.UseItemIndex >= 1) {
    ctx_.hud.clearItemSelection();
  }
  if (selected_ != kNoCell) {
    const BlockType& b = s.cells[selected_];
    // A special already going off keeps its cell locked; a second tap on it fires nothing and costs nothing.
    if (b.special != SPECIAL_NONE && b.cover == COVER_NONE && !s.moveLock[selected_]) {
      stage_.specialTapped(selected_);
      // Tapping a special costs one move, while a tap on a plain block costs none.
      ++k.UserMoveCount;
    }
  }
  clearSelection();
}

void BoardInput::clearSelection() {
  selected_ = kNoCell;
  itemTarget_ = kNoCell;
}

// Returns true when the block can be moved, despite the name. The arguments are swapped into the
// cell: row 2, column 5 is x 5, y 2.
bool BoardInput::isDontMove_Block(int row, int column) const {
  const BoardState& s = ctx_.state;
  const Cell c{column, row};
  if (!c.onBoard() || !s.inUse(c)) return false;
  const BlockType& b = s.cells[c];
  if (b.kind == BLOCK_EMPTY || (b.kind >= BLOCK_STONE && b.kind <= BLOCK_INFECTION_AREA) || b.cover != COVER_NONE)
    return false;
  // Kinds in this range stay put except the four named here. The tests compare ranges, so the
  // order of the block kinds matters.
  if (b.kind >= BLOCK_PINWHEEL && b.kind <= BLOCK_BIG_PART_33)
    return b.kind == BLOCK_PIG || b.kind == BLOCK_WHITE_CHOCOLATE_2 || b.kind == BLOCK_WHITE_CHOCOLATE_3 ||
           b.kind == BLOCK_COIN;
  return true;
}

}  // namespace dorvy

#include "board/board_input.h"

#include <utility>

#include "board/rules/moves.h"
#include "engine/action.h"

namespace dorvy {

using rules::DragDirection;

namespace {

constexpr float kNudge = 10;  // units a refused block moves toward the drag
constexpr engine::Seconds kNudgeTime = 0.1f;
constexpr engine::Seconds kSlideBackWait = 0.3f;  // the slide there and back
constexpr float kBlockScale = 0.5f;

engine::Vec2 nudgeOffset(DragDirection d) {
  switch (d) {
    case DragDirection::Left:
      return {-kNudge, 0};
    case DragDirection::Up:
      return {0, kNudge};
    case DragDirection::Right:
      return {kNudge, 0};
    case DragDirection::Down:
      return {0, -kNudge};
    case DragDirection::None:
      break;
  }
  return {};
}

// A slide to `to` over the swap time, squashing to `squash` and back on the way.
engine::Action swapSlide(engine::Seconds t, engine::Vec2 to, float squash) {
  using namespace engine;
  return spawn(moveTo(t, to), sequence(scaleTo(t / 2, squash), scaleTo(t / 2, kBlockScale)));
}

}  // namespace

bool BoardInput::movesLeft() const {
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
    if (!k.Moving && !s.tickLock) {
      k.Moving = true;
      s.matchMark.fill(false);
      ctx_.hud.setBoardActionBusy(true);
      ctx_.hud.setTurnActionBusy(true);
    }
    return false;
  }
  hintOps_.resetIdleTimer();
  const Cell c = hitTest(at);
  if (c == kNoCell) return false;
  pressAt_ = at;
  if (rules::tutorialRestricts(k.MapIndex, k.TutoIndex)) {
    if (rules::tutorialPressAllowed(k.MapIndex, k.TutoIndex, c)) {
      selected_ = c;
      s.scoreStep = 10;
    }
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
  const DragDirection d = rules::dragDirection(pressAt_, at, ctx_.tuning.dragThreshold);
  if (d == DragDirection::None) return true;
  const BoardCounters& k = ctx_.counters;
  if (!rules::tutorialDragAllowed(k.MapIndex, k.TutoIndex, selected_, d)) return true;
  direction_ = d;
  Checking_BlockMove();
  return false;
}

void BoardInput::release() {
  BoardState& s = ctx_.state;
  BoardCounters& k = ctx_.counters;
  if (s.itemBusy || !movesLeft()) return;
  if (itemTarget_ != kNoCell) {
    const int item = k.UseItemIndex;
    ctx_.hud.clearItemSelection();
    if (specialOps_.itemTakes(item, itemTarget_)) {
      s.itemBusy = true;
      ctx_.hud.setBoardActionBusy(true);
      ctx_.hud.setTurnActionBusy(true);
      specialOps_.useItem(item, itemTarget_);
      selected_ = kNoCell;
      direction_ = DragDirection::None;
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
      ++k.UserMoveCount;
    }
  }
  clearSelection();
}

void BoardInput::clearSelection() {
  selected_ = kNoCell;
  itemTarget_ = kNoCell;
  direction_ = DragDirection::None;
}

void BoardInput::Checking_BlockMove() {
  BoardState& s = ctx_.state;
  hintOps_.stopHints();
  const Cell from = selected_;
  const DragDirection d = direction_;
  if (from == kNoCell || !s.cells[from].sprite) {
    clearSelection();
    return;
  }
  const Cell to = rules::neighbourIn(from, d);
  const bool possible = to.onBoard() && s.cells[to].sprite && rules::isPossible_MoveBlock(s.cells[to]) &&
                        rules::isPossible_MoveBlock(s.cells[from]) &&
                        rules::Check_Block_MoveAble_for_FiveMatch(s, s.cells[from], s.cells[to]) && !s.moveLock[from] &&
                        !s.moveLock[to] && !s.fall[from].moving && !s.fall[to].moving;
  if (!possible) {
    BlockMoveAction_UserDrag_Moveimpossible(from, d);
    clearSelection();
    return;
  }
  std::swap(s.cells[from], s.cells[to]);
  if (rules::Check_Block_MoveAble(s, from, to)) {
    s.swapFrom = from;
    s.swapTo = to;
    animateSwap(from, to);
    swap_.accepted(from, to);
  } else {
    std::swap(s.cells[from], s.cells[to]);
    BlockMoveAction_UserDrag_MoveAndOrigin(from, d);
  }
  clearSelection();
}

void BoardInput::BlockMoveAction_UserDrag_Moveimpossible(Cell c, DragDirection d) {
  const BlockType& b = ctx_.state.cells[c];
  if (b.cover == COVER_BOX || b.kind == BLOCK_EMPTY || b.kind == BLOCK_STONE || b.kind == BLOCK_BUTTERFLY_STONE ||
      b.kind == BLOCK_INFECTION_AREA)
    return;
  engine::Node* sprite = b.sprite.get();
  if (!sprite) return;
  const engine::Action there = engine::easeSineOut(engine::moveBy(kNudgeTime, nudgeOffset(d)));
  sprite->run(engine::sequence(there, engine::reverseOf(there)));
}

void BoardInput::animateSwap(Cell from, Cell to) {
  BoardState& s = ctx_.state;
  // The records are already exchanged: the dragged block now belongs to `to`.
  engine::Node* dragged = s.cells[to].sprite.get();
  engine::Node* other = s.cells[from].sprite.get();
  if (!dragged || !other) return;
  dragged->stopAction(BoardTag::LandingBounce);
  other->stopAction(BoardTag::LandingBounce);
  const engine::Seconds t = ctx_.tuning.swapTime;
  other->run(swapSlide(t, ctx_.geometry.centre(from), 0.65f), BoardTag::SwapMotion);
  dragged->run(swapSlide(t, ctx_.geometry.centre(to), 0.35f), BoardTag::SwapMotion);
  if (other->localZOrder() <= dragged->localZOrder()) {
    other->setLocalZOrder(11);
    dragged->setLocalZOrder(10);
  }
  ctx_.hud.setBoardActionBusy(true);
  ctx_.hud.setTurnActionBusy(true);
}

void BoardInput::BlockMoveAction_UserDrag_MoveAndOrigin(Cell c, DragDirection d) {
  BoardState& s = ctx_.state;
  const Cell other = rules::neighbourIn(c, d);
  const BlockType& b = s.cells[c];
  if (b.cover == COVER_BOX || b.kind == BLOCK_EMPTY || b.kind == BLOCK_STONE || b.kind == BLOCK_BUTTERFLY_STONE ||
      b.kind == BLOCK_INFECTION_AREA)
    return;
  engine::Node* mine = b.sprite.get();
  engine::Node* theirs = s.cells[other].sprite.get();
  if (!mine || !theirs) return;
  const engine::Seconds t = ctx_.tuning.swapTime;
  const engine::Vec2 here = ctx_.geometry.centre(c);
  const engine::Vec2 there = ctx_.geometry.centre(other);
  theirs->run(engine::sequence(swapSlide(t, here, 0.35f), swapSlide(t, there, 0.35f)));
  mine->run(engine::sequence(swapSlide(t, there, 0.65f), swapSlide(t, here, 0.65f)));
  if (theirs->localZOrder() >= mine->localZOrder()) {
    mine->setLocalZOrder(11);
    theirs->setLocalZOrder(10);
  }
  s.tickLock = true;
  s.badInfectionBroken = true;
  s.infectionAreaBroken = true;
  if (engine::Node* parent = ctx_.parent.get())
    parent->run(engine::sequence(engine::delay(kSlideBackWait),
                                 engine::call([this] { BlockMoveAction_UserDrag_MoveEndCheck(); })));
}

void BoardInput::BlockMoveAction_UserDrag_MoveEndCheck() {
  ctx_.state.tickLock = false;
  ctx_.counters.Moving = true;
  ctx_.state.matchMark.fill(false);
  ctx_.hud.setBoardActionBusy(true);
  ctx_.hud.setTurnActionBusy(true);
}

bool BoardInput::isDontMove_Block(int row, int column) const {
  const BoardState& s = ctx_.state;
  const Cell c{column, row};
  if (!c.onBoard() || !s.inUse(c)) return false;
  const BlockType& b = s.cells[c];
  if (b.kind == BLOCK_EMPTY || (b.kind >= BLOCK_STONE && b.kind <= BLOCK_INFECTION_AREA) || b.cover != COVER_NONE)
    return false;
  if (b.kind >= BLOCK_PINWHEEL && b.kind <= BLOCK_BIG_PART_33)
    return b.kind == BLOCK_PIG || b.kind == BLOCK_WHITE_CHOCOLATE_2 || b.kind == BLOCK_WHITE_CHOCOLATE_3 ||
           b.kind == BLOCK_COIN;
  return true;
}

}  // namespace dorvy

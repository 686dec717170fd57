#include <utility>

#include "board/board_families.h"
#include "board/rules/input_rules.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "tutorial_board/combination_table.h"
#include "tutorial_board/match_check.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/touch_rules.h"

namespace dorvy {

namespace {

constexpr float kDragThreshold = 35;
constexpr engine::Seconds kSwapSlide = 0.2f;
constexpr engine::Seconds kPlainSwapEnd = 0.25f;
constexpr int kMoveHandZ = 2200, kTouchHandZ = 1500;

// The slide of one swapped block onto the other's place, squashed on the way.
engine::Action swapSlide(engine::Vec2 to, float squash) {
  using namespace engine;
  return spawn(moveTo(kSwapSlide, to), sequence(scaleTo(0.1f, squash), scaleTo(0.1f, 0.5f)));
}

}  // namespace

bool PuzzlePlaytuto::validCell(int x, int y) { return Cell{x, y}.onBoard(); }

engine::Vec2 PuzzlePlaytuto::worldPosition(Cell c) const {
  const engine::Node* layer = blockLayer();
  return layer ? layer->convertToWorldSpace(geometry_.centre(c)) : geometry_.centre(c);
}

// ---- Touches ------------------------------------------------------------------------------------------------------

engine::Vec2 PuzzlePlaytuto::toBoardSpace(engine::Vec2 location) const {
  const engine::Node* layer = blockLayer();
  return layer ? layer->convertToNodeSpace(location) : location;
}

bool PuzzlePlaytuto::TouchBegin_CheckPuzzle(engine::Vec2 location) {
  if (records_.TouchLock || !state_.isPlaying) return false;
  Remove_Arrow_Effect();
  // A lesson step may refuse the touch outright, before anything is hit.
  const tuto::TutorialTouchRule rule = tuto::tutorialTouchRule(counters_.MapIndex, counters_.TutoIndex);
  if (rule.refusesTouch()) return false;
  const engine::Vec2 p = toBoardSpace(location);
  touchStart_ = location;
  touchPrevious_ = location;
  Cell hit = kNoCell;
  forEachCell([&](Cell c) {
    if (hit != kNoCell) return;
    const BlockType& b = state_.cells[c];
    const engine::Node* n = b.sprite.get();
    if (b.hasBlock() && n && n->boundingBox().contains(p)) hit = c;
  });
  if (hit == kNoCell) return false;
  engine::log(" TouchBegin_CheckPuzzle getLocation x = {}, y = {}", hit.x, hit.y);
  engine::Node* sprite = state_.cells[hit].sprite.get();
  // Under a lesson's cell list only those cells are selected, whatever item is chosen; another block is taken
  // and selects nothing.
  if (rule.limitsSelection()) {
    if (rule.selects(hit)) {
      records_.SelectSprite = sprite;
      records_.SelectPos = hit;
      state_.scoreStep = 10;
    }
    return true;
  }
  // With an item chosen the block becomes its target instead of the block to swap.
  const int item = counters_.UseItemIndex;
  if (item == 0) {
    records_.SelectSprite = sprite;
  } else if (item >= 1 && item <= 3) {
    records_.ItemTargetSprite = sprite;
  } else {
    return true;
  }
  records_.SelectPos = hit;
  state_.scoreStep = 10;
  return true;
}

bool PuzzlePlaytuto::TouchMove_CheckPuzzle(engine::Vec2 location) {
  if (records_.TouchLock) return false;
  const engine::Vec2 world = convertToWorldSpace(location);
  const engine::Vec2 start = toBoardSpace(touchStart_), now = toBoardSpace(location);
  const char* format = " TouchMove_CheckPuzzle getLocation x = {:f}, y = {:f}, getPreviousLocation x = {:f}, y = {:f}";
  engine::log(fmt::runtime(format), touchStart_.x, touchStart_.y, touchPrevious_.x, touchPrevious_.y);
  engine::log(fmt::runtime(format), location.x, location.y, touchPrevious_.x, touchPrevious_.y);
  engine::log(fmt::runtime(format), location.x, location.y, world.x, world.y);
  engine::log(fmt::runtime(format), location.x, location.y, now.x, now.y);
  touchPrevious_ = location;
  if (!records_.SelectSprite) return true;
  const rules::DragDirection direction = rules::dragDirection(start, now, kDragThreshold);
  if (direction == rules::DragDirection::None) return true;
  // A lesson step may refuse the direction, or take it only from one cell; the selection stays either way.
  const tuto::TutorialTouchRule rule = tuto::tutorialTouchRule(counters_.MapIndex, counters_.TutoIndex);
  if (!rule.allowsDrag(records_.SelectPos, direction)) return true;
  records_.MoveDirection = static_cast<int>(direction);
  Checking_BlockMove();
  return true;
}

void PuzzlePlaytuto::clearSelection() {
  records_.SelectSprite = nullptr;
  records_.SelectPos = kNoCell;
  records_.MoveDirection = 0;
}

void PuzzlePlaytuto::Checking_BlockMove() {
  if (!records_.SelectSprite) return;
  // A drag is not a tap: the next tap starts a new pair.
  records_.LastTapPos = tuto::kNoTap;
  MatchAble_Action_AllStop();
  static constexpr Cell kSteps[5] = {{0, 0}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  if (records_.MoveDirection < 1 || records_.MoveDirection > 4) return;
  const Cell from = records_.SelectPos;
  const Cell to = from.offset(kSteps[records_.MoveDirection].x, kSteps[records_.MoveDirection].y);
  // Toward the edge or an empty cell the selection stays, so that the same touch may still swap.
  if (!to.onBoard() || !state_.cells[to].sprite) return;
  // Nor does a cell whose block is held by its move lock.
  if (!isPossible_MoveBlock(to) || !isPossible_MoveBlock(from) || state_.moveLock[to] || state_.moveLock[from]) {
    clearSelection();
    return;
  }
  Action_BlockChange(state_.cells[to], state_.cells[from], to.x, to.y);
  std::swap(state_.cells[from], state_.cells[to]);
  swap_.MovePos1 = from;
  swap_.MovePos2 = to;
  clearSelection();
}

void PuzzlePlaytuto::TouchEnd_CheckPuzzle(engine::Vec2) {
  if (records_.TouchLock) return;
  const int item = counters_.UseItemIndex;
  if (records_.ItemTargetSprite && items_->useItemOnTarget(item)) return;
  // The item was not used: the HUD is told that none is chosen (the board's own choice stays as it is).
  if (item >= 1) host().clearItemSelection();
  records_.SelectSprite = nullptr;
  records_.ItemTargetSprite = nullptr;
  const Cell at = records_.SelectPos;
  records_.SelectPos = kNoCell;
  records_.MoveDirection = 0;
  // Nothing selected, or a drag before: no tap.
  if (at == kNoCell) return;
  if (records_.LastTapPos != at) {
    records_.LastTapPos = at;
    return;
  }
  // A second tap on the same cell fires it; a covered cell waits for the cover to go. A move is counted only when
  // a special went off.
  if (state_.cells[at].cover != COVER_NONE) return;
  records_.LastTapPos = tuto::kNoTap;
  if (tapCell(at)) ++counters_.UserMoveCount;
}

bool PuzzlePlaytuto::tapCell(Cell c) {
  if (!c.onBoard() || !parts_.specials || state_.cells[c].special == SPECIAL_NONE) return false;
  rules::prepareTappedSpecial(state_, c);
  return parts_.fireSpecial(c);
}

// ---- The swap -----------------------------------------------------------------------------------------------------

void PuzzlePlaytuto::Action_BlockChange(tuto::BlockTypeTuto& target, tuto::BlockTypeTuto& source, int x, int y) {
  engine::Node* s = source.sprite.get();
  engine::Node* t = target.sprite.get();
  if (!s || !t) return;
  const engine::Vec2 ps = s->position(), pt = t->position();
  s->run(swapSlide(pt, 0.6f));
  t->run(swapSlide(ps, 0.4f));
  if (s->localZOrder() <= t->localZOrder()) {
    s->setLocalZOrder(11);
    t->setLocalZOrder(10);
  }
  const Cell to{x, y}, from = records_.SelectPos;
  swap_.SwapTargetPos = to;
  swap_.SwapSourcePos = from;
  Make_Effect_Blocks(to.x, to.y);
  Make_Effect_Blocks(from.x, from.y);
  const rules::Combination c = tuto::tutoCombinationOf(target.special, target.kind, source.special, source.kind);
  if (c != rules::Combination::None && parts_.combinations) {
    state_.colourBombBusy = true;
    if (c == rules::Combination::FishFish) {
      host().playCharacterFace(1);
      ++counters_.UserMoveCount;
    }
    if (c == rules::Combination::ColourBombPlain || c == rules::Combination::ColourBombLine ||
        c == rules::Combination::ColourBombBomb)
      Make_SpineEffect_FiveMatch(cellCentre(to));
    if (c == rules::Combination::ColourBombPlain) setting_tutorial_Off();
    // The combination reads the cells once the caller has exchanged them.
    runAfter(*parts_.context, tuning_.combinations.info(c).startDelay, [this, c] { runCombination(c); });
    return;
  }
  t->setVisible(true);
  runAfter(*parts_.context, kPlainSwapEnd, [this] { EndAction_BlockChange(); });
}

// ---- The demonstration hooks --------------------------------------------------------------------------------------

void PuzzlePlaytuto::Tutorial_MoveBlock(int a, int b, int c, int d) {
  if (!validCell(a, b) || !validCell(c, d)) return;
  const Cell from{a, b}, to{c, d};
  records_.SelectPos = from;
  Action_BlockChange(state_.cells[to], state_.cells[from], to.x, to.y);
  swap_.MovePos1 = to;
  swap_.MovePos2 = from;
  std::swap(state_.cells[from], state_.cells[to]);
}

engine::Node* PuzzlePlaytuto::hand(int z) {
  if (engine::Node* h = HandSprite.get()) return h;
  auto made = engine::Sprite::create("play/tutorial_icon_hand.png");
  if (!made) made = engine::Sprite::create();
  made->setOpacity(0);
  engine::Node* h = addChild(std::move(made), z);
  HandSprite = h;
  return h;
}

engine::Vec2 PuzzlePlaytuto::handPoint(Cell c) const {
  const engine::Node* h = HandSprite.get();
  const engine::Size size = h ? h->contentSize() : engine::Size{};
  const engine::Node* layer = blockLayer();
  const engine::Vec2 centre = layer ? layer->convertToWorldSpace(geometry_.centre(c)) : geometry_.centre(c);
  return convertToNodeSpace(centre) + engine::Vec2{size.width / 2 - 10, 10 - size.height / 2};
}

void PuzzlePlaytuto::Tutorial_MoveHand(int a, int b, int c, int d) {
  if (!validCell(a, b) || !validCell(c, d)) return;
  engine::Node* h = hand(kMoveHandZ);
  using namespace engine;
  h->setPosition(handPoint(Cell{a, b}));
  h->setVisible(true);
  h->run(fadeIn(0.05f));
  h->run(sequence(engine::moveTo(0.5f, handPoint(Cell{c, d})), fadeOut(0.1f), hide()));
}

void PuzzlePlaytuto::Tutorial_TouchHand(int x, int y) {
  if (!validCell(x, y)) return;
  engine::Node* h = hand(kTouchHandZ);
  using namespace engine;
  const Vec2 p0 = handPoint(Cell{x, y});
  const Size size = h->contentSize();
  h->setPosition(p0);
  h->setVisible(true);
  h->run(fadeIn(0.05f));
  h->run(sequence(spawn(engine::moveTo(0.25f, p0 + Vec2{-0.1f * size.width, 0.1f * size.height}), scaleTo(0.25f, 0.8f)),
                  spawn(engine::moveTo(0.25f, p0 + Vec2{0.1f * size.width, -0.1f * size.height}), scaleTo(0.25f, 1.0f)),
                  hide(), scaleTo(0.5f, 1.0f)));
}

void PuzzlePlaytuto::Tutorial_Touched(int x, int y) {
  if (!validCell(x, y)) return;
  const Cell c{x, y};
  if (state_.cells[c].cover == COVER_NONE) tapCell(c);
}

}  // namespace dorvy

namespace dorvy {

bool PuzzlePlaytuto::isPossible_MoveBlock(Cell c) const {
  if (!c.onBoard()) return false;
  const BlockType& b = state_.cells[c];
  if (b.cover == COVER_WEB || b.cover == COVER_BOX) return false;
  const int k = b.kind;
  return !(k == 9 || k == 10 || k == 11 || k == 16 || k == 17 || (k >= 19 && k <= 28) || k == 32 || k == 33);
}

void PuzzlePlaytuto::Remove_Arrow_Effect() {
  stopAllActionsByTag(1122);
  records_.ArrowStepCount = 0;
  for (auto& h : records_.ArrowEffects)
    if (engine::Node* n = h.get()) n->removeFromParent();
  records_.ArrowEffects.clear();
  if (parts_.hints) parts_.hints->clearArrows();
}

}  // namespace dorvy

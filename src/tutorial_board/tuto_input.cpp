// The demonstration board's touches, its swap and the demonstration hooks with their hand hints.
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
#include "tutorial_board/tuto_input.h"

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

namespace tuto {

TutoInput::TutoInput(PuzzlePlaytuto& board) : board_(board) {}

bool TutoInput::validCell(int x, int y) { return Cell{x, y}.onBoard(); }

engine::Vec2 TutoInput::toBoardSpace(engine::Vec2 location) const {
  const engine::Node* layer = board_.blockLayer();
  return layer ? layer->convertToNodeSpace(location) : location;
}

bool TutoInput::TouchBegin_CheckPuzzle(engine::Vec2 location) {
  if (board_.records_.TouchLock || !board_.state_.isPlaying) return false;
  Remove_Arrow_Effect();
  // A lesson step may refuse the touch outright, before anything is hit.
  const tuto::TutorialTouchRule rule = tuto::tutorialTouchRule(board_.counters_.MapIndex, board_.counters_.TutoIndex);
  if (rule.refusesTouch()) return false;
  const engine::Vec2 p = toBoardSpace(location);
  touchStart_ = location;
  touchPrevious_ = location;
  Cell hit = kNoCell;
  forEachCell([&](Cell c) {
    if (hit != kNoCell) return;
    const BlockType& b = board_.state_.cells[c];
    const engine::Node* n = b.sprite.get();
    if (b.hasBlock() && n && n->boundingBox().contains(p)) hit = c;
  });
  if (hit == kNoCell) return false;
  engine::log(" TouchBegin_CheckPuzzle getLocation x = {}, y = {}", hit.x, hit.y);
  engine::Node* sprite = board_.state_.cells[hit].sprite.get();
  // Under a lesson's cell list only those cells are selected, whatever item is chosen; another block is taken
  // and selects nothing.
  if (rule.limitsSelection()) {
    if (rule.selects(hit)) {
      board_.records_.SelectSprite = sprite;
      board_.records_.SelectPos = hit;
      board_.state_.scoreStep = 10;
    }
    return true;
  }
  // With an item chosen the block becomes its target instead of the block to swap.
  const int item = board_.counters_.UseItemIndex;
  if (item == 0) {
    board_.records_.SelectSprite = sprite;
  } else if (item >= 1 && item <= 3) {
    board_.records_.ItemTargetSprite = sprite;
  } else {
    return true;
  }
  board_.records_.SelectPos = hit;
  board_.state_.scoreStep = 10;
  return true;
}

bool TutoInput::TouchMove_CheckPuzzle(engine::Vec2 location) {
  if (board_.records_.TouchLock) return false;
  const engine::Vec2 world = board_.convertToWorldSpace(location);
  const engine::Vec2 start = toBoardSpace(touchStart_), now = toBoardSpace(location);
  const char* format = " TouchMove_CheckPuzzle getLocation x = {:f}, y = {:f}, getPreviousLocation x = {:f}, y = {:f}";
  engine::log(fmt::runtime(format), touchStart_.x, touchStart_.y, touchPrevious_.x, touchPrevious_.y);
  engine::log(fmt::runtime(format), location.x, location.y, touchPrevious_.x, touchPrevious_.y);
  engine::log(fmt::runtime(format), location.x, location.y, world.x, world.y);
  engine::log(fmt::runtime(format), location.x, location.y, now.x, now.y);
  touchPrevious_ = location;
  if (!board_.records_.SelectSprite) return true;
  const rules::DragDirection direction = rules::dragDirection(start, now, kDragThreshold);
  if (direction == rules::DragDirection::None) return true;
  // A lesson step may refuse the direction, or take it only from one cell; the selection stays either way.
  const tuto::TutorialTouchRule rule = tuto::tutorialTouchRule(board_.counters_.MapIndex, board_.counters_.TutoIndex);
  if (!rule.allowsDrag(board_.records_.SelectPos, direction)) return true;
  board_.records_.MoveDirection = static_cast<int>(direction);
  Checking_BlockMove();
  return true;
}

void TutoInput::clearSelection() {
  board_.records_.SelectSprite = nullptr;
  board_.records_.SelectPos = kNoCell;
  board_.records_.MoveDirection = 0;
}

void TutoInput::Checking_BlockMove() {
  if (!board_.records_.SelectSprite) return;
  // A drag is not a tap: the next tap starts a new pair.
  board_.records_.LastTapPos = tuto::kNoTap;
  board_.MatchAble_Action_AllStop();
  static constexpr Cell kSteps[5] = {{0, 0}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  if (board_.records_.MoveDirection < 1 || board_.records_.MoveDirection > 4) return;
  const Cell from = board_.records_.SelectPos;
  const Cell to = from.offset(kSteps[board_.records_.MoveDirection].x, kSteps[board_.records_.MoveDirection].y);
  // Toward the edge or an empty cell the selection stays, so that the same touch may still swap.
  if (!to.onBoard() || !board_.state_.cells[to].sprite) return;
  // Nor does a cell whose block is held by its move lock.
  if (!isPossible_MoveBlock(to) || !isPossible_MoveBlock(from) || board_.state_.moveLock[to] ||
      board_.state_.moveLock[from]) {
    clearSelection();
    return;
  }
  Action_BlockChange(board_.state_.cells[to], board_.state_.cells[from], to.x, to.y);
  std::swap(board_.state_.cells[from], board_.state_.cells[to]);
  board_.swap_.MovePos1 = from;
  board_.swap_.MovePos2 = to;
  clearSelection();
}

void TutoInput::TouchEnd_CheckPuzzle(engine::Vec2) {
  if (board_.records_.TouchLock) return;
  const int item = board_.counters_.UseItemIndex;
  if (board_.records_.ItemTargetSprite && board_.items_->useItemOnTarget(item)) return;
  // The item was not used: the HUD is told that none is chosen (the board's own choice stays as it is).
  if (item >= 1) board_.host().hud.clearItemSelection();
  board_.records_.SelectSprite = nullptr;
  board_.records_.ItemTargetSprite = nullptr;
  const Cell at = board_.records_.SelectPos;
  board_.records_.SelectPos = kNoCell;
  board_.records_.MoveDirection = 0;
  // Nothing selected, or a drag before: no tap.
  if (at == kNoCell) return;
  if (board_.records_.LastTapPos != at) {
    board_.records_.LastTapPos = at;
    return;
  }
  // A second tap on the same cell fires it; a covered cell waits for the cover to go. A move is counted only when
  // a special went off.
  if (board_.state_.cells[at].cover != COVER_NONE) return;
  board_.records_.LastTapPos = tuto::kNoTap;
  if (tapCell(at)) ++board_.counters_.UserMoveCount;
}

bool TutoInput::tapCell(Cell c) {
  if (!c.onBoard() || !board_.parts_.specials || board_.state_.cells[c].special == SPECIAL_NONE) return false;
  rules::prepareTappedSpecial(board_.state_, c);
  return board_.parts_.fireSpecial(c);
}

void TutoInput::Action_BlockChange(tuto::BlockTypeTuto& target, tuto::BlockTypeTuto& source, int x, int y) {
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
  const Cell to{x, y}, from = board_.records_.SelectPos;
  board_.swap_.SwapTargetPos = to;
  board_.swap_.SwapSourcePos = from;
  board_.Make_Effect_Blocks(to.x, to.y);
  board_.Make_Effect_Blocks(from.x, from.y);
  const rules::Combination c = tuto::tutoCombinationOf(target.special, target.kind, source.special, source.kind);
  if (c != rules::Combination::None && board_.parts_.combinations) {
    board_.state_.colourBombBusy = true;
    if (c == rules::Combination::FishFish) {
      board_.host().hud.playCharacterFace(1);
      ++board_.counters_.UserMoveCount;
    }
    if (c == rules::Combination::ColourBombPlain || c == rules::Combination::ColourBombLine ||
        c == rules::Combination::ColourBombBomb)
      board_.Make_SpineEffect_FiveMatch(board_.cellCentre(to));
    if (c == rules::Combination::ColourBombPlain) board_.setting_tutorial_Off();
    // The combination reads the cells once the caller has exchanged them.
    runAfter(*board_.parts_.context, board_.tuning_.combinations.info(c).startDelay,
             [this, c] { board_.runCombination(c); });
    return;
  }
  t->setVisible(true);
  runAfter(*board_.parts_.context, kPlainSwapEnd, [this] { board_.EndAction_BlockChange(); });
}

void TutoInput::Tutorial_MoveBlock(int a, int b, int c, int d) {
  if (!validCell(a, b) || !validCell(c, d)) return;
  const Cell from{a, b}, to{c, d};
  board_.records_.SelectPos = from;
  Action_BlockChange(board_.state_.cells[to], board_.state_.cells[from], to.x, to.y);
  board_.swap_.MovePos1 = to;
  board_.swap_.MovePos2 = from;
  std::swap(board_.state_.cells[from], board_.state_.cells[to]);
}

engine::Node* TutoInput::hand(int z) {
  if (engine::Node* h = board_.HandSprite.get()) return h;
  auto made = engine::Sprite::create("play/tutorial_icon_hand.png");
  if (!made) made = engine::Sprite::create();
  made->setOpacity(0);
  engine::Node* h = board_.addChild(std::move(made), z);
  board_.HandSprite = h;
  return h;
}

engine::Vec2 TutoInput::handPoint(Cell c) const {
  const engine::Node* h = board_.HandSprite.get();
  const engine::Size size = h ? h->contentSize() : engine::Size{};
  const engine::Node* layer = board_.blockLayer();
  const engine::Vec2 centre =
      layer ? layer->convertToWorldSpace(board_.geometry_.centre(c)) : board_.geometry_.centre(c);
  return board_.convertToNodeSpace(centre) + engine::Vec2{size.width / 2 - 10, 10 - size.height / 2};
}

void TutoInput::Tutorial_MoveHand(int a, int b, int c, int d) {
  if (!validCell(a, b) || !validCell(c, d)) return;
  engine::Node* h = hand(kMoveHandZ);
  using namespace engine;
  h->setPosition(handPoint(Cell{a, b}));
  h->setVisible(true);
  h->run(fadeIn(0.05f));
  h->run(sequence(engine::moveTo(0.5f, handPoint(Cell{c, d})), fadeOut(0.1f), hide()));
}

void TutoInput::Tutorial_TouchHand(int x, int y) {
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

void TutoInput::Tutorial_Touched(int x, int y) {
  if (!validCell(x, y)) return;
  const Cell c{x, y};
  if (board_.state_.cells[c].cover == COVER_NONE) tapCell(c);
}

bool TutoInput::isPossible_MoveBlock(Cell c) const {
  if (!c.onBoard()) return false;
  const BlockType& b = board_.state_.cells[c];
  if (b.cover == COVER_WEB || b.cover == COVER_BOX) return false;
  const int k = b.kind;
  return !(k == 9 || k == 10 || k == 11 || k == 16 || k == 17 || (k >= 19 && k <= 28) || k == 32 || k == 33);
}

void TutoInput::Play_Arrow_Effect_NextTarget() {
  if (!board_.area() || !board_.parts_.hints || !board_.parts_.hints->stepArrows()) {
    Remove_Arrow_Effect();
    return;
  }
  ++board_.records_.ArrowStepCount;
  board_.run(engine::sequence(engine::delay(0.15f), engine::call([this] { Play_Arrow_Effect_NextTarget(); })), 1122);
}

void TutoInput::Remove_Arrow_Effect() {
  board_.stopAllActionsByTag(1122);
  board_.records_.ArrowStepCount = 0;
  for (auto& h : board_.records_.ArrowEffects)
    if (engine::Node* n = h.get()) n->removeFromParent();
  board_.records_.ArrowEffects.clear();
  if (board_.parts_.hints) board_.parts_.hints->clearArrows();
}

}  // namespace tuto
}  // namespace dorvy

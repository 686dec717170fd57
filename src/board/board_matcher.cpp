/*
 * Finds matched shapes, turns the larger ones into specials and clears the rest. The finders write
 * to the shared matchMark grid, and a later pass removes or fires whatever is still marked.
 * MatchCheck_Normal() judges a swap over the whole board, while MatchCheck_AfterMove() looks for
 * shapes only at the two swapped cells. Both then schedule turn_.settle() under the Settle tag,
 * except when a swap formed nothing and is refused.
 */
#include "board/board_matcher.h"

#include <utility>

#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr int kScoreStepRise = 5;
constexpr int kRemovedPerRise = 4;
constexpr engine::Seconds kAfterMoveSettle = 0.2f;
// The merge slide: the copy swells a little, then glides onto the special's cell.
constexpr float kMergeScale = 0.5f, kMergeSwell = 0.665f;
constexpr engine::Seconds kMergeSwellTime = 0.05f, kMergeSlideTime = 0.2f;

const char* mergeFrame(int kind) {
  static const char* const kFrames[] = {"block_basic0001.png",      "block_basic0002.png", "block_basic0003.png",
                                        "block_basic0004.png",      "block_basic0005.png", "block_basic0006.png",
                                        "block_special_balloon.png"};
  // Kinds start at 1, so kind 3 reads index 2, block_basic0003.png. A kind outside the range gets
  // the first frame.
  return kind >= BLOCK_COLOR_1 && kind <= BLOCK_BALLOON ? kFrames[kind - 1] : kFrames[0];
}

}  // namespace

bool BoardMatcher::lineCandidate(Cell c) const {
  const BoardState& s = ctx_.state;
  return s.cellMask[c] && !s.matchMark[c] && !s.moveLock[c] && s.cells[c].isPlain();
}

bool BoardMatcher::squareCandidate(Cell c) const {
  const BoardState& s = ctx_.state;
  // Marked cells are allowed here, unlike in lineCandidate(), so a square can still be found where
  // a line has already marked its blocks.
  return s.cellMask[c] && !s.moveLock[c] && s.cells[c].isPlain();
}

bool BoardMatcher::makeSpecial(const rules::Shape& shape, Cell chosen) {
  BoardState& s = ctx_.state;
  // Unmarked so that the removal pass does not clear or fire the special just made.
  s.matchMark[chosen] = false;
  specials_.Make_SpecialBlockInfo(chosen, shape.code, chosen, 0, false, 0, true);
  for (Cell c : shape.cells) Make_SpecialBlock_Action(s.cells[chosen].kind, c, chosen);
  if (shape.code != ShapeCode::Square) ctx_.hud.playCharacterFace(2);
  for (Cell c : shape.cells) {
    if (c == chosen) continue;
    // These cells are removed here, and dropping their marks keeps the later pass from handling
    // them a second time.
    s.matchMark[c] = false;
    blockOps_.removeMatched(c);
  }
  return true;
}

bool BoardMatcher::Check_Block(Cell start) {
  auto shape = rules::findLineShape(ctx_.state, start);
  if (!shape) return false;
  rules::markShape(ctx_.state, *shape);
  const Cell chosen = rules::chooseSpecialCell(ctx_.state, *shape, ctx_.random);
  // False does not mean that nothing was found: the shape stays marked, and the removal pass
  // clears it as an ordinary match.
  if (shape->code == ShapeCode::Three || !rules::canTakeSpecial(ctx_.state, *shape, chosen)) return false;
  return makeSpecial(*shape, chosen);
}

bool BoardMatcher::Check_Block_for_Square(Cell start) {
  auto shape = rules::findSquareShape(ctx_.state, start);
  if (!shape) return false;
  rules::markShape(ctx_.state, *shape);
  const Cell chosen = rules::chooseSpecialCell(ctx_.state, *shape, ctx_.random);
  if (!rules::canTakeSpecial(ctx_.state, *shape, chosen)) return false;
  return makeSpecial(*shape, chosen);
}

bool BoardMatcher::matchPasses(bool& firedSpecial, bool stepRuns) {
  BoardState& s = ctx_.state;
  bool matched = false;
  // Lines go before squares, so a block that could serve both is offered to the line first.
  forEachCell([&](Cell c) {
    if (lineCandidate(c) && Check_Block(c)) matched = true;
  });
  forEachCell([&](Cell c) {
    if (squareCandidate(c) && Check_Block_for_Square(c)) matched = true;
  });
  int run = 0;
  forEachCell([&](Cell c) {
    if (!s.cellMask[c] || !s.matchMark[c] || !s.cells[c].hasBlock()) return;
    matched = true;
    if (s.cells[c].special != SPECIAL_NONE) {
      if (specialOps_.fireSpecial(c)) firedSpecial = true;
    } else {
      blockOps_.removeMatched(c);
    }
    // With stepRuns, each fourth cell handled raises the score step by 5: nine cells give +10, and
    // the ninth is not carried over.
    if (stepRuns && ++run == kRemovedPerRise) {
      s.scoreStep += kScoreStepRise;
      run = 0;
    }
  });
  return matched;
}

bool BoardMatcher::MatchCheck_Normal(Cell a, Cell b) {
  BoardState& s = ctx_.state;
  bool matched = false;
  bool fired = false;
  // The special at b has precedence, and at most one of the two is fired here.
  for (Cell c : {b, a}) {
    if (s.cells[c].special == SPECIAL_NONE) continue;
    specialOps_.fireSpecial(c);
    matched = fired = true;
    break;
  }
  // The call stands on the left of || so that the passes run even when a special has already set
  // matched.
  matched = matchPasses(fired) || matched;

  // A shuffle uses up its flag here and gets no match sound, score rise or stone pass.
  if (s.shuffling) {
    s.shuffling = false;
  } else if (matched) {
    ctx_.hud.playSound("sound/Confirm Bubbles");
    s.scoreStep += kScoreStepRise;
    if (engine::Node* board = ctx_.parent.get())
      board->run(engine::sequence(engine::delay(ctx_.tuning.settle.stonePass),
                                  engine::call([this] { obstacleOps_.stonePass(); })));
  } else if (s.cells[a].hasBlock() && s.cells[b].hasBlock()) {
    return false;  // formed nothing: the swap slides back
  }
  s.tickLock = false;
  restartGravity(fired);
  return true;
}

void BoardMatcher::Make_SpecialBlock_Action(int kind, Cell from, Cell to) {
  engine::Node* layer = ctx_.parent.get();
  if (!layer || !from.onBoard() || !to.onBoard()) return;
  using namespace engine;
  auto copy = Sprite::createWithFrameOrBlank(mergeFrame(kind));
  copy->setScale(kMergeScale);
  copy->setVisible(true);
  copy->setPosition(ctx_.geometry.centre(from));
  // The copy on the special's own cell lies at 12, above those sliding in at 11. Each lasts 0.05 +
  // 0.2 = 0.25 s and then removes itself.
  layer->addChild(std::move(copy), from == to ? 12 : 11)
      ->run(sequence(scaleTo(kMergeSwellTime, kMergeSwell), moveTo(kMergeSlideTime, ctx_.geometry.centre(to)),
                     removeSelf()));
}

void BoardMatcher::MatchCheck_AfterMove() {
  BoardState& s = ctx_.state;
  const Cell moved[] = {s.swapFrom, s.swapTo};
  // The result can be ignored, since shapes that made no special stay marked for the loop below.
  for (Cell c : moved)
    if (c.onBoard() && lineCandidate(c)) Check_Block(c);
  for (Cell c : moved)
    if (c.onBoard() && squareCandidate(c)) Check_Block_for_Square(c);
  forEachCell([&](Cell c) {
    if (s.cellMask[c] && s.matchMark[c] && s.cells[c].hasBlock()) blockOps_.remove(c, 0);
  });
  runAfter(
      ctx_, kAfterMoveSettle, [this] { turn_.settle(); }, static_cast<int>(BoardTag::Settle));
}

void BoardMatcher::restartGravity(bool firedSpecial) {
  engine::Node* board = ctx_.parent.get();
  if (!board) return;
  using namespace engine;
  auto settle = call([this] { turn_.settle(); });
  if (!firedSpecial) {
    // A plain match replaces a waiting settle, so the delay counts from the latest match.
    board->stopAllActionsByTag(static_cast<int>(BoardTag::Settle));
    board->run(sequence(delay(ctx_.tuning.settleDelay), settle), BoardTag::Settle);
  } else if (!board->hasAction(BoardTag::Settle)) {
    board->run(sequence(delay(ctx_.tuning.settleDelaySpecial), settle), BoardTag::Settle);
  }
}

}  // namespace dorvy

/*
 * Shows and removes the board's hints on an idle timer, and walks arrows along the gravity
 * directions. update() alternates between two phases held in paused_: true while no hint is up,
 * false while one shows, with timer_ restarting at each switch. Both full stops go through
 * putHintNodeBack(), which sets paused_ to true again, so the next idle wait can bring a new hint.
 * Nodes are held by handles and tested before use, since a sprite may be gone by then.
 */
#include "board/board_hints.h"

#include "board/rules/moves.h"
#include "engine/action.h"

namespace dorvy {

namespace {

constexpr float kPulseScale = 0.6f;
constexpr float kBlockScale = 0.5f;
constexpr engine::Seconds kPulseWait = 0.5f;
constexpr engine::Seconds kPulseStep = 0.3f;

// The scale a hinted block returns to: block pictures are wide and shown at half size.
float restScale(const engine::Node& n) { return n.contentSize().width > 100 ? 0.5f : 1.0f; }

}  // namespace

void BoardHints::update(engine::Seconds dt) {
  const BoardCounters& k = ctx_.counters;
  if (k.Moving) return;
  if (!ctx_.state.isPlaying) {
    timer_ = 0;
    return;
  }
  const bool busy = ctx_.hud.tutorialShown() || turnOps_.boardBusy() || ctx_.state.colourBombBusy ||
                    k.IsBalloonAction || !ctx_.state.missiles.empty() || k.UseItemIndex != 0;
  // Under the guide lock alone the code runs on past this block, but with timer_ at 0 neither
  // threshold below is reached.
  if (busy || k.BlockPDGuideLock) {
    timer_ = 0;
    if (!paused_) {
      MatchAble_Action_AllStop(true);
      paused_ = true;
    }
    if (busy) return;
  } else {
    timer_ += dt;
  }
  if (timer_ > kShowAfter && paused_) {
    timer_ = 0;
    // The search must come before paused_ is cleared: its stop sets paused_ to true, and in the
    // other order the hint would be searched anew after 2.5 s instead of being taken down.
    fnSearchBlockConvex();
    paused_ = false;
  } else if (timer_ > kHideAfter && !paused_) {
    timer_ = 0;
    MatchAble_Action_AllStop(true);
    paused_ = true;
  }
}

bool BoardHints::fnSearchBlockConvex() {
  MatchAble_Action_AllStop(false);
  return hintOps_.showGuide();
}

bool BoardHints::Find_Match_Possible_Block(bool show) {
  // Runs even when `show` is false, so a mere query also ends a hint that is up.
  MatchAble_Action_AllStop(false);
  const rules::HintMove move = rules::findLineMove(ctx_.state);
  if (move.mover == kNoCell) return rules::hasUncoveredSpecial(ctx_.state);
  if (show) {
    MatchAble_Action(move.mover);
    MatchAble_Action(move.first);
    MatchAble_Action(move.second);
  }
  return true;
}

void BoardHints::MatchAble_Action(Cell cell) {
  if (!cell.onBoard() || !bright_.empty()) return;
  engine::Node* sprite = ctx_.state.cells[cell].sprite.get();
  if (!sprite) return;
  using namespace engine;
  // One round lasts 0.5 + 4 x 0.3 = 1.7 s, so the two rounds take 3.4 s and end at kBlockScale
  // before kHideAfter (3.6 s) is over.
  const Action pulse = sequence(delay(kPulseWait), scaleTo(kPulseStep, kPulseScale), scaleTo(kPulseStep, kBlockScale),
                                scaleTo(kPulseStep, kPulseScale), scaleTo(kPulseStep, kBlockScale));
  sprite->run(repeat(pulse, 2), BoardTag::HintPulse);
  hinted_.push_back(sprite);
}

void BoardHints::setHintNode(engine::Node* node) {
  hintNode_ = node;
  // Home is the node's position at this call, so it has to be set before the nudge moves the node.
  hintHome_ = node ? node->position() : engine::Vec2{};
}

void BoardHints::fnSearchBlockActionStop(engine::Node* sprite, bool force) {
  if (!hintNode_) return;
  if (force || hintNode_.get() != sprite) putHintNodeBack();
}

void BoardHints::fnSearchBlockActionStop_NoCheck() {
  hintNode_.reset();
  hintHome_ = {};
  paused_ = true;
}

void BoardHints::addArrow(engine::Node* node, Cell from, Cell stop) { arrows_.push_back({node, from, stop, true}); }

void BoardHints::clearArrows() {
  for (auto& a : arrows_)
    if (engine::Node* n = a.node.get()) n->removeFromParent();
  arrows_.clear();
  arrowSteps_ = 0;
}

void BoardHints::Play_Arrow_Effect_NextTarget() {
  constexpr int kArrowTag = static_cast<int>(BoardTag::MissionArrows);
  engine::Node* board = ctx_.parent.get();
  if (board && stepArrows()) {
    board->stopAction(kArrowTag);
    // The callback holds `this`, so the action must not outlive this object.
    board->run(engine::sequence(engine::delay(kArrowStep), engine::call([this] { Play_Arrow_Effect_NextTarget(); })),
               kArrowTag);
    return;
  }
  clearArrows();
  hintOps_.removeArrows();
}

bool BoardHints::stepArrows() {
  using namespace engine;
  bool stepped = false;
  for (auto& a : arrows_) {
    Node* n = a.node.get();
    if (!a.active || !n) continue;
    // An arrow that starts on its stop cell still gets its first step, because arrowSteps_ is 0
    // then. The onBoard() test has to precede the gravity lookup, which is indexed by the cell.
    if ((a.at == a.stop && arrowSteps_ >= 1) || !a.at.onBoard()) {
      a.active = false;
      n->setVisible(false);
      continue;
    }
    float angle = 0;
    Cell next = a.at;
    switch (gravityOf(ctx_.state.gravity[a.at])) {
      case GRAVITY_LEFT:
        angle = 90;
        --next.x;
        break;
      case GRAVITY_RIGHT:
        angle = 270;
        ++next.x;
        break;
      case GRAVITY_UP:
        angle = 180;
        ++next.y;
        break;
      case GRAVITY_DOWN:
        --next.y;
        break;
    }
    n->setVisible(ctx_.state.cellMask[a.at]);
    n->run(sequence(fadeTo(0.03f, 150), delay(0.12f), fadeTo(0.03f, 120)));
    n->run(moveTo(kArrowStep, ctx_.geometry.centre(a.at)));
    n->run(rotateTo(0.1f, angle));
    // `at` runs one cell ahead of the sprite. Falling from y 5 with stop y 3, the steps draw y 5
    // and y 4, and the third hides the arrow without drawing y 3.
    a.at = next;
    stepped = true;
  }
  if (stepped) ++arrowSteps_;
  return stepped;
}

void BoardHints::putHintNodeBack() {
  if (engine::Node* n = hintNode_.get()) {
    // The position is restored only while the wobble still runs; otherwise the block may have
    // moved for another reason and keeps its place.
    if (n->hasAction(BoardTag::HintWobble)) {
      n->setPosition(hintHome_);
      n->stopAction(BoardTag::HintWobble);
    }
  }
  hintNode_.reset();
  hintHome_ = {};
  paused_ = true;
}

void BoardHints::MatchAble_Action_Stop() {
  hintOps_.hideGuideLines(false);
  putHintNodeBack();
  for (auto& h : hinted_) {
    engine::Node* n = h.get();
    // Only blocks that still pulse are reset, and only the pulse is stopped, so other motion on
    // them goes on.
    if (!n || !n->hasAction(BoardTag::HintPulse)) continue;
    n->setScale(restScale(*n));
    n->stopAction(BoardTag::HintPulse);
  }
  hinted_.clear();
}

void BoardHints::stopOver(engine::Node* replaced, ShapeCode shape) {
  switch (shape) {
    case ShapeCode::RowOfFour:
      return MatchAble_Action_Stop_1(replaced);
    case ShapeCode::Cross:
      return MatchAble_Action_Stop_2(replaced);
    case ShapeCode::Five:
      return MatchAble_Action_Stop_3(replaced);
    case ShapeCode::Square:
      return MatchAble_Action_Stop_4(replaced);
    case ShapeCode::ColumnOfFour:
    case ShapeCode::Three:
      break;
  }
  MatchAble_Action_Stop();
}

void BoardHints::MatchAble_Action_AllStop(bool fade) {
  for (auto& h : hinted_) {
    if (engine::Node* n = h.get()) {
      n->setScale(restScale(*n));
      // Unlike MatchAble_Action_Stop(), this ends all actions on a hinted block, whether or not it
      // still pulses.
      n->stopAllActions();
    }
  }
  putHintNodeBack();
  hintOps_.hideGuideLines(fade);
  hinted_.clear();
}

bool BoardHints::isPossible_MatchPossibleBlock(const BlockType& b) {
  return b.kind >= BLOCK_COLOR_1 && b.kind <= BLOCK_BALLOON && b.special == SPECIAL_NONE && b.cover <= COVER_WEB;
}

}  // namespace dorvy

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
  const bool busy = ctx_.host.tutorialShown() || (hooks_.busy && hooks_.busy()) || ctx_.state.colourBombBusy ||
                    k.IsBalloonAction || !ctx_.state.missiles.empty() || k.UseItemIndex != 0;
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
  for (const auto& search : hooks_.searches)
    if (search && search()) return true;
  if (hooks_.searches.empty()) return Find_Match_Possible_Block(true);
  return false;
}

bool BoardHints::Find_Match_Possible_Block(bool show) {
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
  const Action pulse = sequence(delay(kPulseWait), scaleTo(kPulseStep, kPulseScale), scaleTo(kPulseStep, kBlockScale),
                                scaleTo(kPulseStep, kPulseScale), scaleTo(kPulseStep, kBlockScale));
  sprite->run(repeat(pulse, 2), BoardTag::HintPulse);
  hinted_.push_back(sprite);
}

void BoardHints::setHintNode(engine::Node* node) {
  hintNode_ = node;
  hintHome_ = node ? node->position() : engine::Vec2{};
}

void BoardHints::putHintNodeBack() {
  if (engine::Node* n = hintNode_.get()) {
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
  if (hooks_.hideGuideLines) hooks_.hideGuideLines(false);
  putHintNodeBack();
  for (auto& h : hinted_) {
    engine::Node* n = h.get();
    if (!n || !n->hasAction(BoardTag::HintPulse)) continue;
    n->setScale(restScale(*n));
    n->stopAction(BoardTag::HintPulse);
  }
  hinted_.clear();
}

void BoardHints::MatchAble_Action_AllStop(bool fade) {
  for (auto& h : hinted_) {
    if (engine::Node* n = h.get()) {
      n->setScale(restScale(*n));
      n->stopAllActions();
    }
  }
  putHintNodeBack();
  if (hooks_.hideGuideLines) hooks_.hideGuideLines(fade);
  hinted_.clear();
}

}  // namespace dorvy

/*
 * Spends the moves left over at a won stage on special blocks, then sets the board's specials off.
 * Each bubble flies to a planned cell, and on landing makes it a special and uses up one move.
 * When the bonus time is over, a crash pass schedules every special found and hands control to
 * turn_.settle. Skip_EndGame cuts this short at whatever point it has reached: it removes bubbles
 * and block pictures and lets the rules finish on the board's records. Both ways share the move
 * counter and the ending flags in ctx_.counters.
 */
#include "board/ending/board_ending.h"

#include <cmath>
#include <optional>

#include "board/rules/ending.h"
#include "board/special_maker.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

// Marks the delayed steps that lead to turn_.settle, so that Skip_EndGame can stop a waiting one.
constexpr int kSettleTag = static_cast<int>(BoardTag::Settle);

}  // namespace

void BoardEnding::after(engine::Seconds delay, std::function<void()> fn, int tag) {
  runAfter(ctx_, delay, std::move(fn), tag);
}

int BoardEnding::movesLeft() const {
  const MapDataLight* m = ctx_.level.mission();
  // Clamped at zero: 20 moves with 15 used leave 5, with 22 used they leave 0. Without a mission
  // there are none.
  return m ? std::max(0, m->moveCount - ctx_.counters.UserMoveCount) : 0;
}

int BoardEnding::bubblesInFlight() const {
  int n = 0;
  // Landed bubbles keep an empty handle in the list, so the list's size is not the count.
  for (const auto& b : bubbles_) n += b ? 1 : 0;
  return n;
}

void BoardEnding::Make_SpecialBlock_GameSuccess() {
  bubbles_.clear();
  const int m = movesLeft();
  // Kept now, because UserMoveCount rises as bubbles land and movesLeft() shrinks with it.
  movesLeftAtEnding_ = m;
  const rules::EndingBonusPlan plan = rules::planEndingBonus(ctx_.state, m, ctx_.random);
  // Moves that find no block are used up at once, so the turn end can still see the moves run out.
  ctx_.counters.UserMoveCount += plan.unplaced;
  // Bubbles start one gap apart, the first after one gap. With three targets they start at 1, 2
  // and 3 gaps, and f ends at 4.
  engine::Seconds f = kBubbleGap;
  for (Cell c : plan.targets) {
    launchBubble(c, f);
    f += kBubbleGap;
  }
  if (m > 0) after(f, [this] { Delay_EndFace2_EndingAction(); });
  // With no move to spend the turn simply settles. Moves that all went unplaced still take the
  // other branch, and so reach the crash pass.
  if (plan.targets.empty() && plan.unplaced == 0) {
    after(
        ctx_.tuning.settle.quietBonus, [this] { turn_.settle(); }, kSettleTag);
  } else {
    after(f + ctx_.tuning.settle.bonusTail, [this] { Make_SpecialBlock_GameSuccess_End(); });
  }
}

void BoardEnding::launchBubble(Cell cell, engine::Seconds wait) {
  using namespace engine;
  BlockType& b = ctx_.state.cells[cell];
  // The sprite may stand away from its cell's centre, so its own position is preferred.
  const Vec2 target = b.sprite ? b.sprite->position() : ctx_.geometry.centre(cell);
  // The bubbles leave the HUD's source (a world position), in board space.
  Vec2 start{};
  const std::optional<Vec2> source = ctx_.hud.bubbleSource();
  // Without a source or a layer the start stays at the origin, before the fixed offset below.
  if (const Node* layer = ctx_.parent.get(); source && layer) start = layer->convertToNodeSpace(*source);
  start = start + Vec2{30, -40};

  // The bubble points along its way; the angle follows the bubble gun's rule.
  Vec2 v = (target.y > start.y && target.x != start.x) ? start - target : target - start;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // acos sees only the x part and gives 0 to 180 degrees, which is why v is turned round above for
  // a higher target. A way of (100, -100) gives acos(0.707), about 45. A zero length gives 0
  // instead of dividing by zero.
  const float angle = length > 0 ? std::acos(v.x / length) * 180.0f / 3.141592f : 0.0f;

  const float d = start.y - target.y;
  const int h = static_cast<int>(d / 2);
  const int dt = static_cast<int>(d);
  const int a = ctx_.random.uniform(-10, 80);
  const int bb = ctx_.random.uniform(-10, 90);
  // The two drops split the way down: with d 300, c lies between 0 and 150 and e between 150 and
  // 300. The fallbacks keep each range in order when the target is level with the start or above
  // it: d -100 gives 0 to 1 and -50 to -49.
  const int c = ctx_.random.uniform(0, h < 2 ? 1 : h);
  const int e = ctx_.random.uniform(h, dt > h ? dt : h + 1);

  // The random numbers are drawn before this test, so the generator advances equally with or
  // without a layer.
  if (!ctx_.parent) return;
  auto sprite = Sprite::createWithFrame("eff_line4px.png");
  // A plain node stands in for a missing picture, because the bubble's actions are what convert
  // the cell.
  std::unique_ptr<Node> node = sprite ? std::unique_ptr<Node>(std::move(sprite)) : Node::create();
  if (auto* s = dynamic_cast<Sprite*>(node.get())) s->setBlendFunc({blend::kSrcColor, blend::kOne});
  node->setPosition(start);
  node->setRotation(angle);
  node->setGlobalZOrder(1000);
  node->setVisible(false);
  Node* bubble = ctx_.parent->addChild(std::move(node), 10001);
  if (auto trail = ParticleSystem::create("Particles/missile_gun.plist")) {
    trail->setGlobalZOrder(1000);
    trail->setPosition({bubble->contentSize().width / 2, bubble->contentSize().height / 2});
    bubble->addChild(std::move(trail), -1);
  }
  BezierConfig curve;
  curve.control1 = {start.x + static_cast<float>(a), start.y - static_cast<float>(c)};
  curve.control2 = {start.x + static_cast<float>(a + bb), start.y - static_cast<float>(e)};
  curve.end = target;
  Handle<Node> handle = bubble->handle();
  // The conversion is the last step of the bubble's own sequence, so removing the bubble early
  // also cancels it.
  bubble->run(sequence(delay(wait), show(), easeSineOut(bezierTo(kBubbleFlight, curve)),
                       call([this, handle, cell] { Make_SpecialBlock_MakeSpecialBlock(handle.get(), cell); })));
  bubbles_.push_back(handle);
  after(wait, [this] { ctx_.hud.playBubbleSound(); });
}

void BoardEnding::Make_SpecialBlock_MakeSpecialBlock(engine::Node* bubble, Cell cell) {
  const int shape = ctx_.random.uniform(1, 3);
  blockOps_.makeSpecial(cell, static_cast<ShapeCode>(shape), SpecialMaker::kNoPosition, 0, false, 0, true, true);
  // The move is counted on landing, before refreshHud, so the HUD is refreshed with this bubble's
  // move already used.
  ++ctx_.counters.UserMoveCount;
  // Emptying the handle now keeps a bubble that is only fading out from counting as in flight.
  for (auto& b : bubbles_)
    if (b.get() == bubble) b.reset();
  stage_.refreshHud();
  if (bubble) bubble->run(engine::sequence(engine::fadeOut(0.1f), engine::removeSelf()));
}

void BoardEnding::Make_SpecialBlock_GameSuccess_End() {
  bubbles_.clear();
  Make_SpecialBlock_GameSuccess_CrashBlock();
  engine::log("Call Make_SpecialBlock_GameSuccess_End");
}

bool BoardEnding::Make_SpecialBlock_GameSuccess_CrashBlock() {
  BoardState& s = ctx_.state;
  s.infectionAreaBroken = false;
  s.badInfectionBroken = false;
  s.fillInfectionActive = false;
  // Stays set until a pass finds nothing to fire and runs GameEndAction_Exit, or the ending is
  // skipped.
  ctx_.counters.IsEnddingCrash = true;

  const rules::FiringOrder order = rules::firingOrder(ctx_.random);
  engine::Seconds wait = 0;
  // The list is made once, now, while the shots are spread out in time. Three specials fire at 0,
  // 1 and 2 gaps, and the settling step follows kPassSettle after the third gap.
  for (Cell c : rules::specialsInFiringOrder(s, order)) {
    after(wait, [this, c] { specialOps_.fireSpecialLater(c); });
    wait += kFiringGap;
  }
  bool marked = false;
  forEachCell([&](Cell c) { marked = marked || s.targetMark[c]; });
  // `wait` has grown only if the loop scheduled a special, so it also tells whether one was found.
  // Target marks alone are enough to make this a pass.
  const bool fired = wait > 0;
  if (fired || marked) {
    after(
        wait + kPassSettle,
        [this] {
          specialOps_.colourBombEnd();
          turn_.settle();
        },
        kSettleTag);
    return true;
  }
  // Nothing was left to fire. The crash flag is cleared before settle runs, so the turn logic sees
  // the crash as over. With IsEnddingAction already set, no settle is scheduled.
  if (!ctx_.counters.IsEnddingAction) {
    after(
        kPassSettle,
        [this] {
          specialOps_.colourBombEnd();
          GameEndAction_Exit();
          turn_.settle();
        },
        kSettleTag);
  }
  return false;
}

void BoardEnding::GameEndAction_Exit() { ctx_.counters.IsEnddingCrash = false; }

void BoardEnding::Delay_EndFace2_EndingAction() {
  // Drops the handles only; the parent layer owns the bubbles, and they fly on.
  bubbles_.clear();
  ctx_.hud.playCharacterFace(4);
}

void BoardEnding::Skip_EndGame() {
  BoardState& s = ctx_.state;
  BoardCounters& k = ctx_.counters;
  // A waiting settle step would otherwise run on a board that the skip has already finished.
  if (ctx_.parent) ctx_.parent->stopAction(kSettleTag);
  k.Moving = false;
  ctx_.hud.setBoardActionBusy(false);

  for (auto& b : bubbles_)
    if (engine::Node* n = b.get()) n->removeFromParent();
  bubbles_.clear();
  // Landed bubbles have already used their moves, so this leaves those still flying or waiting: 5
  // planned with 2 landed gives 3.
  movesLeftAtEnding_ = movesLeft();
  // The skip works on the records alone: every block picture goes, the kinds and specials stay.
  forEachCell([&](Cell c) {
    BlockType& b = s.cells[c];
    if (engine::Node* n = b.sprite.get()) {
      n->stopAllActions();
      n->removeFromParent();
    }
    b.sprite.reset();
  });
  const rules::SkipResult r = rules::skipEnding(s, k, ctx_.random, movesLeft());
  if (!r.finished) engine::log("the skip stopped at its pass limit");
  // Called while the ending flags are still set; they are cleared only afterwards.
  stage_.skipWon();
  k.IsEnddingAction = false;
  k.IsEnddingCrash = false;
  k.IsMakeEnding = false;
  k.IsStatueAction = false;
}

}  // namespace dorvy

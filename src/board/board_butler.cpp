/*
 * Runs the butler's delivery as a chain of timed actions: the basket swings in, its items move to
 * the board and fly to random plain blocks, and each becomes a special on landing. fnButlerApply
 * starts the chain, and the later steps are called from the actions or from each other.
 * ButlerApply is true while the delivery runs, and both ways of ending clear it before telling the
 * stage. The slots carry the items from the basket to their flight, and their index decides the
 * shape each one makes.
 */
#include "board/board_butler.h"

#include <cmath>

#include "engine/action.h"
#include "engine/particles/particle_system.h"

namespace dorvy {

namespace {

using namespace engine;

constexpr float kOffScreen = 170;  // the basket enters and leaves this far beyond the screen's edges
constexpr Seconds kFlight = 0.7f;
// Counted from the delay left by the last item. With three items that is 0.55 + 0.6 = 1.15 s, just
// after the last one, started at 0.4 s, lands at 1.1 s.
constexpr Seconds kEndAfterFlights = 0.6f;
constexpr float kItemScale = 0.7f;
constexpr float kLandedWidth = 75;  // an item lands at the size of a block

// The start delay that each flying item leaves for the next.
constexpr std::array<Seconds, 3> kNextDelay{0.25f, 0.4f, 0.55f};

ShapeCode shapeOf(int item, Random& random) {
  switch (item) {
    case 0:
      return ShapeCode::Square;  // a fish
    case 1:
      return random.uniform(1, 2) == 1 ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
    default:
      return ShapeCode::Cross;  // a bomb
  }
}

// Fades every descendant on its own, but not the node itself, whose fade the caller runs. The
// children must be in place before the call.
void fadeInTree(Node* node) {
  for (Node* child : node->children()) {
    child->setOpacity(0);
    child->run(easeSineIn(fadeIn(0.28f)));
    fadeInTree(child);
  }
}

// Gives null when the effect cannot be made; callers then go on without sparkles.
std::unique_ptr<ParticleSystem> basketSparkles() {
  auto p = ParticleSystem::create("Particles/basketeffect.plist");
  if (p) p->setAnchorPoint({0.5f, 0.5f});
  return p;
}

}  // namespace

float BoardButler::visibleWidth() const { return ctx_.display.visibleSize().width; }

Vec2 BoardButler::visibleCentre() const {
  const Vec2 world = ctx_.display.visibleCentre();
  return board_ ? board_->convertToNodeSpace(world) : world;
}

// The way out when nothing can fly: no board, no free cell, or no basket content. Items already
// taken out fade and remove themselves, and the stage still hears that the delivery ended.
void BoardButler::endWithoutItems() {
  ctx_.counters.ButlerApply = false;
  for (auto& slot : slots_) {
    if (Node* item = slot.get()) item->run(sequence(fadeOut(0.2f), removeSelf()));
    slot.reset();
  }
  stage_.deliveryEnded();
}

void BoardButler::fnButlerApply() {
  targets_.clear();
  // The left edge beyond the screen, which also scales the swing's curve: for a width of 720 it is
  // -360 - 170 = -530.
  const float a = -visibleWidth() / 2 - kOffScreen;
  if (!board_ || !stage_.anyBonusCell()) {
    endWithoutItems();
    return;
  }
  ctx_.counters.ButlerApply = true;
  // The basket is made once and hidden after its exit, so a later start finds it again and has to
  // stop its actions and reset its position, turn, scale and opacity.
  if (!basket_) {
    auto node = Node::create();
    node->setAnchorPoint({0.5f, 0.95f});
    node->setContentSize({kBasketSize, kBasketSize});
    basket_ = board_->addChild(std::move(node), 10000);
  }
  for (auto& slot : slots_) slot.reset();
  Node* basket = basket_.get();
  basket->stopAllActions();
  // fnButlerActionStep1 expects a child called "basket" in here, with the items under it by the
  // names in kItems.
  ctx_.flow.fillButlerBasket(basket, ctx_.flow.butlerStep());

  basket->setPosition({a, -100});
  basket->setRotation(45);
  basket->setScale(kItemScale);
  basket->setVisible(true);
  basket->setOpacity(0);
  // The step that empties the basket is called about 1.71 s in, beside the last settling turns,
  // which end at 2.15 s.
  const Action sway = sequence(delay(0.21f), easeSineOut(rotateTo(0.49f, -30)), rotateTo(0.25f, 20),
                               rotateTo(0.3f, -10), easeSineInOut(rotateTo(0.25f, 5)),
                               spawn(sequence(delay(0.2142857f), call([this] { fnButlerActionStep1(); })),
                                     sequence(rotateTo(0.3f, -2), easeSineInOut(rotateTo(0.35f, 0)))));
  basket->run(spawn(easeSineOut(bezierTo(0.7f, {{0.2f * a, -350}, {0.05f * a, -150}, {0, -50}})), fadeIn(0.28f), sway));
  fadeInTree(basket);

  if (auto sparkles = basketSparkles()) {
    sparkles->setPosition({a, -250});
    const Vec2 centre = visibleCentre();
    board_->addChild(std::move(sparkles), 9999)
        ->run(sequence(easeSineOut(bezierTo(0.7f, {{0.4f * a, -500}, {0.05f * a, -300}, {centre.x, -200}})),
                       delay(0.6f), removeSelf()));
  }
}

void BoardButler::fnButlerActionStep1() {
  Node* basket = basket_.get();
  Node* holder = basket ? basket->childByName("basket") : nullptr;
  if (!holder || !board_) {
    endWithoutItems();
    return;
  }
  // An item the basket does not hold leaves its slot empty, and the next step passes over it.
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    Node* item = holder->childByName(kItems[i]);
    if (!item) continue;
    // The item leaves the basket for the board without a jump on screen.
    const Vec2 at = board_->convertToNodeSpace(holder->convertToWorldSpace(item->position()));
    // The position was worked out before this move, because the item's old coordinates mean
    // nothing under the new parent.
    item->moveTo(board_.get(), 10000);
    item->setPosition(at);
    item->setScale(kItemScale);
    slots_[i] = item->handle();
  }
  fnButlerActionStep2();
  const float b = visibleWidth() / 2 + kOffScreen;
  // The wait of 0.5 s lets the settling turns of the swing finish before the exit starts turning
  // the basket again.
  basket->run(sequence(
      delay(0.5f), call([this] { fnBasketsEffect(); }),
      spawn(easeSineIn(bezierTo(0.6f, {{0.05f * b, -150}, {0.2f * b, -350}, {b, -400}})), rotateTo(0.2f, 40)), hide()));
}

// Gathers the plain coloured blocks, shuffles them and gives each item the next one, so no two
// items share a cell.
int BoardButler::fnButlerActionStep2() {
  BoardState& s = ctx_.state;
  std::vector<Cell> candidates;
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    // A cell a start booster was promised stays the booster's.
    if (b.sprite && b.cover == COVER_NONE && (b.special == SPECIAL_NONE || b.special == 10) && isColourKind(b.kind) &&
        !s.promised(c))
      candidates.push_back(c);
  });
  if (candidates.empty()) {
    endWithoutItems();
    return 0;
  }
  // A random order without repeats.
  for (int i = static_cast<int>(candidates.size()) - 1; i > 0; --i)
    std::swap(candidates[static_cast<std::size_t>(i)], candidates[static_cast<std::size_t>(ctx_.random.uniform(0, i))]);

  Seconds d = 0;
  std::size_t next = 0;
  int flying = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Node* item = slots_[i].get();
    if (!item) continue;
    // With fewer blocks than items, the later slots go without.
    if (next >= candidates.size()) {
      // No block is left for this item: it fades where it is.
      item->run(sequence(fadeOut(0.2f), removeSelf()));
      slots_[i].reset();
      continue;
    }
    const Cell cell = candidates[next++];
    const ShapeCode shape = shapeOf(static_cast<int>(i), ctx_.random);
    s.prePlayCells.push_back(cell);
    targets_.push_back(cell);

    const Vec2 p = item->position();
    const Vec2 c = ctx_.geometry.centre(cell);
    // Splits the height into halves: for h = 300 the first control point rises by 0 to 150 and the
    // second by 150 to 300, so the second is never the lower one.
    const int h = static_cast<int>(std::fabs(std::fabs(p.y) - c.y));
    const int r1 = ctx_.random.uniform(-10, 80);
    const int r2 = ctx_.random.uniform(-10, 90);
    const int r3 = ctx_.random.uniform(0, h / 2);
    const int r4 = ctx_.random.uniform(h / 2, h);
    const BezierConfig curve{{p.x + static_cast<float>(r1), p.y + static_cast<float>(r3)},
                             {p.x + static_cast<float>(r1 + r2), p.y + static_cast<float>(r4)},
                             c};
    const float width = item->contentSize().width;
    // Scales the picture to a block's width: one 100 wide lands at 0.75. A picture without width
    // keeps scale 1 and avoids a division by zero.
    const float landed = width > 0 ? kLandedWidth / width : 1.0f;
    // The item is hidden before the special is made, so the two are not seen on top of each other,
    // and it removes itself last.
    item->run(sequence(delay(d),
                       spawn(easeSineOut(bezierTo(kFlight, curve)),
                             sequence(scaleTo(kFlight / 2, 1.2f), scaleTo(kFlight / 2, landed))),
                       hide(), call([this, cell, shape] { fnButlerActionStep3(cell, shape); }), removeSelf()));
    slots_[i].reset();
    // The delay depends on the slot, not on how many items have flown; a missing first item lets
    // the second start at once.
    d = kNextDelay[i];
    ++flying;
  }
  runAfter(ctx_, d + kEndAfterFlights, [this] {
    ctx_.counters.ButlerApply = false;
    stage_.deliveryEnded();
  });
  return flying;
}

void BoardButler::fnButlerActionStep3(Cell cell, ShapeCode shape) {
  blockOps_.makeSpecial(cell, shape, cell, 0, false, 0, true, false);
}

void BoardButler::fnBasketsEffect() {
  Node* basket = basket_.get();
  if (!basket || !board_) return;
  auto sparkles = basketSparkles();
  if (!sparkles) return;
  const float b = visibleWidth() / 2 + kOffScreen;
  // Starts 180 below the basket, and the curve's points lie 180 below those of the basket's exit,
  // so the sparkles trail under it.
  sparkles->setPosition(basket->position() + Vec2{0, -180});
  board_->addChild(std::move(sparkles), 9999)
      ->run(spawn(sequence(delay(0.1f), easeSineIn(bezierTo(0.6f, {{0.05f * b, -330}, {0.2f * b, -530}, {b, -580}}))),
                  sequence(delay(1), removeSelf())));
}

}  // namespace dorvy

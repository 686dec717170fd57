// Shows of specials that the game keeps but does not play: the merge of two specials and a dance of every special.
// Nothing on either board starts them.
#include <algorithm>
#include <vector>

#include "board/effect_sprite.h"
#include "board/specials/board_combinations.h"
#include "board/specials/board_specials.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

// Both pictures are checked before anything is hidden, so a cell without a sprite leaves the other
// block untouched. Copies of the two blocks meet at the place of `b`, wobble there and remove
// themselves, with four blinking sparkles around them.
void BoardCombinations::BlockMoveAction_UserDrag_MoveSpecialAdd(Cell a, Cell b, int count) {
  if (!a.onBoard() || !b.onBoard()) return;
  engine::Sprite* spriteA = dynamic_cast<engine::Sprite*>(ctx_.state.cells[a].sprite.get());
  engine::Sprite* spriteB = dynamic_cast<engine::Sprite*>(ctx_.state.cells[b].sprite.get());
  if (!spriteA || !spriteB) return;
  using namespace engine;
  const Vec2 to = spriteB->position();
  // A blurred copy of one block's picture, turned like its special.
  auto blurredCopy = [this](Sprite& original, Cell cell) -> Node* {
    // The block's own actions are stopped first, so that none of them can fade or move it while
    // the copy plays in its place.
    original.stopAllActions();
    original.setVisible(false);
    original.setOpacity(0);
    auto copy = EffectSprite::create(original.spriteFrame());
    if (!copy) return nullptr;
    copy->setMainEffect(EffectBlur::create(5, 5));
    copy->setPosition(original.position());
    const int special = ctx_.state.cells[cell].special;
    if (special == SPECIAL_LINE_HORIZONTAL) copy->setRotation(90);
    if (special == SPECIAL_FISH) copy->setRotation(45);
    return ctx_.parent ? ctx_.parent->addChild(std::move(copy), 10000) : nullptr;
  };
  // One round is four steps of 0.13 s, or 0.52 s. The sideways moves of 40 alternate in sign and
  // cancel out, so a copy ends each round where it began; `side` 1 and -1 make the two copies
  // swing in opposite directions.
  auto wobble = [count](float side) {
    std::vector<Action> steps;
    const float scales[4] = {0.4f, 0.6f, 0.4f, 0.25f};
    for (int n = 0; n < count; ++n)
      for (int i = 0; i < 4; ++i)
        steps.push_back(spawn(scaleTo(0.13f, scales[i]), moveBy(0.13f, {(i % 2 == 0 ? 40 : -40) * side, 0})));
    return sequence(std::move(steps));
  };
  if (Node* copyA = blurredCopy(*spriteA, a)) copyA->run(sequence(engine::moveTo(0.1f, to), wobble(1), removeSelf()));
  // The wait equals the 0.1 s slide of the other copy, so both start to wobble together.
  if (Node* copyB = blurredCopy(*spriteB, b)) copyB->run(sequence(delay(0.1f), wobble(-1), removeSelf()));
  const Vec2 sparkles[4] = {{10, 9}, {-10, 3}, {10, -3}, {-10, -9}};
  // The sparkles last about as long as the slide and the wobble: with `count` 1 that is 0.62 s,
  // and at 0.22 s a blink this gives 2 blinks; with `count` 2 it is 1.14 s and 5 blinks. The lower
  // bound keeps one blink when `count` is 0.
  const int blinks = std::max(1, static_cast<int>((0.1f + 0.52f * static_cast<float>(count)) / 0.22f));
  for (const Vec2& offset : sparkles) {
    auto sparkle = Sprite::createWithFrame("eff_spin.png");
    if (!sparkle) continue;
    sparkle->setPosition(to + offset);
    sparkle->setScale(1.5f);
    sparkle->setOpacity(0);
    if (ctx_.parent)
      ctx_.parent->addChild(std::move(sparkle), 10001)
          ->run(sequence(repeat(sequence(fadeIn(0.11f), fadeOut(0.11f)), blinks), removeSelf()));
  }
}

void BoardSpecials::Action_Special_Block() {
  using namespace engine;
  forEachCell([this](Cell c) {
    const BlockType& b = ctx_.state.cells[c];
    Node* sprite = b.sprite.get();
    if (!sprite || b.special == SPECIAL_NONE || ctx_.state.moveLock[c]) return;
    // The scaling dances end at the scale read here, so they should start while the blocks are at
    // rest.
    const float base = sprite->scaleX();
    switch (b.special) {
      case SPECIAL_LINE_HORIZONTAL:
        sprite->run(sequence(scaleTo(0.2f, 0.65f, 0.45f), scaleTo(0.2f, 0.45f, 0.65f), scaleTo(0.2f, base)));
        break;
      case SPECIAL_LINE_VERTICAL:
        sprite->run(sequence(scaleTo(0.2f, 0.45f, 0.65f), scaleTo(0.2f, 0.65f, 0.45f), scaleTo(0.2f, base)));
        break;
      case SPECIAL_BOMB: {
        // Each bomb draws its own wait of 0.10 to 1.40 s, so the bombs do not pulse in step; a
        // draw of 75 waits 0.75 s.
        const float wait = static_cast<float>(ctx_.random.uniform(10, 140)) / 100.0f;
        sprite->run(sequence(delay(wait), scaleTo(0.15f, 0.61f), scaleTo(0.15f, 0.575f), scaleTo(0.15f, base)));
        break;
      }
      case SPECIAL_FISH:
        // The turns are relative and add up to zero (10 - 20 + 10), so the fish ends at the angle
        // it had.
        sprite->run(sequence(rotateBy(0.1f, 10), rotateBy(0.2f, -20), rotateBy(0.1f, 10)));
        break;
      default:
        break;
    }
  });
}

bool BoardSpecials::Check_SpecialLock_AllBlock() const {
  // Looks at the locks alone: a locked cell counts whether or not it holds a special.
  return std::any_of(ctx_.state.moveLock.begin(), ctx_.state.moveLock.end(), [](bool locked) { return locked; });
}

}  // namespace dorvy

// The board's face for specials on the live board: the single firings, the swapped pairs, the fish missiles and
// the bubble gun, each hit landing through the removal family and the obstacle operations.
#include <algorithm>

#include "board/board_effects.h"
#include "board/board_families.h"
#include "board/effect_sprite.h"
#include "board/play_hit_rules.h"
#include "board/puzzle_play.h"
#include "board/rules/combinations.h"
#include "board/rules/input_rules.h"
#include "board/rules/special_creation.h"
#include "engine/action.h"
#include "engine/skeleton/skeleton_animation.h"

namespace dorvy {

namespace {

bool isColourBomb(const BlockType& b) { return b.special == SPECIAL_COLOR_BOMB; }

// The merge effect of a pair that is not a colour bomb: skeleton, the scale it grows to and its speed.
struct MergeEffect {
  const char* name;
  float scale;
  float speed;
};
MergeEffect mergeEffectOf(rules::Combination c) {
  using rules::Combination;
  switch (c) {
    case Combination::LineLine:
      return {"02", 1.7f, 1.5f};
    case Combination::LineBomb:
      return {"03", 1.7f, 1.5f};
    case Combination::BombBomb:
      return {"05", 1.7f, 1.3f};
    default:
      return {"04", 1.1f, 1.3f};
  }
}

// What the daily collection event is told of a pair: specials used, by kind and count.
void reportPair(BoardHost& host, rules::Combination c) {
  auto used = [&host](int special, int count) { host.reportCollection(0, special, count); };
  using rules::Combination;
  switch (c) {
    case Combination::ColourBombFish:
      used(SPECIAL_COLOR_BOMB, 1);
      break;
    case Combination::LineLine:
      used(SPECIAL_LINE_HORIZONTAL, 2);
      break;
    case Combination::LineBomb:
      used(SPECIAL_LINE_HORIZONTAL, 1);
      used(SPECIAL_BOMB, 1);
      break;
    case Combination::BombBomb:
      used(SPECIAL_BOMB, 2);
      break;
    case Combination::HorizontalLineFish:
      used(SPECIAL_LINE_HORIZONTAL, 1);
      break;
    case Combination::VerticalLineFish:
      used(SPECIAL_LINE_VERTICAL, 1);
      break;
    case Combination::BombFish:
      used(SPECIAL_BOMB, 1);
      break;
    default:
      break;
  }
}

}  // namespace

int PuzzlePlay::SpecialBlock_Crash(int x, int y, float delay) {
  if (!parts_->specials) return 0;
  return static_cast<int>(parts_->specials->SpecialBlock_Crash({x, y}, delay));
}

int PuzzlePlay::tapSpecial(Cell c) {
  if (!parts_->specials) return 0;
  return static_cast<int>(parts_->specials->tapSpecial(c));
}

void PuzzlePlay::Delay_CrashBlock_at_Point(int x, int y) { parts_->colourHit(Cell{x, y}); }

void PuzzlePlay::ActionEnd_setEnumType_for_FiveMatch(int kind) {
  rules::releaseFiveMatchColour(state_.fiveMatchColours, kind);
}
bool PuzzlePlay::Check_EnumType_for_FiveMatch(int kind) const {
  return rules::Check_EnumType_for_FiveMatch(state_.fiveMatchColours, kind);
}
void PuzzlePlay::setEnumType_for_FiveMatch(int kind) {
  rules::setEnumType_for_FiveMatch(state_.fiveMatchColours, kind);
}

void PuzzlePlay::Serch_CrashBlock_for_Fish(Cell from, int kind, float delay) {
  if (parts_->missiles) parts_->missiles->Serch_CrashBlock_for_Fish(from, kind, delay);
}

void PuzzlePlay::Make_SpineEffect_FiveMatch(engine::Vec2 position) { parts_->colourBombShow(position); }

void PuzzlePlay::Create_Eff_Stripe2(int x, int y, int, float) { parts_->stripeGlow(Cell{x, y}); }

void PuzzlePlay::Make_SpineEffect_BigFiveMatch(engine::Vec2 position) {
  host().playSkeleton({.directory = "spine/effect/",
                       .name = "01",
                       .parent = childByTag(kBlockLayerTag),
                       .z = 1000,
                       .at = position,
                       .startScale = 1.7f,
                       .endScale = 1.7f});
  host().reportCollection(0, SPECIAL_COLOR_BOMB, 2);
  host().playSound("sound/Bubble_Sum1");
}

void PuzzlePlay::Action_BlockChange(Cell from, Cell to) {
  using rules::Combination;
  BlockType& a = state_.cells[from];
  BlockType& b = state_.cells[to];
  const Combination pair =
      parts_->combinations ? tuning_.combinations.of(a.special, a.kind, b.special, b.kind) : Combination::None;
  if (pair == Combination::None) {
    // A plain swap is resolved when its slide ends; the falling tick waits meanwhile.
    state_.tickLock = true;
    run(engine::sequence(engine::delay(tuning_.swapTime), engine::call([this, from, to] {
                           if (parts_->matcher) parts_->matcher->EndAction_BlockChange(from, to);
                         })));
    return;
  }
  parts_->hints->MatchAble_Action_AllStop(false);
  host().playCharacterFace(1);
  ++counters_.UserMoveCount;
  state_.moveLock[from] = true;
  state_.moveLock[to] = true;
  const bool colourBomb = isColourBomb(a) || isColourBomb(b);
  if (colourBomb) state_.colourBombBusy = true;
  const bool conversion =
      pair == Combination::ColourBombLine || pair == Combination::ColourBombBomb || pair == Combination::ColourBombFish;
  if (conversion) {
    if (isColourBomb(b)) {
      // The dragged colour bomb stays where it was; its partner slides over and hides when the slide ends.
      std::swap(state_.cells[from], state_.cells[to]);
      if (engine::Node* bomb = state_.cells[from].sprite.get()) {
        bomb->stopAction(BoardTag::SwapMotion);
        bomb->setPosition(geometry_.centre(from));
      }
      if (engine::Node* partner = state_.cells[to].sprite.get())
        partner->run(engine::sequence(engine::delay(tuning_.swapTime), engine::hide()));
    } else if (engine::Node* bomb = state_.cells[to].sprite.get()) {
      bomb->setVisible(false);
    }
  }
  reportPair(host(), pair);
  if (pair == Combination::ColourBombColourBomb) {
    Make_SpineEffect_BigFiveMatch(geometry_.centre(to));
    if (engine::Node* n = state_.cells[from].sprite.get())
      n->run(engine::sequence(engine::fadeOut(0.1f), engine::hide()));
  } else if (colourBomb) {
    Make_SpineEffect_FiveMatch(geometry_.centre(to));
  } else {
    // The two specials glide together and fade, and their combined blast gathers where they meet.
    for (Cell c : {from, to})
      if (engine::Node* n = state_.cells[c].sprite.get()) {
        n->stopAllActions();
        n->run(engine::sequence(engine::moveTo(0.2f, geometry_.centre(to)), engine::fadeOut(0.05f)));
      }
    const MergeEffect fx = mergeEffectOf(pair);
    host().playSkeleton({.directory = "spine/effect/",
                         .name = fx.name,
                         .parent = childByTag(kBlockLayerTag),
                         .z = 10000,
                         .at = geometry_.centre(to),
                         .endScale = fx.scale,
                         .timeScale = fx.speed,
                         .delay = 0.15f});
  }
  parts_->combinations->start(from, to, to);
}

// ---- Shows that the game keeps but does not play ------------------------------------------------------------------

void PuzzlePlay::BlockMoveAction_UserDrag_MoveSpecialAdd(Cell a, Cell b, int count) {
  if (!a.onBoard() || !b.onBoard()) return;
  engine::Sprite* spriteA = dynamic_cast<engine::Sprite*>(state_.cells[a].sprite.get());
  engine::Sprite* spriteB = dynamic_cast<engine::Sprite*>(state_.cells[b].sprite.get());
  if (!spriteA || !spriteB) return;
  using namespace engine;
  const Vec2 to = spriteB->position();
  // A blurred copy of one block's picture, turned like its special.
  auto blurredCopy = [this](Sprite& original, Cell cell) -> Node* {
    original.stopAllActions();
    original.setVisible(false);
    original.setOpacity(0);
    auto copy = EffectSprite::create(original.spriteFrame());
    if (!copy) return nullptr;
    copy->setMainEffect(EffectBlur::create(5, 5));
    copy->setPosition(original.position());
    const int special = state_.cells[cell].special;
    if (special == SPECIAL_LINE_HORIZONTAL) copy->setRotation(90);
    if (special == SPECIAL_FISH) copy->setRotation(45);
    return addChild(std::move(copy), 10000);
  };
  auto wobble = [count](float side) {
    std::vector<Action> steps;
    const float scales[4] = {0.4f, 0.6f, 0.4f, 0.25f};
    for (int n = 0; n < count; ++n)
      for (int i = 0; i < 4; ++i)
        steps.push_back(spawn(scaleTo(0.13f, scales[i]), moveBy(0.13f, {(i % 2 == 0 ? 40 : -40) * side, 0})));
    return sequence(std::move(steps));
  };
  if (Node* copyA = blurredCopy(*spriteA, a)) copyA->run(sequence(engine::moveTo(0.1f, to), wobble(1), removeSelf()));
  if (Node* copyB = blurredCopy(*spriteB, b)) copyB->run(sequence(delay(0.1f), wobble(-1), removeSelf()));
  const Vec2 sparkles[4] = {{10, 9}, {-10, 3}, {10, -3}, {-10, -9}};
  const int blinks = std::max(1, static_cast<int>((0.1f + 0.52f * static_cast<float>(count)) / 0.22f));
  for (const Vec2& offset : sparkles) {
    auto sparkle = Sprite::createWithFrame("eff_spin.png");
    if (!sparkle) continue;
    sparkle->setPosition(to + offset);
    sparkle->setScale(1.5f);
    sparkle->setOpacity(0);
    addChild(std::move(sparkle), 10001)
        ->run(sequence(repeat(sequence(fadeIn(0.11f), fadeOut(0.11f)), blinks), removeSelf()));
  }
}

void PuzzlePlay::Action_Special_Block() {
  using namespace engine;
  forEachCell([this](Cell c) {
    const BlockType& b = state_.cells[c];
    Node* sprite = b.sprite.get();
    if (!sprite || b.special == SPECIAL_NONE || state_.moveLock[c]) return;
    const float base = sprite->scaleX();
    switch (b.special) {
      case SPECIAL_LINE_HORIZONTAL:
        sprite->run(sequence(scaleTo(0.2f, 0.65f, 0.45f), scaleTo(0.2f, 0.45f, 0.65f), scaleTo(0.2f, base)));
        break;
      case SPECIAL_LINE_VERTICAL:
        sprite->run(sequence(scaleTo(0.2f, 0.45f, 0.65f), scaleTo(0.2f, 0.65f, 0.45f), scaleTo(0.2f, base)));
        break;
      case SPECIAL_BOMB: {
        const float wait = static_cast<float>(parts_->context->random.uniform(10, 140)) / 100.0f;
        sprite->run(sequence(delay(wait), scaleTo(0.15f, 0.61f), scaleTo(0.15f, 0.575f), scaleTo(0.15f, base)));
        break;
      }
      case SPECIAL_FISH:
        sprite->run(sequence(rotateBy(0.1f, 10), rotateBy(0.2f, -20), rotateBy(0.1f, 10)));
        break;
      default:
        break;
    }
  });
}

}  // namespace dorvy

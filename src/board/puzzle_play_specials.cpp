// The start of an accepted swap on the live board: a plain swap waits for its slide, a pair of specials starts its
// combination with its show.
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

// The large skeleton effect of two colour bombs.
void Make_SpineEffect_BigFiveMatch(BoardHost& host, engine::Node* layer, engine::Vec2 position) {
  host.playSkeleton({.directory = "spine/effect/",
                     .name = "01",
                     .parent = layer,
                     .z = 1000,
                     .at = position,
                     .startScale = 1.7f,
                     .endScale = 1.7f});
  host.reportCollection(0, SPECIAL_COLOR_BOMB, 2);
  host.playSound("sound/Bubble_Sum1");
}

}  // namespace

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
    Make_SpineEffect_BigFiveMatch(host(), childByTag(kBlockLayerTag), geometry_.centre(to));
    if (engine::Node* n = state_.cells[from].sprite.get())
      n->run(engine::sequence(engine::fadeOut(0.1f), engine::hide()));
  } else if (colourBomb) {
    parts_->colourBombShow(geometry_.centre(to));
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

}  // namespace dorvy

/*
 * Turns the block of one cell into a special in place: the old picture shrinks away and removes
 * itself while a new one joins the board's layer. Score and sound follow, and the collection too
 * when a position is given. A cell off the board or without a picture is left untouched, and a
 * shape that yields no special skips all but the pulse.
 */
#include "board/special_maker.h"

#include "board/rules/special_creation.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr float kBlockScale = 0.5f;
constexpr float kShrunk = 0.2f;
constexpr float kPulseScale = 0.75f;
constexpr engine::Seconds kPulseHalf = 0.4f;
constexpr int kUnionFlashTimes = 5;

void unionFlash(engine::Node* special) {
  using namespace engine;
  auto flash = Sprite::createWithFrame("eff_union.png");
  if (!flash) return;
  flash->setName("eff_union");
  flash->setScale(2);
  const Size size = special->contentSize();
  flash->setPosition({size.width / 2, size.height / 2});
  Node* f = special->addChild(std::move(flash), 10000);
  // Five rounds of 0.1 s down and 0.1 s up last 1 s, after which the flash removes itself from the
  // special.
  f->run(sequence(repeat(sequence(fadeTo(0.1f, 50), fadeTo(0.1f, 255)), kUnionFlashTimes), removeSelf()));
}

}  // namespace

void SpecialMaker::Make_SpecialBlockInfo(Cell cell, ShapeCode shape, Cell position, int mode, bool quiet,
                                         engine::Seconds delay, bool pulse, bool ending) {
  if (!cell.onBoard()) return;
  BoardState& s = ctx_.state;
  BlockType& b = s.cells[cell];
  engine::Node* old = b.sprite.get();
  if (!old) return;
  b.skipOnce = s.singleSpecialSwap;
  hintOps_.stopHintOver(old, shape);

  const rules::SpecialMade made = rules::specialForShape(shape, ending);
  if (made.special != SPECIAL_NONE) {
    using namespace engine;
    ctx_.hud.playSound("sound/Special");
    b.special = made.special;
    const bool noPosition = position == kNoPosition;
    // The special belongs to `cell`, but its picture may appear at another cell's centre, the one
    // given as `position`.
    const Vec2 at = noPosition ? old->position() : ctx_.geometry.centre(position);
    old->run(sequence(engine::delay(delay), scaleTo(ctx_.tuning.removal.specialShrink, kShrunk), removeSelf()));

    auto picture = Sprite::createWithFrameOrBlank(made.frame);
    picture->setScale(kBlockScale);
    picture->setRotation(made.rotation);
    picture->setPosition(at);
    Node* layer = ctx_.parent.get();
    // Without a layer the sprite is null: the special, score and collection still count, and the
    // picture steps below are skipped.
    Node* sprite = layer ? layer->addChild(std::move(picture), 10) : nullptr;
    b.sprite = sprite;
    if (!quiet) blockOps_.scorePop(cell, made.score);
    ctx_.counters.Score += made.score;
    const bool counted = position.x != kNoPosition.x && position.y != kNoPosition.y;
    if (counted) missionOps_.collectForMission(position, 0);

    if (sprite) {
      if (made.special != SPECIAL_COLOR_BOMB) {
        if (delay > 0) {
          sprite->setVisible(false);
          sprite->setGlobalZOrder(1);
          sprite->setScale(0.1f);
          sprite->run(sequence(engine::delay(delay), show()));
        } else if (mode == 0) {
          unionFlash(sprite);
        }
      } else {
        if (mode == 0) unionFlash(sprite);
        if (delay > 0) {
          sprite->setVisible(false);
          sprite->setScale(0.1f);
          sprite->run(sequence(engine::delay(delay), show()));
        }
      }
    }
  }
  if (pulse) {
    if (engine::Node* sprite = b.sprite.get()) {
      using namespace engine;
      // The pulse ends at the normal block scale, so a delayed picture, set to 0.1 above, grows to
      // 0.75 and comes to rest at 0.5.
      sprite->run(sequence(engine::delay(delay), easeSineIn(scaleTo(kPulseHalf, kPulseScale)),
                           easeSineOut(scaleTo(kPulseHalf, kBlockScale))));
    }
  }
}

}  // namespace dorvy

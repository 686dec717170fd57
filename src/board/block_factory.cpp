/*
 * Makes a cell's block in one pass: the rules translate the code into a spec, the old sprite goes,
 * the new one is added, and the cell record is updated to match. Big blocks, pinwheel wings and
 * hints are handed to the services. The record must be written before the arrival look is applied,
 * since that step reads the sprite, cover and special back from the cell.
 */
#include "board/block_factory.h"

#include <fmt/format.h>

#include "board/rules/cell_codes.h"
#include "board/rules/reshuffle.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

// The blink runs under a tag so that it can be stopped alone, without touching a pop-in on the
// same sprite.
constexpr int kArmedBlinkTag = 123321;
constexpr engine::Seconds kBlinkHalf = 0.2f;

// A sprite of the frame; a missing frame (reported by the engine) still leaves a node in the cell.
}  // namespace

// Last step of making a block: sets the final scale at once, or hides the sprite and lets it pop
// in after its wait.
void BlockFactory::finish(engine::Node* sprite, Cell cell, float endScale, bool staggered) {
  if (!sprite) return;
  if (!staggered) {
    sprite->setScale(endScale);
    return;
  }
  using namespace engine;
  // The wait shrinks with the product of column and row. With a base of 0.84 and a step of 0.01,
  // cell (8, 10) waits 0.04 seconds, while all of column 0 and row 0 wait the full 0.84.
  const Seconds wait = ctx_.tuning.staggerBase - ctx_.tuning.staggerStep * static_cast<float>(cell.x * cell.y);
  sprite->setVisible(false);
  sprite->run(sequence(delay(wait), show(), easeBackOut(scaleTo(ctx_.tuning.popInTime, endScale))));
}

BlockType* BlockFactory::MakeBlockSprite(Cell cell, int code, engine::Node* parent, bool staggered) {
  if (!cell.onBoard()) return nullptr;
  BoardState& s = ctx_.state;
  BlockType& b = s.cells[cell];
  const rules::BlockSpec spec = rules::blockForCode(code, s.colourCount, ctx_.random);
  const engine::Vec2 centre = ctx_.geometry.centre(cell);

  // The obstacle family makes the big block itself, so none of the sprite or record work below may
  // run for it.
  if (spec.what == rules::BlockCodeKind::BigBlock) {
    obstacleOps_.makeBigBlock(spec.kind, cell, parent);
    return &b;
  }
  // This code leaves the cell's record and any sprite in it as they were.
  if (spec.what == rules::BlockCodeKind::Nothing) return &b;

  engine::Node* target = spec.onBatch ? ctx_.parent.get() : parent;
  if (!target) return &b;
  auto made = engine::Sprite::createWithFrameOrBlank(spec.frame);
  made->setScale(spec.startScale);
  made->setPosition(centre);
  made->setRotation(spec.rotation);
  if (spec.white) made->setColor({255, 255, 255});

  // Plain and random colours take the hint off the old sprite; the others only drop it.
  if (engine::Node* old = b.sprite.get()) {
    if (spec.what == rules::BlockCodeKind::Plain || spec.what == rules::BlockCodeKind::Random) {
      hintOps_.stopHint();
      old->removeFromParent();
    } else if (spec.what != rules::BlockCodeKind::Special) {
      old->removeFromParent();
    }
  }
  engine::Node* sprite = target->addChild(std::move(made), spec.z);
  b.sprite = sprite;
  b.reserved.reset();
  b.kind = spec.kind;
  // A negative special or hp in the spec means "not given": the cell keeps the value it had.
  if (spec.special >= 0) b.special = spec.special;
  if (spec.hp >= 0) b.hp = spec.hp;
  // A stone keeps the cell's cover; every other block made here starts uncovered.
  if (spec.what != rules::BlockCodeKind::Stone) b.cover = COVER_NONE;

  // Must follow the record update above. The 0.5 scale it sets is then replaced by the spec's end
  // scale in finish.
  if (spec.what == rules::BlockCodeKind::Special) Make_Block_Action(cell);
  if (spec.kind == BLOCK_PINWHEEL) missionOps_.pinwheelWings(cell);
  if (spec.what == rules::BlockCodeKind::MagicHat) makeMagicHat(cell, target, sprite);
  finish(sprite, cell, spec.endScale, staggered);
  return &b;
}

void BlockFactory::makeMagicHat(Cell cell, engine::Node* parent, engine::Node* hat) {
  // Two invisible dummies carry the wheels. A hat right of the middle column faces right, the others are mirrored;
  // the magic-hat rules read the facing from the column.
  const std::string name = fmt::format("Name_MagicHat_Dummy_{}{}", cell.y, cell.x);
  // The middle column, 4, counts as mirrored; facing right starts at column 5.
  const bool facesRight = cell.x > 4;
  engine::Node* wheels[2] = {};
  // The first wheel's dummy is drawn in front at 21, the second behind at 0. Swapping the
  // positions below does not change this.
  const int dummyZ[2] = {21, 0};
  const char* wheelNames[2] = {"Name_RightWheel", "Name_LeftWheel"};
  for (int i = 0; i < 2; ++i) {
    auto dummy = engine::Sprite::createWithFrameOrBlank("block_special_magichat_01.png");
    dummy->setOpacity(0);
    dummy->setScale(0.5f);
    dummy->setPosition(ctx_.geometry.centre(cell));
    dummy->setName(name);
    auto wheel = engine::Sprite::createWithFrameOrBlank("block_special_magichat_02.png");
    wheel->setName(wheelNames[i]);
    wheels[i] = dummy->addChild(std::move(wheel), 1);
    parent->addChild(std::move(dummy), dummyZ[i]);
  }
  auto front = engine::Sprite::createWithFrameOrBlank("block_special_magichat_01_b.png");
  front->setName("Name_MagicHat_Front");
  const engine::Size size = hat->contentSize();
  // The front is a child of the hat, so its position is in the hat's own space: the centre of its
  // picture.
  front->setPosition({size.width / 2, size.height / 2});
  engine::Node* frontNode = hat->addChild(std::move(front), 5);
  engine::Node* right = wheels[0];
  engine::Node* left = wheels[1];
  if (facesRight) {
    left->setPosition({55, 45});
    right->setPosition({115, 45});
  } else {
    right->setPosition({55, 45});
    left->setPosition({115, 45});
    if (auto* h = dynamic_cast<engine::Sprite*>(hat)) h->setFlippedX(true);
    if (auto* f = dynamic_cast<engine::Sprite*>(frontNode)) f->setFlippedX(true);
  }
}

void BlockFactory::Make_Block_Action(Cell cell) {
  const BlockType& b = ctx_.state.cells[cell];
  engine::Node* sprite = b.sprite.get();
  if (!sprite) return;
  sprite->setScale(0.5f);
  if (b.cover == COVER_BOX && sprite->childByName("BoxBottom")) return;
  if (b.cover == COVER_WEB && sprite->childByName("Spider")) return;
  if (b.special != SPECIAL_BOMB_ARMED && b.special != SPECIAL_BIG_BOMB_ARMED) return;
  using namespace engine;
  // Without this stop, a second call on an armed bomb would leave two blinks tinting the same
  // sprite.
  sprite->stopAction(kArmedBlinkTag);
  sprite->run(repeatForever(sequence(tintTo(kBlinkHalf, {255, 255, 255}), tintTo(kBlinkHalf, {50, 50, 50}))),
              kArmedBlinkTag);
}

bool BlockFactory::isBlockCountThree() const { return rules::isBlockCountThree(ctx_.state); }

bool BlockFactory::isPossible_NormalBlock(Cell cell) const {
  if (!cell.onBoard()) return false;
  const BlockType& b = ctx_.state.cells[cell];
  return isColourKind(b.kind) && b.cover == COVER_NONE && b.special == SPECIAL_NONE;
}

// The caller must pass a cell on the board: unlike isPossible_NormalBlock, this does not test the
// range before reading the cell.
bool BlockFactory::isPossible_NormalBlockAndCoin(Cell cell) const {
  const BlockType& b = ctx_.state.cells[cell];
  return (isColourKind(b.kind) || b.kind == BLOCK_COIN) && b.cover == COVER_NONE && b.special == SPECIAL_NONE;
}

}  // namespace dorvy

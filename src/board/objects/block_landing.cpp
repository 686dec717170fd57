/*
 * Replaces the block of a cell with a new one in two steps: the old picture is hidden first, then
 * its node and record give way when the new block lands. The effects layer or landAfterWait
 * decides when each step runs.
 */
#include "board/objects/block_landing.h"

#include <memory>
#include <utility>

#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr int kLandedBlockZ = 10;

}  // namespace

void hideLandingCell(const BoardContext& ctx, Cell cell) {
  if (!cell.onBoard()) return;
  if (engine::Node* n = ctx.state.cells[cell].sprite.get()) n->setOpacity(0);
}

bool landBlock(BoardContext& ctx, TurnServices& turn, HintServices& hints, MissionServices& missions, Cell cell,
               std::string_view frame, float scale, int kind) {
  if (!cell.onBoard()) return false;
  BoardState& s = ctx.state;
  BlockType& b = s.cells[cell];
  engine::Node* parent = nullptr;
  engine::Vec2 at = ctx.geometry.centre(cell);
  if (engine::Node* old = b.sprite.get()) {
    parent = old->parent();
    // A block that is still moving is replaced where it is seen, not at its cell's centre.
    at = old->position();
    old->setOpacity(255);
    if (parent) {
      // Reported while the cell still holds the old block's record, which is overwritten below.
      missions.collectForMission(cell, 0);
      hints.stopHint();
      old->removeFromParent();
    }
  } else {
    parent = ctx.parent.get();
  }
  if (parent) {
    auto block = engine::Sprite::createWithFrameOrBlank(frame);
    block->setPosition(at);
    block->setScale(scale);
    BlockType fresh;
    fresh.sprite = parent->addChild(std::move(block), kLandedBlockZ);
    fresh.kind = kind;
    b = fresh;
    s.moveLock[cell] = false;
  }
  // Done even when nothing could be placed, so the cell never stays reserved.
  s.reservedCells[cell] = false;
  turn.restartFalling();
  return parent != nullptr;
}

void landAfterWait(const BoardContext& ctx, float delay, std::function<void()> halfway, std::function<void()> landed) {
  // With a delay of 0.2 the calls come at 0.45 s and 0.7 s.
  runAfter(ctx, delay + kLandingWait / 2, std::move(halfway));
  runAfter(ctx, delay + kLandingWait, std::move(landed));
}

}  // namespace dorvy

#include "tutorial_board/tuto_hit_rules.h"

#include <string>

#include "board/board_context.h"
#include "board/board_parts.h"
#include "board/board_removal.h"
#include "engine/node.h"
#include "tutorial_board/tuto_specials.h"

namespace dorvy::tuto {

using rules::HitKind;

namespace {

// Empty cells and drop items: sweeps and blasts leave them alone.
bool passable(int kind) {
  return kind == BLOCK_EMPTY || kind == BLOCK_DROP_1 || kind == BLOCK_DROP_2 || kind == BLOCK_DROP_3;
}

// The box layer a hit takes next, in the order the layers come off; null when only the bottom is left.
engine::Node* nextLayer(const BoardState& s, Cell c) {
  engine::Node* block = s.cells[c].sprite.get();
  if (!block || s.cells[c].cover != COVER_BOX) return nullptr;
  for (const char* name : {"BoxRibbon", "BoxLine", "BoxTop"})
    if (engine::Node* layer = block->childByName(name)) return layer;
  return nullptr;
}

}  // namespace

HitKind TutoHitRules::sweepHit(const BoardState& s, Cell c) const {
  const BlockType& b = s.cells[c];
  if (passable(b.kind) || b.special == SPECIAL_BOMB_ARMED || !b.sprite) return HitKind::Ground;
  if (b.cover == COVER_WEB) return HitKind::TakeWeb;
  if (b.cover == COVER_BOX) return HitKind::HitBox;
  if (b.cover != COVER_NONE || s.moveLock[c]) return HitKind::Passed;
  if (b.special != SPECIAL_NONE) return HitKind::FireSpecial;
  return HitKind::Remove;
}

HitKind TutoHitRules::blastHit(const BoardState& s, Cell c) const {
  const BlockType& b = s.cells[c];
  const bool blockHit = !passable(b.kind) && !s.moveLock[c];
  if (b.cover == COVER_WEB || b.cover == COVER_BOX) {
    // The cover and then the block: Remove lands both; a cover over nothing the blast may touch comes off alone.
    if (blockHit) return HitKind::Remove;
    return b.cover == COVER_WEB ? HitKind::TakeWeb : HitKind::HitBox;
  }
  if (b.cover != COVER_NONE || !blockHit) return HitKind::Passed;
  if (b.special != SPECIAL_NONE) return HitKind::FireSpecial;
  if (b.kind == BLOCK_BALLOON) return HitKind::Balloon;
  return HitKind::Remove;
}

void TutoHitRules::land(Cell c, HitKind kind, float delay) {
  if (!c.onBoard() || !parts_.removal) return;
  BoardState& s = parts_.context->state;
  switch (kind) {
    case HitKind::FireSpecial:
      if (specials_) {
        specials_->SpecialBlock_Crash(c, 0);
        return;
      }
      break;
    case HitKind::Remove: {
      const int cover = s.cells[c].cover;
      if (cover == COVER_WEB || cover == COVER_BOX) {
        if (cover == COVER_WEB)
          PlayHitRules::land(c, HitKind::TakeWeb, 0);
        else
          hitBox(c, HitKind::HitBox);
        if (s.cells[c].cover != COVER_NONE) return;
      }
      hitBlock(c, delay);
      return;
    }
    case HitKind::HitBox:
    case HitKind::Ground:
      return hitBox(c, kind);
    default:
      break;
  }
  PlayHitRules::land(c, kind, delay);
}

void TutoHitRules::hitBox(Cell c, HitKind hitKind) {
  // A layer on its way off is no longer a layer: the next hit takes the one under it, so two hits in one step
  // take two layers.
  engine::Node* layer = nextLayer(parts_.context->state, c);
  const std::string name = layer ? layer->name() : std::string();
  engine::Handle<engine::Node> taken = layer;
  PlayHitRules::land(c, hitKind, 0);
  if (taken && taken->name() == name) taken->setName(name + "Leaving");
}

void TutoHitRules::hitBlock(Cell c, float delay) {
  BoardState& s = parts_.context->state;
  const BlockType& b = s.cells[c];
  if (!b.sprite || passable(b.kind)) return;
  if (b.special != SPECIAL_NONE) return land(c, HitKind::FireSpecial, 0);
  parts_.removal->Delete_Block_Action(c, delay);
}

}  // namespace dorvy::tuto

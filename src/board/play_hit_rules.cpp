#include "board/play_hit_rules.h"

#include "board/board_context.h"
#include "board/board_parts.h"
#include "board/board_removal.h"
#include "board/objects/board_objects.h"
#include "board/obstacles/board_covers.h"
#include "board/obstacles/board_stones.h"
#include "board/specials/board_specials.h"

namespace dorvy {

using rules::HitKind;

void PlayHitRules::land(Cell c, HitKind kind, float delay) {
  if (!c.onBoard() || !parts_.removal) return;
  BoardState& s = parts_.context->state;
  switch (kind) {
    case HitKind::Ground:  // a sweep over a cell with nothing to break checks its box
    case HitKind::HitBox:
      if (s.cells[c].cover == COVER_BOX && parts_.covers) parts_.covers->CrashObject_Box(c);
      s.boxHitMark[c] = false;
      break;
    case HitKind::TakeWeb:
      parts_.removal->Crash_Top_Objects(c);
      // A web without its picture still comes off, so the cell never stays covered by nothing.
      if (s.cells[c].cover == COVER_WEB) s.cells[c].cover = COVER_NONE;
      break;
    case HitKind::FireSpecial:
      if (parts_.specials) parts_.specials->SpecialBlock_Crash(c, 0);
      break;
    case HitKind::Remove:
      parts_.removal->Delete_Block_Action(c, delay);
      break;
    case HitKind::Balloon:
      parts_.removal->Delete_Block_Action(c, delay);
      s.moveLock[c] = true;
      if (parts_.objects) parts_.objects->missionObjects->CrashAction_Balloon(c.x, c.y);
      break;
    case HitKind::StoneHit:
      if (parts_.stones) parts_.stones->Crash_Stone_Object(c);
      break;
    case HitKind::MarkStone:
      s.stoneHitMark[c] = true;
      s.boxHitMark[c] = true;
      break;
    case HitKind::Passed:
      break;
  }
}

}  // namespace dorvy

/*
 * Turns a mission type into the board cells worth aiming at. findMissionCells scans the board once
 * and picks one of several routes for the type: drop items are traced to what blocks their fall,
 * big blocks and bushes are checked against their hit records, and the remaining types go through
 * weeds or the serves test. That test asks groundServes first and uses its own rules only when it
 * gets no answer. The board is only read, so marking the chosen cells is left to the caller.
 */
#include "board/rules/mission_cells.h"

#include <algorithm>

#include "board/rules/missions.h"
#include "board/rules/targets.h"

namespace dorvy::rules {
namespace {

bool isDropItem(int kind) { return kind == BLOCK_DROP_1 || kind == BLOCK_DROP_2 || kind == BLOCK_DROP_3; }

bool plain(const BlockType& b) { return isColourKind(b.kind) && b.cover == COVER_NONE; }

bool plainWith(const BlockType& b, int special) { return plain(b) && b.special == special; }

// Without a mission record nothing is asked for, so any plain block with no special then serves
// kUnaskedPlainBlock.
bool askedByMission(const MapDataLight* m, int kind) {
  if (!m) return false;
  return std::find(m->targetTypes.begin(), m->targetTypes.end(), kind) != m->targetTypes.end();
}

// The area's gravity layer wins over the board's own grid when there is one. The value is returned
// raw, so the caller has to check that it is a direction before casting it.
int rawDirection(const MissionCellSource& src, Cell c) {
  if (src.area) return src.area->gravityLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
  return src.state.gravity[c];
}

// The way out of one drop item: the first cell along its fall direction that something has to clear.
void dropWay(const MissionCellSource& src, Cell item, std::vector<Cell>& list) {
  const BoardState& s = src.state;
  const BlockType& b = s.cells[item];
  // A covered item cannot be helped by clearing its path, so the item's own cell is the target,
  // even if it is already marked.
  if (b.cover != COVER_NONE) {
    list.push_back(item);
    return;
  }
  const int code = rawDirection(src, item);
  if (code < GRAVITY_LEFT || code > GRAVITY_DOWN) {
    // No step to walk: every exit of the area serves, once for each step of the walk.
    if (!src.area) return;
    // The list may repeat a cell on purpose of weight: two unmarked exits on the board add 60
    // entries, 30 each, so a caller drawing at random must expect duplicates.
    for (int step = 0; step < kDropWalkSteps; ++step)
      for (const engine::Vec2& e : src.area->boxes) {
        const Cell exit{static_cast<int>(e.x), static_cast<int>(e.y)};
        if (exit.onBoard() && !s.targetMark[exit]) list.push_back(exit);
      }
    return;
  }
  // Falling from cell (0, 0) yields the bare offset of one step, which is then added again and
  // again from the item.
  const Cell step = fallTarget(Cell{0, 0}, static_cast<ENUM_GRAVITY_DIRECTION>(code));
  Cell at = item;
  for (int i = 0; i < kDropWalkSteps; ++i) {
    at = at.offset(step.x, step.y);
    if (!at.onBoard()) return;
    const BlockType& on = s.cells[at];
    // The walk looks past marked cells, cells outside the play area and bare drop items, because
    // none of them is a useful target. An empty cell in the play area is not skipped and ends the
    // walk as the result.
    if (s.targetMark[at] || !s.cellMask[at] || (isDropItem(on.kind) && on.cover == COVER_NONE)) continue;
    list.push_back(at);
    return;
  }
}

// A cell of a big block of `kind` whose first record still needs hits.
bool standingBigBlockCell(const BoardState& s, Cell c, int kind) {
  if (s.cells[c].kind != kind) return false;
  // A cell may carry the kind without having a record; the null test rejects it.
  const BigBlockInfo* b = bigBlockAt(s, c);
  return b && b->needsHits();
}

int bigBlockKindOf(int type) {
  switch (type) {
    case MISSION_STRONG_BOX:
      return BLOCK_STRONG_BOX;
    case MISSION_COOKIE_OVEN:
      return BLOCK_COOKIE_OVEN;
    case MISSION_WHITE_CHOCOLATE:
      return BLOCK_WHITE_CHOCOLATE_1;
    case CODE_DOUGHNUT_OVEN:
      return BLOCK_DOUGHNUT_OVEN;
    case MISSION_CAKE:
      return BLOCK_CAKE;
    default:
      // BLOCK_EMPTY means that the type names no big block, and findMissionCells relies on it to
      // try its next route.
      return BLOCK_EMPTY;
  }
}

// Whether an unmarked cell serves the type; the types that ignore the mark are handled by the caller.
bool serves(const MissionCellSource& src, int type, Cell c) {
  const BoardState& s = src.state;
  const BlockType& b = s.cells[c];
  // An answer of false is final too; only an empty optional lets the rules below run.
  if (const std::optional<bool> ground = groundServes(s, type, c)) return *ground;
  if (type == kUnaskedPlainBlock) return plainWith(b, SPECIAL_NONE) && !askedByMission(src.mission, b.kind);
  // Type 6 is left out of both ranges and goes on to the switch. The cover is not tested here, so
  // a covered block of the right kind still serves.
  if ((type >= 0 && type <= 5) || (type >= 7 && type <= 9)) return b.kind == type && b.special == SPECIAL_NONE;
  switch (type) {
    case MISSION_COLOR_6:
      // While hats can be broken, the hats themselves are the targets instead of the colour
      // blocks, except those that are move-locked.
      if (src.counters.IsCanBreakMagicHat) return b.kind == BLOCK_MAGIC_HAT && !s.moveLock[c];
      return b.kind == BLOCK_COLOR_6 && b.special == SPECIAL_NONE;
    case MISSION_SCORE:
      return plainWith(b, SPECIAL_NONE);
    case MISSION_STONE:
      return b.kind == BLOCK_STONE;
    case MISSION_LINE_VERTICAL:
      return plainWith(b, SPECIAL_LINE_VERTICAL);
    case MISSION_LINE_HORIZONTAL:
      return plainWith(b, SPECIAL_LINE_HORIZONTAL);
    case MISSION_BOMB:
      return plainWith(b, SPECIAL_BOMB);
    case MISSION_COLOR_BOMB:
      return plainWith(b, SPECIAL_COLOR_BOMB);
    case MISSION_FISH:
      return plainWith(b, SPECIAL_FISH);
    case MISSION_PET_SNACK:
    case MISSION_PINWHEEL:
    case MISSION_MAILBOX:
    case MISSION_PIG:
      // The block kind is found by offset, so these four must follow each other in the same order
      // in both enums.
      return b.kind == BLOCK_PET_SNACK + (type - MISSION_PET_SNACK);
    case CODE_MAGIC_HAT:
      // These are cells a hat can throw to. The kind range starts at BLOCK_EMPTY, so empty cells
      // pass, while cells already of colour 6 are left out.
      return src.counters.IsCanBreakMagicHat && s.cellMask[c] && !s.moveLock[c] && !s.matchMark[c] &&
             b.kind >= BLOCK_EMPTY && b.kind <= BLOCK_BALLOON && b.kind != BLOCK_COLOR_6 && b.cover == COVER_NONE &&
             b.special == SPECIAL_NONE;
    case MISSION_BALLOON:
      return b.kind == BLOCK_BALLOON;
    case MISSION_COIN:
      // Stones come first: coins serve only once no stone without a special is left anywhere on
      // the board.
      return b.kind == (blockCount(s, BLOCK_STONE, 0) > 0 ? BLOCK_STONE : BLOCK_COIN);
    case MISSION_VASE:
      return b.kind == BLOCK_VASE;
    default:
      return false;
  }
}

}  // namespace

// Reads neither targetMark nor cellMask, so a caller that cares about them must filter the cells
// itself.
std::optional<bool> groundServes(const BoardState& s, int type, Cell c) {
  const BlockType& b = s.cells[c];
  const int ice = s.ice[c].type;
  switch (type) {
    case MISSION_ICE:
    case MISSION_STATUE_1X2:
      return ice == ICE_ICE;
    case MISSION_BAD_INFECTION:
    case MISSION_STATUE_2X2:
      return ice == ICE_BAD_INFECTION;
    case MISSION_STATUE_2X3:
      return ice == ICE_HIDDEN_TILE;
    case MISSION_INFECTION_AREA:
      return b.kind == BLOCK_INFECTION_AREA;
    case MISSION_MISSION_B:
      return b.cover == COVER_BOX;
    case MISSION_FILL_INFECTION:
      return b.sprite && ice != ICE_GOOD_INFECTION;
    case MISSION_BUTTERFLY:
      return b.kind == BLOCK_BUTTERFLY_STONE;
    default:
      return std::nullopt;
  }
}

void findMissionCells(const MissionCellSource& src, int type, std::vector<Cell>& list) {
  const BoardState& s = src.state;
  const bool drops = type == MISSION_DROP_1 || type == MISSION_DROP_2 || type == MISSION_DROP_3;
  const int bigKind = bigBlockKindOf(type);
  // While a bush exists the weeds mission aims at bush cells alone; the weeds become targets when
  // the flag is clear.
  const bool bush = type == MISSION_WEEDS && src.counters.IsExistBush;
  forEachCell([&](Cell c) {
    // Drop items and big blocks are handled before any targetMark test, since a big block may need
    // several hits at once and a marked drop item can still have a blocked path.
    if (drops) {
      if (isDropItem(s.cells[c].kind)) dropWay(src, c, list);
    } else if (bigKind != BLOCK_EMPTY) {
      if (standingBigBlockCell(s, c, bigKind)) list.push_back(c);
    } else if (bush) {
      if (standingBigBlockCell(s, c, BLOCK_PINK_BOX)) list.push_back(c);
    } else if (type == MISSION_WEEDS) {
      if (!s.targetMark[c] && s.ice[c].type == ICE_WEEDS) list.push_back(c);
    } else if (!s.targetMark[c] && serves(src, type, c)) {
      list.push_back(c);
    }
  });
}

}  // namespace dorvy::rules

/*
 * Decides whether a stage's missions are fulfilled, from the board and the running counters,
 * changing neither. allMissionsMet walks the mission record and asks missionMet about one type at
 * a time, stopping at the first that fails. Some missions compare a counter with the wanted
 * number, while others ignore that number and need the board to be clear of something. The
 * counting functions at the top supply those board figures by a full scan on each call.
 */
#include "board/rules/missions.h"

namespace dorvy::rules {

// BLOCK_EMPTY acts as a wildcard for the kind, so this cannot count only the empty cells.
int blockCount(const BoardState& s, int kind, int special) {
  int n = 0;
  for (const BlockType& b : s.cells)
    if (b.special == special && (kind == BLOCK_EMPTY || b.kind == kind)) ++n;
  return n;
}

int getIceBlockCount(const BoardState& s, int type) {
  int n = 0;
  for (const Object_Ice_Type& i : s.ice)
    if (i.type == type) ++n;
  return n;
}

int getUseBlockCount(const BoardState& s) {
  int n = 0;
  for (bool used : s.cellMask) n += used ? 1 : 0;
  return n;
}

int getStatueCount(const BoardState& s, int type) {
  int n = 0;
  for (const Object_Statue& st : s.statues)
    if (st.type == type) ++n;
  return n;
}

int bigBlocksStanding(const BoardState& s, int kind) {
  int n = 0;
  // A block whose pending hits already cover its hit points no longer counts, so a mission can be
  // met before its last hits land.
  for (const BigBlockInfo& b : s.bigBlocks)
    if (b.kind == kind && b.needsHits()) ++n;
  return n;
}

namespace {

// Blocks of the kind that carry a special are not counted as left.
bool noneLeft(const BoardState& s, int kind) { return blockCount(s, kind, SPECIAL_NONE) == 0; }

}  // namespace

std::optional<int> specialsUsed(const BoardCounters& c, int code) {
  switch (code) {
    case MISSION_LINE_VERTICAL:
      return c.BreakSpecialLineHeight;
    case MISSION_LINE_HORIZONTAL:
      return c.BreakSpecialLineWidth;
    case MISSION_BOMB:
      return c.BreakSpecialBoom;
    case MISSION_COLOR_BOMB:
      return c.BreakSpecialFiveCrash;
    case MISSION_FISH:
      return c.BreakSpecialFish;
    default:
      return std::nullopt;
  }
}

bool missionMet(const BoardState& s, const BoardCounters& c, const MapDataLight& m, int code, int wanted) {
  // MapSubIndex counts from 0: with three areas, index 2 is the last one.
  const bool lastArea = c.MapSubIndex + 1 >= m.areaTotal;
  if (code <= 0) return true;
  // These codes double as block kinds and are settled here, before the special counters and the
  // switch are looked at.
  if (code >= 1 && code <= 9) return s.removedOfKind(code) >= wanted;
  if (const std::optional<int> used = specialsUsed(c, code)) return *used >= wanted;
  switch (code) {
    case MISSION_SCORE:
      return c.Score >= wanted;
    case MISSION_STONE:
      return noneLeft(s, BLOCK_STONE);
    case MISSION_ICE:
      return getIceBlockCount(s, ICE_ICE) == 0;
    case MISSION_DROP_1:
      // The wanted number covers the whole stage, so it is tested in the last area only. Earlier
      // areas just have to be emptied, and for this first drop kind the doughnut ovens must be
      // finished too.
      return lastArea ? c.BreakDropObject_1 + c.BreakDropObject_1After >= wanted
                      : noneLeft(s, BLOCK_DROP_1) && bigBlocksStanding(s, BLOCK_DOUGHNUT_OVEN) == 0;
    case MISSION_DROP_2:
      return lastArea ? c.BreakDropObject_2 + c.BreakDropObject_2After >= wanted : noneLeft(s, BLOCK_DROP_2);
    case MISSION_DROP_3:
      return lastArea ? c.BreakDropObject_3 + c.BreakDropObject_3After >= wanted : noneLeft(s, BLOCK_DROP_3);
    case MISSION_BAD_INFECTION:
      return getIceBlockCount(s, ICE_BAD_INFECTION) == 0;
    case MISSION_INFECTION_AREA:
      return noneLeft(s, BLOCK_INFECTION_AREA);
    case MISSION_MISSION_B:
      return noneLeft(s, BLOCK_MISSION_B);
    case MISSION_FILL_INFECTION:
      // Each cell in use needs good infection: with 80 cells in use, 79 infected ones are not
      // enough.
      return getIceBlockCount(s, ICE_GOOD_INFECTION) >= getUseBlockCount(s);
    case MISSION_STATUE_1X2:
      return getStatueCount(s, 0) == 0;
    case MISSION_STATUE_2X2:
      return getStatueCount(s, 1) == 0;
    case MISSION_STATUE_2X3:
      return getStatueCount(s, 2) == 0;
    case MISSION_BUTTERFLY:
      return noneLeft(s, BLOCK_BUTTERFLY_STONE);
    case MISSION_PET_SNACK:
      return c.BreakPetSnackCount + c.BreakPetSnackCount_After >= wanted;
    case MISSION_PINWHEEL:
      return noneLeft(s, BLOCK_PINWHEEL);
    case MISSION_MAILBOX:
      return c.BreakMailBoxCount + c.BreakMailBoxCount_After >= wanted;
    case MISSION_PIG:
      return c.BreakSpecialPigCount >= wanted;
    case MISSION_STRONG_BOX:
      return bigBlocksStanding(s, BLOCK_STRONG_BOX) == 0;
    case MISSION_COOKIE_OVEN:
      return bigBlocksStanding(s, BLOCK_COOKIE_OVEN) == 0;
    case MISSION_WHITE_CHOCOLATE:
      return bigBlocksStanding(s, BLOCK_WHITE_CHOCOLATE_1) == 0;
    case MISSION_BALLOON:
      return s.removedOfKind(BLOCK_BALLOON) >= wanted;
    case MISSION_COIN:
      // Met by making moves, not by a coin count: `wanted` is not used, and the stage's full
      // number of moves must have been played.
      return c.UserMoveCount >= m.moveCount;
    case MISSION_CAKE:
      return bigBlocksStanding(s, BLOCK_CAKE) == 0;
    case MISSION_VASE:
      return noneLeft(s, BLOCK_VASE);
    case MISSION_WEEDS:
      // The bush flag and the standing bushes are tested along with the weeds, as a bush can
      // spread new weeds after the last ones are gone.
      return getIceBlockCount(s, ICE_WEEDS) == 0 && !c.IsExistBush && bigBlocksStanding(s, BLOCK_PINK_BOX) == 0;
    default:
      // An unknown code falls back to a fixed score and does not look at `wanted`.
      return c.Score >= 10000;
  }
}

bool allMissionsMet(const BoardState& s, const BoardCounters& c, const MapDataLight* m) {
  // This comes before the test for an empty record, so a running statue action holds back even a
  // stage without missions.
  if (c.IsStatueAction) return false;
  if (!m || m->targetTypes.empty()) return true;
  for (std::size_t i = 0; i < m->targetTypes.size(); ++i) {
    // A type without a matching count gets 0. Counter missions are then met at once, but those
    // that need a cleared board are still tested.
    const int wanted = i < m->targetCounts.size() ? m->targetCounts[i] : 0;
    if (!missionMet(s, c, *m, m->targetTypes[i], wanted)) return false;
  }
  return true;
}

}  // namespace dorvy::rules

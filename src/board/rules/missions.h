// Mission tests: whether each mission of the stage is met, and the cell counts they rest on.
#pragma once

#include <optional>

#include "board/board_state.h"
#include "level/map_data.h"

namespace dorvy::rules {

// With kind 0 the cells whose special equals `special` (empty cells included); otherwise cells of that kind and
// special. All 99 cells are counted.
int blockCount(const BoardState& s, int kind, int special);
int getIceBlockCount(const BoardState& s, int type);
// The ice of the bottom layer alone.
inline int GetIceBlockCountType1(const BoardState& s) { return getIceBlockCount(s, ICE_ICE); }
int getUseBlockCount(const BoardState& s);
int getStatueCount(const BoardState& s, int type);
// Big blocks of a kind that still need hits (more hit points than hits on the way).
int bigBlocksStanding(const BoardState& s, int kind);

// The specials of the kind a special mission counts (lines, bombs, colour bombs, fish) used so far; none for a
// mission of another kind.
std::optional<int> specialsUsed(const BoardCounters& c, int code);

// One mission: target type `code`, wanted count `wanted`.
bool missionMet(const BoardState& s, const BoardCounters& c, const MapDataLight& m, int code, int wanted);

// Every mission of the record is met; false while a statue is being collected; true without missions.
bool allMissionsMet(const BoardState& s, const BoardCounters& c, const MapDataLight* m);

}  // namespace dorvy::rules

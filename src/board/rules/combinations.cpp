/*
 * Decides which combination two swapped blocks make and works out the cells, delays and payloads
 * it plays with. The pair lookup ranks the two specials, puts the larger first and takes the first
 * table row whose two roles fit. For a colour-bomb conversion, conversionOf names the special,
 * conversionColour picks the colour, conversionCells schedules the cells, and conversionStep looks
 * at each cell again when its turn comes. The board is read here and not changed.
 */
#include "board/rules/combinations.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dorvy::rules {
namespace {

bool isLine(int special) { return special == SPECIAL_LINE_HORIZONTAL || special == SPECIAL_LINE_VERTICAL; }

}  // namespace

// The first role of a row must rank at least as high as its second, because of() sorts the pair
// before comparing. LineBomb is therefore written Bomb, Line; a row written Line, Bomb would not
// match. Rows that stop after the roles keep radius 0.
const CombinationTable& playCombinations() {
  using R = PairRole;
  // The relays and the colour strike close the colour-bomb conversions and the plain colour bomb themselves.
  static const CombinationTable kTable{{
      {Combination::ColourBombColourBomb, "CrashAction_Equal_Equal", 0.25f, kWipeStart + kWipeSettle, 2, 0,
       R::ColourBomb, R::ColourBomb},
      {Combination::ColourBombPlain, "CrashAction_Equal_Normal", 0.3f, -1, 1, 0, R::ColourBomb, R::PlainColour},
      {Combination::ColourBombLine, "CrashAction_Equal_WH", 0.3f, -1, 1, 0, R::ColourBomb, R::Line},
      {Combination::ColourBombBomb, "CrashAction_Equal_Boom", 0.3f, -1, 1, 0, R::ColourBomb, R::Bomb},
      {Combination::ColourBombFish, "CrashAction_Square_Equal", 0.3f, -1, 1, 0, R::ColourBomb, R::Fish},
      {Combination::LineLine, "CrashAction_WH_WH", 0.65f, 0.8f, 0, 0, R::Line, R::Line},
      {Combination::LineBomb, "CrashAction_WH_Boom", 0.15f, 2.3f, 0, 0, R::Bomb, R::Line},
      {Combination::BombBomb, "CrashAction_Boom_Boom", 0.65f, 0.4f, 0, 0, R::Bomb, R::Bomb, 4},
      {Combination::HorizontalLineFish, "CrashAction_Square_Width", 0.65f, 0.5f, 0, 1, R::Fish, R::HorizontalLine},
      {Combination::VerticalLineFish, "CrashAction_Square_Height", 0.65f, 0.5f, 0, 1, R::Fish, R::VerticalLine},
      {Combination::BombFish, "CrashAction_Square_Boom", 0.65f, 0.5f, 0, 1, R::Fish, R::Bomb},
      {Combination::FishFish, "CrashAction_Square_Square", 0.65f, 0.5f, 0, 3, R::Fish, R::Fish, 1},
  }};
  return kTable;
}

const std::vector<CombinationInfo>& combinationTable() { return playCombinations().rows; }

const CombinationInfo& combinationInfo(Combination c) { return playCombinations().info(c); }

Combination combinationOf(int specialA, int kindA, int specialB, int kindB) {
  return playCombinations().of(specialA, kindA, specialB, kindB);
}

// The returned reference points into rows or at one shared empty row, so changing rows can leave
// it dangling.
const CombinationInfo& CombinationTable::info(Combination c) const {
  static const CombinationInfo kNone{};
  for (const CombinationInfo& row : rows)
    if (row.combination == c) return row;
  return kNone;
}

namespace {

bool plays(PairRole role, int special, int kind) {
  switch (role) {
    case PairRole::Line:
      return isLine(special);
    case PairRole::HorizontalLine:
      return special == SPECIAL_LINE_HORIZONTAL;
    case PairRole::VerticalLine:
      return special == SPECIAL_LINE_VERTICAL;
    case PairRole::Bomb:
      return special == SPECIAL_BOMB;
    case PairRole::Fish:
      return special == SPECIAL_FISH;
    case PairRole::ColourBomb:
      return special == SPECIAL_COLOR_BOMB;
    case PairRole::PlainColour:
      return special == SPECIAL_NONE && isColourKind(kind);
  }
  return false;
}

// The order of the larger part of a pair: colour bomb, then fish, then bomb, then line.
int rank(int special) {
  switch (special) {
    case SPECIAL_COLOR_BOMB:
      return 4;
    case SPECIAL_FISH:
      return 3;
    case SPECIAL_BOMB:
      return 2;
    case SPECIAL_LINE_HORIZONTAL:
    case SPECIAL_LINE_VERTICAL:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

Combination CombinationTable::of(int specialA, int kindA, int specialB, int kindB) const {
  // Each kind travels with its special in the swap. A line (rank 1) and a bomb (rank 2) become
  // bomb, line and fit the LineBomb row, whichever cell came first.
  if (rank(specialA) < rank(specialB)) std::swap(specialA, specialB), std::swap(kindA, kindB);
  // After the sort a first rank of 0 means both are 0, so two plain blocks, or an armed bomb
  // beside a plain one, stop here.
  if (rank(specialA) == 0) return Combination::None;
  for (const CombinationInfo& row : rows)
    if (plays(row.first, specialA, kindA) && plays(row.second, specialB, kindB)) {
      if (row.second == PairRole::PlainColour && kindB > plainColourMax) continue;
      return row.combination;
    }
  return Combination::None;
}

Conversion conversionOf(Combination c) {
  switch (c) {
    case Combination::ColourBombLine:
      // With randomLine set, conversionShape draws a direction for each cell and ignores the
      // RowOfFour given here.
      return {SPECIAL_LINE_HORIZONTAL, RelayKind::Lines, true, ShapeCode::RowOfFour};
    case Combination::ColourBombBomb:
      return {SPECIAL_BOMB, RelayKind::Bombs, false, ShapeCode::Cross};
    case Combination::ColourBombFish:
      return {SPECIAL_FISH, RelayKind::Fish, false, ShapeCode::Square};
    default:
      return {};
  }
}

ConversionColour conversionColour(const BoardState& s, int partnerKind, engine::Random& random) {
  const std::vector<int> kinds = plainKinds(s);
  if (kinds.empty()) return {partnerKind, false};
  return {kinds[static_cast<std::size_t>(random.uniform(0, static_cast<int>(kinds.size()) - 1))], true};
}

std::vector<TimedCell> conversionCells(const BoardState& s, int colour) {
  std::vector<TimedCell> out;
  float d = 0.05f;
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (b.kind != colour || b.special != SPECIAL_NONE || s.moveLock[c]) return;
    out.push_back({c, d});
    // The delay grows only for cells taken, so skipped ones leave no gap: the third is due at 0.05
    // + 2 * 0.08 = 0.21 s. Covered blocks are scheduled too.
    d += 0.08f;
  });
  return out;
}

ShapeCode conversionShape(const Conversion& c, engine::Random& random) {
  if (!c.randomLine) return c.shape;
  return random.uniform(1, 2) == 1 ? ShapeCode::RowOfFour : ShapeCode::ColumnOfFour;
}

ConversionStep conversionStep(const BoardState& s, Cell c, int colour) {
  const BlockType& b = s.cells[c];
  // Empty cells need their own test because the colour can itself be BLOCK_EMPTY, the default of
  // ConversionColour. The cover tests follow, so a webbed or boxed block gets a cover step instead
  // of being converted.
  if (b.kind == BLOCK_EMPTY || b.kind != colour || b.special != SPECIAL_NONE) return ConversionStep::Skip;
  if (b.cover == COVER_WEB) return ConversionStep::TakeWeb;
  if (b.cover == COVER_BOX) return ConversionStep::PeelBox;
  return ConversionStep::MakeSpecial;
}

std::vector<std::pair<TimedCell, HitKind>> colourBombWipe(const BoardState& s, Cell target,
                                                          const Grid<engine::Vec2>& centres) {
  std::vector<std::pair<TimedCell, HitKind>> out;
  const engine::Vec2 p = centres[target];
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    const engine::Vec2 d{centres[c].x - p.x, centres[c].y - p.y};
    // A centre 210 units across and 280 up is 350 away, so its hit comes after 350 / 70 * 0.1 =
    // 0.5 s; the target itself is hit at 0.
    const float t = std::sqrt(d.x * d.x + d.y * d.y) / 70.0f * 0.1f;
    HitKind k;
    // Covers are tested first, so a webbed or boxed cell gets its hit even with a drop item or no
    // sprite under the cover.
    if (b.cover == COVER_WEB) {
      k = HitKind::TakeWeb;
    } else if (b.cover == COVER_BOX) {
      k = HitKind::HitBox;
    } else if (b.cover != COVER_NONE || !b.sprite || b.kind == BLOCK_DROP_1 || b.kind == BLOCK_DROP_2 ||
               b.kind == BLOCK_DROP_3) {
      return;
    } else if (b.kind == BLOCK_BUTTERFLY_STONE) {
      k = HitKind::StoneHit;
    } else {
      k = HitKind::Remove;
    }
    out.push_back({{c, t}, k});
  });
  return out;
}

FishPayload fishPayload(Combination c) {
  switch (c) {
    case Combination::HorizontalLineFish:
      return {1, {0.0f}};
    case Combination::VerticalLineFish:
      return {2, {0.0f}};
    case Combination::BombFish:
      return {3, {0.0f}};
    case Combination::FishFish:
      return {0, {0.0f, 0.1f, 0.2f}};
    default:
      return {};
  }
}

}  // namespace dorvy::rules

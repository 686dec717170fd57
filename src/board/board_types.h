// The board's coordinates and kind codes. A cell is addressed by Cell{x, y}: column x from 0 (left) to 8, row y
// from 0 (bottom) to 10. Grid<T> holds one value per cell, so a row and a column can never be swapped by accident.
// The numeric values of the enumerations are those of the level files and must not change.
#pragma once

#include <array>
#include <cstdint>

namespace dorvy {

inline constexpr int kBoardWidth = 9;
inline constexpr int kBoardHeight = 11;
inline constexpr int kBoardCells = kBoardWidth * kBoardHeight;

struct Cell {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const Cell&) const = default;
  constexpr bool onBoard() const { return x >= 0 && x < kBoardWidth && y >= 0 && y < kBoardHeight; }
  // The level layers' index of the cell: y * 9 + x.
  constexpr int index() const { return y * kBoardWidth + x; }
  constexpr Cell offset(int dx, int dy) const { return {x + dx, y + dy}; }
};

inline constexpr Cell kNoCell{-1, -1};

// One value per board cell, stored row by row.
template <class T>
class Grid {
 public:
  constexpr Grid() = default;
  explicit constexpr Grid(const T& fill) { values_.fill(fill); }

  T& operator[](Cell c) { return values_[static_cast<std::size_t>(c.index())]; }
  const T& operator[](Cell c) const { return values_[static_cast<std::size_t>(c.index())]; }
  void fill(const T& v) { values_.fill(v); }
  auto begin() { return values_.begin(); }
  auto end() { return values_.end(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }
  bool operator==(const Grid&) const = default;

 private:
  std::array<T, kBoardCells> values_{};
};

// Calls f(cell) for every cell, row 0 first, columns left to right within a row: the board's scan order.
template <class F>
constexpr void forEachCell(F&& f) {
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x) f(Cell{x, y});
}

// What a cell holds (BlockType::kind).
enum ENUM_BLOCK_TYPE : std::int32_t {
  BLOCK_EMPTY = 0,
  BLOCK_COLOR_1 = 1,
  BLOCK_COLOR_2 = 2,
  BLOCK_COLOR_3 = 3,
  BLOCK_COLOR_4 = 4,
  BLOCK_COLOR_5 = 5,
  BLOCK_COLOR_6 = 6,
  BLOCK_BALLOON = 7,  // also the seventh random colour
  BLOCK_DROP_1 = 8,
  BLOCK_STONE = 9,
  BLOCK_BUTTERFLY_STONE = 10,
  BLOCK_INFECTION_AREA = 11,
  BLOCK_MISSION_B = 12,
  BLOCK_DROP_2 = 13,
  BLOCK_DROP_3 = 14,
  BLOCK_PET_SNACK = 15,
  BLOCK_PINWHEEL = 16,
  BLOCK_MAILBOX = 17,
  BLOCK_PIG = 18,
  BLOCK_STRONG_BOX = 19,
  BLOCK_BUSH = 20,
  BLOCK_COOKIE_OVEN = 21,
  BLOCK_BIG_PART_22 = 22,  // another cell of a big block
  BLOCK_MAGIC_HAT = 23,
  BLOCK_DOUGHNUT_OVEN = 24,
  BLOCK_BIG_PART_25 = 25,
  BLOCK_PINK_BOX = 26,
  BLOCK_BIG_PART_27 = 27,
  BLOCK_WHITE_CHOCOLATE_1 = 28,
  BLOCK_WHITE_CHOCOLATE_2 = 29,
  BLOCK_WHITE_CHOCOLATE_3 = 30,
  BLOCK_COIN = 31,
  BLOCK_CAKE = 32,
  BLOCK_BIG_PART_33 = 33,
  BLOCK_VASE = 34,
};

constexpr bool isColourKind(int kind) { return kind >= BLOCK_COLOR_1 && kind <= BLOCK_BALLOON; }

// Kinds that never fall: empty, stones, the infection area, pinwheels, mailboxes, big blocks and their cells.
constexpr bool isFixedKind(int kind) {
  return kind == BLOCK_EMPTY || kind == BLOCK_STONE || kind == BLOCK_BUTTERFLY_STONE || kind == BLOCK_INFECTION_AREA ||
         kind == BLOCK_PINWHEEL || kind == BLOCK_MAILBOX ||
         (kind >= BLOCK_STRONG_BOX && kind <= BLOCK_WHITE_CHOCOLATE_1) || kind == BLOCK_CAKE ||
         kind == BLOCK_BIG_PART_33;
}

// Big blocks that a gun shot or a fish missile aims at as a whole: it flies to the block's centre.
constexpr bool isAimedAsWhole(int kind) {
  return kind == BLOCK_STRONG_BOX || kind == BLOCK_COOKIE_OVEN || kind == BLOCK_DOUGHNUT_OVEN ||
         kind == BLOCK_PINK_BOX || kind == BLOCK_CAKE;
}

// The special of a cell (BlockType::special).
enum ENUM_SPECIAL_BLOCK_TYPE : std::int32_t {
  SPECIAL_NONE = 0,
  SPECIAL_LINE_HORIZONTAL = 1,  // clears its row
  SPECIAL_LINE_VERTICAL = 2,    // clears its column
  SPECIAL_BOMB = 5,
  SPECIAL_BOMB_ARMED = 6,      // fires again when the board settles
  SPECIAL_BIG_BOMB_ARMED = 7,  // likewise, with the larger blast
  SPECIAL_COLOR_BOMB = 8,
  SPECIAL_FISH = 9,
};

// The type of a bottom-layer object (Object_Ice_Type::type).
enum ENUM_OBJECT_ICE : std::int32_t {
  ICE_NONE = 0,
  ICE_ICE = 1,
  ICE_WEEDS = 2,
  ICE_BAD_INFECTION = 3,
  ICE_GOOD_INFECTION = 4,
  ICE_HIDDEN_TILE = 5,
};

// Cell covers (BlockType::cover).
enum ENUM_COVER : std::int32_t {
  COVER_NONE = 0,
  COVER_WEB = 1,  // still matches, cannot move
  COVER_BOX = 2,  // neither moves nor matches
};

// Codes of the level layers. Block layer codes are also the kinds a spawn point may drop.
enum ENUM_MAP_CELL_CODE : std::int32_t {
  CODE_RANDOM = 0,
  CODE_COLOR_1 = 1,
  CODE_COLOR_6 = 6,
  CODE_BALLOON = 7,
  CODE_NO_BLOCK = 9,  // the builders leave the cell empty
  CODE_STONE_1 = 10,  // stones with 1..4 hits: 10..13
  CODE_STONE_4 = 13,
  CODE_DROP_1 = 30,
  CODE_DROP_2 = 31,
  CODE_DROP_3 = 32,
  CODE_LINE_VERTICAL_1 = 50,  // 50..55 colours 1..6; 56..59 white
  CODE_LINE_HORIZONTAL_1 = 60,
  CODE_BOMB_1 = 70,
  CODE_COLOR_BOMB = 80,
  CODE_FISH_1 = 81,  // 81..86
  CODE_FISH_6 = 86,
  CODE_INFECTION_AREA = 90,
  CODE_MISSION_B = 100,
  CODE_BUTTERFLY_1 = 150,  // 150..159, hits 1..10
  CODE_BUTTERFLY_10 = 159,
  CODE_PET_SNACK = 160,
  CODE_PINWHEEL = 161,
  CODE_MAILBOX = 162,
  CODE_PIG = 163,
  CODE_STRONG_BOX = 164,
  CODE_STRONG_BOX_PART = 165,
  CODE_COOKIE_OVEN = 166,
  CODE_COOKIE_OVEN_PART = 167,
  CODE_MAGIC_HAT = 168,
  CODE_WHITE_CHOCOLATE_1 = 169,
  CODE_PINK_BOX = 171,
  CODE_PINK_BOX_PART = 172,
  CODE_DOUGHNUT_OVEN = 173,
  CODE_DOUGHNUT_OVEN_PART = 174,
  CODE_WHITE_CHOCOLATE_2 = 175,
  CODE_WHITE_CHOCOLATE_3 = 176,
  CODE_COIN = 177,
  CODE_CAKE = 178,
  CODE_VASE = 180,
  // Top layer
  CODE_TOP_BOX_BOTTOM = 110,
  CODE_TOP_BOX = 111,
  CODE_TOP_BOX_LOCK = 112,
  CODE_TOP_BOX_RIBBON = 113,
  CODE_TOP_WEB = 120,
  CODE_TOP_STATUE_1X2 = 140,
  CODE_TOP_STATUE_2X2 = 141,
  CODE_TOP_STATUE_2X3 = 142,
  // Bottom layer
  CODE_BOTTOM_ICE_1 = 20,
  CODE_BOTTOM_ICE_3 = 22,
  CODE_BOTTOM_BAD_INFECTION = 40,
  CODE_BOTTOM_HIDDEN_1 = 70,
  CODE_BOTTOM_HIDDEN_2 = 71,
  CODE_BOTTOM_GOOD_INFECTION = 130,
  CODE_BOTTOM_WEEDS_1 = 181,
  CODE_BOTTOM_WEEDS_3 = 183,
};

// The fall direction of a cell. Any gravity value of 200 or less means down.
enum ENUM_GRAVITY_DIRECTION : std::int32_t {
  GRAVITY_LEFT = 201,   // toward x - 1
  GRAVITY_RIGHT = 202,  // toward x + 1
  GRAVITY_UP = 203,     // toward y + 1
  GRAVITY_DOWN = 204,   // toward y - 1
};

constexpr ENUM_GRAVITY_DIRECTION gravityOf(int layerValue) {
  switch (layerValue) {
    case GRAVITY_LEFT:
    case GRAVITY_RIGHT:
    case GRAVITY_UP:
      return static_cast<ENUM_GRAVITY_DIRECTION>(layerValue);
    default:
      return GRAVITY_DOWN;
  }
}

// The cell a block in a cell of this direction falls into.
constexpr Cell fallTarget(Cell c, ENUM_GRAVITY_DIRECTION d) {
  switch (d) {
    case GRAVITY_LEFT:
      return c.offset(-1, 0);
    case GRAVITY_RIGHT:
      return c.offset(1, 0);
    case GRAVITY_UP:
      return c.offset(0, 1);
    case GRAVITY_DOWN:
      break;
  }
  return c.offset(0, -1);
}

// Mission target types of the stage's mission record.
enum ENUM_MISSION_TARGET_TYPE : std::int32_t {
  MISSION_NONE = 0,
  MISSION_COLOR_1 = 1,  // 1..6 blocks of a colour
  MISSION_COLOR_6 = 6,
  MISSION_KIND_7 = 7,
  MISSION_KIND_8 = 8,
  MISSION_KIND_9 = 9,
  MISSION_SCORE = 10,
  MISSION_STONE = 11,
  MISSION_ICE = 20,
  MISSION_DROP_1 = 30,
  MISSION_DROP_2 = 31,
  MISSION_DROP_3 = 32,
  MISSION_BAD_INFECTION = 40,
  MISSION_LINE_VERTICAL = 50,
  MISSION_LINE_HORIZONTAL = 51,
  MISSION_BOMB = 52,
  MISSION_COLOR_BOMB = 53,
  MISSION_FISH = 54,
  MISSION_INFECTION_AREA = 90,
  MISSION_MISSION_B = 100,
  MISSION_FILL_INFECTION = 130,
  MISSION_STATUE_1X2 = 140,
  MISSION_STATUE_2X2 = 141,
  MISSION_STATUE_2X3 = 142,
  MISSION_BUTTERFLY = 150,
  MISSION_PET_SNACK = 160,
  MISSION_PINWHEEL = 161,
  MISSION_MAILBOX = 162,
  MISSION_PIG = 163,
  MISSION_STRONG_BOX = 164,
  MISSION_COOKIE_OVEN = 166,
  MISSION_WHITE_CHOCOLATE = 169,
  MISSION_BALLOON = 170,
  MISSION_COIN = 177,
  MISSION_CAKE = 178,
  MISSION_VASE = 180,
  MISSION_WEEDS = 181,
};

// Action tags that several board families stop or test.
enum class BoardTag : int {
  Settle = 1,            // the pending gravity restart, ends with BlockMove_EmptyPos
  LandingBounce = 120,   // a landed block's dip
  SwapMotion = 1010,     // the swap slide
  MissionArrows = 1122,  // the mission-target arrows
  HintPulse = 40392,     // the hint's scale pulse
  HintWobble = 40393,    // the hint's wobble
  BlockBatch = 100,      // child tag of the block batch node
};

// The shape a match check found, as handed to the special maker.
enum class ShapeCode : int {
  Three = 0,         // a line of three: no special
  RowOfFour = 1,     // four in a row: a vertical line
  ColumnOfFour = 2,  // four in a column: a horizontal line
  Cross = 3,         // L, T or cross: a bomb
  Five = 4,          // five in a line or a long arm: a colour bomb
  Square = 5,        // 2 x 2: a fish
};

// The special a shape leaves behind.
constexpr ENUM_SPECIAL_BLOCK_TYPE specialOfShape(ShapeCode code) {
  switch (code) {
    case ShapeCode::RowOfFour:
      return SPECIAL_LINE_VERTICAL;
    case ShapeCode::ColumnOfFour:
      return SPECIAL_LINE_HORIZONTAL;
    case ShapeCode::Cross:
      return SPECIAL_BOMB;
    case ShapeCode::Five:
      return SPECIAL_COLOR_BOMB;
    case ShapeCode::Square:
      return SPECIAL_FISH;
    case ShapeCode::Three:
      break;
  }
  return SPECIAL_NONE;
}

}  // namespace dorvy

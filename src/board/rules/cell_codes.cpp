/*
 * Translates the numeric codes of a stage's layers into specs that say what to create, with which
 * picture, strength and scale. Block codes go through two tables, first ranges with a maker
 * function and then single objects, and end as a random colour when neither names them. Bottom and
 * top codes have their own functions, which return an empty spec for a code they don't know.
 * Nothing is created here and no state is kept; the only outside effect is drawing from the random
 * source.
 */
#include "board/rules/cell_codes.h"

#include <fmt/format.h>

namespace dorvy::rules {

namespace {

std::string basicFrame(int colour) { return fmt::format("block_basic{:04d}.png", colour); }

BlockSpec randomColour(int colourCount, engine::Random& random) {
  BlockSpec s;
  s.what = BlockCodeKind::Random;
  // With 5 colours r is 0 to 4 and the kind 1 to 5. The lower bound of 1 keeps the range valid for
  // a count of 0, which then gives kind 1.
  const int r = random.uniform(0, std::max(1, colourCount) - 1);
  s.kind = r + 1;
  // Kinds 1 to 6 have a numbered picture; a seventh one is drawn as a balloon.
  s.frame = r < 6 ? basicFrame(r + 1) : "block_special_balloon.png";
  return s;
}

// Fills only what the objects share. Makers that need more, such as infectionArea and magicHat,
// change the returned spec afterwards.
BlockSpec object(int kind, std::string frame, float startScale, int z = 10, int hp = -1) {
  BlockSpec s;
  s.what = BlockCodeKind::Object;
  s.kind = kind;
  s.frame = std::move(frame);
  s.startScale = startScale;
  s.z = z;
  s.hp = hp;
  return s;
}

BlockSpec plain(int code, engine::Random&) {
  BlockSpec s;
  s.what = BlockCodeKind::Plain;
  // The code is used as the kind unchanged, so the codes of the plain colours must stay equal to
  // their block kinds.
  s.kind = code;
  s.special = SPECIAL_NONE;
  s.frame = basicFrame(code);
  return s;
}

BlockSpec balloon(int, engine::Random&) {
  BlockSpec s;
  s.what = BlockCodeKind::Plain;
  s.kind = BLOCK_BALLOON;
  s.special = SPECIAL_NONE;
  s.frame = "block_special_balloon.png";
  return s;
}

BlockSpec stone(int code, engine::Random&) {
  BlockSpec s;
  s.what = BlockCodeKind::Stone;
  s.kind = BLOCK_STONE;
  // Strength rises with the code, from 1 at CODE_STONE_1, while the picture number below falls,
  // reaching 1 at CODE_STONE_4.
  s.hp = code - (CODE_STONE_1 - 1);
  s.frame = fmt::format("tile_stone_a{:04d}.png", CODE_STONE_4 + 1 - code);
  s.onBatch = true;
  s.z = 2100;
  s.startScale = 0.3f;
  s.endScale = 1.0f;
  return s;
}

BlockSpec butterflyStone(int code, engine::Random&) {
  static const char* kFrames[] = {"tile_special_05.png", "tile_special_01.png", "tile_special_02.png",
                                  "tile_special_a02.png"};
  BlockSpec s;
  s.what = BlockCodeKind::Stone;
  s.kind = BLOCK_BUTTERFLY_STONE;
  s.hp = code - (CODE_BUTTERFLY_1 - 1);
  // The list has four pictures and the index is not checked, so the range in kBlockCodes must not
  // grow past CODE_BUTTERFLY_1 + 3 without adding to it.
  s.frame = kFrames[code - CODE_BUTTERFLY_1];
  s.onBatch = true;
  s.z = 2100;
  s.startScale = 1.0f;
  s.endScale = 1.0f;
  return s;
}

// Bands of ten: vertical lines, horizontal lines, bombs; the first six of a band are colours 1..6, the last four a
// white block of no colour.
BlockSpec lineOrBomb(int code, engine::Random&) {
  // Code 63 gives band 6 and offset 3, a horizontal line of kind 4; code 67 has offset 7 and
  // becomes a white horizontal line.
  const int band = code / 10;
  const int offset = code % 10;
  BlockSpec s;
  s.what = BlockCodeKind::Special;
  // Whatever is not band 5 or 6 becomes a bomb, so the table must send no other codes here.
  s.special = band == 5 ? SPECIAL_LINE_VERTICAL : band == 6 ? SPECIAL_LINE_HORIZONTAL : SPECIAL_BOMB;
  if (offset >= 6) {
    s.kind = BLOCK_COLOR_1;
    // The kind is set to colour 1 as well, so only this flag tells the block from a real one of
    // that colour.
    s.white = true;
    s.frame = basicFrame(1);
    return s;
  }
  s.kind = offset + 1;
  s.frame = band == 5 ? "block_vec_rocket0000.png" : band == 6 ? "block_vec_rocket0003.png" : "block_bomb0000.png";
  return s;
}

BlockSpec fish(int code, engine::Random&) {
  BlockSpec s;
  s.what = BlockCodeKind::Special;
  s.kind = code - (CODE_FISH_1 - 1);
  s.special = SPECIAL_FISH;
  s.frame = "block_rocket0000.png";
  s.rotation = 45;
  return s;
}

BlockSpec colourBomb(int, engine::Random& random) {
  BlockSpec s;
  s.what = BlockCodeKind::Special;
  // The kind is drawn from 1 to 4 whatever the stage's colour count is.
  s.kind = random.uniform(1, 4);
  s.special = SPECIAL_COLOR_BOMB;
  s.frame = "block_spe.png";
  return s;
}

BlockSpec infectionArea(int, engine::Random&) {
  BlockSpec o = object(BLOCK_INFECTION_AREA, "map_area_infect_a.png", 0.4f);
  o.endScale = 1.0f;
  return o;
}

BlockSpec magicHat(int, engine::Random&) {
  BlockSpec o = object(BLOCK_MAGIC_HAT, "block_special_magichat_01.png", 0.5f, 20, 3);
  // Must follow object(), which sets the spec to a plain Object.
  o.what = BlockCodeKind::MagicHat;
  return o;
}

// A block the big-block rules make, of the kind of its code.
template <ENUM_BLOCK_TYPE Kind>
BlockSpec bigBlock(int, engine::Random&) {
  BlockSpec s;
  s.what = BlockCodeKind::BigBlock;
  s.kind = Kind;
  return s;
}

// The part codes need a row of their own that makes nothing; without it they would fall through to
// a random colour in blockForCode.
BlockSpec bigBlockPart(int, engine::Random&) {
  BlockSpec s;
  s.what = BlockCodeKind::Nothing;
  return s;
}

// The objects of one code each: drop items and mission objects.
struct ObjectRow {
  int code;
  ENUM_BLOCK_TYPE kind;
  const char* frame;
  float startScale;
  // The defaults match those of object(). A row that sets hp has to write z too, which is why the
  // pinwheel spells out 10 before its 0.
  int z = 10;
  int hp = -1;
};
const ObjectRow kObjectCodes[] = {
    {CODE_DROP_1, BLOCK_DROP_1, "object_mission_a.png", 0.2f},
    {CODE_DROP_2, BLOCK_DROP_2, "object_mission_a02.png", 0.2f},
    {CODE_DROP_3, BLOCK_DROP_3, "object_mission_a03.png", 0.2f},
    {CODE_MISSION_B, BLOCK_MISSION_B, "object_mission_b.png", 0.2f},
    {CODE_PET_SNACK, BLOCK_PET_SNACK, "block_special_cookie.png", 0.2f},
    {CODE_PINWHEEL, BLOCK_PINWHEEL, "block_special_pinwheel_00.png", 0.5f, 10, 0},
    {CODE_MAILBOX, BLOCK_MAILBOX, "block_special_postbox.png", 0.5f},
    {CODE_PIG, BLOCK_PIG, "block_special_pig.png", 0.5f},
    {CODE_COIN, BLOCK_COIN, "block_special_coin_01.png", 0.5f, 20, 1},
    {CODE_VASE, BLOCK_VASE, "block_special_bowl.png", 0.5f, 20, 2},
};

// What the other codes of the block layer make; a code that no row of either table names is a random colour.
struct CodeRow {
  // Both ends belong to the range, so a row for a single code names it twice.
  int first, last;
  BlockSpec (*make)(int code, engine::Random& random);
};
// The first matching row wins, so ranges should not overlap. The makers share one signature, and
// those that need no code or random source leave that parameter unnamed.
const CodeRow kBlockCodes[] = {
    {CODE_COLOR_1, CODE_COLOR_6, plain},
    {CODE_BALLOON, CODE_BALLOON, balloon},
    {CODE_STONE_1, CODE_STONE_4, stone},
    {CODE_BUTTERFLY_1, CODE_BUTTERFLY_1 + 3, butterflyStone},
    {CODE_LINE_VERTICAL_1, CODE_BOMB_1 + 9, lineOrBomb},
    {CODE_FISH_1, CODE_FISH_6, fish},
    {CODE_COLOR_BOMB, CODE_COLOR_BOMB, colourBomb},
    {CODE_INFECTION_AREA, CODE_INFECTION_AREA, infectionArea},
    {CODE_MAGIC_HAT, CODE_MAGIC_HAT, magicHat},
    {CODE_STRONG_BOX, CODE_STRONG_BOX, bigBlock<BLOCK_STRONG_BOX>},
    {CODE_COOKIE_OVEN, CODE_COOKIE_OVEN, bigBlock<BLOCK_COOKIE_OVEN>},
    {CODE_WHITE_CHOCOLATE_1, CODE_WHITE_CHOCOLATE_1, bigBlock<BLOCK_WHITE_CHOCOLATE_1>},
    {CODE_WHITE_CHOCOLATE_2, CODE_WHITE_CHOCOLATE_2, bigBlock<BLOCK_WHITE_CHOCOLATE_2>},
    {CODE_WHITE_CHOCOLATE_3, CODE_WHITE_CHOCOLATE_3, bigBlock<BLOCK_WHITE_CHOCOLATE_3>},
    {CODE_PINK_BOX, CODE_PINK_BOX, bigBlock<BLOCK_PINK_BOX>},
    {CODE_DOUGHNUT_OVEN, CODE_DOUGHNUT_OVEN, bigBlock<BLOCK_DOUGHNUT_OVEN>},
    {CODE_CAKE, CODE_CAKE, bigBlock<BLOCK_CAKE>},
    {CODE_STRONG_BOX_PART, CODE_STRONG_BOX_PART, bigBlockPart},
    {CODE_COOKIE_OVEN_PART, CODE_COOKIE_OVEN_PART, bigBlockPart},
    {CODE_PINK_BOX_PART, CODE_PINK_BOX_PART, bigBlockPart},
    {CODE_DOUGHNUT_OVEN_PART, CODE_DOUGHNUT_OVEN_PART, bigBlockPart},
};

}  // namespace

// Only the colour bomb and the random colour draw from random; the other codes leave its sequence
// untouched, so adding a draw to a maker shifts the later blocks of a seeded board.
BlockSpec blockForCode(int code, int colourCount, engine::Random& random) {
  for (const CodeRow& row : kBlockCodes)
    if (code >= row.first && code <= row.last) return row.make(code, random);
  for (const ObjectRow& row : kObjectCodes)
    if (code == row.code) return object(row.kind, row.frame, row.startScale, row.z, row.hp);
  return randomColour(colourCount, random);
}

// The number left after the subtraction is both the level and the picture number: 21 gives level 2
// and tile_ice_a0002.png. The bases 19, 69 and 180 are written out, so they must change along with
// the code values.
IceSpec iceForCode(int code) {
  if (code >= CODE_BOTTOM_ICE_1 && code <= CODE_BOTTOM_ICE_3)
    return {ICE_ICE, code - 19, fmt::format("tile_ice_a{:04d}.png", code - 19)};
  if (code == CODE_BOTTOM_BAD_INFECTION) return {ICE_BAD_INFECTION, 1, "map_bottom_infect_bad_10.png"};
  if (code == CODE_BOTTOM_HIDDEN_1 || code == CODE_BOTTOM_HIDDEN_2)
    return {ICE_HIDDEN_TILE, code - 69, fmt::format("hidden_tiles_{:02d}.png", code - 69)};
  if (code == CODE_BOTTOM_GOOD_INFECTION) return {ICE_GOOD_INFECTION, 1, "map_bottom_infect_good.png"};
  if (code >= CODE_BOTTOM_WEEDS_1 && code <= CODE_BOTTOM_WEEDS_3)
    return {ICE_WEEDS, code - 180, fmt::format("tile_weeds_{:02d}.png", code - 180)};
  return {};
}

// Asks iceForCode about each code the table has room for, so a new bottom code added there is
// listed here without a second edit.
BottomLayerTable playBottomLayerTable() {
  BottomLayerTable t;
  for (int code = 0; code < static_cast<int>(t.listed.size()); ++code)
    t.listed[static_cast<std::size_t>(code)] = iceForCode(code).type != ICE_NONE;
  return t;
}

CoverSpec coverForCode(int code) {
  // The layer count is the code less 109, so 111 gives a box of 2, and a higher code within the
  // range gives a stronger box.
  if (code >= CODE_TOP_BOX_BOTTOM && code <= CODE_TOP_BOX_RIBBON) return {COVER_BOX, code - 109};
  if (code == CODE_TOP_WEB) return {COVER_WEB, 1};
  return {};
}

}  // namespace dorvy::rules

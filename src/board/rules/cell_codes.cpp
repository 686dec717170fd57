#include "board/rules/cell_codes.h"

#include <fmt/format.h>

namespace dorvy::rules {

namespace {

std::string basicFrame(int colour) { return fmt::format("block_basic{:04d}.png", colour); }

BlockSpec randomColour(int colourCount, engine::Random& random) {
  BlockSpec s;
  s.what = BlockCodeKind::Random;
  const int r = random.uniform(0, std::max(1, colourCount) - 1);
  s.kind = r + 1;
  s.frame = r < 6 ? basicFrame(r + 1) : "block_special_balloon.png";
  return s;
}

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

}  // namespace

BlockSpec blockForCode(int code, int colourCount, engine::Random& random) {
  BlockSpec s;
  if (code >= 1 && code <= 6) {
    s.what = BlockCodeKind::Plain;
    s.kind = code;
    s.special = SPECIAL_NONE;
    s.frame = basicFrame(code);
    return s;
  }
  if (code == CODE_BALLOON) {
    s.what = BlockCodeKind::Plain;
    s.kind = BLOCK_BALLOON;
    s.special = SPECIAL_NONE;
    s.frame = "block_special_balloon.png";
    return s;
  }
  if (code >= 10 && code <= 13) {
    s.what = BlockCodeKind::Stone;
    s.kind = BLOCK_STONE;
    s.hp = code - 9;
    s.frame = fmt::format("tile_stone_a{:04d}.png", 14 - code);
    s.onBatch = true;
    s.z = 2100;
    s.startScale = 0.3f;
    s.endScale = 1.0f;
    return s;
  }
  if (code >= 150 && code <= 153) {
    static const char* kFrames[] = {"tile_special_05.png", "tile_special_01.png", "tile_special_02.png",
                                    "tile_special_a02.png"};
    s.what = BlockCodeKind::Stone;
    s.kind = BLOCK_BUTTERFLY_STONE;
    s.hp = code - 149;
    s.frame = kFrames[code - 150];
    s.onBatch = true;
    s.z = 2100;
    s.startScale = 1.0f;
    s.endScale = 1.0f;
    return s;
  }
  if (code >= 50 && code <= 79) {
    // Bands of ten: vertical lines, horizontal lines, bombs; the first six of a band are colours 1..6, the
    // last four a white block of no colour.
    const int band = code / 10;
    const int offset = code % 10;
    s.what = BlockCodeKind::Special;
    s.special = band == 5 ? SPECIAL_LINE_VERTICAL : band == 6 ? SPECIAL_LINE_HORIZONTAL : SPECIAL_BOMB;
    if (offset >= 6) {
      s.kind = BLOCK_COLOR_1;
      s.white = true;
      s.frame = basicFrame(1);
      return s;
    }
    s.kind = offset + 1;
    s.frame = band == 5 ? "block_vec_rocket0000.png" : band == 6 ? "block_vec_rocket0003.png" : "block_bomb0000.png";
    return s;
  }
  if (code >= CODE_FISH_1 && code <= CODE_FISH_6) {
    s.what = BlockCodeKind::Special;
    s.kind = code - 80;
    s.special = SPECIAL_FISH;
    s.frame = "block_rocket0000.png";
    s.rotation = 45;
    return s;
  }
  switch (code) {
    case CODE_COLOR_BOMB:
      s.what = BlockCodeKind::Special;
      s.kind = random.uniform(1, 4);
      s.special = SPECIAL_COLOR_BOMB;
      s.frame = "block_spe.png";
      return s;
    case CODE_DROP_1:
      return object(BLOCK_DROP_1, "object_mission_a.png", 0.2f);
    case CODE_DROP_2:
      return object(BLOCK_DROP_2, "object_mission_a02.png", 0.2f);
    case CODE_DROP_3:
      return object(BLOCK_DROP_3, "object_mission_a03.png", 0.2f);
    case CODE_INFECTION_AREA: {
      BlockSpec o = object(BLOCK_INFECTION_AREA, "map_area_infect_a.png", 0.4f);
      o.endScale = 1.0f;
      return o;
    }
    case CODE_MISSION_B:
      return object(BLOCK_MISSION_B, "object_mission_b.png", 0.2f);
    case CODE_PET_SNACK:
      return object(BLOCK_PET_SNACK, "block_special_cookie.png", 0.2f);
    case CODE_PINWHEEL:
      return object(BLOCK_PINWHEEL, "block_special_pinwheel_00.png", 0.5f, 10, 0);
    case CODE_MAILBOX:
      return object(BLOCK_MAILBOX, "block_special_postbox.png", 0.5f);
    case CODE_PIG:
      return object(BLOCK_PIG, "block_special_pig.png", 0.5f);
    case CODE_COIN:
      return object(BLOCK_COIN, "block_special_coin_01.png", 0.5f, 20, 1);
    case CODE_VASE:
      return object(BLOCK_VASE, "block_special_bowl.png", 0.5f, 20, 2);
    case CODE_MAGIC_HAT: {
      BlockSpec o = object(BLOCK_MAGIC_HAT, "block_special_magichat_01.png", 0.5f, 20, 3);
      o.what = BlockCodeKind::MagicHat;
      return o;
    }
    case CODE_STRONG_BOX:
      s.what = BlockCodeKind::BigBlock;
      s.kind = BLOCK_STRONG_BOX;
      return s;
    case CODE_COOKIE_OVEN:
      s.what = BlockCodeKind::BigBlock;
      s.kind = BLOCK_COOKIE_OVEN;
      return s;
    case CODE_WHITE_CHOCOLATE_1:
    case CODE_WHITE_CHOCOLATE_2:
    case CODE_WHITE_CHOCOLATE_3:
      s.what = BlockCodeKind::BigBlock;
      s.kind = code == CODE_WHITE_CHOCOLATE_1   ? BLOCK_WHITE_CHOCOLATE_1
               : code == CODE_WHITE_CHOCOLATE_2 ? BLOCK_WHITE_CHOCOLATE_2
                                                : BLOCK_WHITE_CHOCOLATE_3;
      return s;
    case CODE_PINK_BOX:
      s.what = BlockCodeKind::BigBlock;
      s.kind = BLOCK_PINK_BOX;
      return s;
    case CODE_DOUGHNUT_OVEN:
      s.what = BlockCodeKind::BigBlock;
      s.kind = BLOCK_DOUGHNUT_OVEN;
      return s;
    case CODE_CAKE:
      s.what = BlockCodeKind::BigBlock;
      s.kind = BLOCK_CAKE;
      return s;
    case CODE_STRONG_BOX_PART:
    case CODE_COOKIE_OVEN_PART:
    case CODE_PINK_BOX_PART:
    case CODE_DOUGHNUT_OVEN_PART:
      s.what = BlockCodeKind::Nothing;
      return s;
    default:
      return randomColour(colourCount, random);
  }
}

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

CoverSpec coverForCode(int code) {
  if (code >= CODE_TOP_BOX_BOTTOM && code <= CODE_TOP_BOX_RIBBON) return {COVER_BOX, code - 109};
  if (code == CODE_TOP_WEB) return {COVER_WEB, 1};
  return {};
}

}  // namespace dorvy::rules

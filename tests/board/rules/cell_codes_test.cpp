/*
 * Checks how the number stored for a cell becomes something to build. For the block layer the
 * answer holds a kind, a special, hit points and a picture name, while the bottom and top layers
 * have lookups of their own. A number has no meaning without its layer: 120 is a random colour to
 * blockForCode and a web to coverForCode.
 */
#include "board/rules/cell_codes.h"

#include <gtest/gtest.h>

namespace dorvy::rules {
namespace {

TEST(CellCodes, BlockLayer) {
  engine::Random random;
  struct Case {
    int code;
    BlockCodeKind what;
    int kind, special, hp;
    const char* frame;
  };
  // A -1 stands where the code sets no special or no hit points. For stones the hit points rise as
  // the picture number falls: 10 gives 1 with a0004, 13 gives 4 with a0001. Codes 70 and 77 make
  // the same bomb under different pictures.
  for (const Case& c : {
           Case{3, BlockCodeKind::Plain, 3, SPECIAL_NONE, -1, "block_basic0003.png"},
           Case{7, BlockCodeKind::Plain, BLOCK_BALLOON, SPECIAL_NONE, -1, "block_special_balloon.png"},
           Case{10, BlockCodeKind::Stone, BLOCK_STONE, -1, 1, "tile_stone_a0004.png"},
           Case{13, BlockCodeKind::Stone, BLOCK_STONE, -1, 4, "tile_stone_a0001.png"},
           Case{31, BlockCodeKind::Object, BLOCK_DROP_2, -1, -1, "object_mission_a02.png"},
           Case{52, BlockCodeKind::Special, 3, SPECIAL_LINE_VERTICAL, -1, "block_vec_rocket0000.png"},
           Case{65, BlockCodeKind::Special, 6, SPECIAL_LINE_HORIZONTAL, -1, "block_vec_rocket0003.png"},
           Case{70, BlockCodeKind::Special, 1, SPECIAL_BOMB, -1, "block_bomb0000.png"},
           Case{77, BlockCodeKind::Special, 1, SPECIAL_BOMB, -1, "block_basic0001.png"},
           Case{84, BlockCodeKind::Special, 4, SPECIAL_FISH, -1, "block_rocket0000.png"},
           Case{152, BlockCodeKind::Stone, BLOCK_BUTTERFLY_STONE, -1, 3, "tile_special_02.png"},
           Case{161, BlockCodeKind::Object, BLOCK_PINWHEEL, -1, 0, "block_special_pinwheel_00.png"},
           Case{177, BlockCodeKind::Object, BLOCK_COIN, -1, 1, "block_special_coin_01.png"},
           Case{180, BlockCodeKind::Object, BLOCK_VASE, -1, 2, "block_special_bowl.png"},
           Case{168, BlockCodeKind::MagicHat, BLOCK_MAGIC_HAT, -1, 3, "block_special_magichat_01.png"},
           Case{164, BlockCodeKind::BigBlock, BLOCK_STRONG_BOX, -1, -1, ""},
           Case{175, BlockCodeKind::BigBlock, BLOCK_WHITE_CHOCOLATE_2, -1, -1, ""},
           Case{165, BlockCodeKind::Nothing, BLOCK_EMPTY, -1, -1, ""},
       }) {
    // The stage offers four colours here, yet code 65 still gives colour 6: a code that names its
    // colour is not held to that count.
    const BlockSpec s = blockForCode(c.code, 4, random);
    EXPECT_EQ(s.what, c.what) << c.code;
    EXPECT_EQ(s.kind, c.kind) << c.code;
    EXPECT_EQ(s.special, c.special) << c.code;
    EXPECT_EQ(s.hp, c.hp) << c.code;
    EXPECT_EQ(s.frame, c.frame) << c.code;
  }
}

TEST(CellCodes, UnlistedCodesAndNineAreRandomColours) {
  engine::Random random;
  for (int code : {0, 9, 8, 14, 45, 87, 99, 120, 170, 179, 200}) {
    const BlockSpec s = blockForCode(code, 3, random);
    EXPECT_EQ(s.what, BlockCodeKind::Random) << code;
    EXPECT_GE(s.kind, 1);
    EXPECT_LE(s.kind, 3);
  }
  // The stage has six colours, so an even draw over all of them would almost surely show a 5 or 6
  // within fifty tries.
  for (int i = 0; i < 50; ++i) {
    const BlockSpec bomb = blockForCode(CODE_COLOR_BOMB, 6, random);
    EXPECT_GE(bomb.kind, 1);
    EXPECT_LE(bomb.kind, 4);  // whatever the stage's colours
  }
  EXPECT_EQ(blockForCode(0, 0, random).kind, 1);  // a stage that names no colours still gets a block
}

TEST(CellCodes, BottomAndTopLayers) {
  EXPECT_EQ(iceForCode(21).type, ICE_ICE);
  EXPECT_EQ(iceForCode(21).hp, 2);
  EXPECT_EQ(iceForCode(21).frame, "tile_ice_a0002.png");
  EXPECT_EQ(iceForCode(40).type, ICE_BAD_INFECTION);
  EXPECT_EQ(iceForCode(71).hp, 2);
  EXPECT_EQ(iceForCode(130).type, ICE_GOOD_INFECTION);
  EXPECT_EQ(iceForCode(183).frame, "tile_weeds_03.png");
  // A code unknown to these layers gives none, where the block layer would fall back to a random
  // colour.
  EXPECT_EQ(iceForCode(5).type, ICE_NONE);
  EXPECT_EQ(coverForCode(112).cover, COVER_BOX);
  EXPECT_EQ(coverForCode(112).layers, 3);
  EXPECT_EQ(coverForCode(120).cover, COVER_WEB);
  EXPECT_EQ(coverForCode(140).cover, COVER_NONE);
}

}  // namespace
}  // namespace dorvy::rules

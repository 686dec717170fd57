// What each code of the level layers makes: the block of a block-layer code, the object of a bottom-layer code
// and the cover of a top-layer code.
#pragma once

#include <array>
#include <string>

#include "board/board_types.h"
#include "engine/random.h"

namespace dorvy::rules {

enum class BlockCodeKind {
  Plain,    // a colour or balloon: special 0, cover 0
  Random,   // a random colour; the special keeps its value
  Special,  // a line, bomb, colour bomb or fish
  Stone,    // stones and butterfly stones on the block batch node; the cover keeps its value
  Object,   // drop items and mission objects
  MagicHat,
  BigBlock,  // made by the big-block rules
  Nothing,   // another cell of a big block
};

struct BlockSpec {
  BlockCodeKind what = BlockCodeKind::Random;
  int kind = BLOCK_EMPTY;
  int special = -1;  // -1: unchanged
  int hp = -1;       // -1: unchanged
  std::string frame;
  int z = 10;
  float startScale = 0.2f;
  float endScale = 0.5f;
  float rotation = 0;
  bool onBatch = false;  // goes under the block batch node instead of the given parent
  bool white = false;    // a white special of no colour
};

// The block of a block-layer code. Random colours draw from 0..colourCount-1; the seventh is the balloon.
BlockSpec blockForCode(int code, int colourCount, engine::Random& random);

struct IceSpec {
  int type = ICE_NONE;
  int hp = 0;
  std::string frame;
};
IceSpec iceForCode(int code);

// The bottom-layer codes a board builds objects from: a listed code builds what iceForCode gives, any other code
// builds nothing on that board. A rebuild pops the objects in with the blocks, except those of the codes it shows
// at once.
struct BottomLayerTable {
  std::array<bool, 256> listed{};
  std::array<bool, 256> shownAtOnce{};

  bool showsAtOnce(int code) const {
    return code >= 0 && code < static_cast<int>(shownAtOnce.size()) && shownAtOnce[static_cast<std::size_t>(code)];
  }

  IceSpec objectFor(int code) const {
    return code >= 0 && code < static_cast<int>(listed.size()) && listed[static_cast<std::size_t>(code)]
               ? iceForCode(code)
               : IceSpec{};
  }
};
// Ice, bad and good infection, hidden tiles and weeds, all popping in on a rebuild.
BottomLayerTable playBottomLayerTable();

// The cover of a top-layer code: 2 for the boxes, 1 for the web, 0 otherwise; `layers` counts the box's parts.
struct CoverSpec {
  int cover = COVER_NONE;
  int layers = 0;
};
CoverSpec coverForCode(int code);

}  // namespace dorvy::rules

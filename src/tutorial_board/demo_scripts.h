// The scripts of the block tutorial's demonstrations, one a topic in the window's order: the swap or tap each plays
// on the demonstration board, the hint that shows it, the second step of the four topics that fire the special
// they made, and when the board is cleared for the next loop. Cells are (column, row) on the demonstration board,
// whose cell (4, 4) is its centre. The window plays these; the content test checks each level against them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "board/board_types.h"

namespace dorvy {

// Topics in the window's order; the demonstration level of topic t is "maps/tuto_{t + 1}_*.txt".
enum DemoTopic : int {
  kDemoMatch3,
  kDemoRocket,
  kDemoBomb,
  kDemoPowerfulBomb,
  kDemoTileCrash,
  kDemoEqual,
  kDemoHidden,
  kDemoMissile,
  kDemoIceTile,
  kDemoDrop,
  kDemoButterFly,
  kDemoInfectionGood,
  kDemoInfectionStone,
  kDemoJewelry,
  kDemoInfectionBad,
  kDemoBalloon,
  kDemoTube,
  kDemoPinWheel,
  kDemoCabinet,
  kDemoStatue,
  kDemoBush,
  kDemoBirdHouse,
  kDemoMagicHat,
  kDemoMail,
  kDemoStrongBox,
  kDemoPig,
  kDemoVase,
  kDemoDynamite,
  kDemoTopicCount
};

// A scripted swap (the block at `from` goes to `to`) or tap (on `from`); its hint is a drag or a tap there.
struct DemoMove {
  bool tap = false;
  Cell from;
  Cell to;
};

struct DemoScript {
  std::string_view topic;  // as the script's name spells it
  DemoMove first;
  // The special made by the first move is fired by a second move `kSecondAfter` after the first, its hint shown
  // `kSecondHintAfter` after the first.
  std::optional<DemoMove> second;
  // The board is cleared this long after the last move.
  float clearAfter = 2;
};

inline constexpr float kSecondHintAfter = 1.6f;
inline constexpr float kSecondAfter = 2.0f;
// A cleared board is rebuilt this long after.
inline constexpr float kRemakeAfter = 1.5f;

const std::array<DemoScript, kDemoTopicCount>& demoScripts();
// The demonstration level of a topic, 1 to 28; 0 for no topic.
constexpr int demoLevelOf(int topic) { return topic >= 0 && topic < kDemoTopicCount ? topic + 1 : 0; }

}  // namespace dorvy

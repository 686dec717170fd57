/*
 * Keeps the demonstration moves in one constant table and hands it out by reference, so the rows
 * are never copied or changed.
 */
#include "tutorial_board/demo_scripts.h"

namespace dorvy {
namespace {

// The first pair is the block that is dragged, the second its destination: swap(4, 5, 4, 4) takes
// the block at column 4, row 5 to the centre.
constexpr DemoMove swap(int a, int b, int c, int d) { return {false, {a, b}, {c, d}}; }
constexpr DemoMove tap(int a, int b) { return {true, {a, b}, {a, b}}; }

// A row's position is its DemoTopic, so both lists must keep the same order; one row too few still
// compiles and leaves an empty script at the end. In the Rocket row the tap comes 2.0 s after the
// swap and the clear 3 s after the tap, 5 s after the swap.
const std::array<DemoScript, kDemoTopicCount> kScripts = {{
    {"Match_3_Block", swap(4, 5, 4, 4), std::nullopt, 2},
    {"Rocket", swap(4, 5, 4, 4), tap(4, 4), 3},
    {"Bomb", swap(3, 5, 4, 5), swap(4, 4, 4, 3), 3},
    {"PowerfulBomb", swap(4, 5, 4, 4), std::nullopt, 4},
    {"Tile_Crash", swap(5, 5, 5, 4), std::nullopt, 4},
    {"Equal", swap(4, 5, 4, 4), swap(4, 4, 4, 3), 3},
    {"Hidden", swap(3, 4, 4, 4), std::nullopt, 2},
    {"Missile", swap(5, 5, 4, 5), swap(4, 4, 4, 3), 4},
    {"IceTile", swap(5, 5, 5, 4), std::nullopt, 2},
    {"Drop", swap(4, 4, 5, 4), std::nullopt, 2},
    {"ButterFly", swap(4, 5, 4, 4), std::nullopt, 2},
    {"InfectionGood", swap(4, 5, 4, 4), std::nullopt, 3},
    {"InfectionStone", swap(4, 5, 4, 4), std::nullopt, 2},
    {"Jewelry", swap(4, 5, 4, 4), std::nullopt, 2},
    {"InfectionBad", swap(4, 5, 4, 4), std::nullopt, 2},
    {"Balloon", swap(4, 4, 4, 3), std::nullopt, 5},
    {"Tube", swap(4, 4, 4, 3), std::nullopt, 2},
    {"PinWheel", swap(4, 4, 4, 3), std::nullopt, 5},
    {"Cabinet", swap(5, 3, 5, 2), std::nullopt, 3},
    {"Statue", tap(4, 4), std::nullopt, 3},
    {"Bush", swap(6, 4, 5, 4), std::nullopt, 3},
    {"BirdHouse", swap(6, 4, 5, 4), std::nullopt, 3},
    {"MagicHat", swap(6, 3, 5, 3), std::nullopt, 3},
    {"Mail", swap(4, 5, 4, 4), std::nullopt, 3},
    {"StrongBox", tap(4, 5), std::nullopt, 3},
    {"Pig", swap(4, 5, 4, 4), std::nullopt, 2},
    {"Vase", swap(5, 3, 5, 4), std::nullopt, 2},
    {"Dynamite", swap(5, 3, 5, 4), std::nullopt, 2},
}};

}  // namespace

const std::array<DemoScript, kDemoTopicCount>& demoScripts() { return kScripts; }

}  // namespace dorvy

// The rewards of the live events, by eITEM_TYPE: how a reward looks in a popup (its picture with the amount "X%d",
// or the minutes plate for an unlimited start booster) and how it is paid (the stock it goes into, the sound and
// the flight to the HUD). Kinds 1..3 are in-play items, 4..6 start boosters, 7 coins, 8..10 minutes of unlimited
// use of start booster 1..3; 0 is nothing. Every event popup shows and pays its rewards through here.
#pragma once

#include <memory>
#include <string>

#include "engine/sprite.h"

namespace dorvy::reward {

// Text of the minutes plate: a format with one "%d" for the minutes.
constexpr int kMinutesText = 200;
constexpr const char* kItemSound = "sound/Item_Get";
constexpr const char* kCoinSound = "sound/EFF_get_Coins";

// A kind that pays something (1..10).
bool known(int type);
// Kinds 8..10 show the minutes plate in place of the count.
bool isMinutes(int type);

// The picture of a kind: none for 0, the in-play item for 1..3 and 8..10, start boosters for 4..6, coins for 7,
// the first start booster for anything else.
std::string picture(int type);

// Adds the amount to a reward picture: "X<count>" anchored by its lower left at (0.8 w, 0) of the picture, or for
// kinds 8..10 the plate "sub_e_black.png" hung under the picture (anchored at its bottom centre at (0.5 w, -0.15 h),
// 1.2 times the picture's width) with the minutes on it. Nothing for kind 0. `ttf` makes the labels with the
// TrueType factory in place of the game font.
void addAmount(engine::Node* rewardPicture, int type, int count, float labelSize = 36, bool ttf = false);

// The picture of a kind with its amount; null for kind 0 or a missing frame.
std::unique_ptr<engine::Sprite> makePicture(int type, int count, float labelSize = 36, bool ttf = false);

// Stores the reward in the player's stock: items and boosters by count, coins, minutes x 60 seconds of unlimited
// use. False (and nothing stored) for an unknown kind or a count below 1.
bool store(int type, int count);

// The sound of a payment: the item sound, the coin sound for 7, empty for an unknown kind.
std::string sound(int type);

// Flies the reward to the HUD: coins from the middle of the design space to the coin bar, everything else to the
// play button. Returns the flight's length in seconds; 0 for an unknown kind.
float fly(int type, int count);

// Stores, plays the sound (unless `quiet`) and flies. Returns the flight's length, 0 when nothing was paid.
float pay(int type, int count, bool quiet = false);

}  // namespace dorvy::reward

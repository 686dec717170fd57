// The windows that the window manager, the game core and the host answers reach by type: the calendar, the
// options, the quit confirmation, the offers, the roulette and the star reward box.
#pragma once

#include "ui/ui_base.h"
#include "ui/windows/ui_buy_game_item.h"
#include "ui/windows/ui_daily_gift.h"
#include "ui/windows/ui_daily_reward.h"
#include "ui/windows/ui_exit_game.h"
#include "ui/windows/ui_options.h"
#include "ui/windows/ui_reward_box.h"

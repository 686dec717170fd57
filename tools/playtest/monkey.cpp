#include "playtest/monkey.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "app/bridge/host_callbacks.h"
#include "board/puzzle_play.h"
#include "core/save_keys.h"
#include "core/user_save_data.h"
#include "engine/director.h"
#include "engine/input_dispatcher.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "playtest/autoplay.h"
#include "playtest/board_commands.h"
#include "playtest/child_runs.h"
#include "playtest/screen.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_manager.h"

namespace playtest {
namespace {

constexpr double kStepSeconds = 1.0 / 60.0;
// The calm player's tries at getting back to the lobby before the screen counts as dead.
constexpr int kCalmRounds = 30;
// Taps on the lobby's play button before it counts as dead.
constexpr int kPlayTries = 5;
// Wall seconds a seed may take, on top of this many a game minute, before it counts as stuck.
constexpr unsigned kWallBase = 120;
constexpr unsigned kWallPerMinute = 30;

double gameSeconds(const Session& s) { return static_cast<double>(s.stepCount()) * kStepSeconds; }

bool hasWindow(const std::vector<ScreenItem>& items, std::string_view windowClass) {
  return std::any_of(items.begin(), items.end(),
                     [&](const ScreenItem& i) { return i.kind == ScreenItem::Kind::Window && i.name == windowClass; });
}

const ScreenItem* findButton(const std::vector<ScreenItem>& items, std::string_view name, bool captionless = false) {
  for (const ScreenItem& i : items) {
    if (i.kind == ScreenItem::Kind::Button && i.enabled && i.answersTo(name) && (!captionless || i.name.empty()))
      return &i;
  }
  return nullptr;
}

std::string windowList(const std::vector<ScreenItem>& items) {
  std::string out;
  for (const ScreenItem& i : items)
    if (i.kind == ScreenItem::Kind::Window) out += (out.empty() ? "" : ", ") + i.name;
  return out.empty() ? "none" : out;
}

// A stage is under way on the board.
bool stagePlaying(Session& s) {
  try {
    return board(s).state().isPlaying;
  } catch (const CommandError&) {
    return false;
  }
}

// The lobby: the HUD with its play button, nothing over it, no stage under way.
bool popupOpen() {
  dorvy::GamePopupMgr* popups = dorvy::GamePopupMgr::getShareGamePopupMgr();
  return popups && !popups->isEmpty();
}

bool inLobby(Session& s, const std::vector<ScreenItem>& items) {
  if (stagePlaying(s) || popupOpen() || !hasWindow(items, "UIMainHud")) return false;
  for (const ScreenItem& i : items)
    if (i.kind == ScreenItem::Kind::Window && i.name != "UIMainHud" && i.name != "UIStageWnd") return false;
  return findButton(items, "bt_play.png", true) != nullptr;
}

void tapAt(Session& s, engine::Vec2 p) { s.tap(p); }

void dragAt(Session& s, engine::Vec2 from, engine::Vec2 to, int moves) {
  engine::InputDispatcher& input = engine::Director::get().input();
  input.touchBegan(0, from);
  s.step();
  for (int i = 1; i <= moves; ++i) {
    input.touchMoved(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    s.step();
  }
  input.touchEnded(0, to);
  s.step();
}

// One of the host's answers, arriving whenever it arrives; the arguments are what a device might send.
void lateHostAnswer(Session& s, std::mt19937& rng) {
  static const std::vector<std::vector<std::string>> answers = {
      {"CompleteAD"},
      {"fnRewardADSReady"},
      {"fnResume"},
      {"StartPlaySoundBG"},
      {"GoogleConnectedCall"},
      {"GoogleDisConnectedCall"},
      {"UpdateChecking", "true"},
      {"UpdateChecking", "false"},
      {"fnFireBaseRemoteConfigAppVersionJNI", "1"},
      {"fnFireBaseRemoteConfigAppVersionJNI", "99999"},
      {"fnFireBaseRemoteConfigGiftJNI", ""},
      {"fnFireBaseRemoteConfigGiftJNI", "garbage"},
      {"ReciveAdId", "ad-1", "1.0.0"},
      {"fnCurrentCountry", "de", "DE"},
  };
  std::vector<std::string> words;
  if (rng() % 4 == 0) {
    // A reward answer with a code that may belong to no request.
    words = {"RewardTypeCall", std::to_string(static_cast<int>(rng() % 40) - 5)};
  } else {
    words = answers[rng() % answers.size()];
  }
  std::string error;
  const std::vector<std::string> args(words.begin() + 1, words.end());
  dorvy::hostcalls::deliver(words[0], args, error);
  s.step();
}

// The clock a few seconds before the next local midnight, so that the day turns while the game runs.
void nearMidnight(Session& s, std::mt19937& rng) {
  const std::int64_t offset = s.device.utcOffset;
  const std::int64_t local = s.now() + offset;
  const std::int64_t midnight = (local / 86400 + 1) * 86400;
  s.setClock(midnight - offset - static_cast<std::int64_t>(rng() % 5 + 1), s.device.utcOffset);
}

void randomAction(Session& s, std::mt19937& rng) {
  // Design units: the whole screen and a little past its edges.
  const float w = 760.0f, h = 1320.0f;
  auto point = [&] {
    return engine::Vec2{static_cast<float>(rng() % 1000) / 1000.0f * w - 20.0f,
                        static_cast<float>(rng() % 1000) / 1000.0f * h - 20.0f};
  };
  const unsigned roll = rng() % 1000;
  if (roll < 380) {
    tapAt(s, point());
  } else if (roll < 460) {
    const engine::Vec2 p = point();
    tapAt(s, p);
    tapAt(s, p);
  } else if (roll < 560) {
    dragAt(s, point(), point(), static_cast<int>(rng() % 8 + 1));
  } else if (roll < 700) {
    // A drag between neighbouring cells, as a player swaps; the board is left to run on its own.
    const int x = static_cast<int>(rng() % 9), y = static_cast<int>(rng() % 11);
    const bool across = rng() % 2 == 0;
    try {
      swapCells(s, x, y, across ? std::min(x + 1, 8) : x, across ? y : std::min(y + 1, 10), false);
    } catch (const CommandError&) {
      tapAt(s, point());
    }
  } else if (roll < 780) {
    s.back();
  } else if (roll < 880) {
    s.wait(static_cast<double>(rng() % 300) / 100.0);
  } else if (roll < 930) {
    lateHostAnswer(s, rng);
  } else if (roll < 950) {
    nearMidnight(s, rng);
  } else if (roll < 975) {
    s.away(static_cast<double>(rng() % 4000));
  } else {
    s.relaunch();
    s.wait(static_cast<double>(rng() % 600) / 100.0);
  }
}

}  // namespace

std::string negativeStocks() {
  namespace K = dorvy::SaveKeys;
  std::vector<const char*> keys = {K::kUserCoinData,
                                   K::kGetStarCount,
                                   K::kPiggyBankCoin,
                                   K::kPropellerUserHaveCount,
                                   K::kDailyADSEventWatchCount,
                                   K::kCeilingNumberOfRewards};
  for (const char* k : K::kItemCount) keys.push_back(k);
  for (const char* k : K::kStartItemCount) keys.push_back(k);
  std::string out;
  engine::Settings& store = engine::Settings::get();
  for (const char* key : keys) {
    const int v = store.getInt(key);
    if (v < 0) out += fmt::format("{}{} {}", out.empty() ? "" : ", ", key, v);
  }
  const int hearts = dorvy::UserSaveData::getInstance()->getHeartCount();
  if (hearts < 0) out += fmt::format("{}hearts {}", out.empty() ? "" : ", ", hearts);
  return out;
}

void calmPlayer(Session& s) {
  s.requireLaunched();
  std::string lastWindows;
  for (int round = 0;; ++round) {
    s.wait(1);
    auto items = readScreen();
    if (inLobby(s, items)) break;
    if (round >= kCalmRounds)
      throw CommandError("dead screen: no way back to the lobby (windows: " + windowList(items) + ")");
    if (lessonShowing(s) && windowList(items) == "UIMainHud, UIStageWnd") {
      // A lesson holds the board: the player does what its hand shows.
      playLesson(s);
      continue;
    }
    if (stagePlaying(s) && !board(s).continueOffered() && windowList(items) == "UIMainHud, UIStageWnd") {
      // A stage under way: the calm player plays it out.
      const TryResult r = autoplay(s, s.device.seed);
      if (r.stuck) throw CommandError("dead screen: the stage cannot be played out: " + r.why);
      continue;
    }
    const std::string windows = windowList(items);
    if (windows == lastWindows) {
      // The back key changed nothing: the player looks for a close button.
      if (const ScreenItem* close = findButton(items, "comm_x.png")) {
        s.tap({close->rect.midX(), close->rect.midY()});
        lastWindows.clear();
        continue;
      }
    }
    lastWindows = windows;
    s.back();
  }
  // The lobby may still be playing out what came before (stars flying home): the player taps Play again.
  const ScreenItem* start = nullptr;
  std::vector<ScreenItem> items;
  for (int tries = 0; tries < kPlayTries && !start; ++tries) {
    items = readScreen();
    // The lobby's chain may open one more popup after the last: the player closes it first.
    for (int backs = 0; backs < kCalmRounds && popupOpen(); ++backs) {
      s.back();
      s.wait(1);
      items = readScreen();
    }
    if (const ScreenItem* play = findButton(items, "bt_play.png", true)) s.tap({play->rect.midX(), play->rect.midY()});
    // Past the last stage the endless mode's introduction comes first; its one button leads on.
    s.wait(1);
    items = readScreen();
    if (const ScreenItem* onward = findButton(items, "guide_butten.png"))
      s.tap({onward->rect.midX(), onward->rect.midY()});
    s.wait(2);
    items = readScreen();
    start = findButton(items, "Play");
  }
  if (!start)
    throw CommandError(
        "dead screen: the lobby's play button opened no stage (windows: " + windowList(items) + ", touch lock " +
        std::to_string(dorvy::UIManager::_sm_SharedUIManager && dorvy::UIManager::_sm_SharedUIManager->getTouchLock()) +
        ")");
  // A guide over the start window (the boosters' first showing) goes away with any tap, as a player finds.
  for (int taps = 0; taps < kPlayTries && hasWindow(items, "UITutorialGuide"); ++taps) {
    s.tap({start->rect.midX(), start->rect.midY()});
    s.wait(1);
    items = readScreen();
    if (const ScreenItem* again = findButton(items, "Play")) start = again;
  }
  s.tap({start->rect.midX(), start->rect.midY()});
  // Past the first stages a booster for a video is offered before the stage; the player turns it down.
  for (int offers = 0; offers < kPlayTries; ++offers) {
    s.runUntil([&] { return (stagePlaying(s) && boardAtRest(s)) || lessonShowing(s) || popupOpen(); }, 60,
               "the stage taking moves after the lobby's Play");
    if (!popupOpen()) break;
    s.wait(1);
    items = readScreen();
    if (const ScreenItem* close = findButton(items, "comm_x.png"))
      s.tap({close->rect.midX(), close->rect.midY()});
    else
      s.back();
  }
  s.runUntil([&] { return (stagePlaying(s) && boardAtRest(s)) || lessonShowing(s); }, 60,
             "the stage taking moves after the lobby's Play");
  // The stage's lesson comes first.
  if (lessonShowing(s)) playLesson(s);
}

MonkeyRun monkeyOneSeed(const MonkeyOptions& options, std::uint32_t seed) {
  MonkeyRun run;
  run.seed = seed;
  Session s(options.package);
  s.device.seed = seed;
  std::mt19937 rng(seed * 2654435761u + 17u);
  // A device somewhere in the world, at some hour.
  s.setClock(kDefaultClock + static_cast<std::int64_t>(rng() % (86400UL * 60)),
             (static_cast<int>(rng() % 27) - 12) * 3600);
  auto fail = [&](std::string why) {
    run.failed = true;
    run.why = std::move(why);
    return run;
  };
  try {
    s.launch();
    const double end = gameSeconds(s) + options.minutes * 60;
    while (gameSeconds(s) < end) {
      randomAction(s, rng);
      ++run.actions;
      if (run.actions % 50 == 0) {
        if (std::string neg = negativeStocks(); !neg.empty()) return fail("negative stock: " + neg);
      }
      if (!engine::missingAssets().empty()) return fail("missing " + engine::missingAssets().front());
    }
    if (std::string neg = negativeStocks(); !neg.empty()) return fail("negative stock: " + neg);
    calmPlayer(s);
    if (std::string neg = negativeStocks(); !neg.empty()) return fail("negative stock: " + neg);
    if (!engine::missingAssets().empty()) return fail("missing " + engine::missingAssets().front());
  } catch (const CommandError& e) {
    return fail(e.what());
  } catch (const std::exception& e) {
    return fail(std::string("the game threw: ") + e.what());
  }
  return run;
}

std::vector<MonkeyRun> runMonkey(const MonkeyOptions& options) {
  const int count = static_cast<int>(options.to - options.from) + 1;
  const unsigned wall = kWallBase + static_cast<unsigned>(std::ceil(options.minutes * kWallPerMinute));
  std::vector<MonkeyRun> runs;
  for (const ChildRun& child : runInChildren(count, options.jobs, wall, [&](int i) {
         const MonkeyRun r = monkeyOneSeed(options, options.from + static_cast<std::uint32_t>(i));
         return fmt::format("{} {} {}", r.failed ? 1 : 0, r.actions, r.why);
       })) {
    MonkeyRun r;
    r.seed = options.from + static_cast<std::uint32_t>(child.index);
    std::istringstream in(child.answer);
    int failed = 0;
    if (!child.died && in >> failed >> r.actions) {
      r.failed = failed != 0;
      std::getline(in >> std::ws, r.why);
    } else {
      r.failed = true;
      r.why = child.answer;
    }
    runs.push_back(std::move(r));
  }
  return runs;
}

}  // namespace playtest

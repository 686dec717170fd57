#include "playtest/road.h"

#include <algorithm>
#include <ctime>
#include <ostream>
#include <string>

#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "playtest/autoplay.h"
#include "playtest/board_commands.h"
#include "playtest/screen.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_result_wnd.h"

namespace playtest {
namespace {

// Rounds of one second that the way back to the lobby may take before the screen counts as dead.
constexpr int kLobbyRounds = 40;
// Seconds the lobby must stay with nothing over it before it counts as reached.
constexpr int kCalmRounds = 4;
// Game seconds for a stage to take moves after Play, and for its result to take the back key.
constexpr double kStartSeconds = 30;
constexpr double kResultSeconds = 60;

dorvy::UIBase* window(const std::string& windowClass) {
  dorvy::UIManager* ui = dorvy::UIManager::_sm_SharedUIManager;
  return ui ? ui->windowByClass(windowClass) : nullptr;
}

bool windowShown(const std::string& windowClass) {
  const dorvy::UIBase* w = window(windowClass);
  return w && w->isVisible();
}

const ScreenItem* button(const std::vector<ScreenItem>& items, std::string_view name, bool captionless = false) {
  for (const ScreenItem& i : items) {
    if (i.kind == ScreenItem::Kind::Button && i.enabled && i.answersTo(name) && (!captionless || i.name.empty()))
      return &i;
  }
  return nullptr;
}

bool pressIfShown(Session& s, std::string_view name, bool captionless = false) {
  const std::vector<ScreenItem> items = readScreen();
  const ScreenItem* b = button(items, name, captionless);
  if (!b) return false;
  s.tap({b->rect.midX(), b->rect.midY()});
  return true;
}

bool playing(Session& s) {
  try {
    return board(s).state().isPlaying;
  } catch (const CommandError&) {
    return false;
  }
}

int topPopup() {
  const dorvy::GamePopupMgr* popups = dorvy::GamePopupMgr::getShareGamePopupMgr();
  return popups ? popups->topPopup() : 0;
}

std::string windowsShown(const std::vector<ScreenItem>& items) {
  std::string out;
  for (const ScreenItem& i : items)
    if (i.kind == ScreenItem::Kind::Window) out += (out.empty() ? "" : ", ") + i.name;
  return out;
}

bool inLobby(Session& s, const std::vector<ScreenItem>& items) {
  if (playing(s) || topPopup() != 0) return false;
  for (const ScreenItem& i : items)
    if (i.kind == ScreenItem::Kind::Window && i.name != "UIMainHud" && i.name != "UIStageWnd") return false;
  return button(items, "bt_play.png", true) != nullptr;
}

void note(std::vector<std::string>& met, std::string what) {
  if (std::find(met.begin(), met.end(), what) == met.end()) met.push_back(std::move(what));
}

}  // namespace

void storeCleared(Session& s, int n) {
  // Today as the game sees it once it runs; before the launch, the device's fixed offset.
  int today = 0;
  if (s.launched()) {
    today = engine::Clock::get().localNow().day;
  } else {
    const std::time_t local = static_cast<std::time_t>(s.now() + s.device.utcOffset);
    std::tm day{};
    gmtime_r(&local, &day);
    today = day.tm_mday;
  }
  s.store([&](engine::Settings& st) {
    st.setText("UserData", std::string(static_cast<std::size_t>(n), '1'));
    st.setBool("IsFirstOpened", true);
    st.setInt("LastLoginDay", today);
    st.setInt("Notic", 1);
  });
}

void playUntilWon(Session& s, int tries, std::ostream& out) {
  const int stage = board(s).getMapIndex();
  for (int t = 1;; ++t) {
    // A lesson that holds the board is played through as its hand shows.
    if (lessonShowing(s)) playLesson(s);
    const TryResult r = autoplay(s, s.device.seed + static_cast<std::uint32_t>(t - 1) * 7919u);
    if (r.stuck) {
      out << boardJson(s) << "\n";
      throw CommandError("stuck: " + r.why);
    }
    if (r.won) return;
    out << "stage " << stage << ": try " << t << " lost\n";
    if (t >= tries)
      throw CommandError("stage " + std::to_string(stage) + " not won in " + std::to_string(t) + " tries");
    // The offer of more moves is closed once its buttons take touches; the start window of the stage follows.
    for (int wait = 0; wait < 20 && windowShown("UIBuyGameItem"); ++wait) {
      pressIfShown(s, "comm_x.png");
      s.wait(0.5);
    }
    s.runUntil([] { return windowShown("UIStartInfo"); }, 10, "the start window after the loss");
    playFromStartWindow(s);
  }
}

void startNextStage(Session& s) {
  s.requireLaunched();
  // The lobby may still be playing out what came before: the player taps Play again until the start window opens.
  // A tap that opened something else instead (the gift balloon drifting over Play) is taken back with the back key.
  for (int t = 0; t < 10 && !windowShown("UIStartInfo"); ++t) {
    if (t > 0 && !inLobby(s, readScreen())) s.back();
    pressIfShown(s, "bt_play.png", true);
    s.wait(1);
  }
  if (!windowShown("UIStartInfo")) throw CommandError("the lobby's Play opened no start window");
  playFromStartWindow(s);
}

void playFromStartWindow(Session& s) {
  // A guide over the start window takes the first tap, as it takes every tap.
  for (int t = 0; t < 10 && windowShown("UIStartInfo"); ++t) {
    pressIfShown(s, "Play");
    s.wait(1);
  }
  // Past the first stages the booster offer comes between; its close button starts the stage.
  s.runUntil(
      [&] {
        if (topPopup() == dorvy::GamePopupMgr::kPopupBoosterADS) pressIfShown(s, "comm_x.png");
        dorvy::GameManager* g = dorvy::GameManager::_sm_SharedGameManager;
        return (playing(s) && g && !g->IsBoardActionBusy && !g->IsTurnActionBusy) || lessonShowing(s);
      },
      kStartSeconds, "the stage taking moves after Play");
}

void playNextStage(Session& s, int tries, std::ostream& out) {
  startNextStage(s);
  playUntilWon(s, tries, out);
  // Next, once the result takes the back key as Next; a star reward box over it is left to the way back.
  s.runUntil([] { return windowShown("UIResultWnd") || windowShown("UIRewardBox"); }, kResultSeconds,
             "the result after the win");
  s.runUntil(
      [&] {
        if (windowShown("UIRewardBox") || !windowShown("UIResultWnd")) return true;
        const auto* result = dynamic_cast<const dorvy::UIResultWnd*>(window("UIResultWnd"));
        if (result && result->getUITouchAble()) s.back();
        s.wait(0.5);
        return false;
      },
      kResultSeconds, "the result's Next");
}

std::vector<std::string> backToLobby(Session& s) {
  s.requireLaunched();
  std::vector<std::string> met;
  std::string last;
  int calm = 0;
  for (int round = 0;; ++round) {
    s.wait(1);
    const std::vector<ScreenItem> items = readScreen();
    if (const int top = topPopup()) note(met, "popup " + std::to_string(top));
    for (const ScreenItem& i : items) {
      if (i.kind == ScreenItem::Kind::Window && i.name != "UIMainHud" && i.name != "UIStageWnd")
        note(met, "window " + i.name);
    }
    // The lobby counts once it has stayed calm for a few seconds: popups chained to a closing one come late.
    calm = inLobby(s, items) ? calm + 1 : 0;
    if (calm >= kCalmRounds) return met;
    if (calm > 0) continue;
    if (round >= kLobbyRounds)
      throw CommandError("no way back to the lobby (windows: " + windowsShown(items) +
                         ", top popup: " + std::to_string(topPopup()) + ")");
    const std::string now = windowsShown(items) + "/" + std::to_string(topPopup());
    if (now == last) {
      // The back key changed nothing: the player looks for a close button, or opens the reward box.
      if (!pressIfShown(s, "comm_x.png") && !pressIfShown(s, "exit_bt_02.png")) {
        const engine::Size v = engine::Director::get().visibleSize();
        s.tap({v.width / 2, v.height / 2});
      }
      last.clear();
      continue;
    }
    last = now;
    s.back();
  }
}

}  // namespace playtest

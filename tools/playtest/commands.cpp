// The command table of playtest scripts: the device, storage, life cycle, input and output. A new command is one
// entry here.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>

#include "app/bridge/host_callbacks.h"
#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "engine/settings.h"
#include "playtest/autoplay.h"
#include "playtest/board_commands.h"
#include "playtest/demos.h"
#include "playtest/monkey.h"
#include "playtest/recording_host.h"
#include "playtest/road.h"
#include "playtest/screen.h"
#include "playtest/script.h"
#include "playtest/windows.h"
#include "popups/game_popup_mgr.h"

namespace playtest {
namespace {

using Out = std::ostream;

// The stored value of a key as text ("" when absent), from the running store or the save folder.
std::string storedText(Session& s, const std::string& key) {
  if (s.launched()) return engine::Settings::get().getText(key);
  engine::Settings store;
  store.open(s.saveDir());
  return store.getText(key);
}

void set(Session& s, const Args& a, Out&) {
  const std::string& kind = a.text(0);
  const std::string& key = a.text(1);
  if (kind == "int") {
    int v = a.integer(2);
    s.store([&](engine::Settings& st) { st.setInt(key, v); });
  } else if (kind == "bool") {
    const std::string& w = a.text(2);
    if (w != "true" && w != "false" && w != "1" && w != "0") throw CommandError("not a bool: " + w);
    bool v = w == "true" || w == "1";
    s.store([&](engine::Settings& st) { st.setBool(key, v); });
  } else if (kind == "text") {
    std::string v = a.rest(2);
    s.store([&](engine::Settings& st) { st.setText(key, v); });
  } else {
    throw CommandError("the kind is int, bool or text, not " + kind);
  }
}

void cleared(Session& s, const Args& a, Out&) {
  const int n = a.integer(0);
  if (n < 0) throw CommandError("a count of stages, 0 or more");
  storeCleared(s, n);
}

// Shoots the screen each time the set of visible windows, the top popup or the board's play changes, once it has
// held for a moment (windows pop in), as NNNN_<windows>.png in a folder: a whole road to be looked through after.
void shootChanges(Session& s, const Args& a, Out&) {
  if (a.size() == 0) {
    s.onStep({});
    return;
  }
  const std::filesystem::path dir = a.text(0);
  std::filesystem::create_directories(dir);
  constexpr std::uint64_t kEvery = 15;  // steps between looks
  constexpr int kSettleLooks = 2;       // looks the screen must hold before it is shot
  struct Watch {
    std::string last, shot;
    int held = 0, count = 0;
  };
  auto watch = std::make_shared<Watch>();
  s.onStep([&s, dir, watch] {
    if (s.stepCount() % kEvery != 0) return;
    std::string now;
    for (const ScreenItem& i : readScreen())
      if (i.kind == ScreenItem::Kind::Window) now += (now.empty() ? "" : "+") + i.name;
    const dorvy::GamePopupMgr* popups = dorvy::GamePopupMgr::getShareGamePopupMgr();
    if (popups && popups->topPopup() != 0) now += "+popup" + std::to_string(popups->topPopup());
    const dorvy::GameManager* game = dorvy::GameManager::_sm_SharedGameManager;
    const dorvy::PuzzlePlay* play = game ? game->getPuzzlePlay() : nullptr;
    if (play && play->state().isPlaying) now += "+play";
    watch->held = now == watch->last ? watch->held + 1 : 0;
    watch->last = now;
    if (watch->held != kSettleLooks || now == watch->shot) return;
    watch->shot = now;
    char index[8];
    std::snprintf(index, sizeof index, "%04d", watch->count++);
    s.shot(dir / (std::string(index) + "_" + now + ".png"));
  });
}

std::vector<ScreenItem> itemsOf(ScreenItem::Kind kind) {
  std::vector<ScreenItem> found;
  for (ScreenItem& item : readScreen()) {
    if (item.kind == kind) found.push_back(std::move(item));
  }
  return found;
}

// The names of items, for a failure message.
std::string listed(const std::vector<ScreenItem>& items) {
  std::string out;
  for (const ScreenItem& i : items) {
    out += (out.empty() ? "" : ", ") + ("\"" + (i.name.empty() ? i.picture : i.name) + "\"");
  }
  return out.empty() ? "none" : out;
}

void expectOnScreen(Session& s, ScreenItem::Kind kind, const std::string& name, std::string_view what) {
  s.requireLaunched();
  auto items = itemsOf(kind);
  for (const ScreenItem& item : items) {
    if (item.name == name) return;
  }
  throw CommandError("no visible " + std::string(what) + " \"" + name + "\" (visible: " + listed(items) + ")");
}

// Stored values noted by `note key`, for a later `expect noted`: a payment whose amount is drawn at random is
// checked to be kept, and not paid again, without the script knowing the amount.
std::map<std::string, std::string>& notedKeys() {
  static std::map<std::string, std::string> noted;
  return noted;
}

void expectNoted(Session& s, const Args& a) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string& key = a.text(i);
    auto found = notedKeys().find(key);
    if (found == notedKeys().end()) throw CommandError("the key " + key + " was never noted");
    const std::string now = storedText(s, key);
    if (now != found->second) {
      throw CommandError("the key " + key + " holds \"" + now + "\", noted as \"" + found->second + "\"");
    }
  }
}

// A window that has closed (or never opened) is not among the visible ones.
void expectNoWindow(Session& s, const std::string& name) {
  s.requireLaunched();
  auto items = itemsOf(ScreenItem::Kind::Window);
  for (const ScreenItem& item : items) {
    if (item.name == name) throw CommandError("the window \"" + name + "\" is still visible");
  }
}

void press(Session& s, const Args& a, Out&) {
  s.requireLaunched();
  const std::string name = a.rest(0);
  auto buttons = itemsOf(ScreenItem::Kind::Button);
  for (const ScreenItem& b : buttons) {
    if (b.answersTo(name)) {
      s.tap({b.rect.midX(), b.rect.midY()});
      return;
    }
  }
  throw CommandError("no visible button \"" + name + "\" (visible: " + listed(buttons) + ")");
}

// One of the host's calls into the game, delivered between steps as a device would, then one step runs.
void host(Session& s, const Args& a, Out&) {
  s.requireLaunched();
  std::vector<std::string> args;
  for (std::size_t i = 1; i < a.size(); ++i) args.push_back(a.text(i));
  std::string error;
  if (!dorvy::hostcalls::deliver(a.text(0), args, error)) throw CommandError(error);
  s.step();
}

void autoplayUntilWon(Session& s, const Args& a, Out& out) { playUntilWon(s, a.size() > 0 ? a.integer(0) : 5, out); }

// What the last way back to the lobby met, for the expectations that follow it.
std::vector<std::string>& metOnTheWay() {
  static std::vector<std::string> met;
  return met;
}

// Everything met on the ways back since launch.
std::vector<std::string>& metSoFar() {
  static std::vector<std::string> met;
  return met;
}

void expectMet(const Args& a, bool wanted, bool ever = false) {
  const std::string what = a.rest(0);
  const auto& met = ever ? metSoFar() : metOnTheWay();
  const bool found = std::find(met.begin(), met.end(), what) != met.end();
  if (found == wanted) return;
  std::string listed;
  for (const std::string& m : met) listed += (listed.empty() ? "" : ", ") + m;
  throw CommandError(std::string(wanted ? "not met: " : "met: ") + what +
                     " (met: " + (listed.empty() ? "nothing" : listed) + ")");
}

// The numbers of the open popups, bottom first, separated by spaces.
std::string openPopupsText() {
  const dorvy::GamePopupMgr* popups = dorvy::GamePopupMgr::getShareGamePopupMgr();
  std::string listed;
  if (!popups) return listed;
  for (int n : popups->openPopups()) listed += (listed.empty() ? "" : " ") + std::to_string(n);
  return listed;
}

// The open popups by number, bottom first, exactly; none given means none open.
void expectPopups(Session& s, const Args& a, Out&) {
  s.requireLaunched();
  std::vector<int> want;
  for (std::size_t i = 0; i < a.size(); ++i) want.push_back(static_cast<int>(a.integer(i)));
  const dorvy::GamePopupMgr* popups = dorvy::GamePopupMgr::getShareGamePopupMgr();
  const std::vector<int> open = popups ? popups->openPopups() : std::vector<int>{};
  if (open == want) return;
  throw CommandError("the open popups are \"" + openPopupsText() + "\"");
}

std::filesystem::path pngPath(const std::string& file) {
  if (!file.ends_with(".png")) throw CommandError("a shot is a .png file");
  return file;
}

}  // namespace

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      // ---- The device -------------------------------------------------------------------------------------------
      {"size", "W H", 2, 2,
       [](Session& s, const Args& a, Out&) {
         if (a.integer(0) < 16 || a.integer(1) < 16) throw CommandError("the screen is at least 16 x 16");
         s.device.size = {static_cast<float>(a.integer(0)), static_cast<float>(a.integer(1))};
       }},
      {"seed", "N", 1, 1, [](Session& s, const Args& a, Out&) { s.device.seed = a.natural(0); }},
      {"clock", "2027-03-01T10:00:00[Z|+HH:MM]", 1, 1,
       [](Session& s, const Args& a, Out&) {
         std::int64_t utc = 0;
         int offset = 0;
         if (!parseClock(a.text(0), utc, offset)) throw CommandError("not a time: " + a.text(0));
         // In a named zone a bare time is that zone's wall time.
         if (!s.device.zone.empty() && a.text(0).size() == 19) utc = s.zoneToUtc(utc);
         s.setClock(utc, offset);
       }},
      {"zone", "NAME", 1, 1,
       [](Session& s, const Args& a, Out&) {
         if (!std::filesystem::exists("/usr/share/zoneinfo/" + a.text(0)))
           throw CommandError("no time zone " + a.text(0));
         s.setZone(a.text(0));
       }},
      {"locale", "LANGUAGE [COUNTRY]", 1, 2,
       [](Session& s, const Args& a, Out&) {
         s.device.locale = engine::parseLocale(a.size() > 1 ? a.text(0) + "_" + a.text(1) : a.text(0));
       }},
      // ---- Storage ----------------------------------------------------------------------------------------------
      {"save", "DIR", 1, 1, [](Session& s, const Args& a, Out&) { s.setSaveDir(a.text(0)); }},
      {"overlay", "DIR", 1, 1, [](Session& s, const Args& a, Out&) { s.setOverlay(a.text(0)); }},
      {"set", "int|bool|text KEY VALUE", 3, -1, set},
      {"cleared", "N", 1, 1, cleared},
      // ---- Life cycle -------------------------------------------------------------------------------------------
      {"launch", "", 0, 0, [](Session& s, const Args&, Out&) { s.launch(); }},
      {"relaunch", "", 0, 0, [](Session& s, const Args&, Out&) { s.relaunch(); }},
      {"away", "SECONDS", 1, 1, [](Session& s, const Args& a, Out&) { s.away(a.number(0)); }},
      {"wait", "SECONDS", 1, 1, [](Session& s, const Args& a, Out&) { s.wait(a.number(0)); }},
      // ---- Input ------------------------------------------------------------------------------------------------
      {"tap", "X Y", 2, 2, [](Session& s, const Args& a, Out&) { s.tap(a.point(0)); }},
      {"press", "NAME", 1, -1, press},
      {"back", "", 0, 0, [](Session& s, const Args&, Out&) { s.back(); }},
      {"host", "CALLBACK ARGS...", 1, -1, host},
      {"open", "CLASS [ARGUMENT]", 1, 2,
       [](Session& s, const Args& a, Out&) {
         s.requireLaunched();
         if (!openWindow(a.text(0), a.size() > 1 ? a.integer(1) : 0)) throw CommandError("no window " + a.text(0));
         s.step();
       }},
      // ---- The board ----------------------------------------------------------------------------------------------
      {"stage", "N", 1, 1, [](Session& s, const Args& a, Out&) { startStage(s, a.integer(0)); }},
      // The block tutorial window with its own demonstration board looping a topic.
      {"demo", "TOPIC", 1, 1, [](Session& s, const Args& a, Out&) { showDemo(s, a.text(0)); }},
      {"close lesson", "", 0, 0, [](Session& s, const Args&, Out&) { dismissLessons(s); }},
      // The monkey's calm player: back to the lobby, and a stage started from its Play button.
      {"calm player", "", 0, 0, [](Session& s, const Args&, Out&) { calmPlayer(s); }},
      {"play lesson", "", 0, 0, [](Session& s, const Args&, Out&) { playLesson(s); }},
      {"swap", "X Y X Y", 4, 4,
       [](Session& s, const Args& a, Out&) { swapCells(s, a.integer(0), a.integer(1), a.integer(2), a.integer(3)); }},
      // A player who loses declines the extra moves and plays the stage again from its start window.
      {"autoplay win", "[TRIES]", 0, 1, autoplayUntilWon},
      {"autoplay", "[MOVES]", 0, 1,
       [](Session& s, const Args& a, Out& out) {
         const TryResult r = autoplay(s, s.device.seed, a.size() > 0 ? static_cast<int>(a.natural(0)) : 0);
         // The board it is stuck on, for whoever looks into it.
         if (r.stuck) out << boardJson(s) << "\n";
         if (r.stuck) throw CommandError("stuck: " + r.why);
       }},
      // The bot plays the stage out as fast as one core runs it: game seconds, wall seconds and their ratio.
      {"bench autoplay", "", 0, 0,
       [](Session& s, const Args&, Out& out) {
         const std::uint64_t first = s.stepCount();
         const auto start = std::chrono::steady_clock::now();
         const TryResult r = autoplay(s, s.device.seed);
         const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
         const double game = static_cast<double>(s.stepCount() - first) / 60.0;
         if (r.stuck) throw CommandError("stuck: " + r.why);
         out << "game " << game << " s, wall " << wall << " s, " << (wall > 0 ? game / wall : 0.0) << "x real time\n";
       }},
      {"drag", "X Y X Y", 4, 4,
       [](Session& s, const Args& a, Out&) {
         swapCells(s, a.integer(0), a.integer(1), a.integer(2), a.integer(3), false);
       }},
      {"tapcell", "X Y", 2, 2, [](Session& s, const Args& a, Out&) { tapCell(s, a.integer(0), a.integer(1)); }},
      {"settle", "", 0, 0, [](Session& s, const Args&, Out&) { settle(s); }},
      {"print board", "", 0, 0, [](Session& s, const Args&, Out& out) { out << boardJson(s) << "\n"; }},
      // ---- Output -----------------------------------------------------------------------------------------------
      {"shot", "FILE.png", 1, 1, [](Session& s, const Args& a, Out&) { s.shot(pngPath(a.text(0))); }},
      {"shots", "[DIR]", 0, 1, shootChanges},
      {"print screen", "", 0, 0,
       [](Session& s, const Args&, Out& out) {
         s.requireLaunched();
         out << screenJson(readScreen()) << "\n";
       }},
      {"print key", "KEY", 1, 1, [](Session& s, const Args& a, Out& out) { out << storedText(s, a.text(0)) << "\n"; }},
      {"print calls", "", 0, 0, [](Session&, const Args&, Out& out) { out << RecordingHost::get().json() << "\n"; }},
      {"expect key", "KEY VALUE", 2, -1,
       [](Session& s, const Args& a, Out&) {
         std::string v = storedText(s, a.text(0));
         if (v != a.rest(1)) throw CommandError("the key holds \"" + v + "\"");
       }},
      {"expect board", "FIELD VALUE", 2, 2,
       [](Session& s, const Args& a, Out&) { expectBoard(s, a.text(0), a.integer(1)); }},
      {"expect cell", "X Y FIELD VALUE", 4, 4,
       [](Session& s, const Args& a, Out&) { expectCell(s, a.integer(0), a.integer(1), a.text(2), a.integer(3)); }},
      {"expect text", "TEXT", 1, -1,
       [](Session& s, const Args& a, Out&) { expectOnScreen(s, ScreenItem::Kind::Text, a.rest(0), "text"); }},
      {"expect window", "CLASS", 1, 1,
       [](Session& s, const Args& a, Out&) { expectOnScreen(s, ScreenItem::Kind::Window, a.text(0), "window"); }},
      {"note key", "KEY...", 1, -1,
       [](Session& s, const Args& a, Out&) {
         for (std::size_t i = 0; i < a.size(); ++i) notedKeys()[a.text(i)] = storedText(s, a.text(i));
       }},
      {"expect noted", "KEY...", 1, -1, [](Session& s, const Args& a, Out&) { expectNoted(s, a); }},
      {"expect closed", "CLASS", 1, 1, [](Session& s, const Args& a, Out&) { expectNoWindow(s, a.text(0)); }},
      {"expect popups", "[NUMBER...]", 0, -1, expectPopups},
      // The player's road: the next stage from the lobby, then back to the lobby, closing what opens on the way.
      {"play next", "[TRIES]", 0, 1,
       [](Session& s, const Args& a, Out& out) { playNextStage(s, a.size() > 0 ? a.integer(0) : 5, out); }},
      {"lobby", "", 0, 0,
       [](Session& s, const Args&, Out& out) {
         metOnTheWay() = backToLobby(s);
         for (const std::string& m : metOnTheWay())
           if (std::find(metSoFar().begin(), metSoFar().end(), m) == metSoFar().end()) metSoFar().push_back(m);
         out << "met:";
         for (const std::string& m : metOnTheWay()) out << " [" << m << "]";
         out << "\n";
       }},
      {"expect met", "popup N|window CLASS", 2, 2, [](Session&, const Args& a, Out&) { expectMet(a, true); }},
      {"expect unmet", "popup N|window CLASS", 2, 2, [](Session&, const Args& a, Out&) { expectMet(a, false); }},
      {"expect seen", "popup N|window CLASS", 2, 2, [](Session&, const Args& a, Out&) { expectMet(a, true, true); }},
      {"expect unseen", "popup N|window CLASS", 2, 2, [](Session&, const Args& a, Out&) { expectMet(a, false, true); }},
      {"print popups", "", 0, 0,
       [](Session& s, const Args&, Out& out) {
         s.requireLaunched();
         out << "popups:" << openPopupsText() << "\n";
       }},
  };
  return table;
}

}  // namespace playtest

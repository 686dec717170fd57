#include "playtest/faults.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "board/puzzle_play.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "level/map_parser.h"
#include "playtest/autoplay.h"
#include "playtest/board_commands.h"
#include "playtest/child_runs.h"
#include "playtest/monkey.h"
#include "playtest/road.h"
#include "playtest/session.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;

// A stored key that no game code reads; it must be there after every case.
constexpr const char* kSentinelKey = "FaultRunSentinel";
constexpr int kSentinelValue = 424242;
// Wall seconds a case may take.
constexpr unsigned kCaseWall = 180;
// Level files are thousands; a few of them stand for the rest.
constexpr std::size_t kLevelSamples = 6;

using Value = engine::Settings::Value;

struct Case {
  std::string what;  // "UserCoinData = -1", "missing ui/ui01.plist", ...
  // Stored values: the whole store to start from, with one value broken.
  std::vector<std::pair<std::string, Value>> store;
  // Package files: the one file that is missing or garbled, and which.
  std::string file;
  bool garble = false;
};

std::string encode(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return fmt::format("i{}", *i);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "b1" : "b0";
  std::string text = std::get<std::string>(v);
  std::replace(text.begin(), text.end(), '\n', ' ');
  return "t" + text;
}

Value decode(const std::string& s) {
  if (s.empty()) return std::string();
  if (s[0] == 'i') return std::stoi(s.substr(1));
  if (s[0] == 'b') return s == "b1";
  return s.substr(1);
}

void put(engine::Settings& st, const std::string& key, const Value& v) {
  if (const int* i = std::get_if<int>(&v))
    st.setInt(key, *i);
  else if (const bool* b = std::get_if<bool>(&v))
    st.setBool(key, *b);
  else
    st.setText(key, std::get<std::string>(v));
}

// Tries the bot has to win the stage again after its loss.
constexpr int kWinTries = 8;

// With the broken value in place, the paths that add to stored counts run: the running stage is left one move, the
// bot's move ends it and the offer of more moves is declined (a loss: the retry count, the fail counts); then the
// stage is played again from its start window until won (the star gauge, coins, the piggy bank, event progress).
void loseThenWin(Session& s) {
  const dorvy::CMapParser* parser = dorvy::CMapParser::_sm_SharedMapParser;
  const dorvy::MapDataLight* mission = parser && parser->stage.mission ? &*parser->stage.mission : nullptr;
  if (mission && mission->moveCount > 1) board(s).setUserMoveCount(mission->moveCount - 1);
  std::ostringstream lostTries;
  playUntilWon(s, kWinTries, lostTries);
}

// The save a player has after a little play: a stage started from the lobby and played out, and a relaunch.
std::vector<std::pair<std::string, Value>> survey(const fs::path& package) {
  const std::vector<ChildRun> runs = runInChildren(1, 1, kCaseWall, [&](int) {
    Session s(package);
    s.launch();
    try {
      calmPlayer(s);
      autoplay(s, s.device.seed);
      s.wait(10);
      s.relaunch();
      s.wait(6);
    } catch (const std::exception&) {
      // The keys written so far are what the survey is for.
    }
    std::string line;
    for (const auto& [key, value] : engine::Settings::get().all()) {
      std::string v = encode(value);
      std::replace(v.begin(), v.end(), '\t', ' ');
      line += key + '\t' + v + '\t';
    }
    return line;
  });
  std::vector<std::pair<std::string, Value>> store;
  if (runs.empty() || runs[0].died) return store;
  std::istringstream in(runs[0].answer);
  for (std::string key, value; std::getline(in, key, '\t') && std::getline(in, value, '\t');)
    store.emplace_back(key, decode(value));
  return store;
}

// The values that break a stored key of each type: out of range, and of another type.
std::vector<Value> brokenValues(const Value& v) {
  if (std::holds_alternative<int>(v)) return {-1, INT_MIN, INT_MAX, 1000000000, std::string("not a number")};
  if (std::holds_alternative<bool>(v)) return {7, std::string("maybe")};
  return {std::string(), std::string("garbage"), std::string(20000, '9'), std::string("-1_-2_x__"), -5};
}

std::vector<Case> valueCases(const fs::path& package) {
  std::vector<Case> cases;
  const auto store = survey(package);
  for (std::size_t k = 0; k < store.size(); ++k) {
    for (const Value& bad : brokenValues(store[k].second)) {
      Case c;
      c.store = store;
      c.store[k].second = bad;
      std::string shown = encode(bad).substr(1);
      if (shown.size() > 12) shown = shown.substr(0, 12) + "...";
      c.what = fmt::format("stored {} = \"{}\"", store[k].first, shown);
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

std::vector<Case> fileCases(const fs::path& package) {
  std::vector<std::string> files, levels;
  for (const auto& e : fs::recursive_directory_iterator(package)) {
    if (!e.is_regular_file()) continue;
    const std::string relative = fs::relative(e.path(), package).generic_string();
    (relative.rfind("maps/", 0) == 0 ? levels : files).push_back(relative);
  }
  std::sort(files.begin(), files.end());
  std::sort(levels.begin(), levels.end());
  // The first stages' files, which every new player opens.
  for (std::size_t i = 0; i < levels.size() && i < kLevelSamples; ++i) files.push_back(levels[i]);
  std::vector<Case> cases;
  for (const std::string& f : files) {
    for (bool garble : {false, true}) {
      Case c;
      c.file = f;
      c.garble = garble;
      c.what = fmt::format("{} {}", garble ? "garbled" : "missing", f);
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

// A package without one file: the folders on its path are copied as links to everything else.
void mirrorWithout(const fs::path& package, const fs::path& mirror, const fs::path& file) {
  // The links point at absolute paths: a relative one would be read from inside the mirror.
  fs::path from = fs::absolute(package), to = mirror;
  fs::create_directories(to);
  for (auto part = file.begin(); part != file.end(); ++part) {
    const bool last = std::next(part) == file.end();
    for (const auto& e : fs::directory_iterator(from)) {
      if (e.path().filename() == *part) continue;
      fs::create_symlink(e.path(), to / e.path().filename());
    }
    if (last) break;
    from /= *part;
    to /= *part;
    fs::create_directories(to);
  }
}

// Half of the file, then its bytes turned over: no format survives it.
void writeGarbled(const fs::path& original, const fs::path& out) {
  std::ifstream in(original, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  bytes.resize(bytes.size() / 2 + 1);
  for (std::size_t i = bytes.size() / 3; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  fs::create_directories(out.parent_path());
  std::ofstream(out, std::ios::binary) << bytes;
}

std::string runCase(const FaultOptions& o, const Case& c, const fs::path& work) {
  fs::path package = o.package;
  std::string file = c.file;
  if (!c.file.empty() && !c.garble) {
    package = work / "package";
    mirrorWithout(o.package, package, c.file);
  }
  std::vector<std::string> log;
  engine::setLogSink([&](std::string_view line) { log.emplace_back(line); });
  Session s(package);
  if (!c.file.empty() && c.garble) {
    writeGarbled(o.package / c.file, work / "overlay" / c.file);
    s.setOverlay(work / "overlay");
  }
  s.store([&](engine::Settings& st) {
    for (const auto& [key, value] : c.store) put(st, key, value);
    st.setInt(kSentinelKey, kSentinelValue);
  });
  const fs::path saveDir = s.saveDir();
  std::string failure;
  try {
    s.launch();
    calmPlayer(s);
    if (file.empty()) loseThenWin(s);
    if (std::string neg = negativeStocks(); !neg.empty()) failure = "negative stock: " + neg;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // A broken package file may stop the game if something says which file it was.
  if (!failure.empty() && !file.empty()) {
    const std::string name = fs::path(file).filename().string();
    const bool named =
        std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(name) != std::string::npos; });
    if (named) failure.clear();
  }
  if (failure.empty() && file.empty() && !engine::missingAssets().empty())
    failure = "missing " + engine::missingAssets().front();
  if (s.launched()) engine::Settings::get().flushNow();
  // The save survives: the store on disk still holds the key that no one touches.
  const auto stored = engine::readWholeFile(saveDir / "settings.json");
  if (failure.empty() && (!stored || stored->find(fmt::format("\"{}\"", kSentinelKey)) == std::string::npos ||
                          stored->find(std::to_string(kSentinelValue)) == std::string::npos))
    failure = "the save did not survive";
  std::string answer = failure.empty() ? "ok" : "FAILED " + failure;
  if (o.verbose)
    for (const std::string& line : log) answer += " | " + line;
  return answer;
}

}  // namespace

int runFaults(const FaultOptions& o, std::ostream& out) {
  std::vector<Case> cases;
  auto take = [&](std::vector<Case> more) {
    const int every = std::max(1, o.every);
    if (!o.only.empty()) std::erase_if(more, [&](const Case& c) { return c.what.find(o.only) == std::string::npos; });
    for (std::size_t i = 0; i < more.size(); i += static_cast<std::size_t>(every)) cases.push_back(std::move(more[i]));
  };
  if (o.values) take(valueCases(o.package));
  if (o.files) take(fileCases(o.package));
  const fs::path work = fs::temp_directory_path() / fmt::format("playtest-faults-{}", ::getpid());
  const auto runs = runInChildren(static_cast<int>(cases.size()), o.jobs, kCaseWall, [&](int i) {
    const fs::path dir = work / std::to_string(i);
    std::string answer = runCase(o, cases[static_cast<std::size_t>(i)], dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return answer;
  });
  std::error_code ec;
  fs::remove_all(work, ec);
  int failed = 0;
  for (const ChildRun& r : runs) {
    const Case& c = cases[static_cast<std::size_t>(r.index)];
    if (!r.died && r.answer.rfind("ok", 0) == 0) {
      if (o.verbose) out << c.what << ": " << r.answer << "\n";
      continue;
    }
    ++failed;
    out << c.what << ": " << (r.died ? r.answer : r.answer.substr(7)) << "\n";
  }
  out << fmt::format("faults: {} cases, {} failed\n", cases.size(), failed);
  return failed;
}

}  // namespace playtest

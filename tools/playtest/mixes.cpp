/*
 * Builds a random stage from a seed, has the bot play it through the real game, and reports
 * whether the game was won, lost or got stuck. The parent forks workers; each launches the game
 * once over its own overlay folder, then plays each of its seeds in a further process. One seed
 * feeds separate dice for the stage, for the stored items and for the play, so a failing seed can
 * be played again. The stage must be written to the overlay and the old clear wiped before the
 * stage starts, because the win is read from that stored clear. Results travel back as lines in
 * text files, which the parent reads once the workers have ended.
 */
#include "playtest/mixes.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "board/puzzle_play.h"
#include "core/level_cipher.h"
#include "core/save_keys.h"
#include "core/user_save_data.h"
#include "engine/director.h"
#include "engine/input_dispatcher.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "level/level_writer.h"
#include "level/map_parser.h"
#include "playtest/board_commands.h"
#include "playtest/bot.h"
#include "playtest/screen.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;

// Turns the session's step count into game seconds, so it has to match the length of the step the
// session runs.
constexpr double kStepSeconds = 1.0 / 60.0;
// Game seconds, not wall seconds: a slow machine does not make a board look stuck.
constexpr double kStuckSeconds = 60;
// Ends a game that keeps changing the board without ever finishing, which the limit on idle
// seconds would not catch.
constexpr int kMoveLimit = 400;
// Wall seconds a game may take (a few in a release build, a few dozen under the sanitizers).
constexpr unsigned kWallSeconds = 900;
// From the launch until the lobby has come in (game seconds).
constexpr double kLobbyArrival = 6;

// Dice over one seeded engine.
struct Dice {
  // The engine is open to callers because std::shuffle and the bot's pick draw from it directly.
  // Each draw moves it on, so adding or reordering one changes everything a seed gives after it.
  std::mt19937 engine;
  explicit Dice(std::uint32_t seed) : engine(seed) {}
  // Both ends are included, and hi must not be below lo: a range of size 0 would be a division by
  // zero. between(20, 22) takes the remainder by 3 and gives 20, 21 or 22.
  int between(int lo, int hi) { return lo + static_cast<int>(engine() % static_cast<std::uint32_t>(hi - lo + 1)); }
  // Draws 0 to 99, so 0 percent never hits and 100 percent always does.
  bool chance(int percent) { return between(0, 99) < percent; }
  template <typename T>
  const T& of(const std::vector<T>& list) {
    // The list must not be empty, since that would ask between() for the range 0 to -1.
    return list[static_cast<std::size_t>(between(0, static_cast<int>(list.size()) - 1))];
  }
};

// A block code of the mix, how often it is drawn (of the cells that hold something else than a random colour) and
// the mission it serves (0: none).
struct MixBlock {
  int code;
  int weight;
  int mission;
};
// The order of the rows matters as well as the weights: drawBlock walks them from the top, so
// moving a row changes what an existing seed builds.
const std::vector<MixBlock>& mixBlocks() {
  static const std::vector<MixBlock> table = {
      {10, 6, 11},   {11, 4, 11},   {12, 2, 11},   {13, 1, 11},   {150, 2, 150}, {151, 2, 150}, {152, 1, 150},
      {153, 1, 150}, {90, 3, 90},   {100, 3, 100}, {30, 2, 30},   {31, 2, 31},   {32, 2, 32},   {160, 3, 160},
      {161, 2, 161}, {162, 2, 162}, {163, 2, 163}, {164, 1, 164}, {166, 1, 166}, {169, 1, 169}, {175, 1, 169},
      {176, 1, 169}, {171, 1, 181}, {173, 1, 0},   {178, 1, 178}, {168, 2, 0},   {177, 2, 177}, {180, 2, 180},
      {7, 3, 170},   {50, 2, 50},   {53, 1, 50},   {60, 2, 51},   {64, 1, 51},   {70, 2, 52},   {72, 1, 52},
      {80, 1, 53},   {81, 2, 0},    {84, 1, 0},    {57, 1, 0},    {9, 2, 0},
  };
  return table;
}

// A weighted draw: the roll goes down by each row's weight until it reaches 0 or less. A roll of 8
// loses 6 on code 10 and leaves 2, then loses 4 on code 11 and stops there. The mission of the
// chosen row comes back through the parameter.
int drawBlock(Dice& d, int& mission) {
  int total = 0;
  for (const MixBlock& b : mixBlocks()) total += b.weight;
  int roll = d.between(1, total);
  for (const MixBlock& b : mixBlocks()) {
    roll -= b.weight;
    if (roll <= 0) {
      mission = b.mission;
      return b.code;
    }
  }
  // The roll is at most the total, so the loop ends at a row; this is reached only with an empty
  // table.
  mission = 0;
  return 0;
}

// The codes for which the stage builder clears the three neighbouring cells that complete a two by
// two square.
bool isBig(int code) { return code == 164 || code == 166 || code == 171 || code == 173 || code == 178; }

// Stages that hold one of these, on the board or among the spawn odds, are given boxes along the
// outlet.
bool isDrop(int code) { return code >= 30 && code <= 32; }

// The cells of the edge that new blocks come in from, for a fall direction.
std::vector<std::pair<int, int>> inlet(int gravity) {
  // Codes 201 and 202 use a side column, so the loop runs over the height; the others use a row
  // and run over the width. Code 204, the default, gives the row with the highest y, and 203 the
  // row at y 0.
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < (gravity == 201 || gravity == 202 ? dorvy::kMapHeight : dorvy::kMapWidth); ++i) {
    switch (gravity) {
      case 201:
        cells.emplace_back(dorvy::kMapWidth - 1, i);
        break;
      case 202:
        cells.emplace_back(0, i);
        break;
      case 203:
        cells.emplace_back(i, 0);
        break;
      default:
        cells.emplace_back(i, dorvy::kMapHeight - 1);
        break;
    }
  }
  return cells;
}

// The edge opposite the inlet, where drop items leave.
std::vector<std::pair<int, int>> outlet(int gravity) {
  // Swaps 201 with 202 and 203 with 204, then asks for the inlet of the swapped direction. For 204
  // that is the row at y 0.
  const int opposite = gravity == 201 ? 202 : gravity == 202 ? 201 : gravity == 203 ? 204 : 203;
  return inlet(opposite);
}

// Null when there is no parser or its stage has no mission. The pointer leads into the parser's
// own stage, so it is fetched again for each choice of moves and not kept across a stage load.
const dorvy::MapDataLight* missionRecord() {
  const dorvy::CMapParser* parser = dorvy::CMapParser::_sm_SharedMapParser;
  return parser && parser->stage.mission ? &*parser->stage.mission : nullptr;
}

double gameSeconds(const Session& s) { return static_cast<double>(s.stepCount()) * kStepSeconds; }

// Spends one in-game item from the HUD on a random cell, as a player would; false when its button is not there.
bool spendItem(Session& s, Dice& d) {
  const int item = d.between(1, 3);
  // Checked before the screen is read, so an item that has run out costs nothing but the die.
  if (engine::Settings::get().getInt(dorvy::SaveKeys::kItemCount[item - 1]) <= 0) return false;
  const std::string name = fmt::format("play_item_{}_on.png", item);
  for (const ScreenItem& i : readScreen()) {
    if (i.kind != ScreenItem::Kind::Button || !i.enabled || !i.answersTo(name)) continue;
    s.tap({i.rect.midX(), i.rect.midY()});
    s.wait(0.3);
    // The item's button has been tapped by now. The target is drawn among the cells in use, so
    // holes are not tapped.
    std::vector<dorvy::Cell> cells;
    const dorvy::BoardState& st = board(s).state();
    dorvy::forEachCell([&](dorvy::Cell c) {
      if (st.inUse(c)) cells.push_back(c);
    });
    if (cells.empty()) return false;
    const dorvy::Cell target = d.of(cells);
    tapCell(s, target.x, target.y);
    return true;
  }
  return false;
}

// Runs until the board is at rest; during the ending, after a random while, taps the board to skip the rest of it.
void settleOrSkip(Session& s, Dice& d, bool skipsEnding) {
  if (skipsEnding) {
    // Up to 240 steps, four game seconds. They count only while the ending is showing: with 0 the
    // tap comes on the first such step, with 240 on the 241st.
    const int after = d.between(0, 240);
    // The cap of 3600 steps is one game minute. Whichever way the loop ends, settle() below still
    // brings the board to rest, and a CommandError from it is left to the caller.
    for (int i = 0, seen = 0; i < 60 * 60 && !boardAtRest(s); ++i) {
      if (board(s).getIsEnddingAction() && ++seen > after) {
        s.tap(board(s).getWorldPos_at_MapXY(4, 5));
        break;
      }
      s.step();
    }
  }
  settle(s);
}

std::vector<int> snapshot(const dorvy::BoardState& st) {
  std::vector<int> out;
  dorvy::forEachCell([&](dorvy::Cell c) {
    const auto& b = st.cells[c];
    // Packs four fields into one number to compare cells cheaply: kind 3, special 0, cover 1 and
    // ice 2 make 30012. A change in any cell makes two snapshots differ, which is how a move with
    // an effect is told from a refused one.
    out.push_back(b.kind * 10000 + b.special * 100 + b.cover * 10 + st.ice[c].type);
  });
  return out;
}

// One round of the loop settles the board, checks for an end, then spends an item or moves and
// looks for a change. Both a change and a spent item restart the idle clock. The result is a win
// or loss, or stuck with a reason that includes what holds the board.
TryResult playOut(Session& s, std::uint32_t seed) {
  TryResult result;
  // The product wraps at 32 bits, which is well defined for unsigned numbers. It gives the play
  // other dice than the stage, which is built from the plain seed.
  Dice d(seed * 2654435761u + 17);
  const bool skipsEnding = d.chance(40);
  // Moves that had no effect on the board as it stands. They are kept out of the next choices, or
  // the bot could pick the same dead move again and again.
  std::vector<BotMove> refused;
  double lastProgress = gameSeconds(s);
  auto stuck = [&](const std::string& why) {
    result.stuck = true;
    result.why = why + " " + whatHoldsTheBoard(s);
    result.score = board(s).getScore();
    return result;
  };
  auto same = [](const BotMove& a, const BotMove& b) { return a.kind == b.kind && a.from == b.from && a.to == b.to; };
  while (true) {
    try {
      settleOrSkip(s, d, skipsEnding);
    } catch (const CommandError& e) {
      return stuck(e.what());
    }
    dorvy::PuzzlePlay& b = board(s);
    // An offered continue counts as the end, so no game is stretched by one. Whether it was won
    // comes from the stored clear, not from the board.
    if (!b.state().isPlaying || b.continueOffered()) {
      result.won = mixWon();
      result.score = b.getScore();
      return result;
    }
    if (gameSeconds(s) - lastProgress > kStuckSeconds)
      return stuck(fmt::format("the board took no move and did not end in {} s", kStuckSeconds));
    if (result.moves >= kMoveLimit) return stuck(fmt::format("still playing after {} moves", kMoveLimit));
    // Taken before the move and compared after it and any hurried moves that follow, so the whole
    // round is judged as one.
    const int scoreBefore = b.getScore();
    const int madeBefore = b.getUserMoveCount();
    const std::vector<int> cellsBefore = snapshot(b.state());
    BotMove move;
    try {
      // When no item can be spent, the turn falls through to an ordinary move. A spent item counts
      // as progress but not as a move.
      if (d.chance(8) && spendItem(s, d)) {
        lastProgress = gameSeconds(s);
        continue;
      }
      std::vector<BotMove> choices = botMoves(b.state(), b.counters(), missionRecord());
      std::erase_if(choices, [&](const BotMove& m) {
        return std::any_of(refused.begin(), refused.end(), [&](const BotMove& r) { return same(m, r); });
      });
      move = pickBotMove(choices, static_cast<std::uint32_t>(d.engine()));
      // With no choice left, the bot waits a game second and looks again. Waiting does not restart
      // the idle clock, so a board that stays without a move is reported as stuck once the limit
      // passes.
      if (move.kind == BotMove::Kind::None) {
        s.wait(1);
        continue;
      }
      // A hurried player moves again while the board still falls and blasts.
      const int hurried = d.chance(25) ? d.between(1, 3) : 0;
      if (move.kind == BotMove::Kind::Swap)
        swapCells(s, move.from.x, move.from.y, move.to.x, move.to.y, hurried == 0);
      else
        tapCell(s, move.from.x, move.from.y);
      // Each extra move comes 0 to 40 steps after the last, at most two thirds of a second, and is
      // picked from the board as it stands in mid-fall. Refused moves are not filtered here, and
      // the loop stops once play has ended.
      for (int k = 0; k < hurried; ++k) {
        s.wait(static_cast<double>(d.between(0, 40)) * kStepSeconds);
        const dorvy::PuzzlePlay& now = board(s);
        if (!now.state().isPlaying) break;
        const BotMove next =
            pickBotMove(botMoves(now.state(), now.counters(), missionRecord()), static_cast<std::uint32_t>(d.engine()));
        if (next.kind == BotMove::Kind::Swap)
          swapCells(s, next.from.x, next.from.y, next.to.x, next.to.y, false);
        else if (next.kind == BotMove::Kind::Tap)
          s.tap(now.getWorldPos_at_MapXY(next.from.x, next.from.y));
      }
      if (hurried) settleOrSkip(s, d, skipsEnding);
    } catch (const CommandError& e) {
      return stuck(e.what());
    }
    dorvy::PuzzlePlay& after = board(s);
    // Adds one for a round, however many hurried moves it held, so the move limit counts rounds
    // that took at least one move.
    if (after.getUserMoveCount() != madeBefore) ++result.moves;
    if (after.getScore() != scoreBefore || snapshot(after.state()) != cellsBefore || !after.state().isPlaying) {
      // Once anything has changed, a move that was refused before may work, so the list starts
      // afresh.
      refused.clear();
      lastProgress = gameSeconds(s);
    } else {
      // Not taken, or taken to no effect: a player tries something else.
      refused.push_back(move);
    }
  }
}

// One game to a line, with the reason last because it may contain spaces. Line breaks in it become
// spaces, or decode() would take the rest for another game. Seed 7 won in 23 moves with 4100
// points gives "7 1 0 23 4100" and an empty reason.
std::string encode(const MixResult& r) {
  std::string why = r.game.why;
  std::replace(why.begin(), why.end(), '\n', ' ');
  return fmt::format("{} {} {} {} {} {}", r.seed, r.game.won ? 1 : 0, r.game.stuck ? 1 : 0, r.game.moves, r.game.score,
                     why);
}

// Reads the fields in the order encode() writes them, so the two must change together. The rest of
// the line is the reason, which stays empty when nothing follows the score.
MixResult decode(const std::string& line) {
  std::istringstream in(line);
  MixResult r;
  int won = 0, stuck = 0;
  in >> r.seed >> won >> stuck >> r.game.moves >> r.game.score;
  r.game.won = won != 0;
  r.game.stuck = stuck != 0;
  std::getline(in >> std::ws, r.game.why);
  return r;
}

}  // namespace

// False without save data. The answer belongs to the latest game only because playMix() sets the
// stored clear back to 0 first.
bool mixWon() {
  const dorvy::UserSaveData* save = dorvy::UserSaveData::getInstance();
  return save && save->getMapClearData_at_MapIndex(kMixStage) > 0;
}

// Each mix uses the same stage number, so these three files replace those of the mix before. They
// are encoded with the game's own cipher helper, and the first failed write gives false.
bool writeMixStage(const fs::path& overlay, const dorvy::LevelSet& set) {
  const fs::path dir = overlay / "maps";
  fs::create_directories(dir);
  const auto& cipher = dorvy::QZWXMLEncryptHelper::_instance;
  const std::pair<const char*, std::string> files[] = {{"_mid.txt", dorvy::writeMidText(set)},
                                                       {"_top.txt", dorvy::writeTopText(set)},
                                                       {"_bot.txt", dorvy::writeBotText(set)}};
  for (const auto& [suffix, text] : files) {
    const auto bytes = cipher.encodeAES({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    std::ofstream out(dir / (std::to_string(kMixStage) + suffix), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return true;
}

// Depends on the seed alone. The layers are filled in a fixed order, mask and fall direction
// first, because the later steps look at what the earlier ones left.
dorvy::LevelSet mixStage(std::uint32_t seed) {
  Dice d(seed);
  dorvy::MapData a;
  const int gravity = d.chance(80) ? 204 : d.between(201, 203);
  for (int y = 0; y < dorvy::kMapHeight; ++y)
    for (int x = 0; x < dorvy::kMapWidth; ++x) {
      a.maskLayer[y][x] = 1;
      a.gravityLayer[y][x] = static_cast<std::uint8_t>(gravity);
    }
  const std::vector<std::pair<int, int>> in = inlet(gravity);
  const std::set<std::pair<int, int>> inletCells(in.begin(), in.end());
  // Up to six tries, not six holes: a try that hits the inlet or an existing hole changes nothing.
  // The inlet stays whole because the spawn points stand on it.
  for (int holes = d.between(0, 6); holes > 0; --holes) {
    const int x = d.between(0, dorvy::kMapWidth - 1), y = d.between(0, dorvy::kMapHeight - 1);
    if (!inletCells.count({x, y})) a.maskLayer[y][x] = 0;
  }
  std::set<int> missions;
  bool drops = false;
  const int obstacles = d.between(10, 45);  // percent of the cells
  for (int y = 0; y < dorvy::kMapHeight; ++y)
    for (int x = 0; x < dorvy::kMapWidth; ++x) {
      if (!a.maskLayer[y][x] || inletCells.count({x, y}) || !d.chance(obstacles)) continue;
      int mission = 0;
      const int code = drawBlock(d, mission);
      a.blockLayer[y][x] = static_cast<std::uint8_t>(code);
      // Collects only missions that something on the stage serves, so the targets are later drawn
      // from what was placed. Blocks with mission 0 add none.
      if (mission) missions.insert(mission);
      drops = drops || isDrop(code);
      if (code == 100) a.topLayer[y][x] = static_cast<std::uint8_t>(d.between(111, 113));
      if (isBig(code) && x + 1 < dorvy::kMapWidth && y + 1 < dorvy::kMapHeight) {
        // Its other cells: plain at the level, claimed by the block when it is built.
        for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}}) a.blockLayer[y + dy][x + dx] = 0;
      }
    }
  // Covers and floors.
  for (int y = 0; y < dorvy::kMapHeight; ++y)
    for (int x = 0; x < dorvy::kMapWidth; ++x) {
      if (!a.maskLayer[y][x]) continue;
      const int code = a.blockLayer[y][x];
      const bool plain = code == 0 || (code >= 1 && code <= 7) || (code >= 50 && code <= 86);
      if (plain && a.topLayer[y][x] == 0) {
        if (d.chance(6)) a.topLayer[y][x] = 120;
        // Comes after the 120 draw and replaces it when both hit, so a cell ends up with one cover
        // at most.
        if (d.chance(5)) a.topLayer[y][x] = static_cast<std::uint8_t>(d.between(110, 113));
      }
      // A cell gets one floor at most, and each later chance applies only to what the earlier ones
      // left: 3 percent of the remaining 90 is 2.7 percent of the cells. The variants share a
      // mission, so 20, 21 and 22 all add 20.
      if (d.chance(10)) {
        a.bottomLayer[y][x] = static_cast<std::uint8_t>(d.between(20, 22));
        missions.insert(20);
      } else if (d.chance(3)) {
        a.bottomLayer[y][x] = 40;
        missions.insert(40);
      } else if (d.chance(5)) {
        a.bottomLayer[y][x] = static_cast<std::uint8_t>(d.between(181, 183));
        missions.insert(181);
      } else if (d.chance(2)) {
        a.bottomLayer[y][x] = 130;
        missions.insert(130);
      }
    }
  // Statues under hidden tiles.
  for (int statues = d.between(0, 2); statues > 0; --statues) {
    const int type = d.between(0, 2);
    // Type 0 covers 1 by 2 cells, type 1 covers 2 by 2 and type 2 covers 2 by 3. The range for y
    // below ends one short, so the row with the highest y is never covered.
    const int w = type == 0 ? 1 : 2, h = type == 2 ? 3 : 2;
    const int x = d.between(0, dorvy::kMapWidth - w), y = d.between(0, dorvy::kMapHeight - h - 1);
    // The type is marked on the corner with the lowest x and y, and the tiles then replace
    // whatever floor the covered cells had.
    a.topLayer[y][x] = static_cast<std::uint8_t>(140 + type);
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx) a.bottomLayer[y + dy][x + dx] = static_cast<std::uint8_t>(d.between(70, 71));
    missions.insert(140 + type);
  }
  // Spawn points with odds of objects among the colours.
  static const std::vector<int> kDropIns = {30, 31, 32, 160, 163, 177, 7, 161};
  for (auto [x, y] : in) {
    if (!a.maskLayer[y][x]) continue;
    a.createPoints.push_back({static_cast<float>(x), static_cast<float>(y)});
    std::map<int, int> odds;
    if (d.chance(25)) {
      const int code = d.of(kDropIns);
      odds[code] = d.between(2, 8);
      // Drop items can also enter during play, so a spawn point that may bring one calls for the
      // boxes even when none lies on the board.
      drops = drops || isDrop(code);
    }
    // Pushed even when empty, which keeps the odds at the same index as their spawn point.
    a.createOdds.push_back(odds);
  }
  if (drops)
    for (auto [x, y] : outlet(gravity)) a.boxes.push_back({static_cast<float>(x), static_cast<float>(y)});

  dorvy::MapDataLight m;
  const int colours = d.between(4, 6);
  // The missions placed above, then one entry for each colour in play, then code 10. With at least
  // four colours the pool never has fewer than five entries, so it cannot run short of targets.
  std::vector<int> pool(missions.begin(), missions.end());
  for (int c = 1; c <= colours; ++c) pool.push_back(c);
  pool.push_back(10);
  std::shuffle(pool.begin(), pool.end(), d.engine);
  for (int code : pool) {
    // The limit is drawn again at each turn. With none chosen the loop goes on, with three it
    // stops for certain, so a stage gets one to three targets: one in 3 of 9 cases, two in 4 and
    // three in 2.
    if (m.targetTypes.size() >= static_cast<std::size_t>(d.between(1, 3))) break;
    int count = 1;
    if (code <= 6) count = d.between(8, 25);
    if (code == 10) count = d.between(500, 6000);
    if ((code >= 50 && code <= 53) || code == 100 || code == 160 || code == 162 || code == 163 || code == 170 ||
        (code >= 30 && code <= 32))
      count = d.between(1, 3);
    m.targetTypes.push_back(code);
    m.targetCounts.push_back(count);
  }
  m.blockKindCount = colours;
  m.moveCount = d.between(12, 30);
  m.rankScore1 = 500;
  m.rankScore2 = 2000;
  m.rankScore3 = 5000;
  m.areaTotal = 1;
  if (d.chance(20)) m.balloonPercent = d.between(1, 8);
  if (d.chance(15)) m.coinPercent = d.between(1, 6);
  dorvy::LevelSet set;
  set.areas.push_back(a);
  set.mission = m;
  return set;
}

// Overlay and stored clears are set before the launch, so the game starts with them. The stage
// files come later, from playMix(), which must be given the same folder.
void launchForMixes(Session& s, const fs::path& overlay) {
  fs::create_directories(overlay / "maps");
  s.setOverlay(overlay);
  // The bot plays as a player past the first lessons (stages 1 to 5 cleared).
  s.store([](engine::Settings& st) { st.setText("UserData", "33333"); });
  s.launch();
  s.wait(kLobbyArrival);
}

TryResult playMix(Session& s, const fs::path& overlay, std::uint32_t seed) {
  TryResult r;
  if (!writeMixStage(overlay, mixStage(seed))) {
    r.stuck = true;
    r.why = "cannot write the stage under " + overlay.string();
    return r;
  }
  // Seeds the game's own random numbers as well, so that a seed repeats the fall of the blocks and
  // not just the bot's choices.
  engine::Random::seedAll(seed);
  Dice d(seed ^ 0x5bd1e995u);
  dorvy::UserSaveData* save = dorvy::UserSaveData::getInstance();
  // Braced lists are evaluated from left to right, so the order of these draws is fixed and a seed
  // gives the same items each time.
  const int items[3] = {d.between(0, 4), d.between(0, 4), d.between(0, 4)};
  const bool boosters[3] = {d.chance(30), d.chance(30), d.chance(30)};
  const int butler = d.chance(30) ? d.between(1, 3) : 0;
  // The game is already running, so the values go into the stored settings here and into the live
  // save object below, and the two must agree. Without a save object only the settings are
  // written.
  s.store([&](engine::Settings& st) {
    for (int i = 0; i < 3; ++i) {
      st.setInt(dorvy::SaveKeys::kItemCount[i], items[i]);
      st.setInt(dorvy::SaveKeys::kStartItemCount[i], 3);
      st.setBool(dorvy::SaveKeys::kIsUsedStartItem[i], boosters[i]);
    }
    st.setInt(dorvy::SaveKeys::kButlerStep, butler);
  });
  if (save) {
    // The stage's stored clear tells the game's result; no earlier game may have left one.
    if (save->getMapClearData_at_MapIndex(kMixStage) > 0) save->setMapClearData_at_MapIndex(kMixStage, 0);
    save->setItemCount_1(items[0]);
    save->setItemCount_2(items[1]);
    save->setItemCount_3(items[2]);
    save->setStartItemCount_1(3);
    save->setStartItemCount_2(3);
    save->setStartItemCount_3(3);
    save->setIsUsedStartItem_1(boosters[0]);
    save->setIsUsedStartItem_2(boosters[1]);
    save->setIsUsedStartItem_3(boosters[2]);
    save->setButlerStep(butler);
  }
  try {
    startStage(s, kMixStage);
    // A lesson may open over the stage, and it has to be gone before the bot's first move.
    if (lessonShowing(s)) dismissLessons(s);
  } catch (const CommandError& e) {
    r.stuck = true;
    r.why = std::string(e.what()) + " " + whatHoldsTheBoard(s);
    return r;
  }
  return playOut(s, seed);
}

// Splits the seeds among the workers by stride and returns the results in seed order. There may be
// fewer results than seeds when a worker ended early; the caller compares the counts.
std::vector<MixResult> runMixes(const MixOptions& options) {
  // The process id in the name keeps runs that go on at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / fmt::format("playtest-mixes-{}", ::getpid());
  fs::create_directories(dir);
  const int jobs = std::max(1, options.jobs);
  std::vector<pid_t> workers;
  for (int k = 0; k < jobs; ++k) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      engine::setLogSink([](std::string_view) {});
      const fs::path overlay = dir / fmt::format("overlay-{}", k);
      std::ofstream out(dir / fmt::format("{}.txt", k));
      // The game is launched once a worker; each game is a copy of it in a process of its own.
      Session s(options.package);
      try {
        launchForMixes(s, overlay);
      } catch (const CommandError& e) {
        MixResult r;
        r.seed = options.from;
        r.game.stuck = true;
        r.game.why = std::string("the game did not start: ") + e.what();
        out << encode(r) << "\n";
        ::_exit(1);
      }
      // Worker k takes from + k and then each jobs-th seed: for 10 to 15 with 4 workers, the first
      // plays 10 and 14, the second 11 and 15. The test against from ends the loop when the sum
      // wraps past the largest 32-bit number.
      for (std::uint32_t seed = options.from + static_cast<std::uint32_t>(k);
           seed <= options.to && seed >= options.from; seed += static_cast<std::uint32_t>(jobs)) {
        MixResult r;
        r.seed = seed;
        r.game = inOwnProcess([&] {
          // A game that loops inside one step never comes back to the stuck checks: the alarm ends it.
          ::alarm(kWallSeconds);
          return playMix(s, overlay, seed);
        });
        // Flushed after each game because ::_exit does not write out the stream's buffer. It also
        // keeps finished lines when a later game brings the worker down.
        out << encode(r) << "\n" << std::flush;
      }
      ::_exit(0);
    }
    workers.push_back(pid);
  }
  // The files are read only after the workers have ended, so no line is caught half written.
  for (pid_t pid : workers) ::waitpid(pid, nullptr, 0);
  std::vector<MixResult> results;
  for (int k = 0; k < jobs; ++k) {
    std::ifstream in(dir / fmt::format("{}.txt", k));
    std::string line;
    while (std::getline(in, line))
      if (!line.empty()) results.push_back(decode(line));
  }
  fs::remove_all(dir);
  // The files hold strided seeds, 10 and 14 before 11 and 15, so the joined list has to be sorted.
  std::sort(results.begin(), results.end(), [](const MixResult& a, const MixResult& b) { return a.seed < b.seed; });
  return results;
}

}  // namespace playtest

/*
 * Plans stage rows in steps: planRows chooses colours, mechanics, missions, moves and star scores
 * stage by stage, then planOutlines replaces the placeholder layout and planRhythm sets the hard
 * flag on rows that already exist. planRhythm reads the lesson that planRows sets, so it has to
 * come after it. Each planning function starts its own Rng from a fixed constant, so equal
 * arguments give equal rows, and an extra draw in one function disturbs the later stages of that
 * function but not the random stream of the others.
 */
#include "plan.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "generator.h"
#include "outlines.h"
#include "rng.h"

namespace stagegen {
namespace {

// Mechanics that shape the board rather than sit on it.
const std::set<std::string> kStructural = {"up", "left", "right", "warp", "areas2", "areas3", "areas4"};
// What a stage of several areas may hold: missions that are met area by area.
const std::set<std::string> kAreaFriendly = {"ice", "ice2", "ice3", "stone", "stone2", "key", "drop", "box", "web"};
const std::set<std::string> kCovers = {"web", "box", "key"};

int missionOf(const std::string& mechanic) {
  for (const auto& m : mechanicTable())
    if (mechanic == m.name) return m.mission;
  return 0;
}

}  // namespace

// Must stay in ascending stage order, because planRows stops reading at the first entry not yet
// reached, and hold one entry a stage, because its lookup keeps just one. A mechanic may come
// twice with different missions, as balloon does at 16 and 235; it then enters the draw from both
// entries.
const std::vector<Introduction>& introductions() {
  static const std::vector<Introduction> kIntros = {
      {6, "ice", 20, 319},         {7, "gun", 0, 320},         {8, "stone", 11, 321},      {9, "item1", 0, 322},
      {10, "item2", 0, 324},       {11, "item3", 0, 326},      {12, "web", 0, 328},        {14, "", 50, 329},
      {16, "balloon", 170, 330},   {18, "box", 0, 331},        {21, "drop", 30, 332},      {24, "", 10, 333},
      {27, "weeds", 181, 334},     {30, "", 51, 335},          {33, "key", 100, 336},      {36, "butterfly", 150, 337},
      {40, "", 52, 338},           {44, "badinf", 40, 339},    {48, "up", 0, 340},         {52, "", 53, 341},
      {56, "vase", 180, 342},      {60, "pinwheel", 161, 343}, {66, "warp", 0, 344},       {72, "strongbox", 164, 345},
      {78, "left", 0, 346},        {84, "snack", 160, 347},    {90, "statue1", 140, 348},  {97, "mailbox", 162, 349},
      {104, "area", 90, 350},      {111, "right", 0, 351},     {118, "choco", 169, 352},   {126, "areas2", 0, 353},
      {134, "pig", 163, 354},      {142, "statue2", 141, 355}, {150, "cookie", 166, 356},  {160, "goodinf", 130, 357},
      {170, "coin", 177, 358},     {180, "bush", 181, 359},    {192, "drop2", 31, 360},    {205, "hat", 6, 361},
      {220, "cake", 178, 362},     {235, "balloon", 7, 363},   {250, "statue3", 142, 364}, {270, "drop3", 32, 365},
      {290, "birdhouse", 30, 366}, {310, "ice2", 20, 367},     {330, "stone2", 11, 368},   {350, "ice3", 20, 369},
      {380, "areas3", 0, 370},     {420, "areas4", 0, 371},
  };
  return kIntros;
}

// Needs the rows in stage order and one mask in fields for each row before `first`, because the
// distance between equal fields is counted in entries of recent. Throws when no variant fits; rows
// handled before that keep their new layouts.
void planOutlines(std::vector<StageRow>& rows, std::size_t first, const std::vector<dorvy::MapLayer>& fields) {
  Rng rng(0x0A71u);
  // Far enough back that an outline not used so far counts as rested.
  std::vector<int> lastUse(kOutlineCount, -100000);
  std::vector<dorvy::MapLayer> recent = fields;  // the field of every row so far
  for (std::size_t i = 0; i < first && i < rows.size(); ++i)
    if (auto v = parseLayout(rows[i].layout)) {
      lastUse[static_cast<std::size_t>(v->outline)] = rows[i].stage;
      if (v->other >= 0) lastUse[static_cast<std::size_t>(v->other)] = rows[i].stage;
    }
  auto seenLately = [&](const dorvy::MapLayer& m) {
    // Looks at the last 99 fields, so that with the new one 100 stages in a row differ. With 150
    // fields, from is 51.
    const std::size_t from = recent.size() > kFieldsApart - 1 ? recent.size() - (kFieldsApart - 1) : 0;
    return std::find(recent.begin() + static_cast<std::ptrdiff_t>(from), recent.end(), m) != recent.end();
  };
  for (std::size_t i = first; i < rows.size(); ++i) {
    StageRow& row = rows[i];
    const int s = row.stage;
    // Any outline that has rested long enough, drawn at random.
    std::vector<int> rested;
    // An outline used at stage 100 is free again at 131. With one row a stage, the 30 stages
    // before use at most 60 outlines, two each, which leaves at least 140 of the 200 to draw from.
    for (int n = 0; n < kOutlineCount; ++n)
      if (s - lastUse[static_cast<std::size_t>(n)] > kOutlineRest) rested.push_back(n);
    const std::size_t pool = rested.size();
    std::vector<OutlineVariant> tries;
    // All candidates are drawn before any is tested, so the number of draws a row takes does not
    // depend on which variant wins. Within an attempt the plain outline comes first, then its
    // shifts, then joins with a second outline.
    for (int attempt = 0; attempt < 8; ++attempt) {
      const int n = rested[static_cast<std::size_t>(rng.range(0, static_cast<int>(pool) - 1))];
      tries.push_back({n});
      for (int shift : {1, -1, 2, -2}) tries.push_back({n, -1, false, shift});
      const int other = rested[static_cast<std::size_t>(rng.range(0, static_cast<int>(pool) - 1))];
      if (other != n)
        for (bool mirrored : {false, true})
          for (int shift : {0, 1, -1}) tries.push_back({n, other, mirrored, shift});
    }
    std::optional<OutlineVariant> chosen;
    dorvy::MapLayer field{};
    for (const auto& v : tries) {
      auto mask = variantMask(v);
      if (!mask || seenLately(*mask)) continue;
      chosen = v;
      field = *mask;
      break;
    }
    if (!chosen) throw std::runtime_error("no outline left for stage " + std::to_string(s));
    row.layout = layoutName(*chosen);
    lastUse[static_cast<std::size_t>(chosen->outline)] = s;
    if (chosen->other >= 0) lastUse[static_cast<std::size_t>(chosen->other)] = s;
    recent.push_back(field);
  }
}

// next is the earliest row that may be hard. When it falls on a lesson the mark waits for the
// first row without one, and the next distance is counted from there: after hard row 20, a draw of
// 8 points to row 28, or to 29 if 28 has a lesson.
void planRhythm(std::vector<StageRow>& rows, std::size_t first) {
  Rng rng(0x4A4Du);
  // One less than the later distances, because this one is counted from an easy row: a draw of 7
  // leaves seven easy rows and makes the eighth hard.
  std::size_t next = first + static_cast<std::size_t>(rng.range(7, 11));
  for (std::size_t i = first; i < rows.size(); ++i) {
    rows[i].hard = false;
    if (i < next) continue;
    // A stage that brings something new stays easy: the hard one comes a stage later.
    if (rows[i].lesson != 0 || (i > 0 && rows[i - 1].hard)) continue;
    rows[i].hard = true;
    next = i + static_cast<std::size_t>(rng.range(8, 12));
  }
}

// All stages share one random stream that starts at `from`, so a stage can come out differently
// when planning starts elsewhere. `before` serves only to compare the first new row with the one
// in front of it.
std::vector<StageRow> planRows(const std::vector<StageRow>& before, int from, int to) {
  std::map<int, const Introduction*> introAt;
  for (const auto& i : introductions()) introAt[i.stage] = &i;
  std::vector<StageRow> rows;
  Rng rng(0xD0E5u);

  auto previous = [&]() -> const StageRow* {
    if (!rows.empty()) return &rows.back();
    return before.empty() ? nullptr : &before.back();
  };
  for (int s = from; s <= to; ++s) {
    StageRow row;
    row.stage = s;
    // Depends on the stage number alone, so planning again leaves it as it was: stage 1 gives
    // 1000003 % 999983 = 20, stage 2 gives 40.
    row.seed = static_cast<std::uint32_t>(1000003u * static_cast<std::uint32_t>(s) % 999983u);
    row.layout = "o0";  // planOutlines gives the outline
    // Mechanics known by now, the recent ones preferred.
    std::vector<std::string> pool;
    std::set<int> missionKinds;
    for (const auto& i : introductions()) {
      if (i.stage >= s) break;
      if (i.mission && !*i.mechanic) missionKinds.insert(i.mission);
      if (!*i.mechanic || std::string(i.mechanic).starts_with("item") || std::string(i.mechanic) == "gun") continue;
      // Repeating a name in pool is the weighting: at stage 100, left from stage 78 goes in three
      // times and web from stage 12 once. A stage without an introduction needs a pool that is not
      // empty, which ice ensures from stage 7 on.
      const int weight = s - i.stage < 60 ? 3 : 1;
      for (int w = 0; w < weight; ++w) pool.push_back(i.mechanic);
    }
    const Introduction* intro = introAt.count(s) ? introAt[s] : nullptr;
    row.colours = s < 100 ? 4 + (s % 3 == 0 ? 1 : 0) : s < 400 ? 5 : (rng.chance(25) ? 6 : 5);
    if (intro) {
      row.lesson = intro->lesson;
      std::string m = intro->mechanic;
      if (!m.empty()) row.mechanics.push_back(m);
      if (m.starts_with("areas")) row.mechanics = {m, "ice"};
      if (intro->mission) row.missions.push_back({intro->mission, 0});
      if (intro->mission == 6) row.missions.front().count = 12;
      if (intro->mission == 7 || intro->mission == 170) row.missions.front().count = 10;
      if (intro->mission >= 50 && intro->mission <= 53) row.missions.front().count = intro->mission == 53 ? 2 : 3;
      if (intro->mission == 10) row.missions.front().count = 6000;
      if (row.missions.empty()) row.missions.push_back({1 + rng.range(0, row.colours - 1), 24});
      // Replaces the colour mission that the fallback has just added, since the areas entries
      // bring no mission of their own; type 20 goes with the ice put beside them.
      if (m.starts_with("areas")) row.missions = {{20, 0}};
      if (m == "hat" || m == "coin") row.colours = std::min(row.colours, 5);
      row.moves = 26;
    } else {
      // Two to four mechanics that meet on the board, fewer early on.
      const int wanted = s < 150 ? rng.range(1, 2) : s < 600 ? rng.range(2, 3) : rng.range(2, 4);
      std::set<std::string> chosen;
      // A repeated or conflicting draw uses up a try, so a row may end with fewer mechanics than
      // wanted. The first draw has nothing to conflict with, so there is at least one.
      for (int tries = 0; static_cast<int>(chosen.size()) < wanted && tries < 40; ++tries) {
        std::string m = rng.pick(pool);
        auto has = [&](const char* n) { return chosen.count(n) > 0; };
        const bool gravity = m == "up" || m == "left" || m == "right";
        if (gravity && (has("up") || has("left") || has("right") || has("warp"))) continue;
        if (m == "warp" && (has("up") || has("left") || has("right"))) continue;
        bool areas = m.starts_with("areas") || std::any_of(chosen.begin(), chosen.end(),
                                                           [](const std::string& c) { return c.starts_with("areas"); });
        // Checked from both sides, since the areas can be drawn before or after the rest: here
        // everything already chosen must suit them, in the next test the new mechanic must.
        if (m.starts_with("areas") && std::any_of(chosen.begin(), chosen.end(), [](const std::string& c) {
              return c.starts_with("areas") || !kAreaFriendly.count(c);
            }))
          continue;
        if (areas && !m.starts_with("areas") && !kAreaFriendly.count(m)) continue;
        if ((m == "coin" && (has("web") || has("box") || has("key") || areas)) || (kCovers.count(m) && has("coin")))
          continue;
        // The members of each group from here on bring the same mission kind in introductions(),
        // so a row takes one of them.
        if ((m == "ice" || m == "ice2" || m == "ice3") && (has("ice") || has("ice2") || has("ice3"))) continue;
        if ((m == "stone" || m == "stone2") && (has("stone") || has("stone2"))) continue;
        if ((m == "drop" || m == "birdhouse") && (has("drop") || has("birdhouse"))) continue;
        if ((m == "bush" || m == "weeds") && (has("bush") || has("weeds"))) continue;
        chosen.insert(m);
      }
      // chosen is sorted by name, so box, up and web end as up, box, web after the partition. The
      // order matters, because missions are handed out from the front and stop at three.
      for (const auto& m : chosen) row.mechanics.push_back(m);
      // Structural mechanics first, then the rest in the order chosen.
      std::stable_partition(row.mechanics.begin(), row.mechanics.end(),
                            [](const std::string& m) { return kStructural.count(m) > 0; });
      const bool areas = std::any_of(row.mechanics.begin(), row.mechanics.end(),
                                     [](const std::string& m) { return m.starts_with("areas"); });
      std::set<int> types;
      for (const auto& m : row.mechanics) {
        int t = missionOf(m);
        if (t && !types.count(t) && row.missions.size() < 3) {
          types.insert(t);
          row.missions.push_back({t, t == 6 ? rng.range(10, 18) : t == 170 ? rng.range(8, 14) : 0});
        }
      }
      if (areas && row.missions.empty()) {
        row.mechanics.push_back("ice");
        row.missions.push_back({20, 0});
      }
      if (!areas && row.missions.size() < 2) {
        // A colour, a score or a special to make.
        const int pick = rng.range(0, 9);
        std::vector<int> specials;
        for (int k : {50, 51, 52, 53})
          if (missionKinds.count(k)) specials.push_back(k);
        if (pick < 2 && !specials.empty()) {
          int t = rng.pick(specials);
          row.missions.push_back({t, t == 53 ? rng.range(2, 3) : rng.range(3, 6)});
        } else if (pick < 3 && missionKinds.count(10)) {
          row.missions.push_back({10, 0});
        } else {
          // Colour missions are types 1 to 5 and type 6 goes with hat, so the cap keeps a row of
          // six colours from drawing that type.
          int colour = rng.range(1, std::min(row.colours, 5));
          if (types.count(6)) colour = rng.range(1, 5);
          row.missions.push_back({colour, rng.range(18, 36)});
        }
      }
      // A magic hat whose mission did not fit stays off the board.
      if (!types.count(6))
        row.mechanics.erase(std::remove(row.mechanics.begin(), row.mechanics.end(), "hat"), row.mechanics.end());
      if (std::count(row.mechanics.begin(), row.mechanics.end(), "hat") ||
          std::count(row.mechanics.begin(), row.mechanics.end(), "coin"))
        row.colours = std::min(row.colours, 5);
      // One to three missions arrive here; two missions and a draw of 3 give 16 + 8 + 3 = 27
      // moves.
      row.moves = std::clamp(16 + 4 * static_cast<int>(row.missions.size()) + rng.range(0, 6), 15, 40);
    }
    // A score mission's target follows the moves.
    for (auto& m : row.missions)
      if (m.type == 10 && m.count == 0) m.count = row.moves * 260;
    // No mission set twice in a row.
    if (const StageRow* p = previous()) {
      auto set = [](const StageRow& r) {
        std::vector<int> t;
        for (const auto& m : r.missions) t.push_back(m.type);
        std::sort(t.begin(), t.end());
        return t;
      };
      // Compares sorted lists of mission types, so neither their order nor their counts make two
      // rows different.
      if (set(row) == set(*p)) {
        int taken = 0;
        for (const auto& m : row.missions) taken += (m.type >= 1 && m.type <= 6) ? 1 : 0;
        bool changed = false;
        for (auto& m : row.missions)
          if (m.type >= 1 && m.type <= 6 && !changed) {
            // Goes on to the next colour and wraps: with five colours 2 becomes 3 and 5 becomes 1.
            // One changed type is enough to make the lists differ.
            m.type = m.type % std::min(row.colours, 5) + 1;
            changed = true;
          }
        const bool areas = std::any_of(row.mechanics.begin(), row.mechanics.end(),
                                       [](const std::string& m) { return m.starts_with("areas"); });
        if (!changed && areas) {
          // Stages of several areas keep to missions met area by area: add stones or crates with keys.
          for (auto [mechanic, type] : {std::pair{"stone", 11}, {"key", 100}, {"ice", 20}}) {
            // Takes the first type the row lacks, so the lists differ afterwards even when the
            // front mission is dropped to stay at three.
            if (std::any_of(row.missions.begin(), row.missions.end(),
                            [type = type](const MissionSpec& x) { return x.type == type; }))
              continue;
            if (row.missions.size() == 3) row.missions.erase(row.missions.begin());
            row.mechanics.push_back(mechanic);
            row.missions.push_back({type, 0});
            break;
          }
        } else if (!changed && row.missions.size() < 3) {
          // Colours 1 to 4 exist on every row, since row.colours is at least 4.
          row.missions.push_back({1 + rng.range(0, 3), rng.range(18, 30)});
        } else if (!changed) {
          row.missions.pop_back();
        }
        (void)taken;
      }
    }
    // 26 moves give 1560, 3120 and 4940.
    row.stars = {row.moves * 60, row.moves * 120, row.moves * 190};
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace stagegen

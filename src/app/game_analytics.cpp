// GameAnalytics, the reports to the host: analytics events, game-service achievements and leaderboard scores after a
// cleared stage, and the silent sign-in at start. Achievements and scores go out only while signed in
// ("IsGoogleLogin"); an achievement reported once is never sent again, its flag stored under its own id.
#include <array>

#include "app/bridge/host_bridge.h"
#include "app/game_analytics.h"
#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace dorvy {
namespace {

// What an achievement measures after a cleared stage.
enum class Measure { Stage, Stars, Score, Combo, Nothing };

struct Achievement {
  const char* id;  // the game-service identifier, also the settings key of its flag
  Measure measure;
  // The comparison is strict, so this is one less than the number wanted: with 49, stage 50
  // unlocks the entry and stage 49 does not.
  int above;  // unlocked when the measure exceeds this
};

// A row's position is also its index in achievements_, so the length here must equal
// kAchievementCount in the header, and a new row means raising both. Stored flags go by id
// instead: rows may change places between builds without losing one, while a changed id starts
// again as unreported.
constexpr std::array<Achievement, 28> kAchievements = {{
    {"dorvy_achievement_stage_1", Measure::Stage, 0},         {"dorvy_achievement_stage_50", Measure::Stage, 49},
    {"dorvy_achievement_stage_100", Measure::Stage, 99},      {"dorvy_achievement_stage_200", Measure::Stage, 199},
    {"dorvy_achievement_stage_300", Measure::Stage, 299},     {"dorvy_achievement_stage_400", Measure::Stage, 399},
    {"dorvy_achievement_stars_50", Measure::Stars, 49},       {"dorvy_achievement_stars_100", Measure::Stars, 99},
    {"dorvy_achievement_stars_200", Measure::Stars, 199},     {"dorvy_achievement_stars_300", Measure::Stars, 299},
    {"dorvy_achievement_stars_400", Measure::Stars, 399},     {"dorvy_achievement_stars_500", Measure::Stars, 499},
    {"dorvy_achievement_stars_700", Measure::Stars, 699},     {"dorvy_achievement_stars_1000", Measure::Stars, 999},
    {"dorvy_achievement_stars_1200", Measure::Stars, 1199},   {"dorvy_achievement_score_5000", Measure::Score, 4999},
    {"dorvy_achievement_score_10000", Measure::Score, 9999},  {"dorvy_achievement_score_15000", Measure::Score, 14999},
    {"dorvy_achievement_score_20000", Measure::Score, 19999}, {"dorvy_achievement_score_25000", Measure::Score, 24999},
    {"dorvy_achievement_score_30000", Measure::Score, 29999}, {"dorvy_achievement_score_50000", Measure::Score, 49999},
    {"dorvy_achievement_combo_5", Measure::Combo, 4},         {"dorvy_achievement_combo_7", Measure::Combo, 6},
    {"dorvy_achievement_combo_9", Measure::Combo, 8},         {"dorvy_achievement_combo_12", Measure::Combo, 11},
    {"dorvy_achievement_combo_15", Measure::Combo, 14},       {"dorvy_achievement_reserved", Measure::Nothing, 0},
}};

// Board 1 takes the stage index, board 2 the score, board 3 the total of stars.
constexpr std::array<const char*, 3> kLeaderboards = {"dorvy_leaderboard_stage", "dorvy_leaderboard_score",
                                                      "dorvy_leaderboard_stars"};

// Read from the settings at every call, so a change of sign-in state counts from the next report
// on. This key is not the one App_Resume_Login writes.
bool signedIn() { return engine::Settings::get().getBool("IsGoogleLogin"); }

}  // namespace

void GameAnalytics::FirebaseAnalytics_SendLog(const std::string& event, const std::string& key1,
                                              const std::string& value1, const std::string& key2,
                                              const std::string& value2, const std::string& key3,
                                              const std::string& value3) {
  // An event needs a name and one complete pair. The second and third pairs are passed on as they
  // come, even when empty.
  if (event.empty() || key1.empty() || value1.empty()) return;
  engine::log("FirebaseAnalytics_SendLog ::  {}, {}, {}, {}, {}, {}, {}", event, key1, value1, key2, value2, key3,
              value3);
  HostBridge::get().FirebaseAnalyticsSendLog(event, key1, value1, key2, value2, key3, value3);
}

// Has to run before the first CheckAchievement_for_StageClear: until then each flag in memory is
// false, and achievements reported in earlier runs would be sent again.
void GameAnalytics::Init_Achievement() {
  for (std::size_t i = 0; i < kAchievements.size(); ++i) {
    achievements_[i] = engine::Settings::get().getBool(kAchievements[i].id);
  }
}

// One pass can unlock several entries. With no flag set and stage 100, the rows above 0, 49 and 99
// are all sent, and the row above 199 is left.
void GameAnalytics::CheckAchievement_for_StageClear() {
  if (!signedIn()) return;
  PuzzlePlay* board = game_.getPuzzlePlay();
  // Without a board, stage and score count as 0, which no threshold in the table lets through.
  // Stars come from the save, so those rows are still checked.
  const int stage = board ? board->getMapIndex() : 0;
  const int score = board ? board->getScore() : 0;
  const int stars = UserSaveData::getInstance()->getStarCount();
  engine::Settings& store = engine::Settings::get();
  for (std::size_t i = 0; i < kAchievements.size(); ++i) {
    const Achievement& a = kAchievements[i];
    int value = 0;
    switch (a.measure) {
      case Measure::Stage:
        value = stage;
        break;
      case Measure::Stars:
        value = stars;
        break;
      case Measure::Score:
        value = score;
        break;
      case Measure::Combo:
        value = game_.getPlayGameCombo();
        break;
      case Measure::Nothing:
        // This continues the loop, not the switch, so the reserved row is neither compared nor
        // flagged.
        continue;
    }
    if (value <= a.above || achievements_[i]) continue;
    setAchievement_at_AchieveID(a.id);
    // The stored flag covers later runs and the array the rest of this one; the two must change
    // together.
    store.setBool(a.id, true);
    achievements_[i] = true;
  }
  // One flush after the loop writes all new flags at once.
  store.flush();
}

// Posts a value only when it beats the last one posted in this run: after a score of 8000, 6000 is
// skipped and 9000 goes out. The memory starts at 0 and is not stored, so a new run posts its
// first positive value again.
void GameAnalytics::CheckLeaderboard() {
  if (!signedIn()) return;
  PuzzlePlay* board = game_.getPuzzlePlay();
  // The order must match kLeaderboards, since one index serves both arrays and leaderboardPosted_.
  const std::array<int, 3> values = {board ? board->getMapIndex() : 0, board ? board->getScore() : 0,
                                     UserSaveData::getInstance()->getStarCount()};
  for (std::size_t i = 0; i < kLeaderboards.size(); ++i) {
    if (values[i] <= leaderboardPosted_[i]) continue;
    leaderboardPosted_[i] = values[i];
    setLeaderboard_at_LeaderID(kLeaderboards[i], values[i]);
  }
}

void GameAnalytics::setAchievement_at_AchieveID(const std::string& id) {
  if (signedIn()) HostBridge::get().unlockAchievementItem(id);
}

void GameAnalytics::setLeaderboard_at_LeaderID(const std::string& id, int score) {
  if (signedIn()) HostBridge::get().unlockLeaderboardItem(id, score);
}

// The star reward box reports nothing of its own.
void GameAnalytics::CheckAchievement_for_DailyGift() {}

// The stored 1 makes a successful sign-in a one-time step across runs. A failed attempt stores
// nothing, so the next call tries again.
void GameAnalytics::App_Resume_Login() {
  engine::Settings& store = engine::Settings::get();
  if (store.getInt("IsGoogleLogin_Succese") == 1) return;
  if (!HostBridge::get().GoogleSignin_Resume()) return;
  store.setInt("IsGoogleLogin_Succese", 1);
  store.flush();
}

}  // namespace dorvy

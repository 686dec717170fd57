// GameAnalytics: analytics events, achievements and leaderboards, and the sign-in on resume, all sent through the
// host bridge. Owned by GameManager, which it asks for the board; windows reach it through GameCalls.
#pragma once

#include <string>

namespace dorvy {

class GameManager;

class GameAnalytics {
 public:
  explicit GameAnalytics(GameManager& game) : game_(game) {}

  void FirebaseAnalytics_SendLog(const std::string& event, const std::string& key1, const std::string& value1,
                                 const std::string& key2, const std::string& value2, const std::string& key3,
                                 const std::string& value3);
  void Init_Achievement();
  void CheckAchievement_for_StageClear();
  void CheckLeaderboard();
  void setAchievement_at_AchieveID(const std::string& id);
  void setLeaderboard_at_LeaderID(const std::string& id, int score);
  void CheckAchievement_for_DailyGift();
  void App_Resume_Login();

 private:
  GameManager& game_;
  // Achievements and the last values posted to the three leaderboards in this run.
  static constexpr int kAchievementCount = 28;
  bool achievements_[kAchievementCount] = {};
  int leaderboardPosted_[3] = {};
};

}  // namespace dorvy

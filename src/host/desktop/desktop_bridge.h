// The game's host on the desktop. Nothing leaves the machine: there are no advertisements, game service, store or
// mail, and the calls that would reach them are logged. The locale is the system's (or --lang); the store's update
// check answers at launch; a rewarded video is always ready and pays its reward once, a second of game time after
// it was asked for; a sign-in answers "disconnected".
#pragma once

#include <functional>

#include "app/bridge/host_bridge.h"

namespace dorvy::desktop {

class DesktopBridge : public HostBridge {
 public:
  // The answers a desktop gives at launch (the update check), once the game runs.
  static void answerLaunch();

  bool getLocaleInfo() override;
  bool AdLoadingStart() override;
  bool ShowADs(int kind) override;
  bool ShowResumeAds() override;
  bool Banner_Show() override;
  bool Banner_Hide() override;
  bool FirebaseAnalyticsSendLog(const std::string& event, const std::string& key1, const std::string& value1,
                                const std::string& key2, const std::string& value2, const std::string& key3,
                                const std::string& value3) override;
  bool GoogleSignin_Resume() override;
  bool GoogleSignin() override;
  bool GoogleSignout() override;
  bool ShowAchievement() override;
  bool ShowLeaderboard1() override;
  bool unlockAchievementItem(const std::string& id) override;
  bool unlockLeaderboardItem(const std::string& id, int score) override;
  bool fnNotification2(const std::string& title, const std::string& body, const std::string& id,
                       const std::string& time) override;
  bool fnNotification(const std::string& title, const std::string& body, const std::string& id,
                      const std::string& time) override;
  bool fnNotificationCancel(const std::string& id) override;
  bool SaveGame(const std::string& data) override;
  bool GoReview() override;
  bool getAdId() override;
  bool SendMail(const std::string& subject, const std::string& body) override;

  // Seconds of game time between a rewarded video's request and its reward.
  static constexpr float kVideoTime = 1.0f;

 private:
  // Runs `fn` after `seconds` of game time, on the running scene; at once when there is none.
  static void later(float seconds, std::function<void()> fn);
  bool videoPending_ = false;
};

}  // namespace dorvy::desktop

// HostBridge: what the game asks of the app that hosts it. One call per method of the host: the locale, loading
// and showing advertisements, analytics events, game-service sign-in, achievements and leaderboards, local
// reminders, the saved game, the store review page and the support mail. The answers come back later (or, for the
// locale, before the call returns) through the host callbacks of host_callbacks.h.
//
// Every call returns false when the host offers no such call; the game then skips the call and whatever the caller
// does after it, where the caller says so. Texts are UTF-8. One host is installed for the process; until one is,
// calls are logged and skipped.
#pragma once

#include <memory>
#include <string>

namespace dorvy {

class HostBridge {
 public:
  // The installed host (a host that offers nothing when none was installed).
  static HostBridge& get();
  // Replaces the host; null puts back the host that offers nothing.
  static void install(std::unique_ptr<HostBridge> host);

  virtual ~HostBridge() = default;

  // Asks for the device locale; the host answers with hostcalls::fnCurrentCountry before returning.
  virtual bool getLocaleInfo() = 0;
  // Advertisements: start loading them; show one (kInterstitial or kRewardedVideo); the app-resume ad; the banner.
  virtual bool AdLoadingStart() = 0;
  virtual bool ShowADs(int kind) = 0;
  virtual bool ShowResumeAds() = 0;
  virtual bool Banner_Show() = 0;
  virtual bool Banner_Hide() = 0;
  // One analytics event: its name and three key/value pairs.
  virtual bool FirebaseAnalyticsSendLog(const std::string& event, const std::string& key1, const std::string& value1,
                                        const std::string& key2, const std::string& value2, const std::string& key3,
                                        const std::string& value3) = 0;
  // Game service: silent sign-in at start, sign-in and sign-out, the service's own pages, unlocks and scores.
  virtual bool GoogleSignin_Resume() = 0;
  virtual bool GoogleSignin() = 0;
  virtual bool GoogleSignout() = 0;
  virtual bool ShowAchievement() = 0;
  virtual bool ShowLeaderboard1() = 0;
  virtual bool unlockAchievementItem(const std::string& id) = 0;
  virtual bool unlockLeaderboardItem(const std::string& id, int score) = 0;
  // Local reminders at an absolute time (decimal epoch seconds); a reminder replaces one of the same id.
  virtual bool fnNotification2(const std::string& title, const std::string& body, const std::string& id,
                               const std::string& time) = 0;
  virtual bool fnNotification(const std::string& title, const std::string& body, const std::string& id,
                              const std::string& time) = 0;
  virtual bool fnNotificationCancel(const std::string& id) = 0;
  // The merged stars string for the game service's saved game.
  virtual bool SaveGame(const std::string& data) = 0;
  // The store's review page.
  virtual bool GoReview() = 0;
  // Asks for the advertising id, answered by hostcalls::ReciveAdId, which opens the support mail.
  virtual bool getAdId() = 0;
  virtual bool SendMail(const std::string& subject, const std::string& body) = 0;

  // The two kinds of ShowADs.
  static constexpr int kInterstitial = 6;
  static constexpr int kRewardedVideo = 7;
};

// Connects the player's saved state to the host and the game: the merged saved game goes to the host, login-day
// analytics events and the hearts reminder go through GameManager when it exists. Run by GameManager's
// constructor; running it again changes nothing.
void connectUserSaveHooks();

// A host that offers none of the calls: each is logged and refused. Tests derive from it to offer a few.
class AbsentHost : public HostBridge {
 public:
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

 protected:
  // Logs that the host has no such call; returns false.
  static bool refuse(const char* call);
};

}  // namespace dorvy

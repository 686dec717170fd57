// The game's host on Android: every HostBridge call is a static method of the host activity, resolved by name and
// signature when it is made. A method the host does not have is skipped (the call reports false) and leaves no
// Java exception behind; an exception thrown by the host's method is logged and cleared, since the game cannot
// act on it. Local references are released after each call.
#pragma once

#include <jni.h>

#include <initializer_list>

#include "app/bridge/host_bridge.h"

namespace dorvy::jni {

// The Java classes of the host, as paths.
inline constexpr const char* kHostActivity = "com/dorvy/match/HostActivity";

class JniBridge : public HostBridge {
 public:
  // `activity` is a global reference to the host activity's class (the bridge keeps it).
  JniBridge(JavaVM* vm, jclass activity) : vm_(vm), activity_(activity) {}

  bool getLocaleInfo() override { return call("getLocaleInfo", "()V", {}); }
  bool AdLoadingStart() override { return call("AdLoadingStart", "()V", {}); }
  bool ShowADs(int kind) override;
  bool ShowResumeAds() override { return call("ShowResumeAds", "()V", {}); }
  bool Banner_Show() override { return call("Banner_Show", "()V", {}); }
  bool Banner_Hide() override { return call("Banner_Hide", "()V", {}); }
  bool FirebaseAnalyticsSendLog(const std::string& event, const std::string& key1, const std::string& value1,
                                const std::string& key2, const std::string& value2, const std::string& key3,
                                const std::string& value3) override;
  bool GoogleSignin_Resume() override { return call("GoogleSignin_Resume", "()V", {}); }
  bool GoogleSignin() override { return call("GoogleSignin", "()V", {}); }
  bool GoogleSignout() override { return call("GoogleSignout", "()V", {}); }
  bool ShowAchievement() override { return call("ShowAchievement", "()V", {}); }
  bool ShowLeaderboard1() override { return call("ShowLeaderboard1", "()V", {}); }
  bool unlockAchievementItem(const std::string& id) override;
  bool unlockLeaderboardItem(const std::string& id, int score) override;
  bool fnNotification2(const std::string& title, const std::string& body, const std::string& id,
                       const std::string& time) override;
  bool fnNotification(const std::string& title, const std::string& body, const std::string& id,
                      const std::string& time) override;
  bool fnNotificationCancel(const std::string& id) override;
  bool SaveGame(const std::string& data) override;
  bool GoReview() override { return call("GoReview", "()V", {}); }
  bool getAdId() override { return call("getAdId", "()V", {}); }
  bool SendMail(const std::string& subject, const std::string& body) override;

 private:
  // One argument of a call: a text or an int.
  struct Arg {
    Arg(const std::string& t) : text(&t) {}  // NOLINT: arguments convert implicitly
    Arg(int v) : number(v) {}                // NOLINT
    const std::string* text = nullptr;
    int number = 0;
  };
  // Resolves and calls a static void method; false when the method (or the environment) is missing or a text
  // could not be made.
  bool call(const char* name, const char* signature, std::initializer_list<Arg> args);
  JNIEnv* env() const;

  JavaVM* vm_;
  jclass activity_;
};

}  // namespace dorvy::jni

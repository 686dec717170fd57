// RecordingBridge: a host that offers every call, does nothing outside and remembers each call with its arguments
// as texts, in order. Tests read the list; playtest passes every call on to its own record. Calls named in
// `refused` behave as missing on the host (they are refused and not recorded), to test the skipping paths.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/bridge/host_bridge.h"

namespace dorvy {

class RecordingBridge : public HostBridge {
 public:
  struct Call {
    std::string name;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
  };
  using Sink = std::function<void(const Call&)>;

  RecordingBridge() = default;
  explicit RecordingBridge(Sink sink) : sink_(std::move(sink)) {}

  std::set<std::string> refused;
  // Run inside getLocaleInfo, as a device answers before the call returns; by default the engine's locale answers.
  std::function<void()> onLocaleInfo;

  const std::vector<Call>& calls() const { return calls_; }
  // The calls of one name, in order.
  std::vector<Call> callsNamed(const std::string& name) const;
  void clear() { calls_.clear(); }

  bool getLocaleInfo() override;
  bool AdLoadingStart() override { return record("AdLoadingStart", {}); }
  bool ShowADs(int kind) override { return record("ShowADs", {std::to_string(kind)}); }
  bool ShowResumeAds() override { return record("ShowResumeAds", {}); }
  bool Banner_Show() override { return record("Banner_Show", {}); }
  bool Banner_Hide() override { return record("Banner_Hide", {}); }
  bool FirebaseAnalyticsSendLog(const std::string& event, const std::string& key1, const std::string& value1,
                                const std::string& key2, const std::string& value2, const std::string& key3,
                                const std::string& value3) override {
    return record("FirebaseAnalyticsSendLog", {event, key1, value1, key2, value2, key3, value3});
  }
  bool GoogleSignin_Resume() override { return record("GoogleSignin_Resume", {}); }
  bool GoogleSignin() override { return record("GoogleSignin", {}); }
  bool GoogleSignout() override { return record("GoogleSignout", {}); }
  bool ShowAchievement() override { return record("ShowAchievement", {}); }
  bool ShowLeaderboard1() override { return record("ShowLeaderboard1", {}); }
  bool unlockAchievementItem(const std::string& id) override { return record("unlockAchievementItem", {id}); }
  bool unlockLeaderboardItem(const std::string& id, int score) override {
    return record("unlockLeaderboardItem", {id, std::to_string(score)});
  }
  bool fnNotification2(const std::string& title, const std::string& body, const std::string& id,
                       const std::string& time) override {
    return record("fnNotification2", {title, body, id, time});
  }
  bool fnNotification(const std::string& title, const std::string& body, const std::string& id,
                      const std::string& time) override {
    return record("fnNotification", {title, body, id, time});
  }
  bool fnNotificationCancel(const std::string& id) override { return record("fnNotificationCancel", {id}); }
  bool SaveGame(const std::string& data) override { return record("SaveGame", {data}); }
  bool GoReview() override { return record("GoReview", {}); }
  bool getAdId() override { return record("getAdId", {}); }
  bool SendMail(const std::string& subject, const std::string& body) override {
    return record("SendMail", {subject, body});
  }

 private:
  bool record(const char* name, std::vector<std::string> args);

  Sink sink_;
  std::vector<Call> calls_;
};

}  // namespace dorvy

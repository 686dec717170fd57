/*
 * Keeps the process's single HostBridge and supplies the fallback host that refuses what it is
 * asked. Game code reaches the host through get(), while install() swaps the object behind it, so
 * callers should fetch it anew and not keep the reference. AbsentHost sends each call through
 * refuse(), whose false puts the caller on its skipping path.
 */
#include "app/bridge/host_bridge.h"

#include "engine/log.h"

namespace dorvy {
namespace {

// The static is built on first use and starts non-null, so get() works before any install(), even
// during static initialisation.
std::unique_ptr<HostBridge>& current() {
  static std::unique_ptr<HostBridge> host = std::make_unique<AbsentHost>();
  return host;
}

}  // namespace

HostBridge& HostBridge::get() { return *current(); }

void HostBridge::install(std::unique_ptr<HostBridge> host) {
  // get() dereferences without a check, so the pointer must never become null. The assignment
  // destroys the former host; do not call install() from inside one of that host's own methods.
  current() = host ? std::move(host) : std::make_unique<AbsentHost>();
}

// The name goes into the log as given: "GoReview" logs "host: no GoReview on this host, skipped".
bool AbsentHost::refuse(const char* call) {
  engine::log("host: no {} on this host, skipped", call);
  return false;
}

bool AbsentHost::getLocaleInfo() { return refuse("getLocaleInfo"); }
bool AbsentHost::AdLoadingStart() { return refuse("AdLoadingStart"); }
bool AbsentHost::ShowADs(int) { return refuse("ShowADs"); }
bool AbsentHost::ShowResumeAds() { return refuse("ShowResumeAds"); }
bool AbsentHost::Banner_Show() { return refuse("Banner_Show"); }
bool AbsentHost::Banner_Hide() { return refuse("Banner_Hide"); }
bool AbsentHost::FirebaseAnalyticsSendLog(const std::string&, const std::string&, const std::string&,
                                          const std::string&, const std::string&, const std::string&,
                                          const std::string&) {
  return refuse("FirebaseAnalyticsSendLog");
}
bool AbsentHost::GoogleSignin_Resume() { return refuse("GoogleSignin_Resume"); }
bool AbsentHost::GoogleSignin() { return refuse("GoogleSignin"); }
bool AbsentHost::GoogleSignout() { return refuse("GoogleSignout"); }
bool AbsentHost::ShowAchievement() { return refuse("ShowAchievement"); }
bool AbsentHost::ShowLeaderboard1() { return refuse("ShowLeaderboard1"); }
bool AbsentHost::unlockAchievementItem(const std::string&) { return refuse("unlockAchievementItem"); }
bool AbsentHost::unlockLeaderboardItem(const std::string&, int) { return refuse("unlockLeaderboardItem"); }
bool AbsentHost::fnNotification2(const std::string&, const std::string&, const std::string&, const std::string&) {
  return refuse("fnNotification2");
}
bool AbsentHost::fnNotification(const std::string&, const std::string&, const std::string&, const std::string&) {
  return refuse("fnNotification");
}
bool AbsentHost::fnNotificationCancel(const std::string&) { return refuse("fnNotificationCancel"); }
bool AbsentHost::SaveGame(const std::string&) { return refuse("SaveGame"); }
bool AbsentHost::GoReview() { return refuse("GoReview"); }
bool AbsentHost::getAdId() { return refuse("getAdId"); }
bool AbsentHost::SendMail(const std::string&, const std::string&) { return refuse("SendMail"); }

}  // namespace dorvy

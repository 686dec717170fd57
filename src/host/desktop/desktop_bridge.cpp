/*
 * Answers the game's calls to its host, usually with a log line; every bool method returns true.
 * Real answers come back through hostcalls: locale and advertisement readiness during the call
 * itself, but sign-in, ad id and rewards through later(), which hangs them on the running scene.
 * The only state is videoPending_, which keeps a second rewarded video from starting while the
 * first still owes its reward.
 */
#include "host/desktop/desktop_bridge.h"

#include "app/bridge/host_callbacks.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/platform.h"

namespace dorvy::desktop {
namespace {

// Returns true in every case, so a method can log and answer the game in a single return
// statement.
bool logged(std::string_view what) {
  engine::log("desktop host: {}", what);
  return true;
}

}  // namespace

void DesktopBridge::later(float seconds, std::function<void()> fn) {
  engine::Scene* scene = engine::Director::get().scene();
  // Without a scene there is nothing to run an action, so fn runs before later() returns; callers
  // must have their own state ready before the call.
  if (!scene) {
    fn();
    return;
  }
  scene->run(engine::sequence(engine::delay(seconds), engine::call(std::move(fn))));
}

void DesktopBridge::answerLaunch() { hostcalls::UpdateChecking(true); }

bool DesktopBridge::getLocaleInfo() {
  const engine::Locale& locale = engine::locale();
  hostcalls::fnCurrentCountry(locale.language, locale.country);
  return true;
}

// There are no advertisements to load: they are ready at once, and a rewarded video always is.
bool DesktopBridge::AdLoadingStart() {
  logged("advertisements ready (none on the desktop)");
  hostcalls::CompleteAD();
  hostcalls::fnRewardADSReady();
  return true;
}

bool DesktopBridge::ShowADs(int kind) {
  if (kind != kRewardedVideo) return logged(fmt::format("no advertisement {} on the desktop", kind));
  // A second request during the wait brings no second reward, though it too returns true.
  if (videoPending_) return logged("a rewarded video is under way");
  // Set before later(), which may run the callback at once; set afterwards, the flag would stay
  // true and refuse further videos.
  videoPending_ = true;
  logged("rewarded video, reward in a second");
  later(kVideoTime, [this] {
    // Cleared before the reward is reported, so a callback that asks for another video straight
    // away is accepted.
    videoPending_ = false;
    hostcalls::RewardTypeCall(kRewardedVideo);
    hostcalls::fnRewardADSReady();
  });
  return true;
}

bool DesktopBridge::ShowResumeAds() { return logged("no resume advertisement on the desktop"); }
bool DesktopBridge::Banner_Show() { return logged("banner shown (none on the desktop)"); }
bool DesktopBridge::Banner_Hide() { return logged("banner hidden"); }

bool DesktopBridge::FirebaseAnalyticsSendLog(const std::string& event, const std::string& key1,
                                             const std::string& value1, const std::string& key2,
                                             const std::string& value2, const std::string& key3,
                                             const std::string& value3) {
  // All three pairs are printed, so an event with empty keys and values ends in bare equals signs.
  return logged(fmt::format("event {} {}={} {}={} {}={}", event, key1, value1, key2, value2, key3, value3));
}

// There is no game service: every sign-in ends signed out, a step later, as a device answers.
bool DesktopBridge::GoogleSignin_Resume() {
  later(0, [] { hostcalls::GoogleDisConnectedCall(); });
  return logged("no game service: signed out");
}
bool DesktopBridge::GoogleSignin() { return GoogleSignin_Resume(); }
bool DesktopBridge::GoogleSignout() {
  later(0, [] { hostcalls::GoogleDisConnectedCall(); });
  return logged("signed out");
}
bool DesktopBridge::ShowAchievement() { return logged("no achievements page on the desktop"); }
bool DesktopBridge::ShowLeaderboard1() { return logged("no leaderboard page on the desktop"); }
bool DesktopBridge::unlockAchievementItem(const std::string& id) { return logged("achievement " + id); }
bool DesktopBridge::unlockLeaderboardItem(const std::string& id, int score) {
  return logged(fmt::format("leaderboard {} {}", id, score));
}

bool DesktopBridge::fnNotification2(const std::string& title, const std::string& body, const std::string& id,
                                    const std::string& time) {
  return logged(fmt::format("reminder {} at {}: {} / {}", id, time, title, body));
}
bool DesktopBridge::fnNotification(const std::string& title, const std::string& body, const std::string& id,
                                   const std::string& time) {
  return fnNotification2(title, body, id, time);
}
bool DesktopBridge::fnNotificationCancel(const std::string& id) { return logged("reminder " + id + " cancelled"); }

bool DesktopBridge::SaveGame(const std::string& data) {
  // The length of data is taken as the stage count: a string of 12 characters is logged as 12
  // stages.
  return logged(fmt::format("saved game of {} stages kept locally", data.size()));
}
bool DesktopBridge::GoReview() { return logged("no store review page on the desktop"); }

bool DesktopBridge::getAdId() {
  later(0, [] { hostcalls::ReciveAdId("desktop", DORVY_VERSION); });
  return true;
}

bool DesktopBridge::SendMail(const std::string& subject, const std::string& body) {
  // The body is left out of the log.
  return logged(fmt::format("support mail \"{}\" not sent (no mail on the desktop)", subject));
}

}  // namespace dorvy::desktop

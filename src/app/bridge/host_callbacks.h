// The host's calls into the game: advertisement results, game-service sign-in, the saved game, the locale, the
// remote configuration, the update check and a few notices. The host makes them on the game thread, between
// steps or from inside a HostBridge call; each does its work at once and keeps nothing of the host's.
//
// A text the host could not give (a null string on its side) arrives as std::nullopt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvy::hostcalls {

using Text = std::optional<std::string>;

// A rewarded video was watched to the end: the reward chosen beforehand is paid. The code is only logged.
void RewardTypeCall(int code);
// A rewarded video is loaded.
void fnRewardADSReady();
// Advertisements are set up: the banner shows when the app was opened before.
void CompleteAD();
// The host started its background music (logged only).
void StartPlaySoundBG();
// Game-service sign-in succeeded, or the player signed out or the sign-in failed.
void GoogleConnectedCall();
void GoogleDisConnectedCall();
// The advertising id and the app version, asked for by HostBridge::getAdId: opens the support mail.
void ReciveAdId(const Text& id, const Text& version);
// The stars string saved on the game service, merged into the local one.
void ReciveSaveGame(const Text& data);
// The app came back (nothing to do) and an achievement was unlocked on the service (logged only).
void fnResume();
void fnAchievementUnlock(const Text& id);
// The device language and country.
void fnCurrentCountry(const Text& language, const Text& country);
// Remote configuration: the gift text (an empty one keeps the earlier) and the newest app version.
void fnFireBaseRemoteConfigGiftJNI(const Text& gift);
void fnFireBaseRemoteConfigAppVersionJNI(int version);
// The store's update check has answered.
void UpdateChecking(bool done);

// The host's classes that call in, each with the calls it makes; the activity makes all the others. The two
// advertisement paths report the same rewarded video; only the advertisement manager reports its set-up.
struct RewardVideoAdBridge {
  static void RewardTypeCall(int code) { hostcalls::RewardTypeCall(code); }
  static void fnRewardADSReady() { hostcalls::fnRewardADSReady(); }
};
struct AdBridge {
  static void RewardTypeCall(int code) { hostcalls::RewardTypeCall(code); }
  static void fnRewardADSReady() { hostcalls::fnRewardADSReady(); }
  static void CompleteAD() { hostcalls::CompleteAD(); }
};
struct CloudSaveBridge {
  static void ReciveSaveGame(const Text& data) { hostcalls::ReciveSaveGame(data); }
};

// The support mail's subject for an advertising id and an app version.
std::string supportMailSubject(std::string_view id, std::string_view version);

// One of the calls above by name with its arguments as texts ("true"/"false" or "1"/"0" for the flag); a missing
// text is written "-". False, with the reason in `error`, for an unknown name or unfitting arguments.
bool deliver(std::string_view name, const std::vector<std::string>& args, std::string& error);
// The names deliver() knows, with their arguments, for usage texts.
std::vector<std::string> deliverableCalls();

}  // namespace dorvy::hostcalls

/*
 * Carries the host's answers into the game, either by direct function call or by name through
 * deliver(). The direct functions pass their values to GameManager, UserSaveData, the settings or
 * the host itself, and those that need GameManager do nothing while it does not exist. deliver()
 * finds the name in a static table, checks the argument count, and lets the entry turn its texts
 * into typed values before it makes the same direct call.
 */
#include "app/bridge/host_callbacks.h"

#include <fmt/format.h>

#include <functional>

#include "app/bridge/host_bridge.h"
#include "app/game_manager.h"
#include "core/user_save_data.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_simple_windows.h"

namespace dorvy::hostcalls {
namespace {

// The pointer leads into the given text, so use it only while that text lives, as within one log
// statement.
const char* shown(const Text& t) { return t ? t->c_str() : "(none)"; }

// Stores the sign-in state and refreshes the options window's sign-in buttons, if that window exists.
void storeSignIn(bool signedIn) {
  engine::Settings& store = engine::Settings::get();
  // This key is written before the options window refreshes and the other one after it, so during
  // setting_GoogleOption() only this one holds the new state.
  store.setBool("IsGoogleLogin", signedIn);
  if (UIManager* ui = UIManager::_sm_SharedUIManager) {
    if (UIOptions* options = ui->getUIOptions()) options->setting_GoogleOption();
  }
  // Signed in is stored as 2, signed out or failed as 1.
  store.setInt("IsGoogleLogin_Succese", signedIn ? 2 : 1);
  store.flush();
}

}  // namespace

void RewardTypeCall(int code) {
  engine::log("RewardTypeCall {}", code);
  if (GameManager* gm = GameManager::_sm_SharedGameManager) gm->get_AD_Reward_Type(code);
}

void fnRewardADSReady() { UserSaveData::getInstance()->setRewardADSReady(true); }

void CompleteAD() {
  GameManager* gm = GameManager::_sm_SharedGameManager;
  if (gm && gm->getIsFirstOpened()) gm->AD_Banner_Control(true);
}

void StartPlaySoundBG() { engine::log("StartPlaySoundBG"); }

void GoogleConnectedCall() { storeSignIn(true); }

void GoogleDisConnectedCall() { storeSignIn(false); }

std::string supportMailSubject(std::string_view id, std::string_view version) {
  return fmt::format("[CRM] Quolla v{}, Android {} Support", version, id);
}

void ReciveAdId(const Text& id, const Text& version) {
  // A missing id or version leaves a gap in the subject but does not stop the mail.
  HostBridge::get().SendMail(supportMailSubject(id.value_or(""), version.value_or("")), " ");
}

void ReciveSaveGame(const Text& data) {
  // Only a missing text stops here; an empty one still goes on to the merge.
  if (!data) {
    engine::log("ReciveSaveGame without data, ignored");
    return;
  }
  UserSaveData::getInstance()->Get_ServerData_and_SumData(*data);
}

void fnResume() {}

void fnAchievementUnlock(const Text& id) { engine::log("fnAchievementUnlock {}", shown(id)); }

void fnCurrentCountry(const Text& language, const Text& country) {
  GameManager* gm = GameManager::_sm_SharedGameManager;
  // Language and country count only as a pair: if either is missing, the earlier locale stays.
  if (!language || !country || !gm) return;
  gm->fnCurrentCountry(*language, *country);
}

void fnFireBaseRemoteConfigGiftJNI(const Text& gift) {
  GameManager* gm = GameManager::_sm_SharedGameManager;
  if (!gift || gift->empty() || !gm) return;
  gm->setFirebaseRemoteConfigGift(*gift);
}

void fnFireBaseRemoteConfigAppVersionJNI(int version) {
  if (GameManager* gm = GameManager::_sm_SharedGameManager) gm->setFireBaseRemoteConfigVersion(version);
}

void UpdateChecking(bool done) { UserSaveData::getInstance()->setisUpdateChecked(done); }

// ---- By name --------------------------------------------------------------------------------------------------------

namespace {

using Args = std::vector<std::string>;

// One callable name. deliver() compares the argument count with argCount before it calls run, so
// run may index that many arguments unchecked; keep argCount, usage and the indices in step.
struct Entry {
  const char* name;
  const char* usage;
  std::size_t argCount;
  std::function<bool(const Args&, std::string&)> run;  // false on an unfitting argument
};

// "-" is reserved for a missing text, so a real text of one dash cannot be sent; an empty argument
// arrives as a present, empty text.
Text textArg(const std::string& a) { return a == "-" ? Text{} : Text{a}; }

bool intArg(const std::string& a, int& out, std::string& error) {
  try {
    std::size_t used = 0;
    out = std::stoi(a, &used);
    // stoi stops at the first character that does not fit, so the whole text must have been used:
    // "12x" gives 12 with 2 of 3 characters used and is refused.
    if (used == a.size()) return true;
  } catch (const std::exception&) {
  }
  // Reached by trailing characters as well as by the exceptions for no digits or a value beyond
  // int.
  error = "not a number: " + a;
  return false;
}

bool boolArg(const std::string& a, bool& out, std::string& error) {
  // The comma expression sets the flag first and then returns true for "understood", so "0" below
  // yields out = false and still a true result.
  if (a == "true" || a == "1") return out = true, true;
  if (a == "false" || a == "0") return out = false, true;
  error = "not a flag: " + a;
  return false;
}

// Fits a callback without arguments to Entry::run; it cannot fail, so the error text stays
// untouched.
template <class F>
std::function<bool(const Args&, std::string&)> plain(F f) {
  return [f](const Args&, std::string&) {
    f();
    return true;
  };
}

const std::vector<Entry>& entries() {
  static const std::vector<Entry> table = {
      {"RewardTypeCall", "CODE", 1,
       [](const Args& a, std::string& e) {
         int code = 0;
         if (!intArg(a[0], code, e)) return false;
         RewardTypeCall(code);
         return true;
       }},
      {"fnRewardADSReady", "", 0, plain(fnRewardADSReady)},
      {"CompleteAD", "", 0, plain(CompleteAD)},
      {"StartPlaySoundBG", "", 0, plain(StartPlaySoundBG)},
      {"GoogleConnectedCall", "", 0, plain(GoogleConnectedCall)},
      {"GoogleDisConnectedCall", "", 0, plain(GoogleDisConnectedCall)},
      {"ReciveAdId", "ID VERSION", 2,
       [](const Args& a, std::string&) {
         ReciveAdId(textArg(a[0]), textArg(a[1]));
         return true;
       }},
      {"ReciveSaveGame", "DATA", 1,
       [](const Args& a, std::string&) {
         ReciveSaveGame(textArg(a[0]));
         return true;
       }},
      {"fnResume", "", 0, plain(fnResume)},
      {"fnAchievementUnlock", "ID", 1,
       [](const Args& a, std::string&) {
         fnAchievementUnlock(textArg(a[0]));
         return true;
       }},
      {"fnCurrentCountry", "LANGUAGE COUNTRY", 2,
       [](const Args& a, std::string&) {
         fnCurrentCountry(textArg(a[0]), textArg(a[1]));
         return true;
       }},
      {"fnFireBaseRemoteConfigGiftJNI", "GIFT", 1,
       [](const Args& a, std::string&) {
         fnFireBaseRemoteConfigGiftJNI(textArg(a[0]));
         return true;
       }},
      {"fnFireBaseRemoteConfigAppVersionJNI", "VERSION", 1,
       [](const Args& a, std::string& e) {
         int v = 0;
         if (!intArg(a[0], v, e)) return false;
         fnFireBaseRemoteConfigAppVersionJNI(v);
         return true;
       }},
      {"UpdateChecking", "DONE", 1,
       [](const Args& a, std::string& e) {
         bool done = false;
         if (!boolArg(a[0], done, e)) return false;
         UpdateChecking(done);
         return true;
       }},
  };
  return table;
}

}  // namespace

// True says that the callback ran, not that it had an effect: fnCurrentCountry with "-" as country
// returns true and changes nothing. The error text is written only on failure.
bool deliver(std::string_view name, const std::vector<std::string>& args, std::string& error) {
  for (const Entry& entry : entries()) {
    if (name != entry.name) continue;
    // ReciveAdId with one argument, for example, reports "ReciveAdId takes 2 argument(s): ID
    // VERSION".
    if (args.size() != entry.argCount) {
      error = fmt::format("{} takes {} argument(s): {}", entry.name, entry.argCount, entry.usage);
      return false;
    }
    return entry.run(args, error);
  }
  error = fmt::format("no host callback {}", name);
  return false;
}

std::vector<std::string> deliverableCalls() {
  std::vector<std::string> out;
  for (const Entry& entry : entries()) {
    // Names without arguments are listed bare, which avoids a trailing space.
    out.push_back(*entry.usage ? fmt::format("{} {}", entry.name, entry.usage) : std::string(entry.name));
  }
  return out;
}

}  // namespace dorvy::hostcalls

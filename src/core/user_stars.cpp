// The stars string: one digit per stage ('0' not cleared, '1'..'3' stars), and its merge with the saved game.
#include <algorithm>

#include "core/save_keys.h"
#include "core/user_save_data.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace dorvy {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string UserSaveData::padStars(std::string text) {
  // A garbled or hand-edited string: one ASCII character per stage, no more stages than the game has, and no star
  // count above 3 (any other character already reads as no stars). Each byte of a character outside ASCII becomes
  // '0', so that a stage's digit written over one can never leave a broken character that the store would replace
  // by a longer one, moving every stage after it; a cut that falls short of the stages is padded like a short
  // string.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '0';
  }
  if (text.size() > static_cast<std::size_t>(kPaddedLength)) text.resize(kPaddedLength);
  if (text.size() < static_cast<std::size_t>(kStageCount)) text.resize(kPaddedLength, '0');
  for (char& c : text) {
    if (isDigit(c) && c > '3') c = '3';
  }
  return text;
}

void UserSaveData::setting_Userdata(const char* text) { UserData = padStars(text ? text : ""); }

int UserSaveData::getMapClearData_at_MapIndex(int stage) const {
  if (stage < 1 || stage > kStageCount || static_cast<std::size_t>(stage) > UserData.size()) return 0;
  const char c = UserData[stage - 1];
  return isDigit(c) ? c - '0' : 0;
}

void UserSaveData::setMapClearData_at_MapIndex(int stage, int stars) {
  if (stage < 1 || stage > kStageCount || static_cast<std::size_t>(stage) > UserData.size()) return;
  // Only 0..3 are star counts; anything else would leave a character that is no digit in the saved string.
  UserData[stage - 1] = static_cast<char>('0' + std::clamp(stars, 0, 3));
  engine::Settings::get().setText(SaveKeys::kUserData, UserData);
  engine::Settings::get().flush();
  const auto cleared = std::count_if(UserData.begin(), UserData.end(), [](char c) { return c != '0'; });
  if (cleared == 5) sendAnalytics("five_clear");
  if (cleared == 10) sendAnalytics("ten_clear");
  if (cleared == 15) sendAnalytics("fifteen_clear");
  if (cleared == 20) sendAnalytics("twenty_clear");
}

int UserSaveData::Find_Now_MapIndex() const {
  const std::size_t end = std::min(UserData.size(), static_cast<std::size_t>(kStageCount));
  for (std::size_t i = 0; i < end; ++i) {
    if (UserData[i] == '0') return static_cast<int>(i);
  }
  return kStageCount - 1;
}

bool UserSaveData::fnMaxMapIndex() const {
  return UserData.size() >= static_cast<std::size_t>(kStageCount) && UserData[kStageCount - 1] != '0';
}

int UserSaveData::getStarCount() const {
  const std::size_t end = std::min(UserData.size(), static_cast<std::size_t>(kStageCount));
  int sum = 0;
  for (std::size_t i = 0; i < end && UserData[i] != '0'; ++i) sum += isDigit(UserData[i]) ? UserData[i] - '0' : 0;
  return sum;
}

void UserSaveData::fnCheat(int n) {
  for (int i = 0; i < kStageCount && static_cast<std::size_t>(i) < UserData.size(); ++i)
    UserData[i] = i < n ? '3' : '0';
}

// Every stage gets the better of the two star counts, no stage counts as cleared after one that is not, and no
// digit exceeds 3. Anything in the server text that is not a digit counts as '0', and the local digits are never
// lowered: a short or garbled payload can only add stars.
void mergeServerStars(std::string& local, std::string_view server) {
  const std::size_t end = std::min({server.size(), local.size(), static_cast<std::size_t>(UserSaveData::kStageCount)});
  for (std::size_t i = 0; i < end; ++i) {
    const char theirs = isDigit(server[i]) ? server[i] : '0';
    if (local[i] < theirs) {
      // Taken from the server only where the stage before it is cleared.
      local[i] = (i > 0 && local[i - 1] == '0') ? local[i] : theirs;
    }
    if (local[i] > '3') local[i] = '3';
  }
}

void UserSaveData::Get_ServerData_and_SumData(std::string server) {
  engine::log("Get_ServerData_and_SumData Before = {} ", server);
  engine::log("Get_ServerData_and_SumData Origin = {} ", UserData);
  mergeServerStars(UserData, server);
  engine::Settings::get().setText(SaveKeys::kUserData, UserData);
  engine::Settings::get().flush();
  engine::log("JNI SaveGame Call");
  if (hooks().saveGame) hooks().saveGame(UserData);
}

}  // namespace dorvy

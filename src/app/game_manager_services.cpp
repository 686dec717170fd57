// GameManager's named service operations, each forwarded to the service that owns it, and the accessor through
// which windows, popups and effects reach the running game.
#include "app/game_ads.h"
#include "app/game_analytics.h"
#include "app/game_manager.h"
#include "app/game_notifications.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "effects/productions/game_production_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {

// Passes calls from the rest of the game on to the members texts_, sounds_, ads_, analytics_ and
// notifications_. The forwarders keep no state and add no checks, so switches, ranges and empty
// arguments are left to the services, which must exist before the first call arrives.
// fnCeilingNextStep is the exception: it works on the HUD and the productions itself and copes
// with either being absent. Callers come in through game(), which hands back the shared pointer as
// it stands at that moment.
GameCalls* game() { return GameManager::_sm_SharedGameManager; }

// Texts.
bool GameManager::CSV_ReadScriptInfo(const std::string& fileName) { return texts_->CSV_ReadScriptInfo(fileName); }
// Both map lists are emptied before the file is read, so a failed read returns false and leaves no
// stage data: getMapClear_Index then gives 0 and getMapIndex_Hard false.
bool GameManager::CSV_ReadScriptInfo_Map(const std::string& fileName) {
  return texts_->CSV_ReadScriptInfo_Map(fileName);
}
// Call it after CSV_ReadScriptInfo, which clears the list this one extends. It fills only the
// tail: with 90 texts loaded and 100 in English, numbers 91 to 100 become English. For the
// language "en" it does nothing.
void GameManager::fillUntranslatedTexts() { texts_->fillUntranslatedTexts(); }
// Text numbers start at 1. A number outside the table gives an empty string, not an error.
std::string GameManager::getText_at_Index(int n) const { return texts_->getText_at_Index(n); }
bool GameManager::hasText_at_Index(int n) const { return texts_->hasText_at_Index(n); }
int GameManager::getMapClear_Index(int stage) const { return texts_->getMapClear_Index(stage); }
bool GameManager::getMapIndex_Hard(int stage) const { return texts_->getMapIndex_Hard(stage); }
std::string GameManager::getBold_Font() const { return texts_->getBold_Font(); }
std::string GameManager::getMid_Font() const { return texts_->getMid_Font(); }
bool GameManager::IsSystemFont() const { return texts_->IsSystemFont(); }
const std::string& GameManager::getLanguageCode() const { return texts_->getLanguageCode(); }
// Changes the language code only. The fonts follow at once, but texts already loaded stay until
// their table is read again.
void GameManager::fnCurrentCountry(std::string_view language, std::string_view country) {
  texts_->fnCurrentCountry(language, country);
}

// Sounds.
void GameManager::Sound_Controll(bool on) { sounds_->Sound_Controll(on); }
void GameManager::init_Sound() { sounds_->init_Sound(); }
// With the music switch off this returns before touching the current music. Otherwise the playing
// music is stopped first, so two never overlap, and the new one loops.
void GameManager::PlaySound_Background_Music(const std::string& name) { sounds_->PlaySound_Background_Music(name); }
void GameManager::StopSound_Background_Music() { sounds_->StopSound_Background_Music(); }
// Repeats are measured per file from the last accepted play: after one at 0 ms, a call at 100 ms
// is dropped and one at 160 ms plays.
void GameManager::PlaySound_Effect_Sound(const std::string& name) { sounds_->PlaySound_Effect_Sound(name); }
// Keeps its own time, apart from the per-file filter: after a play at 0 ms, a call at 50 ms is
// dropped and one at 51 ms plays.
void GameManager::PlaySound_Effect_Sound_ForLineCrash() { sounds_->PlaySound_Effect_Sound_ForLineCrash(); }
// Obeys the effect switch but skips the repeat filter, so quick calls can overlap.
void GameManager::PlaySound_Effect_Sound_For_GoldCharge() { sounds_->PlaySound_Effect_Sound_For_GoldCharge(); }
void GameManager::PlaySound_Effect_Sound_For_GethiddenObj() { sounds_->PlaySound_Effect_Sound_For_GethiddenObj(); }
void GameManager::PlaySound_Effect_Sound_ForMakeBubble() { sounds_->PlaySound_Effect_Sound_ForMakeBubble(); }
// Keeps the id of the started sound for the matching stop call. A second start overwrites it, and
// the stop then reaches only the newer sound.
void GameManager::PlaySound_Effect_Sound_ForLoopCoin() { sounds_->PlaySound_Effect_Sound_ForLoopCoin(); }
void GameManager::StopSound_Effect_Sound_ForLoopCoin() { sounds_->StopSound_Effect_Sound_ForLoopCoin(); }
void GameManager::StopSound_EffectSound() { sounds_->StopSound_EffectSound(); }

// Advertisements.
bool GameManager::ShowAd_TimeCheck(int caller) { return ads_->ShowAd_TimeCheck(caller); }
void GameManager::ShowAd_RewardVideo() { ads_->ShowAd_RewardVideo(); }
void GameManager::get_AD_Reward_Type(int code) { ads_->get_AD_Reward_Type(code); }
bool GameManager::isRewardVideoOutstanding() const { return ads_->isRewardVideoOutstanding(); }
void GameManager::AD_Banner_Control(bool show) { ads_->AD_Banner_Control(show); }
void GameManager::Start_Ad_Loading2() { ads_->Start_Ad_Loading2(); }
int GameManager::getRewardAD_Type() const { return ads_->getRewardAD_Type(); }
void GameManager::setRewardAD_Type(int v) { ads_->setRewardAD_Type(v); }

// Analytics.
void GameManager::FirebaseAnalytics_SendLog(const std::string& event, const std::string& key1,
                                            const std::string& value1, const std::string& key2,
                                            const std::string& value2, const std::string& key3,
                                            const std::string& value3) {
  // Keys and values pair up by position. All seven are strings, so a swapped pair would still
  // compile.
  analytics_->FirebaseAnalytics_SendLog(event, key1, value1, key2, value2, key3, value3);
}
void GameManager::Init_Achievement() { analytics_->Init_Achievement(); }
void GameManager::CheckAchievement_for_StageClear() { analytics_->CheckAchievement_for_StageClear(); }
void GameManager::CheckLeaderboard() { analytics_->CheckLeaderboard(); }
void GameManager::setAchievement_at_AchieveID(const std::string& id) { analytics_->setAchievement_at_AchieveID(id); }
void GameManager::setLeaderboard_at_LeaderID(const std::string& id, int score) {
  analytics_->setLeaderboard_at_LeaderID(id, score);
}
void GameManager::CheckAchievement_for_DailyGift() { analytics_->CheckAchievement_for_DailyGift(); }
void GameManager::App_Resume_Login() { analytics_->App_Resume_Login(); }

// Reminders.
void GameManager::fnNotificationSetting() { notifications_->fnNotificationSetting(); }
// Counts from now, so 3600 means an hour ahead. The fixed id "100" makes a new call replace the
// pending reminder.
void GameManager::set_Notification(int seconds) { notifications_->set_Notification(seconds); }
// One empty argument is enough to drop the request silently. The time is a count of seconds
// written as text, as set_Notification builds it.
void GameManager::fnLocalNotificationSettingJNI2(const std::string& title, const std::string& body,
                                                 const std::string& id, const std::string& time) {
  notifications_->fnLocalNotificationSettingJNI2(title, body, id, time);
}
void GameManager::fnLocalNotificationSettingJNI(const std::string& title, const std::string& body,
                                                const std::string& id, const std::string& time) {
  notifications_->fnLocalNotificationSettingJNI(title, body, id, time);
}
// The daily reminders use the ids "1" to "14" and the single one "100". An empty id is ignored.
void GameManager::fnLocalNotificationCancelJNI(const std::string& id) {
  notifications_->fnLocalNotificationCancelJNI(id);
}

// The ceiling event's next step: the HUD's ceiling button and the star count-up of the lobby.
void GameManager::fnCeilingNextStep() {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  // A missing UI manager yields a null HUD here, so the button step is skipped while the star step
  // below still runs.
  if (UIMainHud* h = ui ? ui->getUIMainHudWnd() : nullptr) h->fnCeilingSystemBtnControll();
  if (GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr()) {
    productions->fnGameProductionHomeGetStar(true);
  }
}

}  // namespace dorvy

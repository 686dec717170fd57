// Interim bodies for the GameManager services that the sound, advertisement, analytics, reminder and host-bridge
// files provide. Each body here is removed when its real one lands in game_manager_sound.cpp,
// game_manager_ads.cpp, game_manager_analytics.cpp, game_manager_notifications.cpp or src/app/bridge/; until then
// they keep the game running quietly (no sound, no advertisements, nothing sent).
#include "app/game_manager.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace dorvy {

void GameManager::Sound_Controll(bool) {}
void GameManager::init_Sound() {}
void GameManager::PlaySound_Background_Music(const std::string&) {}
void GameManager::StopSound_Background_Music() {}
void GameManager::PlaySound_Effect_Sound(const std::string&) {}
void GameManager::PlaySound_Effect_Sound_ForLineCrash() {}
void GameManager::PlaySound_Effect_Sound_For_GoldCharge() {}
void GameManager::PlaySound_Effect_Sound_For_GethiddenObj() {}
void GameManager::PlaySound_Effect_Sound_ForMakeBubble() {}
void GameManager::PlaySound_Effect_Sound_ForLoopCoin() {}
void GameManager::StopSound_Effect_Sound_ForLoopCoin() {}
void GameManager::StopSound_EffectSound() {}

bool GameManager::ShowAd_TimeCheck(int) { return true; }
void GameManager::ShowAd_RewardVideo() {}
void GameManager::get_AD_Reward_Type(int) {}
void GameManager::AD_Banner_Control(bool) {}
void GameManager::Start_Ad_Loading2() {}
void GameManager::fnCeilingNextStep() {}

void GameManager::FirebaseAnalytics_SendLog(const std::string& event, const std::string&, const std::string&,
                                            const std::string&, const std::string&, const std::string&,
                                            const std::string&) {
  engine::log("analytics event {}", event);
}
void GameManager::Init_Achievement() {}
void GameManager::CheckAchievement_for_StageClear() {}
void GameManager::CheckLeaderboard() {}
void GameManager::setAchievement_at_AchieveID(const std::string&) {}
void GameManager::setLeaderboard_at_LeaderID(const std::string&, int) {}
void GameManager::CheckAchievement_for_DailyGift() {}
void GameManager::App_Resume_Login() {}

void GameManager::fnNotificationSetting() {}
void GameManager::set_Notification(int) {}
void GameManager::fnLocalNotificationSettingJNI2(const std::string&, const std::string&, const std::string&,
                                                 const std::string&) {}
void GameManager::fnLocalNotificationSettingJNI(const std::string&, const std::string&, const std::string&,
                                                const std::string&) {}
void GameManager::fnLocalNotificationCancelJNI(const std::string&) {}

// The device's own locale stands in for the host's answer.
void GameManager::requestLocaleInfo() {
  const engine::Locale& locale = engine::locale();
  fnCurrentCountry(locale.language, locale.country);
}
bool GameManager::requestAdLoading() { return false; }
bool GameManager::requestResumeAd() { return false; }

}  // namespace dorvy

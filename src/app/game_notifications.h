// GameNotifications: the local reminders, set through the host bridge with texts of the player's language.
// Owned by GameManager.
#pragma once

#include <string>

namespace dorvy {

class GameTexts;

class GameNotifications {
 public:
  explicit GameNotifications(const GameTexts& texts) : texts_(texts) {}

  void fnNotificationSetting();
  void set_Notification(int seconds);
  void fnLocalNotificationSettingJNI2(const std::string& title, const std::string& body, const std::string& id,
                                      const std::string& time);
  void fnLocalNotificationSettingJNI(const std::string& title, const std::string& body, const std::string& id,
                                     const std::string& time);
  void fnLocalNotificationCancelJNI(const std::string& id);

 private:
  const GameTexts& texts_;
};

}  // namespace dorvy

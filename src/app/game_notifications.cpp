// GameNotifications, the local reminders: fourteen daily reminders at 10 o'clock local time, renewed at every start,
// and one reminder a given time ahead. The host posts them; a reminder replaces an earlier one of the same id.
#include <array>

#include "app/bridge/host_bridge.h"
#include "app/game_notifications.h"
#include "app/game_texts.h"
#include "core/user_save_data.h"
#include "engine/clock.h"
#include "engine/random.h"

namespace dorvy {
namespace {

constexpr int kDays = 14;
constexpr int kReminderHour = 10;
constexpr std::int64_t kDay = 86400;
// Text numbers of the reminder bodies. Days 0 to 6 take a shuffled pick of the first 21; days 7 to 13 always take
// the last seven.
constexpr std::array<int, 28> kBodyTexts = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                            15, 16, 17, 18, 19, 20, 21, 19, 17, 15, 10, 7,  5,  3};
constexpr int kShuffleSwaps = 50;
constexpr int kTitleText = 29;
constexpr int kSingleBodyText = 30;
constexpr const char* kSingleId = "100";

// 10 o'clock local time `days` days after `now`, plus the seconds of the current minute. A daylight-saving change
// between now and then is made up, so that every reminder comes at 10 o'clock on the clock.
std::int64_t reminderTime(std::int64_t now, int days) {
  engine::Clock& clock = engine::Clock::get();
  const engine::LocalTime local = clock.local(now);
  std::int64_t at = now + std::int64_t{kReminderHour - local.hour} * 3600 - std::int64_t{local.minute} * 60 +
                    std::int64_t{days} * kDay;
  return at + clock.utcOffset(now) - clock.utcOffset(at);
}

}  // namespace

void GameNotifications::fnNotificationSetting() {
  std::array<int, 28> bodies = kBodyTexts;
  engine::Random& random = engine::Random::shared();
  for (int n = 0; n < kShuffleSwaps; ++n) {
    const int a = random.uniform(0, 13);
    const int b = random.uniform(14, 20);
    std::swap(bodies[a], bodies[b]);
  }
  for (int day = 0; day < kDays; ++day) {
    const std::int64_t now = engine::Clock::get().now();
    fnLocalNotificationSettingJNI2(texts_.getText_at_Index(kTitleText), texts_.getText_at_Index(bodies[14 + day]),
                                   std::to_string(day + 1), std::to_string(reminderTime(now, day)));
  }
}

void GameNotifications::set_Notification(int seconds) {
  if (UserSaveData::getInstance()->getIsNotiOff()) return;
  const std::int64_t at = engine::Clock::get().now() + seconds;
  fnLocalNotificationSettingJNI2(texts_.getText_at_Index(kTitleText), texts_.getText_at_Index(kSingleBodyText),
                                 kSingleId, std::to_string(at));
}

void GameNotifications::fnLocalNotificationSettingJNI2(const std::string& title, const std::string& body,
                                                       const std::string& id, const std::string& time) {
  if (title.empty() || body.empty() || id.empty() || time.empty()) return;
  HostBridge::get().fnNotification2(title, body, id, time);
}

void GameNotifications::fnLocalNotificationSettingJNI(const std::string& title, const std::string& body,
                                                      const std::string& id, const std::string& time) {
  if (title.empty() || body.empty() || id.empty() || time.empty()) return;
  HostBridge::get().fnNotification(title, body, id, time);
}

void GameNotifications::fnLocalNotificationCancelJNI(const std::string& id) {
  if (!id.empty()) HostBridge::get().fnNotificationCancel(id);
}

}  // namespace dorvy

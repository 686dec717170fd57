/*
 * Checks the local reminders that the manager hands to the host: fourteen daily ones at ten
 * o'clock, a single one after a number of seconds, and the wrappers that take finished strings.
 * Each test starts with thirty numbered texts, of which number 29 is the title, so the expected
 * strings can be read off directly. startAt replaces the clock by one whose offset may change
 * during the two weeks. A recorded reminder holds title, body, id and time as strings, and localOf
 * turns the time back into local time.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/game_texts.h"
#include "app/host_fixture.h"
#include "engine/random.h"

namespace dorvy::testing {
namespace {

// A clock whose zone moves from one offset to another at an instant, as on a daylight-saving change.
class ZoneChangeClock : public engine::ManualClock {
 public:
  ZoneChangeClock(std::int64_t start, int before, std::int64_t change, int after)
      : ManualClock(start, before), before_(before), change_(change), after_(after) {}
  // The instant of the change already has the new offset.
  int utcOffset(std::int64_t when) const override { return when < change_ ? before_ : after_; }

 private:
  // Offsets are seconds ahead of UTC; change_ is an instant in UTC seconds.
  int before_;
  std::int64_t change_;
  int after_;
};

class Reminders : public HostTest {
 protected:
  void SetUp() override {
    // The base SetUp must run first, because it provides the gm_ that receives the texts.
    HostTest::SetUp();
    std::vector<std::string> texts;
    for (int i = 1; i <= 30; ++i) texts.push_back("text " + std::to_string(i));
    gm_->texts().setTexts(std::move(texts));
  }

  // Installs a clock at local `hour:minute:second` of 2027-03-25 in a zone of `offset` seconds that changes to
  // `after` on 2027-03-28 at 01:00 UTC.
  void startAt(int hour, int minute, int second, int offset = 0, int after = 0) {
    const std::int64_t midnightUtc = 1805932800;  // 2027-03-25T00:00:00Z
    // Local time is UTC plus the offset, so the offset is taken off: 08:15:40 at offset 3600 is
    // 1805932800 + 29740 - 3600 = 1805958940, or 07:15:40 UTC.
    const std::int64_t local = midnightUtc + hour * std::int64_t{3600} + minute * std::int64_t{60} + second - offset;
    engine::Clock::install(
        std::make_unique<ZoneChangeClock>(local, offset, midnightUtc + std::int64_t{3} * 86400 + 3600, after));
  }

  std::vector<RecordingBridge::Call> reminders() const { return host_->callsNamed("fnNotification2"); }
  static engine::LocalTime localOf(const RecordingBridge::Call& c) {
    // The clock installed at this moment does the conversion, with the offset valid at the
    // reminder's own time.
    return engine::Clock::get().local(std::stoll(c.args[3]));
  }
};

TEST_F(Reminders, FourteenDailyRemindersAtTenWithTheSecondsOfTheMinute) {
  startAt(8, 15, 40);
  gm_->fnNotificationSetting();
  auto calls = reminders();
  ASSERT_EQ(calls.size(), 14u);
  for (int day = 0; day < 14; ++day) {
    const engine::LocalTime t = localOf(calls[day]);
    EXPECT_EQ(calls[day].args[0], "text 29");
    EXPECT_EQ(calls[day].args[2], std::to_string(day + 1));
    // March has 31 days, so day 7 counts as 32 and becomes 1 April.
    EXPECT_EQ(t.day, 25 + day - (25 + day > 31 ? 31 : 0)) << day;
    // Hour, minute and second are packed into one number: 10:00:40 is 100040, where the 40 comes
    // from the starting time.
    EXPECT_EQ(t.hour * 10000 + t.minute * 100 + t.second, 100040) << day;
  }
}

TEST_F(Reminders, LateInTheDayTheFirstReminderIsAlreadyPast) {
  startAt(22, 30, 0);
  gm_->fnNotificationSetting();
  auto calls = reminders();
  ASSERT_EQ(calls.size(), 14u);
  EXPECT_EQ(localOf(calls[0]).day, 25);
  EXPECT_EQ(localOf(calls[0]).hour, 10);
  // Today's reminder is sent to the host even though ten o'clock was twelve and a half hours ago;
  // the series does not move on to tomorrow.
  EXPECT_LT(std::stoll(calls[0].args[3]), engine::Clock::get().now());
  EXPECT_EQ(localOf(calls[1]).day, 26);
  EXPECT_EQ(localOf(calls[1]).hour, 10);
}

TEST_F(Reminders, ADaylightSavingChangeKeepsTheRemindersAtTen) {
  // The change comes on the fourth day, before ten. Days counted as 86400 seconds each would from
  // then on land at 11:00:40 with offset 7200 and at 09:00:40 with offset 0.
  for (int after : {7200, 0}) {  // the clocks go forward; and back
    host_->clear();
    startAt(8, 15, 40, 3600, after);
    gm_->fnNotificationSetting();
    for (const auto& c : reminders()) {
      const engine::LocalTime t = localOf(c);
      EXPECT_EQ(t.hour * 10000 + t.minute * 100 + t.second, 100040) << "day " << c.args[2] << " offset " << after;
    }
  }
}

TEST_F(Reminders, TheLastSevenBodiesAreFixedWhateverTheShuffle) {
  for (std::uint32_t seed : {1u, 7u, 12345u}) {
    host_->clear();
    engine::Random::shared().seed(seed);
    gm_->fnNotificationSetting();
    auto calls = reminders();
    ASSERT_EQ(calls.size(), 14u);
    std::vector<std::string> last;
    // Only the second week is compared; the bodies of the first seven reminders are left open
    // because they may differ with the seed.
    for (int day = 7; day < 14; ++day) last.push_back(calls[day].args[1]);
    EXPECT_EQ(last,
              (std::vector<std::string>{"text 19", "text 17", "text 15", "text 10", "text 7", "text 5", "text 3"}));
  }
}

TEST_F(Reminders, WithoutTextsNothingIsScheduled) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 28; ++i) texts.push_back("text " + std::to_string(i));  // no title
  gm_->texts().setTexts(std::move(texts));
  gm_->fnNotificationSetting();
  gm_->set_Notification(60);
  EXPECT_TRUE(host_->calls().empty());
}

TEST_F(Reminders, TheSingleReminderObeysTheSwitchTheDailyOnesDoNot) {
  user().setIsNotiOff(true);
  gm_->set_Notification(3600);
  gm_->fnNotificationSetting();
  // Exactly 14 and not 15: with the switch off the single reminder was dropped while the daily
  // ones went out.
  EXPECT_EQ(reminders().size(), 14u);
  host_->clear();
  user().setIsNotiOff(false);
  gm_->set_Notification(3600);
  ASSERT_EQ(reminders().size(), 1u);
  // The single reminder has id 100, clear of the daily ids 1 to 14.
  EXPECT_EQ(reminders()[0].args,
            (std::vector<std::string>{"text 29", "text 30", "100", std::to_string(engine::Clock::get().now() + 3600)}));
}

TEST_F(Reminders, TheWrappersNeedEveryText) {
  // Each call has one empty string in a different place, the id, the body and the id to cancel,
  // and each must stop before the host.
  gm_->fnLocalNotificationSettingJNI("t", "b", "", "5");
  gm_->fnLocalNotificationSettingJNI2("t", "", "1", "5");
  gm_->fnLocalNotificationCancelJNI("");
  EXPECT_TRUE(host_->calls().empty());
  gm_->fnLocalNotificationSettingJNI("t", "b", "3", "5");
  gm_->fnLocalNotificationCancelJNI("3");
  ASSERT_EQ(host_->calls().size(), 2u);
  EXPECT_EQ(host_->calls()[0].name, "fnNotification");
  EXPECT_EQ(host_->calls()[1], (RecordingBridge::Call{"fnNotificationCancel", {"3"}}));
}

}  // namespace
}  // namespace dorvy::testing

// A clean settings store, a manual clock and fresh single instances for each test; analytics events are recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/settings.h"

namespace dorvy::test {

// 2027-03-01 10:00:00 UTC, a Monday.
inline constexpr std::int64_t kMonday10am = 1803895200;
inline constexpr std::int64_t kDay = 86400;

// Central European time around the spring change of 2027: +1 h until 2027-03-28 01:00 UTC, +2 h after.
class BerlinSpringClock : public engine::ManualClock {
 public:
  static constexpr std::int64_t kChange = 1806195600;
  explicit BerlinSpringClock(std::int64_t start) : ManualClock(start) {}
  int utcOffset(std::int64_t when) const override { return when < kChange ? 3600 : 7200; }
};

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Settings::get().close();
    useClock(std::make_unique<engine::ManualClock>(kMonday10am));
    engine::Random::shared().seed(7);
    savedHooks_ = UserSaveData::hooks();
    UserSaveData::hooks() = {};
    UserSaveData::hooks().sendAnalytics = [this](const std::string& e) { events.push_back(e); };
    UserSaveData::resetForTests();
    GameData::resetForTests();
    savedPaths_ = engine::Files::get().searchPaths();
  }
  void TearDown() override {
    engine::Files::get().setSearchPaths(savedPaths_);
    GameData::hooks() = {};
    UserSaveData::resetForTests();
    GameData::resetForTests();
    UserSaveData::hooks() = savedHooks_;
    engine::Clock::install(nullptr);
    engine::Settings::get().close();
  }

  template <class C>
  C* useClock(std::unique_ptr<C> c) {
    C* raw = c.get();
    clock = raw;
    engine::Clock::install(std::move(c));
    return raw;
  }
  // Ends the process and starts it again: the next access reads the store afresh.
  UserSaveData* relaunch() {
    UserSaveData::resetForTests();
    GameData::resetForTests();
    return UserSaveData::getInstance();
  }
  GameData* data() { return GameData::getShareGameData(); }
  UserSaveData* user() { return UserSaveData::getInstance(); }
  engine::Settings& store() { return engine::Settings::get(); }
  void clearStages(int n) {
    store().setText("UserData", std::string(static_cast<std::size_t>(n), '1'));
    relaunch();
  }

  engine::ManualClock* clock = nullptr;
  std::vector<std::string> events;

 private:
  UserSaveHooks savedHooks_;
  std::vector<std::filesystem::path> savedPaths_;
};

}  // namespace dorvy::test

// A headless run of the game's root: a fresh director on a 720 x 1280 screen, settings in memory, a manual clock,
// and package files from a private folder that a test fills.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/app_delegate.h"
#include "app/game_manager.h"
#include "app/player_state.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/sprite_frame.h"
#include "engine/temp_dir.h"

namespace dorvy {

// 2027-03-01 10:00:00 UTC, a Monday.
inline constexpr std::int64_t kMonday = 1803895200;

class GameManagerTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::setLogSink([](std::string_view) {});
    engine::Director::reset();
    engine::Director::get().setFrameSize({720, 1280});
    engine::Director::get().setDesignResolution({720, 1280}, engine::FitPolicy::NoBorder);
    engine::Settings::get().close();
    auto clock = std::make_unique<engine::ManualClock>(kMonday);
    clock_ = clock.get();
    engine::Clock::install(std::move(clock));
    engine::Files::get().setSearchPaths({dir_.path()});
    engine::SpriteFrameCache::get().clear();
    player::resetForTests();
  }
  void TearDown() override {
    engine::Director::reset();
    engine::Settings::get().close();
    engine::SpriteFrameCache::get().clear();
    engine::setLogSink(nullptr);
  }
  void writeFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Launches the game as the host does and returns its manager.
  GameManager* launch() {
    if (app_) {  // a relaunch: the old scene goes first, as when the process ends
      engine::Director::reset();
      engine::Director::get().setFrameSize({720, 1280});
      player::resetForTests();
    }
    app_ = std::make_unique<AppDelegate>();
    EXPECT_TRUE(app_->launch());
    engine::Director::get().step();
    return GameManager::_sm_SharedGameManager;
  }
  void steps(int n) { engine::Director::get().steps(n); }
  void seconds(float s) { steps(static_cast<int>(s * 60 + 0.5f)); }

  engine::TempDir dir_;
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<AppDelegate> app_;
};

}  // namespace dorvy

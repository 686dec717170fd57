// A running scene with one GameManager in it, recording audio, a manual clock, a recording host and a fresh
// settings store, for the tests of the game's services and host calls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bridge/recording_bridge.h"
#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/settings.h"

namespace dorvy::testing {

// GameManager as the tests build it.
class TestGameManager : public GameManager {
 public:
};

// 2027-03-01T10:00:00 UTC.
inline constexpr std::int64_t kMarchFirst = 1803895200;

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Settings::get().close();
    auto audio = std::make_unique<engine::RecordingAudio>();
    audio_ = audio.get();
    engine::Audio::install(std::move(audio));
    auto clock = std::make_unique<engine::ManualClock>(kMarchFirst);
    clock_ = clock.get();
    engine::Clock::install(std::move(clock));
    auto host = std::make_unique<RecordingBridge>();
    host_ = host.get();
    HostBridge::install(std::move(host));
    UserSaveData::resetForTests();
    engine::Director::reset();
    engine::Director::get().runWithScene(engine::Scene::create());
    gm_ = engine::Director::get().scene()->addChild(engine::make<TestGameManager>());
    host_->clear();
    audio_->clear();
  }

  void TearDown() override {
    engine::Director::reset();
    HostBridge::install(nullptr);
    engine::Clock::install(nullptr);
    engine::Audio::install(std::make_unique<engine::SilentAudio>());
    engine::Settings::get().close();
  }

  UserSaveData& user() { return *UserSaveData::getInstance(); }
  // A bare board as the manager's board (not built: only its counters are used).
  PuzzlePlay* addBoard() {
    PuzzlePlay* board = gm_->addChild(PuzzlePlay::create(engine::Random::shared()), 2);
    gm_->setPuzzlePlay(board);
    return board;
  }
  // A stars string whose stages cleared in a row hold `stars` stars in all.
  void setStars(int stars) {
    std::string text(static_cast<std::size_t>(stars / 3), '3');
    if (stars % 3) text += static_cast<char>('0' + stars % 3);
    user().setting_Userdata((text + "0").c_str());
  }
  engine::Settings& store() { return engine::Settings::get(); }

  // The paths of the sounds played (effects and music), in order.
  std::vector<std::string> played(const std::string& what = "play") const {
    std::vector<std::string> out;
    for (const auto& c : audio_->calls()) {
      if (c.what == what) out.push_back(c.path);
    }
    return out;
  }

  engine::RecordingAudio* audio_ = nullptr;
  engine::ManualClock* clock_ = nullptr;
  RecordingBridge* host_ = nullptr;
  TestGameManager* gm_ = nullptr;
};

}  // namespace dorvy::testing

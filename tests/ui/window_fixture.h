// A headless scene for one window at a time: a fresh director on a 720 x 1280 screen, settings in memory, a manual
// clock, no package and no GameManager, so a window must build and run with its pictures missing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/user_save_data.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/texture.h"
#include "engine/settings.h"
#include "engine/sprite_frame.h"

namespace dorvy {

class WindowTest : public ::testing::Test {
 public:
  // 2027-03-05 10:00:00 UTC.
  static constexpr std::int64_t kFifth = 1804240800;

  void SetUp() override {
    engine::setLogSink([](std::string_view) {});
    engine::Director::reset();
    engine::Director::get().setFrameSize({720, 1280});
    engine::Director::get().setDesignResolution({720, 1280}, engine::FitPolicy::NoBorder);
    engine::Settings::get().close();
    auto clock = std::make_unique<engine::ManualClock>(kFifth);
    clock_ = clock.get();
    engine::Clock::install(std::move(clock));
    engine::SpriteFrameCache::get().clear();
    UserSaveData::resetForTests();
    auto scene = engine::Scene::create();
    root_ = scene.get();
    engine::Director::get().runWithScene(std::move(scene));
  }
  void TearDown() override {
    engine::Director::reset();
    engine::Settings::get().close();
    engine::setLogSink(nullptr);
  }
  // A blank frame of the given size in the frame cache, for the pictures a test looks at.
  static void cacheFrame(const std::string& name, int w, int h) {
    engine::SpriteFrameCache::get().addFrame(
        name, engine::SpriteFrame::create(std::make_shared<engine::Texture>(engine::Image::filled(w, h, {}))));
  }
  template <class T>
  T* add(std::unique_ptr<T> w, int z = 1000) {
    return root_->addChild(std::move(w), z);
  }
  void seconds(float s) { engine::Director::get().steps(static_cast<int>(s * 60 + 0.5f)); }

  engine::Node* root_ = nullptr;
  engine::ManualClock* clock_ = nullptr;
};

}  // namespace dorvy

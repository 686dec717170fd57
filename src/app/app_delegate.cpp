#include "app/app_delegate.h"

#include "app/game_manager.h"
#include "app/screen_setup.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/settings.h"
#include "engine/text/font_cache.h"

namespace dorvy {
namespace {

constexpr engine::Seconds kFrameInterval = 1.0f / 60;
// A return from the background after longer than this asks for an app-resume advertisement.
constexpr std::int64_t kResumeAdAway = 15;
// Stamps at or below this count as none recorded.
constexpr std::int64_t kStampRecorded = 10000;

// When the app last went to the background, epoch seconds; 0 while none is recorded.
std::int64_t gPauseStamp = 0;

}  // namespace

DesignResolution designResolutionFor(engine::Size visible) {
  if (visible.width > 0 && visible.height / visible.width > 2.2f) {
    return {{720, 1584}, engine::FitPolicy::ShowAll};
  }
  if (visible.height > 0 && visible.width / visible.height > 0.74f) {
    return {{720, 1380}, engine::FitPolicy::NoBorder};
  }
  return {kReferenceDesignSize, engine::FitPolicy::NoBorder};
}

std::unique_ptr<engine::Scene> AppDelegate::createScene() {
  auto scene = engine::Scene::create();
  if (!scene) return nullptr;
  auto manager = engine::make<GameManager>();
  manager->initGameManager();
  scene->addChild(std::move(manager), 0);
  return scene;
}

bool AppDelegate::launch() {
  engine::Director& director = engine::Director::get();
  director.setDisplayStats(false);
  director.setAnimationInterval(kFrameInterval);
  const DesignResolution design = designResolutionFor(director.frameSize());
  director.setDesignResolution(design.size, design.policy);
  // Every text of the game is set in its bold font: what that font lacks, and the labels of the languages drawn in
  // installed faces (Japanese, Chinese, Russian), come in the heaviest installed weight, as bold as the round Latin.
  engine::FontCache::get().setInstalledWeight(engine::FontWeight::Heaviest);
  auto scene = createScene();
  if (!scene) return false;
  director.runWithScene(std::move(scene));
  if (GameManager* manager = GameManager::_sm_SharedGameManager) manager->App_Resume_Login();
  return true;
}

void AppDelegate::enterBackground() {
  engine::Director::get().pause();
  gPauseStamp = engine::Clock::get().now();
  engine::Audio::get().pauseAll();
  engine::Settings::get().writePending();
}

void AppDelegate::enterForeground() {
  engine::Director::get().resume();
  engine::Audio::get().resumeAll();
  const std::int64_t now = engine::Clock::get().now();
  GameManager* manager = GameManager::_sm_SharedGameManager;
  if (gPauseStamp > kStampRecorded && gPauseStamp + kResumeAdAway < now && manager) {
    if (manager->getIsNoShowAdResume()) {
      // This return ends an advertisement or a host screen that the game opened itself.
      manager->setIsNoShowAdResume(false);
    } else {
      manager->setIsNoShowAdResume(true);
      manager->setAdShowTime_Resume(0);
      manager->setAdShowTime(0);
      // Without the host's call the stamp stays, as the next return may still ask.
      if (!manager->requestResumeAd()) return;
    }
  }
  gPauseStamp = 0;
}

AppDelegate::~AppDelegate() { engine::Audio::get().stopAll(); }

void AppDelegate::closeGame() { engine::Director::get().pause(); }

std::int64_t AppDelegate::pauseStamp() { return gPauseStamp; }

}  // namespace dorvy

#include "app/app_delegate.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/node.h"
#include "engine/settings.h"
#include "engine/sprite.h"

namespace dorvy {
namespace {

// The game is laid out for a 720 x 1280 portrait screen; other screens show all of it, with bars.
constexpr engine::Size kDesignSize{720, 1280};
constexpr engine::Color4B kSeaBlue{28, 132, 196, 255};

}  // namespace

bool AppDelegate::launch() {
  engine::Director& director = engine::Director::get();
  director.setDesignResolution(kDesignSize, engine::FitPolicy::ShowAll);
  auto scene = engine::Scene::create();
  if (!scene) return false;
  scene->addChild(engine::LayerColor::create(kSeaBlue), -1);
  // The title pictures, when the package has them: the background filling the design, the logo in its upper part.
  const engine::Vec2 centre = kDesignSize.center();
  if (engine::Files::get().exists("title_bg.png")) {
    if (auto* bg = scene->addChild(engine::Sprite::create("title_bg.png"))) bg->setPosition(centre);
  }
  if (engine::Files::get().exists("title_logo.png")) {
    if (auto* logo = scene->addChild(engine::Sprite::create("title_logo.png"), 1)) {
      logo->setPosition(centre.x, kDesignSize.height * 0.72f);
    }
  }
  director.runWithScene(std::move(scene));
  return true;
}

void AppDelegate::enterBackground() {
  engine::Director::get().pause();
  engine::Audio::get().pauseAll();
  engine::Settings::get().writePending();
}

void AppDelegate::enterForeground() {
  engine::Audio::get().resumeAll();
  engine::Director::get().resume();
}

}  // namespace dorvy

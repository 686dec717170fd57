#include "effects/back_ground_play.h"

#include "engine/director.h"

namespace dorvy {

BackGroundPlay::BackGroundPlay() = default;

void BackGroundPlay::initBackGoundPlay() {
  const engine::Director& director = engine::Director::get();
  setContentSize(director.windowSize());
  // The character stays hidden until the lobby shows it.
  auto character = engine::Node::create();
  character->setPosition(director.visibleOrigin() + engine::Vec2{director.visibleSize().width / 2, 360});
  character->setVisible(false);
  character_ = addChild(std::move(character), 10);
}

void BackGroundPlay::Charicter_Move_Controller() {}

void BackGroundPlay::setting_blur_set(bool) {}

}  // namespace dorvy

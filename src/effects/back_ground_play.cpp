#include "effects/back_ground_play.h"

#include "engine/director.h"
#include "engine/sprite.h"

namespace dorvy {

BackGroundPlay::BackGroundPlay() = default;

void BackGroundPlay::initBackGoundPlay() {
  const engine::Director& director = engine::Director::get();
  setContentSize(director.windowSize());
  const engine::Vec2 centre =
      director.visibleOrigin() + engine::Vec2{director.visibleSize().width / 2, director.visibleSize().height / 2};
  // The reef behind the lobby, scaled as on the title so that it covers the tallest screen.
  if (engine::Sprite* reef = addChild(engine::Sprite::createWithFrame("title_bg.png"), -1)) {
    reef->setPosition(centre);
    reef->setScale(0.86f);
  }
  // The character stays hidden until the lobby shows it.
  auto character = engine::Node::create();
  character->setPosition(director.visibleOrigin() + engine::Vec2{director.visibleSize().width / 2, 360});
  character->setVisible(false);
  character_ = addChild(std::move(character), 10);
}

void BackGroundPlay::Charicter_Move_Controller() {}

void BackGroundPlay::setting_blur_set(bool) {}

}  // namespace dorvy

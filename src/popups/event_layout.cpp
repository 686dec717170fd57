/*
 * Lays out popup widgets from 720 x 1280 design points. placeAt and addText map the point with
 * designPoint, set position and scale, then move the node into the popup, which owns it from then
 * on; the returned pointer only borrows it.
 */
#include "popups/event_layout.h"

#include "app/factories/game_label_mgr.h"
#include "core/game_math.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "ui/windows/window_kit.h"

namespace dorvy::event {
namespace {
constexpr engine::Size kDesign{720, 1280};
constexpr float kSlideDistance = 720;
}  // namespace

engine::Vec2 designPoint(engine::Vec2 p) {
  // Without a GameMath instance the point is used unmapped.
  GameMath* math = GameMath::getShareGameMath();
  return math ? math->fnDisPlaySizeToPos(engine::Director::get().visibleSize(), p, kDesign) : p;
}

engine::Sprite* placeAt(engine::Node* popup, std::unique_ptr<engine::Sprite> picture, engine::Vec2 at, float scale,
                        int z) {
  // A refused picture is destroyed on return, since the unique_ptr came by value.
  if (!popup || !picture) return nullptr;
  picture->setPosition(designPoint(at));
  picture->setScale(scale);
  return popup->addChild(std::move(picture), z);
}

std::unique_ptr<engine::Sprite> frameOrBlank(const char* frame, engine::Size fallbackSize) {
  auto picture = kit::frame(frame);
  if (!picture) {
    picture = std::make_unique<engine::Sprite>();
    picture->setContentSize(fallbackSize);
  }
  return picture;
}

engine::Label* addText(engine::Node* popup, const std::string& text, float fontSize, engine::Vec2 at, float scale,
                       int z) {
  auto label = kit::label(text, fontSize);
  if (!popup || !label) return nullptr;
  label->setPosition(designPoint(at));
  label->setScale(scale);
  return popup->addChild(std::move(label), z);
}

void slideInFromRight(engine::Node* node, float seconds) {
  if (!node) return;
  // The current position is taken as the resting place, so position the node first: one at x 360
  // jumps to 1080 and eases back to 360.
  const engine::Vec2 rest = node->position();
  node->setPosition(rest.x + kSlideDistance, rest.y);
  node->run(engine::easeBackOut(engine::moveTo(seconds, rest)));
}

std::string language() { return GameLabelMgr::getShareGameLabelMgr()->getCurrentLanguage(); }

}  // namespace dorvy::event

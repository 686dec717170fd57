/*
 * Creates buttons and makes registered nodes wobble. fnBlingBlingBtnAdd() records a node with its
 * scale of that moment, and each fnBlingTick() sets the recorded nodes' scales around those bases.
 * One angle serves all records, so the nodes swing in step whenever they were added.
 */
#include "app/factories/game_button_mgr.h"

#include <algorithm>
#include <cmath>

#include "app/factories/game_image_mgr.h"
#include "core/game_math.h"

namespace dorvy {
namespace {

// How far each axis swings around its base scale.
constexpr float kWobble = 0.0125f;
// Degrees per tick: a full swing takes 360 / 4 = 90 ticks, whatever time passes between them.
constexpr int kWobbleStep = 4;
constexpr float kPressedScale = 1.1f;

std::unique_ptr<GameButtonMgr>& instance() {
  static std::unique_ptr<GameButtonMgr> mgr;
  return mgr;
}

float radians(int degrees) {
  return GameMath::getShareGameMath()->fnConvertToDegreeToRadian(static_cast<float>(degrees));
}

}  // namespace

GameButtonMgr* GameButtonMgr::getShareGameButtonMgr() {
  if (!instance()) instance() = std::make_unique<GameButtonMgr>();
  return instance().get();
}

// Drops the records and the angle too; pointers from getShareGameButtonMgr() are invalid
// afterwards.
void GameButtonMgr::resetForTests() { instance().reset(); }

std::unique_ptr<engine::ui::Button> GameButtonMgr::fnCreateBtn(const std::string& normal, const std::string& pressed,
                                                               const std::string& disabled, ButtonTexture source,
                                                               bool scale9) {
  std::unique_ptr<engine::ui::Button> button;
  if (!normal.empty()) {
    const bool files = source == ButtonTexture::File;
    GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
    // Only file names are mapped to the theme; frame names and empty names pass unchanged.
    auto themed = [&](const std::string& name) {
      return files && !name.empty() ? images->fnTransformToFitTheTheme(name) : name;
    };
    button = engine::ui::Button::create(themed(normal), themed(pressed), themed(disabled),
                                        files ? engine::ui::TextureSource::File : engine::ui::TextureSource::Frame);
  } else {
    button = engine::ui::Button::create();
  }
  if (!button) return nullptr;
  button->setPressedActionEnabled(true);
  if (scale9) {
    button->setScale9Enabled(true);
    // Scale9 buttons do without the press zoom that was switched on above.
    button->setPressedActionEnabled(false);
  }
  return button;
}

void GameButtonMgr::fnBtnScale(engine::Node* node, TouchPhase phase) {
  if (!node) return;
  // These scales are absolute: release sets 1.0, not the scale the node had before the touch.
  node->setScale(phase == TouchPhase::Began || phase == TouchPhase::Moved ? kPressedScale : 1.0f);
}

void GameButtonMgr::fnBlingBlingBtnAdd(engine::Node* node) {
  if (!node) return;
  const bool listed =
      std::any_of(bling_.begin(), bling_.end(), [node](const tagBUTTONBLING& r) { return r.node.get() == node; });
  // A second add keeps the first base; recording again in mid-swing would take the swung scale for
  // the base.
  if (listed) return;
  bling_.push_back({engine::Handle<engine::Node>(node), node->scaleX(), node->scaleY()});
}

void GameButtonMgr::fnBlingBlingBtnErase(engine::Node* node) {
  auto it =
      std::find_if(bling_.begin(), bling_.end(), [node](const tagBUTTONBLING& r) { return r.node.get() == node; });
  // The node keeps the scale of its last tick; nothing restores the base here.
  if (it != bling_.end()) bling_.erase(it);
}

void GameButtonMgr::fnBlingTick(float) {
  if (angle_ >= 360) angle_ %= 360;
  const float a = std::sin(radians(angle_));
  // Half a turn apart, b is the negative of a, so one axis grows as the other shrinks: at 90
  // degrees a node of scale 1 becomes 1.0125 by 0.9875.
  const float b = std::sin(radians(angle_ + 180));
  for (const tagBUTTONBLING& record : bling_) {
    engine::Node* node = record.node.get();
    // A running action may be scaling the node, so the wobble yields; the angle moves on, and the
    // node later rejoins in step with the others.
    if (!node || node->runningActionCount() > 0) continue;
    node->setScale(record.baseScaleX + kWobble * a, record.baseScaleY + kWobble * b);
  }
  angle_ += kWobbleStep;
}

}  // namespace dorvy

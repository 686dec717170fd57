#include "effects/effect_layer.h"

#include "engine/input.h"

namespace dorvy {
namespace {
EffectLayer* gShared = nullptr;
}

EffectLayer* EffectLayer::sharedEffectLayer() { return gShared; }

EffectLayer::EffectLayer() {
  if (!gShared) gShared = this;
}

EffectLayer::~EffectLayer() {
  if (gShared == this) gShared = nullptr;
}

void EffectLayer::initEffectLayer() {
  gShared = this;
  engine::TouchListener listener;
  listener.onBegan = [](const engine::Touch&) { return false; };
  addTouchListener(std::move(listener));
}

}  // namespace dorvy

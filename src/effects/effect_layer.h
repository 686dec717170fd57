// EffectLayer: the board's effect layer above the board and the windows, with its own touch listener.
#pragma once

#include "engine/node.h"

namespace dorvy {

class EffectLayer : public engine::Layer {
 public:
  // The first effect layer made; cleared when it goes.
  static EffectLayer* sharedEffectLayer();

  EffectLayer();
  ~EffectLayer() override;
  // Makes this the shared effect layer and registers its touch listener; run once after joining.
  void initEffectLayer();
  int getEffectActionCount() const { return effectActions_; }

 private:
  int effectActions_ = 0;
};

}  // namespace dorvy

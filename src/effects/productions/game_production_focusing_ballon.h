// GameProductionFocusingBallon: the tutorial focus. The whole screen dims except a hole around what the player
// must look at, and a speech balloon (with the tutorial otter for types 3 and 4) shows a text of the table. A new
// production is made for each focus and destroyed at its release, which also unloads the tutorial sheet.
#pragma once

#include <array>
#include <string>

#include "effects/productions/game_production_mgr.h"
#include "engine/clipping_node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"

namespace dorvy {

class GameProductionFocusingBallon : public GameProductionBase {
 public:
  GameProductionFocusingBallon();
  ~GameProductionFocusingBallon() override;
  float fnActionStart(float) override { return 0; }
  // A rectangular hole of `size` centred on a world point, over a touch blocker.
  void fnFocusSetting(engine::Vec2 position, engine::Size size, int type, bool touchEnabled);
  // A hole cut by a sprite frame.
  void fnShapeFocusSetting(const std::string& frame, engine::Vec2 position, engine::Size size, float rotation);
  void fnBallonSetting(int type, int textIndex, engine::Vec2 balloonAt);
  // The balloon's leave; its length in seconds (0.4 for types 3 and 4, else 0).
  float fnBallonGetOutAction(int type);
  void CBBtnEvent();

  engine::ClippingNode* rectClip() const { return rectClip_.get(); }
  engine::ClippingNode* shapeClip() const { return shapeClip_.get(); }
  engine::Node* stencil() const;
  engine::ui::Button* touchBlocker() const { return blocker_.get(); }
  // The balloon of a type: 1, 2, or 3 for types 3 and 4; null before it is made.
  engine::Sprite* balloon(int type) const;
  engine::Label* balloonText(int type) const;

 private:
  void clearFocus();
  engine::ClippingNode* makeClip(std::unique_ptr<engine::Node> stencil, bool rect);
  // Index 0, 1, 2 for types 1, 2 and 3/4; -1 otherwise.
  static int slotOf(int type);

  engine::Handle<engine::ClippingNode> rectClip_, shapeClip_;
  engine::Handle<engine::Node> rectStencil_, shapeStencil_;
  engine::Handle<engine::ui::Button> blocker_;
  std::array<engine::Handle<engine::Sprite>, 3> balloons_;
  std::array<engine::Handle<engine::Label>, 3> texts_;
  engine::Handle<engine::Sprite> character_;
};

}  // namespace dorvy

// GameButtonMgr: makes the game's buttons (press zoom on, or scale-9 without zoom) and keeps the list of buttons
// meant to wobble while idle, each with its base scale.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/ui/button.h"

namespace dorvy {

// Where a button's pictures come from: 0 image files, 1 sheet frames.
enum class ButtonTexture { File = 0, Frame = 1 };

// The phase of a touch, for the hand-made press scale.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

class GameButtonMgr {
 public:
  struct tagBUTTONBLING {
    engine::Handle<engine::Node> node;
    float baseScaleX = 1;
    float baseScaleY = 1;
  };

  static GameButtonMgr* getShareGameButtonMgr();
  // Back to an empty list and angle 0.
  static void resetForTests();

  // A button from its three pictures; with an empty normal name a button without pictures. Press zoom on, except
  // with scale-9. Null when the engine cannot make one.
  std::unique_ptr<engine::ui::Button> fnCreateBtn(const std::string& normal, const std::string& pressed,
                                                  const std::string& disabled, ButtonTexture source, bool scale9);
  // 1.1 while touched, 1.0 after.
  void fnBtnScale(engine::Node* node, TouchPhase phase);
  void fnBlingBlingBtnAdd(engine::Node* node);
  void fnBlingBlingBtnErase(engine::Node* node);
  // One wobble step of the listed buttons that run no action; the two axes swing in opposite phase.
  void fnBlingTick(float dt);

  const std::vector<tagBUTTONBLING>& blingList() const { return bling_; }
  int wobbleAngle() const { return angle_; }
  void setWobbleAngle(int degrees) { angle_ = degrees; }

 private:
  std::vector<tagBUTTONBLING> bling_;
  int angle_ = 0;
};

}  // namespace dorvy

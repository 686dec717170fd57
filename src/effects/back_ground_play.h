// BackGroundPlay: the animated lobby background with the wandering lobby character. The lobby character's node is
// visible exactly while the lobby shows; the idle flag of GameManager (NotTouch) makes it wander.
#pragma once

#include "engine/node.h"

namespace dorvy {

class BackGroundPlay : public engine::Node {
 public:
  BackGroundPlay();
  // Builds the background pictures and the lobby character for the visible area; run once after joining.
  void initBackGoundPlay();
  // The lobby character's node; null before initBackGoundPlay.
  engine::Node* getChar_Stage_Hud() const { return character_.get(); }
  // (Re)starts the lobby character's wandering.
  void Charicter_Move_Controller();
  void setting_blur_set(bool blur);

 private:
  engine::Handle<engine::Node> character_;
};

}  // namespace dorvy

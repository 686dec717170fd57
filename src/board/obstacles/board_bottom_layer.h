// BoardBottomLayer: the objects that lie under the blocks, one per cell: ice and weeds (up to three hits), hidden
// tiles over a statue (up to two) and bad-infection tiles (one). A hit lowers the object's hit points and shows
// the next, thinner picture with a burst of chips; the last hit lets it vanish in a light circle. The ice and weed
// missions count what is left, so their HUD entry pulses when one goes. Good infection is never hit here; it
// belongs to BoardInfection.
#pragma once

#include <string>

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class BoardBottomLayer {
 public:
  // The bursts of chips come through the services.
  BoardBottomLayer(BoardContext& context, ObstacleServices& obstacleOps) : ctx_(context), obstacleOps_(obstacleOps) {}

  // One hit on the ice, weeds or hidden tile of the cell; nothing for other objects.
  void Crash_Ice_Object(Cell c);
  // Destroys the bad-infection tile of the cell (one hit is enough); nothing for other objects.
  void Crash_Ice_Infection_Object(Cell c);

  // The chips of ice or weeds after a hit that leaves `hpLeft`.
  void CreateEffect_IceCrash(engine::Vec2 position, int hpLeft, int type);
  // The chips of a hidden tile.
  void CreateEffect_IceCoverCrash(engine::Vec2 position, int hpLeft);
  // The chips of a bad-infection tile.
  void CreateEffect_InfectIceCrash(engine::Vec2 position);
  // The HUD's ice (code 20) or weeds (code 181) entry pulses and the missions are recounted. Nothing calls them:
  // Crash_Ice_Object does the same itself.
  void UpCount_BreakIceBlock() { ctx_.hud.updateMissionCount(MISSION_ICE); }
  void UpCount_BreakIceBlock2() { ctx_.hud.updateMissionCount(MISSION_WEEDS); }

  // The picture a bottom object of `type` shows with `hp` hits left; empty when it has no such stage.
  static std::string frameFor(int type, int hp);

 private:
  BoardContext& ctx_;
  ObstacleServices& obstacleOps_;

  engine::Vec2 positionOf(Cell c) const;
  void vanish(Cell c);
  void replacePicture(Cell c, const std::string& frame);
};

}  // namespace dorvy

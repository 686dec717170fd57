// Where the stage focus tutorial points when a step is about the missions.
#include "core/game_math.h"
#include "engine/sprite.h"
#include "ui/ui_main_hud.h"

namespace dorvy {

engine::Rect UIMainHud::fnMissionUIArea() const {
  const engine::Sprite* panel = playPanel();
  if (!panel) return {};
  const float s = GameMath::getShareGameMath()->fnScreenViewSizeScale();
  const float side = s > 0 ? panel->scale() / s : panel->scale();
  return {panel->convertToWorldSpace({320, 86}), {side, side}};
}

}  // namespace dorvy

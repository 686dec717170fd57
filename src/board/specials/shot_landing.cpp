/*
 * Clears the mark and lands the hit at once, then queues two delayed steps on the board's timer.
 */
#include "board/specials/shot_landing.h"

#include "engine/log.h"

namespace dorvy {

void landShot(BoardContext& ctx, BlockServices& blocks, ObstacleServices& obstacles, Cell cell,
              std::function<void()> settle, float settleAfter) {
  ctx.state.targetMark[cell] = false;
  blocks.hitCell(cell);
  // This follows the hit, so a settle already pending is dropped and only the one queued below
  // remains.
  if (ctx.parent) ctx.parent->stopAction(static_cast<int>(BoardTag::Settle));
  engine::log("stopAllActions Point :: 13");
  ctx.hud.playSound("sound/RoketEffect");
  runAfter(ctx, ctx.tuning.settle.shotStonePass, [&obstacles] { obstacles.stonePass(); });
  runAfter(ctx, settleAfter, std::move(settle), static_cast<int>(BoardTag::Settle));
}

}  // namespace dorvy

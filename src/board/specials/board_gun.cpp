/*
 * Throws the bubble gun's shot at a cell, chosen by the target rule or given by the caller. The
 * throw marks the cell and flies a picture to it, and the landing runs as a step of that flight.
 * The end of the gun's action runs on its own timer, which does not wait for the landing.
 */
#include "board/specials/board_gun.h"

#include "board/specials/shot_landing.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace dorvy {

void BoardGun::after(float delay, std::function<void()> fn, int tag) { runAfter(ctx_, delay, std::move(fn), tag); }

std::optional<Cell> BoardGun::Serch_CrashBlock_for_BubbleGun() {
  // The toss's shot is thrown now (its target mark holds the board until it lands), or there is nothing to aim at.
  ctx_.counters.BubbleShotPoint = 0;
  const std::optional<Cell> target = rules::bubbleGunTarget(
      ctx_.state, ctx_.counters, ctx_.level.mission(),
      [this](int code, std::vector<Cell>& list) { missionOps_.findCells(code, list); }, ctx_.random);
  int shots = 0;
  if (target) {
    throwShot(*target, 0);
    ++shots;
  }
  // Booked even without a target, so the gun's action always ends: after 0.5 s with no shot, after
  // 0.7 s with one.
  after(0.5f + 0.2f * static_cast<float>(shots), [this] { End_Action_BubbleGun(); });
  return target;
}

void BoardGun::Shot_BubbleGun() { ctx_.hud.playCharacterFace(4); }

void BoardGun::Cheat_Search_CrashBlock_For_BubbleGun(Cell c) {
  if (!c.onBoard()) return;
  throwShot(c, 0);
  // The same wait as a search that threw one shot: 0.5 s + 0.2 s.
  after(0.7f, [this] { End_Action_BubbleGun(); });
}

void BoardGun::throwShot(Cell c, float delay) {
  BoardState& s = ctx_.state;
  s.targetMark[c] = true;
  engine::Vec2 target = ctx_.geometry.centre(c);
  if (isAimedAsWhole(s.cells[c].kind))
    if (BigBlockInfo* b = rules::aimAtBigBlock(s, c)) target = b->position;
  const engine::Vec2 gun{0, 600};
  // The bubble leaves from (30, 560).
  const engine::Vec2 start{gun.x + 30, gun.y - 40};
  const rules::ShotPath path = rules::bubbleGunPath(start, target, ctx_.random);
  after(delay, [this] { ctx_.hud.playSound("sound/Bubble_Gun"); });
  if (!ctx_.parent) return;
  auto sprite = engine::Sprite::createWithFrame("eff_line4px.png");
  // A missing frame gives a blank node, because the landing hangs on this node's actions and must
  // still come.
  std::unique_ptr<engine::Node> node =
      sprite ? std::unique_ptr<engine::Node>(std::move(sprite)) : engine::Node::create();
  node->setPosition(start);
  node->setRotation(rules::bubbleGunRotation(start, target));
  node->setVisible(false);
  engine::Node* line = ctx_.parent->addChild(std::move(node), 10001);
  engine::BezierConfig curve;
  curve.control1 = path.control1;
  curve.control2 = path.control2;
  curve.end = path.end;
  // The landing follows the flight directly; the picture then fades at once and is removed 1 s
  // later.
  line->run(engine::sequence(engine::delay(delay), engine::show(),
                             engine::easeSineOut(engine::bezierTo(rules::kShotFlight, curve)),
                             engine::call([this, c] { Delay_Remove_Block_at_BubbleGun(c); }), engine::fadeOut(0),
                             engine::delay(1), engine::removeSelf()));
}

void BoardGun::Delay_Remove_Block_at_BubbleGun(Cell c) {
  // The settling is passed in as a callback, so `landShot` decides when it runs.
  landShot(
      ctx_, blockOps_, obstacleOps_, c, [this] { turn_.settle(); }, 0.15f);
}

void BoardGun::End_Action_BubbleGun() { ctx_.flow.bubbleGunDone(); }

}  // namespace dorvy

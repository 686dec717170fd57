// The otter's start-booster delivery: it swims over the freshly built board, stops left of each booster cell, taps
// it, and the board turns that block into the booster's special; then it swims off to the right and play begins.
#include <algorithm>
#include <cmath>

#include "app/game_calls.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "effects/back_ground_play.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/skeleton/skeleton_animation.h"

namespace dorvy {

namespace {

constexpr float kStopLeftOfCell = 50;
constexpr float kFirstLegSpeed = 500;  // units per second
constexpr float kLegSpeed = 300;
constexpr engine::Seconds kShortestLeg = 0.4f;
constexpr engine::Seconds kTapBeforeArrival = 0.4f;
constexpr engine::Seconds kWaitAtStop = 0.3f;

engine::Seconds legTime(engine::Vec2 from, engine::Vec2 to, float speed) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  return std::max(std::sqrt(dx * dx + dy * dy) / speed, kShortestLeg);
}

PuzzlePlay* board() {
  GameCalls* gm = game();
  return gm ? gm->getPuzzlePlay() : nullptr;
}

// What the board makes at stop k (0-based) of n, the video booster always last.
std::function<void()> arrivalAt(int k, int n, bool video) {
  return [k, n, video] {
    PuzzlePlay* b = board();
    if (!b) return;
    // The video booster always comes last, whichever stop that is; past the third stop only it can come.
    if (video && k == n - 1) {  // NOLINT(bugprone-branch-clone)
      b->StartItem_Action_ADS(k);
    } else if (k == 0) {
      b->StartItem_Action_1();
    } else if (k == 1) {
      b->StartItem_Action_2();
    } else if (k == 2) {
      b->StartItem_Action_3();
    } else {
      b->StartItem_Action_ADS(k);
    }
  };
}

}  // namespace

void BackGroundPlay::sortByColumn(std::vector<engine::Vec2>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j)
      if (cells[j].x < cells[i].x) std::swap(cells[i], cells[j]);
}

void BackGroundPlay::touchForItem() {
  play(kTouch, "action3", false);
  bubblePuff();
}

void BackGroundPlay::Actor_For_StartItemUse(std::vector<engine::Vec2>& cells) {
  using namespace engine;
  Node* c = character_.get();
  PuzzlePlay* b = board();
  if (cells.empty() || !c || !b) {
    // Nothing to deliver: the start phase ends all the same.
    if (b) b->StartItem_Action_End();
    return;
  }
  sortByColumn(cells);
  const int n = static_cast<int>(std::min<std::size_t>(cells.size(), 4));
  const UserSaveData* save = UserSaveData::getInstance();
  const int byVideo = save ? save->getUsedStartItem_ADS() : 0;
  const bool video = n == 4 || (byVideo >= 1 && byVideo <= 3);

  c->stopAllActions();
  stopAction(kActTag);
  c->setVisible(true);
  c->setScale(1, 1);
  c->setGlobalZOrder(1);
  if (skeleton_) skeleton_->setGlobalZOrder(1);
  bubblePuff();
  play(kSwim, "action2", true);

  const Director& d = Director::get();
  const Vec2 o = d.visibleOrigin();
  const Size v = d.visibleSize();
  std::vector<Action> steps;
  Vec2 at = c->position();
  for (int k = 0; k < n; ++k) {
    const Vec2 world = b->conver_for_BlockPos(cells[static_cast<std::size_t>(k)]);
    const Vec2 stop = convertToNodeSpace(world) - Vec2{kStopLeftOfCell, 0};
    const Seconds t = legTime(at, stop, k == 0 ? kFirstLegSpeed : kLegSpeed);
    const Seconds tapAt = std::max(0.0f, t - kTapBeforeArrival);
    steps.push_back(
        spawn(easeSineInOut(engine::moveTo(t, stop)), sequence(delay(tapAt), call([this] { touchForItem(); }))));
    steps.push_back(delay(kWaitAtStop));
    steps.push_back(call(arrivalAt(k, n, video)));
    at = stop;
  }
  const Vec2 exit = convertToNodeSpace(o + Vec2{v.width + 100, v.height / 2});
  steps.push_back(easeSineInOut(engine::moveTo(legTime(at, exit, kLegSpeed), exit)));
  steps.push_back(call([this] { Action_End_for_Item(); }));
  c->run(sequence(std::move(steps)));
}

void BackGroundPlay::Action_End_for_Item() {
  if (engine::Node* c = character_.get()) {
    const engine::Vec2 o = engine::Director::get().visibleOrigin();
    c->setPosition(convertToNodeSpace(o + engine::Vec2{-100, 100}));
    c->setVisible(false);
    c->setGlobalZOrder(0);
    if (skeleton_) skeleton_->setGlobalZOrder(0);
  }
  if (PuzzlePlay* b = board()) b->StartItem_Action_End();
}

}  // namespace dorvy

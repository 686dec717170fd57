/*
 * Stands between the demonstration board and the game: sounds and analytics events are passed on,
 * skeletons come from SpineManager, and calls that would touch real play end in refuse(). Each of
 * the first two and every refusal also leaves a trace in a counter or list, which a tool can read
 * back until forget() clears it.
 */
#include "ui/windows/tutorial_demo_host.h"

#include "app/game_analytics.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/board_effects.h"
#include "effects/spine_manager.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"

namespace dorvy {

void TutorialDemoHost::playSound(std::string_view name) {
  // Counted before the game is looked up, so sounds() also includes those requested while no game
  // exists to play them.
  ++sounds_;
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound(std::string(name));
}

void TutorialDemoHost::sendEvent(std::string_view name, std::string_view key, std::string_view value) {
  // Only the name is kept in events_; key and value go to the analytics alone.
  events_.emplace_back(name);
  if (GameCalls* gm = game())
    gm->analytics().FirebaseAnalytics_SendLog(std::string(name), std::string(key), std::string(value), "Empty", "Empty",
                                              "Empty", "Empty");
}

// A refusal is logged and noted but raises no error, so the board carries on as after any other
// call.
void TutorialDemoHost::refuse(std::string_view call) {
  engine::log("block tutorial: the demonstration asked for {}, which it may not reach", call);
  refused_.emplace_back(call);
}

void TutorialDemoHost::showResult(bool, int, int) { refuse("showResult"); }
// The answer callback is dropped without being called, so the board gets neither a yes nor a no.
void TutorialDemoHost::offerContinue(int, std::function<void(bool)>) { refuse("offerContinue"); }
void TutorialDemoHost::changeStock(int, int) { refuse("changeStock"); }
void TutorialDemoHost::butlerStageChosen() { refuse("butlerStageChosen"); }
void TutorialDemoHost::videoBoosterUsed() { refuse("videoBoosterUsed"); }
void TutorialDemoHost::beginWin(int) { refuse("beginWin"); }
void TutorialDemoHost::payWinSoFar(int, int, int, int, bool) { refuse("payWinSoFar"); }
void TutorialDemoHost::setRetryCount(bool) { refuse("setRetryCount"); }
void TutorialDemoHost::armBubbleGun() { refuse("armBubbleGun"); }
void TutorialDemoHost::lessonItemUsed(int) { refuse("lessonItemUsed"); }
void TutorialDemoHost::flyGivenItem(int, engine::Vec2) { refuse("flyGivenItem"); }
void TutorialDemoHost::markGiftGiven(std::string_view) { refuse("markGiftGiven"); }

engine::SkeletonAnimation* TutorialDemoHost::playSkeleton(const SkeletonShow& show) {
  return SpineManager::getInstance()->playShow(show);
}

engine::SkeletonAnimation* TutorialDemoHost::addSkeleton(const std::string& directory, const std::string& name,
                                                         engine::Node* parent, int z) {
  return SpineManager::getInstance()->addUnder(directory, name, parent, z);
}

// Clears the records only; the effect layer given by setEffects() stays.
void TutorialDemoHost::forget() {
  sounds_ = 0;
  events_.clear();
  refused_.clear();
}

}  // namespace dorvy

// TutorialDemoHost: the host of the block tutorial window's demonstration board. A demonstration's sounds go to
// the game's sound service and its analytics events to the game's analytics; its effects play on the window's own
// effect layer and its skeletons come from the shared skeleton cache; everything else stays inside: its HUD
// calls are absorbed, and a call that would reach the stage being played, its result or continue window, the
// player's stock or progress is refused and noted, so that a tool showing the window can tell that none happened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tutorial_board/tuto_board_host.h"

namespace dorvy {

class TutorialDemoHost : public TutoHud, public TutoPlayer, public HostFlow {
 public:
  void playSound(std::string_view name) override;
  void sendEvent(std::string_view name, std::string_view key, std::string_view value) override;

  // What no demonstration may reach: each is refused and noted.
  void showResult(bool won, int stars, int score) override;
  void offerContinue(int failCount, std::function<void(bool accepted)> answer) override;
  void changeStock(int itemCode, int delta) override;
  void butlerStageChosen() override;
  void videoBoosterUsed() override;
  void beginWin(int stage) override;
  void payWinSoFar(int stage, int stars, int coins, int piggyMoves, bool hasMission) override;
  void setRetryCount(bool reset) override;
  void armBubbleGun() override;
  void lessonItemUsed(int item) override;
  void flyGivenItem(int item, engine::Vec2 from) override;
  void markGiftGiven(std::string_view key) override;

  // The window's own effect layer; null leaves the board to run the effects' callbacks itself.
  BoardEffects* effects() const override { return effects_; }
  void setEffects(BoardEffects* effects) { effects_ = effects; }
  engine::SkeletonAnimation* playSkeleton(const SkeletonShow& show) override;
  engine::SkeletonAnimation* addSkeleton(const std::string& directory, const std::string& name, engine::Node* parent,
                                         int z) override;

  int sounds() const { return sounds_; }
  const std::vector<std::string>& events() const { return events_; }
  // The refused calls, by name, in the order they came.
  const std::vector<std::string>& refused() const { return refused_; }
  void forget();

 private:
  void refuse(std::string_view call);
  BoardEffects* effects_ = nullptr;
  int sounds_ = 0;
  std::vector<std::string> events_;
  std::vector<std::string> refused_;
};

}  // namespace dorvy

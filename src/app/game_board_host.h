// The board's host in the game: the play-action flags live in GameManager, the HUD, the collect flights, the
// result window and the continue offer in UIManager's windows, sounds and analytics in GameManager. One instance
// serves the one board.
#pragma once

#include <vector>

#include "board/board_host.h"
#include "engine/node.h"

namespace dorvy {

class GameBoardHost : public HostHud, public HostPlayer, public HostFlow {
 public:
  static GameBoardHost& get();

  void setBoardActionBusy(bool busy) override;
  void setTurnActionBusy(bool busy) override;
  bool boardActionBusy() const override;
  bool turnActionBusy() const override;

  void updateMissionCount(int missionCode) override;
  void updateMoves(int) override {}
  void updateScore(int) override {}
  void playCharacterFace(int face) override;
  void clearItemSelection() override;
  void setHudMode(HudMode mode) override;
  bool tutorialShown() const override;
  void flyToMission(int missionCode, engine::Vec2 from, std::function<void()> arrived) override;
  int flightsInProgress() const override;
  void playSound(std::string_view name) override;
  void showResult(bool won, int stars, int score) override;
  void offerContinue(int failCount, std::function<void(bool accepted)> answer) override;
  void sendEvent(std::string_view name, std::string_view key, std::string_view value) override;
  int stock(int itemCode) const override;
  void changeStock(int itemCode, int delta) override;
  void reportCollection(int kind, int special, int count) override;
  void butlerStageChosen() override;
  bool stageClearedBefore(int stage) const override;
  int furthestStage() const override;
  rules::BoosterChoice startBoosterChoice() const override;
  void videoBoosterUsed() override;
  bool playsEndless() const override;
  void beginWin(int stage) override;
  void payWinSoFar(int stage, int stars, int coins, int piggyMoves, bool hasMission) override;

  void fiveMovesWarning() override;
  void resetGauges() override;
  int effectsRunning() const override;
  void playMusic(std::string_view name) override;
  void stopMusic() override;
  void armBubbleGun() override;
  void bubbleGunDone() override;
  void flyGaugeSparks(engine::Vec2 from, int count) override;
  bool resultShown() const override;
  void setRetryCount(bool reset) override;

  bool enterStage(const std::function<void()>& build, float delay) override;
  bool beginStartItems() override;
  int butlerStep() const override;
  void fillButlerBasket(engine::Node* basket, int step) override;
  bool carryStartBoosters(std::vector<engine::Vec2>& cells) override;
  std::optional<engine::Vec2> itemButtonPoint(int item) const override;
  std::optional<engine::Vec2> bubbleSource() const override;
  void playBubbleSound() override;
  void refreshHud() override;
  void lessonItemUsed(int item) override;
  void flyGivenItem(int item, engine::Vec2 from) override;
  bool lessonTouch(TouchPhase phase, engine::Vec2 at) override;
  BoardEffects* effects() const override;
  engine::SkeletonAnimation* playSkeleton(const SkeletonShow& show) override;
  engine::SkeletonAnimation* addSkeleton(const std::string& directory, const std::string& name, engine::Node* parent,
                                         int z) override;

 private:
  // One carrier node a flight, under the game; it goes when the flight lands, and with the game when the game ends.
  std::vector<engine::Handle<engine::Node>> flights_;
};

}  // namespace dorvy

// TutoBoardHost: the demonstration board's door outward. It answers what the board asks of the rest of the game
// quietly by default (no HUD, no result, no stock), and adds the two questions only this board asks: whether a
// lesson's one-time item gift was given, and remembering that it was. The block tutorial window gives the board a
// host of its own built on this one, so that a demonstration's sounds and events go out while nothing of it
// reaches the stage being played, its windows, or the player's stock and progress.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "board/board_host.h"

namespace dorvy {

class TutoBoardHost : public BoardHost {
 public:
  void setBoardActionBusy(bool b) override { boardBusy_ = b; }
  void setTurnActionBusy(bool b) override { turnBusy_ = b; }
  bool boardActionBusy() const override { return boardBusy_; }
  bool turnActionBusy() const override { return turnBusy_; }
  void updateMissionCount(int) override {}
  void updateMoves(int) override {}
  void updateScore(int) override {}
  void playCharacterFace(int) override {}
  void clearItemSelection() override {}
  void setHudMode(HudMode) override {}
  bool tutorialShown() const override { return false; }
  void flyToMission(int, engine::Vec2, std::function<void()> arrived) override {
    if (arrived) arrived();
  }
  int flightsInProgress() const override { return 0; }
  void playSound(std::string_view) override {}
  void showResult(bool, int, int) override {}
  void offerContinue(int, std::function<void(bool)>) override {}
  void sendEvent(std::string_view, std::string_view, std::string_view) override {}
  int stock(int) const override { return 0; }

  // A removed block is told to the board that owns the host, as a count of its colour; the daily collection event
  // of the real game hears nothing of it.
  void reportCollection(int kind, int special, int count) final {
    if (special == 0 && colourRemoved_)
      for (int i = 0; i < count; ++i) colourRemoved_(kind);
  }
  void onColourRemoved(std::function<void(int kind)> counted) { colourRemoved_ = std::move(counted); }

  // A lesson's one-time gift under a settings key was given before; a host without a store has given it.
  virtual bool giftGiven(std::string_view /*key*/) const { return true; }
  virtual void markGiftGiven(std::string_view /*key*/) {}

 private:
  std::function<void(int kind)> colourRemoved_;
  bool boardBusy_ = false;
  bool turnBusy_ = false;
};

}  // namespace dorvy

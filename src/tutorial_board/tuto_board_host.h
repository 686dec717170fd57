// TutoBoardHost: the demonstration board's door outward, in the main board's three parts. It answers what the
// board asks of the rest of the game quietly by default (no HUD, no result, no stock): its HUD part hands the
// collection flights and mission counts back to the board that owns it, and its player part the colours removed,
// and adds the two questions only this board asks: whether a lesson's one-time item gift was given, and
// remembering that it was. The block tutorial window gives the board a host of its own built on these parts, so
// that a demonstration's sounds and events go out while nothing of it reaches the stage being played, its
// windows, or the player's stock and progress.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "board/board_host.h"

namespace dorvy {

// The HUD part: nothing shows on the HUD of the stage being played.
class TutoHud : public QuietHud {
 public:
  // A collection's flight is shown by the board that owns the host, on the board, and arrives when the board's
  // show is over; the HUD of the stage being played sees none of it. With no board listening it arrives at once.
  using Flight = std::function<void(int missionCode, engine::Vec2 from, std::function<void()> arrived)>;
  void flyToMission(int missionCode, engine::Vec2 from, std::function<void()> arrived) final {
    if (flight_)
      flight_(missionCode, from, std::move(arrived));
    else if (arrived)
      arrived();
  }
  void onFlight(Flight shown) { flight_ = std::move(shown); }

  // A mission's count changed on the board: the board that owns the host keeps its own counters by it.
  void updateMissionCount(int missionCode) final {
    if (missionCounted_) missionCounted_(missionCode);
  }
  void onMissionCount(std::function<void(int missionCode)> counted) { missionCounted_ = std::move(counted); }

 private:
  Flight flight_;
  std::function<void(int missionCode)> missionCounted_;
};

// The player's part: no result, stock or progress of the real player.
class TutoPlayer : public QuietPlayer {
 public:
  // A continue offer is never answered: a demonstration has no stage to continue.
  void offerContinue(int, std::function<void(bool)>) override {}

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
};

// The demonstration board's host as one value: its HUD and player parts are the demonstration's own, its flow part
// any flow (the quiet defaults unless the owner has its own effects and skeletons).
using TutoBoardHost = HostParts<TutoHud, TutoPlayer, HostFlow>;

// The demonstration board's own host until its owner gives one: quiet, the board's own hooks aside.
struct QuietTutoHost {
  TutoHud hud;
  TutoPlayer player;
  HostFlow flow;

  TutoBoardHost refs() { return {hud, player, flow}; }
};

}  // namespace dorvy

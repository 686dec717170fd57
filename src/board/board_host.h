// The board's door outward, in three interfaces grouped by who answers them: HostHud (the HUD, its play-action
// flags, icons flying to it, its points and sounds), HostPlayer (the result, the continue offer, analytics, the
// player's stock and the win's payment) and HostFlow (the stage's screen change and start items, the turn's HUD
// steps, music, lessons, the effects over the screen and the skeleton cache). A family takes only the part it asks
// of; BoardHostRefs hands the three around together where the board is given "its host". Everything goes through
// here, so that the board can run in a test or in another screen with a host of its own. The game's host
// forwards to GameManager and UIManager.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/boosters.h"
#include "engine/types.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

namespace dorvy {

class BoardEffects;
struct SkeletonShow;

// The HUD layouts the board asks for, by the game's numbering of them.
enum class HudMode { BoardBuilt = 2, StageOver = 3, PlayAfterIntro = 4, StageChosen = 12 };

// The phases of a touch handed on to a lesson that runs over the board.
enum class TouchPhase { Began, Moved, Ended };

// What the board shows on the HUD: the play-action flags, the counters and faces, icons flying to it, its
// points and sounds.
class HostHud {
 public:
  virtual ~HostHud() = default;

  // ---- Play-action flags: the moving flag (blocks settle) and the turn flag (a turn resolves) -----------------
  virtual void setBoardActionBusy(bool busy) = 0;
  virtual void setTurnActionBusy(bool busy) = 0;
  virtual bool boardActionBusy() const = 0;
  virtual bool turnActionBusy() const = 0;

  // ---- HUD -------------------------------------------------------------------------------------------------------
  // Recount the mission entries; `missionCode` > 0 pulses that entry.
  virtual void updateMissionCount(int missionCode) = 0;
  virtual void updateMoves(int movesLeft) = 0;
  virtual void updateScore(int score) = 0;
  // The HUD character's face: 2 a special was made, 3 the ending starts, 4 the ending ends.
  virtual void playCharacterFace(int face) = 0;
  // The HUD's item selection is switched off.
  virtual void clearItemSelection() = 0;
  virtual void setHudMode(HudMode mode) = 0;
  // A window, the tutorial guide or the focus tutorial covers the board.
  virtual bool tutorialShown() const = 0;

  // ---- Flights: an icon flies from a board position (world space) to its HUD slot; `arrived` runs on arrival ----
  virtual void flyToMission(int missionCode, engine::Vec2 from, std::function<void()> arrived) = 0;
  // Icons of any kind still flying to the HUD.
  virtual int flightsInProgress() const = 0;

  // ---- Sound -----------------------------------------------------------------------------------------------------
  virtual void playSound(std::string_view name) = 0;

  // ---- Points on the HUD, in world space (none without a HUD) ---------------------------------------------------
  // The button of item 1 to 3, where its icon starts to the board.
  virtual std::optional<engine::Vec2> itemButtonPoint(int /*item*/) const { return std::nullopt; }
  // The point below the HUD's otter that the ending's bubbles rise from.
  virtual std::optional<engine::Vec2> bubbleSource() const { return std::nullopt; }
  virtual void playBubbleSound() {}
  // The HUD's counters show the board's figures at once, not at its next refresh.
  virtual void refreshHud() {}
};

// The player's side: the stage's result and continue offer, analytics, the stock and the win's payment.
class HostPlayer {
 public:
  virtual ~HostPlayer() = default;

  // ---- Stage end ---------------------------------------------------------------------------------------------------
  // The result window: won or lost, with the stars earned (0..3) and the score.
  virtual void showResult(bool won, int stars, int score) = 0;
  // The offer of five more moves after the moves ran out. `accepted(true)` gives the moves; false is a failure.
  virtual void offerContinue(int failCount, std::function<void(bool accepted)> answer) = 0;

  // ---- Analytics and stock -------------------------------------------------------------------------------------
  virtual void sendEvent(std::string_view name, std::string_view key, std::string_view value) = 0;
  // Items and boosters the player holds, by the game's item codes.
  virtual int stock(int itemCode) const = 0;

  // ---- The player's data (hosts without a player keep the defaults) --------------------------------------------
  // The player's stock of an item changes by `delta` (a use on the board, a lesson's gift).
  virtual void changeStock(int /*itemCode*/, int /*delta*/) {}
  // The daily collection event hears of blocks of `kind` collected or specials of `special` used.
  virtual void reportCollection(int /*kind*/, int /*special*/, int /*count*/) {}
  // A stage is chosen: the butler's streak counts it as under way.
  virtual void butlerStageChosen() {}
  // The stage has been cleared before; the furthest stage the player has reached.
  virtual bool stageClearedBefore(int /*stage*/) const { return false; }
  virtual int furthestStage() const { return 0; }
  // The start boosters the player chose for this stage, and the end of the one a video gave.
  virtual rules::BoosterChoice startBoosterChoice() const { return {}; }
  virtual void videoBoosterUsed() {}
  // The player has cleared every stage: a won stage is a replay and stores no stars.
  virtual bool playsEndless() const { return false; }
  // The win of a stage starts being paid.
  virtual void beginWin(int /*stage*/) {}
  // What the win has earned so far is paid: its stars (stored for a stage with a mission when higher than the
  // stage held), its coin blocks, and while the piggy bank is open its share for `piggyMoves` moves left.
  virtual void payWinSoFar(int /*stage*/, int /*stars*/, int /*coins*/, int /*piggyMoves*/, bool /*hasMission*/) {}
};

// The game around the stage: its screen change and start items, the turn's HUD steps, music, lessons and the
// effects over the screen.
class HostFlow {
 public:
  virtual ~HostFlow() = default;

  // ---- Turn and stage flow (hosts without a HUD keep the defaults) ---------------------------------------------
  // The HUD's five-moves warning and its low-moves item highlight.
  virtual void fiveMovesWarning() {}
  // The HUD's score and mission gauges start over.
  virtual void resetGauges() {}
  // Effects still playing over the board (the effect layer's count).
  virtual int effectsRunning() const { return 0; }
  virtual void playMusic(std::string_view) {}
  virtual void stopMusic() {}
  // The result window is open.
  virtual bool resultShown() const { return false; }
  // The stored count of tries of the stage in a row: reset after a win, one more after a failure.
  virtual void setRetryCount(bool reset) {}
  // Failures in a row since the last won stage, as the board's spawn reads them (it favours one colour from three
  // on); none unless the host counts them.
  virtual int failuresInARow() const { return 0; }
  // The bubble gun is armed: the HUD's character shows its face and the HUD throws the gun.
  virtual void armBubbleGun() {}
  // The bubble gun's shot or a fish volley is over: the gun's flag of the play actions may be cleared.
  virtual void bubbleGunDone() {}
  // Sparks fly from a position (world space) into the bubble gun's gauge, which charges the gun by one as each
  // arrives.
  virtual void flyGaugeSparks(engine::Vec2, int /*count*/) {}

  // ---- Stage start and the pre-play phase (hosts without a HUD keep the defaults) ---------------------------------
  // The screen changes from the lobby into the chosen stage and `build` runs `delay` seconds on. False when the
  // host has no screen change; the board then waits on its own.
  virtual bool enterStage(const std::function<void()>& /*build*/, float /*delay*/) { return false; }
  // Starts the butler's bonus and the chosen start boosters when either is due; their end makes the board ready.
  // False when none is due and play starts at once.
  virtual bool beginStartItems() { return false; }
  // The butler's step: how far the player's run of wins has filled the basket (0, no bonus).
  virtual int butlerStep() const { return 0; }
  // Puts the basket's fruit for a butler step into `basket`.
  virtual void fillButlerBasket(engine::Node* /*basket*/, int /*step*/) {}
  // The otter carries the start boosters to these cells (x and y as a cell's column and row) and leaves them in
  // the order it serves them. False when there is no otter to carry them.
  virtual bool carryStartBoosters(std::vector<engine::Vec2>& /*cells*/) { return false; }

  // ---- Lessons --------------------------------------------------------------------------------------------------
  // A lesson used item 1 to 3 for free: the item selection ends and the HUD hides the item's count.
  virtual void lessonItemUsed(int /*item*/) {}
  // An item given to the player flies from a point (world space) to its HUD button.
  virtual void flyGivenItem(int /*item*/, engine::Vec2 /*from*/) {}
  // While a focus lesson runs it takes the board's touches (world space); true when it took this one.
  virtual bool lessonTouch(TouchPhase, engine::Vec2) { return false; }

  // ---- Effects (none without a host) -----------------------------------------------------------------------------
  // The effects over the whole screen; null when there are none, and the board runs their callbacks itself.
  virtual BoardEffects* effects() const { return nullptr; }
  // Plays a skeleton effect; null when the skeleton is missing or there is no skeleton cache.
  virtual engine::SkeletonAnimation* playSkeleton(const SkeletonShow&) { return nullptr; }
  // A skeleton from the shared cache under `parent` at `z`, with no animation yet; null when it is missing.
  virtual engine::SkeletonAnimation* addSkeleton(const std::string& /*directory*/, const std::string& /*name*/,
                                                 engine::Node* /*parent*/, int /*z*/) {
    return nullptr;
  }
};

// The three parts of one host, as one value to hand around: each reference is the part that answers it. A host
// that implements all three gives all three; a test may give fakes of the parts it looks at and quiet others.
template <class Hud, class Player, class Flow>
struct HostParts {
  Hud& hud;
  Player& player;
  Flow& flow;

  HostParts(Hud& h, Player& p, Flow& f) : hud(h), player(p), flow(f) {}
  // Implicit, so that a host of all three parts is given as itself.
  template <class Host>
  requires std::derived_from<Host, Hud> && std::derived_from<Host, Player> && std::derived_from<Host, Flow> HostParts(
      Host& host)
      : hud(host), player(host), flow(host) {}
};

// The main board's host.
using BoardHostRefs = HostParts<HostHud, HostPlayer, HostFlow>;

// The HUD part of a host that shows nothing: the play-action flags are kept, flights arrive at once.
class QuietHud : public HostHud {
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

 private:
  bool boardBusy_ = false;
  bool turnBusy_ = false;
};

// The player's part of a host without a player: no result, a continue offer refused, no stock.
class QuietPlayer : public HostPlayer {
 public:
  void showResult(bool, int, int) override {}
  void offerContinue(int, std::function<void(bool)> answer) override {
    if (answer) answer(false);
  }
  void sendEvent(std::string_view, std::string_view, std::string_view) override {}
  int stock(int) const override { return 0; }
};

// A host that answers nothing and shows nothing: the board's own until the game gives it one. Every answer of the
// flow part has a quiet default already.
struct QuietBoardHost {
  QuietHud hud;
  QuietPlayer player;
  HostFlow flow;

  BoardHostRefs refs() { return {hud, player, flow}; }
};

}  // namespace dorvy

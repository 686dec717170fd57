// The verdict at the end of a turn, once the board is at rest and nothing is left to remove, blast or wait for:
// next area, bubble gun, the success ending and its steps, the turn over (with a reshuffle when no move is left),
// the continue offer, or a lost attempt. The turn-end family carries the verdict out.
#pragma once

namespace dorvy::rules {

struct TurnEndFacts {
  bool missionsMet = false;
  bool resultShown = false;
  bool moreAreas = false;  // MapSubIndex + 1 is below the area total
  int deleteCount = 0;     // DeleteBlockCount
  bool isPlaying = false;
  bool endingStarted = false;    // IsMakeEnding
  bool boardRunsAction = false;  // the board node runs any action
  int iconsInFlight = 0;         // icons still flying to the HUD
  bool coinMission = false;
  bool hasMission = true;  // a mission record is loaded
  int movesLeft = 0;       // move limit - moves made
  bool statueAction = false;
  bool possibleMove = true;
  bool reshuffleSpent = false;   // a reshuffle of this attempt already ran out of budget
  bool continueOffered = false;  // the offer for this running out is already open or answered
};

enum class TurnVerdict {
  Nothing,  // the result is shown, a statue is on its way, or the offer is already open
  NextArea,
  ArmBubbleGun,
  StartEnding,
  RestartMover,  // wait for the board or the icons, then look again
  EndingStep,    // set off the specials left; the stage is won when none is left and no move remains
  Reshuffle,
  TurnOver,
  OfferContinue,
  Lost,  // no move can be made even after a full reshuffle
};

struct TurnEndDecision {
  TurnVerdict verdict = TurnVerdict::Nothing;
  bool fiveMovesWarning = false;   // exactly five moves remain
  bool armBubbleGunAfter = false;  // the turn is over and the gun is charged
};

inline constexpr int kBubbleGunCharge = 80;  // deleted blocks that charge the bubble gun

TurnEndDecision decideTurnEnd(const TurnEndFacts& f);

}  // namespace dorvy::rules

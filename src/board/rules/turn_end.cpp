#include "board/rules/turn_end.h"

namespace dorvy::rules {

TurnEndDecision decideTurnEnd(const TurnEndFacts& f) {
  TurnEndDecision d;
  const bool gunCharged = f.deleteCount >= kBubbleGunCharge;
  if (f.missionsMet) {
    if (f.resultShown) return d;
    if (f.moreAreas) {
      d.verdict = TurnVerdict::NextArea;
    } else if (gunCharged && f.isPlaying) {
      d.verdict = TurnVerdict::ArmBubbleGun;
    } else {
      // Every collected icon has reached the HUD (a coin mission does not wait for them).
      const bool ticked = f.iconsInFlight == 0 || f.coinMission;
      if (!f.endingStarted && f.isPlaying && !f.boardRunsAction && ticked)
        d.verdict = TurnVerdict::StartEnding;
      else if (f.boardRunsAction || !ticked)
        d.verdict = TurnVerdict::RestartMover;
      else
        d.verdict = TurnVerdict::EndingStep;
    }
    return d;
  }
  const int movesLeft = f.hasMission ? f.movesLeft : 0;
  if (movesLeft > 0 || f.statueAction) {
    if (f.statueAction) return d;
    if (!f.possibleMove) {
      d.verdict = f.reshuffleSpent ? TurnVerdict::Lost : TurnVerdict::Reshuffle;
      return d;
    }
    d.verdict = TurnVerdict::TurnOver;
    d.fiveMovesWarning = movesLeft == 5;
    d.armBubbleGunAfter = gunCharged;
    return d;
  }
  if (gunCharged) {
    d.verdict = TurnVerdict::ArmBubbleGun;
  } else if (f.iconsInFlight > 0 && !f.coinMission) {
    // The moves are used up, but icons still flying may yet meet the missions: the offer of more moves waits for
    // them, so that a stage won by its last move is never offered (and sold) more moves under its ending.
    d.verdict = TurnVerdict::RestartMover;
  } else if (!f.continueOffered) {
    d.verdict = TurnVerdict::OfferContinue;
  }
  return d;
}

}  // namespace dorvy::rules

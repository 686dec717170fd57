/*
 * Checks decideTurnEnd, which turns a plain record of facts about a resting board into a verdict
 * on what happens next. No board is needed: each case starts from a won or a still running game
 * and changes single facts. Several facts are often set at once, so the cases also fix which of
 * them takes precedence.
 */
#include "board/rules/turn_end.h"

#include <gtest/gtest.h>

namespace dorvy::rules {
namespace {

// Moves are left on purpose, so that a verdict for a won game cannot come from having run out of
// them.
TurnEndFacts won() {
  TurnEndFacts f;
  f.missionsMet = true;
  f.isPlaying = true;
  f.movesLeft = 3;
  return f;
}

TurnEndFacts playing(int moves) {
  TurnEndFacts f;
  f.isPlaying = true;
  f.movesLeft = moves;
  return f;
}

TEST(TurnEnd, MissionsMet) {
  struct Case {
    const char* name;
    TurnEndFacts facts;
    TurnVerdict verdict;
  };
  std::vector<Case> cases;
  cases.push_back({"start", won(), TurnVerdict::StartEnding});
  TurnEndFacts f = won();
  f.resultShown = true;
  cases.push_back({"resultAlreadyShown", f, TurnVerdict::Nothing});
  f = won();
  f.moreAreas = true;
  cases.push_back({"nextArea", f, TurnVerdict::NextArea});
  f = won();
  f.deleteCount = 80;
  cases.push_back({"gunFirst", f, TurnVerdict::ArmBubbleGun});
  f = won();
  f.iconsInFlight = 2;
  cases.push_back({"iconsStillFlying", f, TurnVerdict::RestartMover});
  // The two icons from the case before are still in flight, which shows that a coin mission
  // overrides the wait.
  f.coinMission = true;
  cases.push_back({"coinMissionDoesNotWait", f, TurnVerdict::StartEnding});
  f = won();
  f.endingStarted = true;
  cases.push_back({"endingRuns", f, TurnVerdict::EndingStep});
  // endingStarted stays set from the case above, so a busy board holds back even an ending that
  // has begun.
  f.boardRunsAction = true;
  cases.push_back({"endingWaitsForTheBoard", f, TurnVerdict::RestartMover});
  for (const Case& c : cases) EXPECT_EQ(decideTurnEnd(c.facts).verdict, c.verdict) << c.name;
}

TEST(TurnEnd, TheEndingStartsOnceTheIconsHaveLanded) {
  // However many rests pass while icons fly, the ending starts at the first rest after they land.
  TurnEndFacts f = won();
  f.iconsInFlight = 1;
  for (int rest = 0; rest < 5; ++rest) EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::RestartMover);
  f.iconsInFlight = 0;
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::StartEnding);
}

TEST(TurnEnd, OutOfMovesWaitsForIconsBeforeTheOffer) {
  TurnEndFacts f = playing(0);
  f.iconsInFlight = 1;
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::RestartMover);
  f.coinMission = true;  // coins count as they leave the board
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::OfferContinue);
  f.coinMission = false;
  f.iconsInFlight = 0;
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::OfferContinue);
  f.missionsMet = true;  // the last icon met them: the ending, no offer
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::StartEnding);
}

TEST(TurnEnd, MovesLeft) {
  EXPECT_EQ(decideTurnEnd(playing(3)).verdict, TurnVerdict::TurnOver);
  EXPECT_TRUE(decideTurnEnd(playing(5)).fiveMovesWarning);
  // The warning belongs to exactly five moves, so it does not come again at four.
  EXPECT_FALSE(decideTurnEnd(playing(4)).fiveMovesWarning);
  TurnEndFacts f = playing(3);
  f.deleteCount = 90;
  // With moves left, the gun is armed through this separate flag beside the verdict. In a won game
  // or without moves, arming it is the verdict itself.
  EXPECT_TRUE(decideTurnEnd(f).armBubbleGunAfter);
  f.statueAction = true;
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::Nothing);
}

TEST(TurnEnd, NoMoveReshufflesOnceThenTheAttemptIsLost) {
  TurnEndFacts f = playing(3);
  f.possibleMove = false;
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::Reshuffle);
  // possibleMove is still false, so a board that stays stuck after its one reshuffle loses the
  // attempt.
  f.reshuffleSpent = true;
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::Lost);
}

TEST(TurnEnd, OutOfMovesOffersToContinueOncePerRunningOut) {
  TurnEndFacts f = playing(0);
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::OfferContinue);
  f.continueOffered = true;
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::Nothing);
  // A full gun comes before the offer check, so it is armed even though the offer was already
  // made.
  f.deleteCount = 80;
  EXPECT_EQ(decideTurnEnd(f).verdict, TurnVerdict::ArmBubbleGun);
  TurnEndFacts none = playing(7);
  none.hasMission = false;  // without a mission record the moves count as used up
  EXPECT_EQ(decideTurnEnd(none).verdict, TurnVerdict::OfferContinue);
}

}  // namespace
}  // namespace dorvy::rules

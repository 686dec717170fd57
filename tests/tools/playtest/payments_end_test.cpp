// Every payment a window makes, with the game ended at each step of its show: what was earned is stored with its
// mark when it is earned, so a new start finds the same goods and marks as a show played to its end, a late video
// report pays nothing, and the claim cannot be taken a second time. Ended before the moment of payment, nothing
// is paid and nothing is lost, and the claim is still there to take. A won stage pays as its ending earns: ended
// part-way, it keeps what it had earned, and a new start pays nothing more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"
#include "playtest/script.h"
#include "playtest/session.h"

namespace playtest {
namespace {

// A stored value that differs, at that moment, from the show played out (or, before the payment, from the start).
// For "UserData", "N=D" is the stars string as played out with stage N at D stars.
struct Kept {
  const char* key;
  const char* value;
};

// One moment of a show at which the game ends.
struct EndStep {
  const char* name;
  const char* play;   // the part of the show played before the end
  bool paid = true;   // the payment is stored by then
  const char* again;  // after the new start: a second try at the same claim, which must pay nothing (or, when
                      // nothing was paid yet, pays it once)
  // A win ended part-way has stored what it had earned by then and nothing else: the board that would have earned
  // the rest is gone, so a second start pays nothing more.
  std::vector<Kept> kept = {};
};

struct Payment {
  const char* name;
  const char* save;    // stored state before the first launch
  const char* show;    // from the launch to the moment of payment, with checks that it is stored there and then
  const char* finish;  // how a player leaves once the show is over
  std::vector<EndStep> steps;
};

constexpr std::size_t kStages = 2300;

// The goods and the marks of their payments.
constexpr const char* kKeys[] = {"UserCoinData",
                                 "ItemCount1",
                                 "ItemCount2",
                                 "ItemCount3",
                                 "StartItemCount1",
                                 "StartItemCount2",
                                 "StartItemCount3",
                                 "DailyRewardIndex",
                                 "LastLoginDay",
                                 "MagicPassInfo",
                                 "PropellerReward",
                                 "CeilingNumberOfRewards",
                                 "PiggyBankCoin",
                                 "GetStarCount",
                                 "UserData",
                                 "FirebaseRemoteConfigGiftVersion",
                                 "DailyADSEventWatchCount",
                                 "CeilingnNextStageNumber",
                                 "GamePlayDaily",
                                 "m_nButlerStep",
                                 "WinSettleStage"};

// A player past stage 30 whose first sights (notices, first popups, booster gifts, the season's start) are behind.
constexpr const char* kSeen =
    "set bool IsFirstOpened true\n"
    "set int Notic 1\n"
    "set int LastLoginDay 1\n"
    "set int MagicPassFewTimes 15\n"
    "set bool AdsEventOpen true\n"
    "set bool AdsEventDailyOpen true\n"
    "set bool PiggyBankOpen true\n"
    "set bool PropellerOpenPopup true\n"
    "set bool m_isButlerTutorial true\n"
    "set bool StartItem_FirstOpened_1 true\n"
    "set bool StartItem_FirstOpened_2 true\n"
    "set bool StartItem_FirstOpened_3 true\n"
    "set int UserCoinData 3000\n";

const std::vector<Payment>& payments() {
  static const std::vector<Payment> table = {
      // The day's calendar: the reward and the claimed day at the tap; the same day does not open it again.
      {"CalendarClaim",
       "set int LastLoginDay 28\nset text UserData 333333333\n",
       "wait 5\nexpect window UIDailyReward\ntap 360 270\nexpect key DailyRewardIndex 1\nexpect key ItemCount1 1\n",
       "wait 1\nback\n",
       {{"AtTheTap", "", true, "expect closed UIDailyReward\n"},
        {"AsTheRewardFlies", "wait 1.5\n", true, "expect closed UIDailyReward\n"},
        {"AfterTheFlight", "wait 4\n", true, "expect closed UIDailyReward\n"}}},
      // The calendar's video doubles the day's reward when the host reports it watched.
      {"CalendarVideo",
       "set int LastLoginDay 28\nset text UserData 333333333\n",
       "wait 5\ntap 360 270\nwait 3.5\ntap 360 370\nhost RewardTypeCall 1\nexpect key ItemCount1 2\n",
       "wait 1\nback\n",
       {{"AtTheReport", "", true, "expect closed UIDailyReward\n"},
        {"AsTheRewardFlies", "wait 1\n", true, "expect closed UIDailyReward\n"},
        {"AfterTheFlight", "wait 4\n", true, "expect closed UIDailyReward\n"}}},
      // The coin window's video: 100 coins.
      {"CoinWindowVideo",
       "set text UserData 333333333\n",
       "wait 5\npress stage_button.png\nwait 0.6\npress ui_2_bottom.png\nhost RewardTypeCall 1\n"
       "expect key UserCoinData 3100\n",
       "press comm_x.png\n",
       {{"AtTheReport", "", true, ""},
        {"AsTheCoinsFly", "wait 0.3\n", true, ""},
        {"AfterTheFlight", "wait 3\n", true, ""}}},
      // Three start boosters for 650 coins in the start window.
      {"StartBoosterOffer",
       "set text UserData 333333333\n",
       "wait 6\npress bt_play.png\nwait 1\ntap 360 662\nwait 1\npress popup_bt.png\nexpect key StartItemCount2 3\n"
       "expect key UserCoinData 2250\n",
       "back\n",
       {{"AtThePress", "", true, ""},
        {"AsTheBoostersFly", "wait 0.5\n", true, ""},
        {"AfterTheFlight", "wait 2\n", true, ""}}},
      // Three of an item for coins during play.
      {"ItemOffer",
       "set text UserData 333333333333\n",
       "wait 5\nstage 12\nclose lesson\npress play_item_2_on.png\nwait 1\npress popup_bt.png\nexpect key ItemCount2 3\n"
       "expect key UserCoinData 1500\n",
       "",
       {{"AtThePress", "", true, ""},
        {"AsTheItemsFly", "wait 0.5\n", true, ""},
        {"AfterTheFlight", "wait 3\n", true, ""}}},
      // Five more moves for 800 coins when the moves run out.
      {"Continue",
       "set text UserData 333333333\n",
       "wait 5\nstage 10\nclose lesson\nswap 0 0 1 0\nwait 1.5\nexpect window UIBuyGameItem\npress bt_play.png\n"
       "expect key UserCoinData 2200\n",
       "",
       {{"AtThePress", "", true, ""},
        {"AsTheMovesFly", "wait 0.3\n", true, ""},
        {"AfterTheFlight", "wait 2\n", true, ""}}},
      // The star reward box pays its card when it opens; the back key collects.
      {"CardDraw",
       "set text UserData 333333333\n",
       "wait 5\nopen UIRewardBox 1\nexpect key UserCoinData 3200\n",
       "back\n",
       {{"AtTheOpening", "", true, ""},
        {"AsTheBoxOpens", "wait 1.2\ntap 360 640\nwait 0.5\n", true, ""},
        {"WithTheCardShown", "wait 1.2\ntap 360 640\nwait 3\n", true, ""}}},
      // The reward box's video doubles its card.
      {"CardDrawVideo",
       "set text UserData 333333333333333\n",
       "wait 5\nopen UIRewardBox 1\nwait 1.2\npress exit_bt_02.png\nwait 4\npress popup_bt.png\nhost RewardTypeCall 1\n"
       "expect key UserCoinData 3400\n",
       "back\n",
       {{"AtTheReport", "", true, ""},
        {"AsTheRewardFlies", "wait 0.5\n", true, ""},
        {"AfterTheFlight", "wait 3\n", true, ""}}},
      // The roulette: nothing is won while it spins; the prize is stored with the day when the wheel stops.
      {"Roulette",
       "set text UserData 333333333\n",
       "wait 5\nopen UIDailyGift\nwait 1\npress bt_play.png\n",
       "",
       {{"WhileItSpins", "wait 3\n", false, ""},
        {"AsTheWheelStops", "wait 7.5\n", true, ""},
        {"AsThePrizeFlies", "wait 8.5\n", true, ""}}},
      // The roulette's video doubles the prize it has stored.
      {"RouletteVideo",
       "set text UserData 333333333\n",
       "wait 5\nopen UIDailyGift\nwait 1\npress bt_play.png\nwait 7.5\npress popup_bt.png\nhost RewardTypeCall 1\n",
       "",
       {{"AtTheReport", "", true, ""},
        {"AsItCloses", "wait 0.3\n", true, ""},
        {"AfterwardsInTheLobby", "wait 3\n", true, ""}}},
      // The daily video event: its booster and 200 coins as the video is counted.
      {"DailyVideoEvent",
       "set text UserData 3333333333333333333333333\n",
       "wait 6\nopen GamePopupADSEvent\nwait 1\npress bt_play_ad.png\nhost RewardTypeCall 1\n"
       "expect key DailyADSEventWatchCount 1\nexpect key UserCoinData 3200\n",
       "back\n",
       {{"AtTheReport", "", true, ""},
        {"AsTheRewardFlies", "wait 1\n", true, ""},
        {"AfterTheFlight", "wait 4\n", true, ""}}},
      // The booster offer before a stage: a booster for a video, used in the stage it starts and never stocked.
      {"BoosterForVideo",
       "set text UserData 3333333333333333333333333\n",
       "wait 6\npress bt_play.png\nwait 1\npress Play\nwait 1\nexpect popups 18\npress bt_play_ad.png\n"
       "host RewardTypeCall 1\n",
       "",
       {{"AtTheReport", "", true, ""}, {"AsTheStageStarts", "wait 1\n", true, ""}, {"InPlay", "wait 4\n", true, ""}}},
      // The lives window: a heart for a video, or for 200 coins.
      {"LivesVideo",
       "set text UserData 333333333333333\nset int HeartTime 1803895000\n",
       "wait 5\nopen UINeedHeart 0\nwait 0.6\ntap 502 568\nhost RewardTypeCall 1\nexpect key HeartTime 1803893200\n",
       "",
       {{"AtTheReport", "", true, ""},
        {"AsItCloses", "wait 0.3\n", true, ""},
        {"AfterwardsInTheLobby", "wait 2\n", true, ""}}},
      {"LivesForCoins",
       "set text UserData 333333333333333\nset int HeartTime 1803895000\n",
       "wait 5\nopen UINeedHeart 0\nwait 0.6\ntap 218 568\nexpect key HeartTime 1803893200\n"
       "expect key UserCoinData 2800\n",
       "",
       {{"AtThePress", "", true, ""},
        {"AsItCloses", "wait 0.3\n", true, ""},
        {"AfterwardsInTheLobby", "wait 2\n", true, ""}}},
      // The season pass's free reward, claimed once.
      {"SeasonPassClaim",
       "set text UserData 111111111111111111111111111111\nset text MagicPassInfo \"1_1_3_0_0#2_0_1_0_0\"\n",
       "wait 6\npress homebanner_board.png\nwait 2\npress Claim\nexpect key UserCoinData 3125\n",
       "press comm_x.png\n",
       {{"AtThePress", "", true, "press homebanner_board.png\nwait 3\n"},
        {"AsTheRewardFlies", "wait 0.5\n", true, "press homebanner_board.png\nwait 3\n"},
        {"AfterTheFlight", "wait 4\n", true, "press homebanner_board.png\nwait 3\n"}}},
      // The propeller's prize at the end of the popup's fill, with its mark.
      {"PropellerPrize",
       "clock 2027-02-28T20:00:00\nset int LastLoginDay 28\nset int MagicPassFewTimes 14\n"
       "set text UserData 333333333333333333333333333333333333333\n"
       "set int PropellerWDay 0\nset int PropellerYDay 58\nset int PropellerUserHaveCount 3\n",
       "wait 8\ntap 625 1056\n",
       "",
       {{"WhileItFills", "wait 0.3\n", false, "tap 625 1056\nwait 4\n"},
        {"AsItPays", "wait 1.3\nexpect key PropellerReward true\n", true, "tap 625 1056\nwait 4\n"},
        {"AfterTheShow", "wait 4\n", true, "tap 625 1056\nwait 4\n"}}},
      // The endless mode's gauge reward.
      {"EndlessReward",
       "set text UserData @ALL@\nset bool ceilingsystemTutorial true\nset int CeilingVersion 1\n"
       "set int CeilingnNextStageNumber 1236\nset int ceilingSystemUseStage 1236\n"
       "set int CeilingLastNumberOfRewards 1\nset int nConditionHaveClearCount 2\n",
       "wait 8\ntap 102 720\nwait 1\nexpect text 3/3\npress Claim\nexpect key UserCoinData 3100\n"
       "expect key CeilingNumberOfRewards 1\n",
       "press comm_x.png\n",
       {{"AtThePress", "", true, "tap 102 720\nwait 5\n"},
        {"AsTheRewardFlies", "wait 0.5\n", true, "tap 102 720\nwait 5\n"},
        {"WithTheNextGauge", "wait 4\n", true, "tap 102 720\nwait 5\n"}}},
      // The remote gift: its goods with its version at the press of its button.
      {"RemoteGift",
       "set text UserData 333333333\n",
       "host fnFireBaseRemoteConfigGiftJNI 9_7_500_8_30_201_202\nwait 4\nexpect text Event\npress OK\n"
       "expect key FirebaseRemoteConfigGiftVersion 9\nexpect key UserCoinData 3500\n",
       "",
       {{"AtThePress", "", true, "host fnFireBaseRemoteConfigGiftJNI 9_7_500_8_30_201_202\nwait 4\n"},
        {"AsTheGoodsFly", "wait 0.3\n", true, "host fnFireBaseRemoteConfigGiftJNI 9_7_500_8_30_201_202\nwait 4\n"},
        {"AfterTheFlight", "wait 3\n", true, "host fnFireBaseRemoteConfigGiftJNI 9_7_500_8_30_201_202\nwait 4\n"}}},
      // A won stage: the result stores its stars, the gauge's share and the piggy bank's coins as it settles.
      {"StageWin",
       "set text UserData 33333\nset int PiggyBankCoin 1200\n",
       "wait 6\nstage 13\nswap 0 0 1 0\n",
       "",
       {{"AsTheResultOpens", "wait 5\n", true, ""}, {"AsTheResultCounts", "wait 18.5\n", true, ""}}},
      // The same win step by step. The winning move pays the gauge the star of its score and the piggy bank its
      // share (the one for no moves left, as the ending uses them all); the ending's first rest pays the stars its
      // specials add, and the gauge they fill pays the box's card; the piggy show and the result only count up.
      {"StageWinEnding",
       "set text UserData 33333\nset int PiggyBankCoin 1200\nset int GetStarCount 18\n",
       "wait 6\nstage 13\ndrag 0 0 1 0\nwait 1\nexpect key GetStarCount 19\nexpect key PiggyBankCoin 1450\n"
       "expect key WinSettleStars 1\n",
       "wait 30\n",
       {{"AtTheWinningMove",
         "",
         false,
         "relaunch\nwait 7\n",
         {{"GetStarCount", "19"}, {"PiggyBankCoin", "1450"}, {"UserData", "13=1"}, {"GamePlayDaily", "true"}}},
        {"AsTheMovesTurnIntoSpecials",
         "wait 5\n",
         false,
         "relaunch\nwait 7\n",
         {{"GetStarCount", "19"}, {"PiggyBankCoin", "1450"}, {"UserData", "13=1"}, {"GamePlayDaily", "true"}}},
        {"AsTheSpecialsGoOff", "wait 13\nexpect key GetStarCount 1\n", true, "relaunch\nwait 7\n"},
        {"InThePiggyShow", "wait 22.5\n", true, "relaunch\nwait 7\n"},
        {"BeforeTheResultOpens", "wait 24.5\nexpect closed UIResultWnd\n", true, "relaunch\nwait 7\n"},
        {"AsTheResultCounts", "wait 27\nexpect window UIResultWnd\n", true, "relaunch\nwait 7\n"},
        {"AfterTheResult", "wait 33\n", true, "relaunch\nwait 7\n"}}},
      // A tap skips the ending: the skip's score and the moves it leaves are final, and so is the piggy bank's
      // share for those moves, paid at the skip.
      {"StageWinSkipped",
       "set text UserData 33333\nset int PiggyBankCoin 1200\nset int GetStarCount 18\n",
       "wait 6\nstage 13\ndrag 0 0 1 0\nwait 2.5\ntap 360 640\nexpect key PiggyBankCoin 1830\n"
       "expect key GetStarCount 1\n",
       "wait 30\n",
       {{"AtTheSkip", "", true, "relaunch\nwait 7\n"},
        {"InThePiggyShow", "wait 2\n", true, "relaunch\nwait 7\n"},
        {"AsTheResultCounts", "wait 8\nexpect window UIResultWnd\n", true, "relaunch\nwait 7\n"}}},
      // A replay past stage 30 whose first star fills the gauge, with two coin blocks beside its line: the box's
      // card and the butler's step are paid at the winning move, and the coins as they land.
      {"StageWinCoinsAndBox",
       "set text UserData 3333333333333333333333333333333\nset int PiggyBankCoin 1200\nset int GetStarCount 19\n",
       "wait 6\nstage 14\ndrag 0 0 1 0\nwait 1\nexpect key GetStarCount 0\nexpect key m_nButlerStep 1\n",
       "wait 30\n",
       {{"AtTheWinningMove", "", true, "relaunch\nwait 7\n", {{"GetStarCount", "0"}, {"UserCoinData", "3100"}}},
        {"AsTheCoinsLand", "wait 1\n", true, "relaunch\nwait 7\n", {{"GetStarCount", "0"}}},
        {"AsTheSpecialsGoOff", "wait 13\n", true, "relaunch\nwait 7\n"},
        {"AsTheResultCounts", "wait 27\n", true, "relaunch\nwait 7\n"},
        {"WithTheBoxOpen", "wait 30\nexpect window UIRewardBox\n", true, "relaunch\nwait 7\n"}}},
  };
  return table;
}

struct Case {
  const Payment* payment;
  const EndStep* step;
};

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const Payment& p : payments()) {
    for (const EndStep& s : p.steps) all.push_back({&p, &s});
  }
  return all;
}

using Values = std::map<std::string, std::string>;

// `base` with a step's kept values over it.
Values withKept(Values base, const Values& played, const std::vector<Kept>& kept) {
  for (const Kept& k : kept) {
    const std::string value = k.value;
    const auto equals = value.find('=');
    if (std::string(k.key) == "UserData" && equals != std::string::npos) {
      std::string stars = played.at("UserData");
      const auto stage = static_cast<std::size_t>(std::stoi(value.substr(0, equals)));
      if (stage >= 1 && stage <= stars.size()) stars[stage - 1] = value[equals + 1];
      base[k.key] = stars;
    } else {
      base[k.key] = value;
    }
  }
  return base;
}

// The keys whose values differ, as "key: got, wanted".
std::string differences(const Values& got, const Values& want) {
  std::string out;
  for (const auto& [key, value] : want) {
    const auto found = got.find(key);
    const std::string now = found == got.end() ? "" : found->second;
    if (now != value) out += key + ": \"" + now + "\", wanted \"" + value + "\"\n";
  }
  return out;
}

class PaymentEnd : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    engine::setLogSink([](std::string_view) {});
  }
  void TearDown() override { engine::setLogSink(nullptr); }

  static std::filesystem::path package() {
    const char* p = std::getenv("DORVY_PACKAGE");
    return p ? p : "";
  }
  // Runs script lines on the session; a failed line fails the test with its message.
  static void run(Session& s, const std::string& lines, const std::string& what) {
    std::istringstream in(lines);
    std::ostringstream out, err;
    ASSERT_EQ(runScript(in, what, s, out, err), 0) << what << ": " << err.str();
  }
  static Values read() {
    Values v;
    for (const char* key : kKeys) v[key] = engine::Settings::get().getText(key);
    // The stars string as the game reads it: the stages without stars at its end are padding, written or not.
    std::string& stars = v["UserData"];
    stars.erase(stars.find_last_not_of('0') + 1);
    return v;
  }
  static void prepare(Session& s, const Payment& p) {
    s.setOverlay(package().parent_path() / "fixtures");
    std::string save = p.save;
    // "@ALL@" stands for a record of every stage cleared.
    if (auto at = save.find("@ALL@"); at != std::string::npos) save.replace(at, 5, std::string(kStages, '3'));
    run(s, std::string("seed 3\n") + kSeen + save + "launch\n", "launch");
  }
};

TEST_P(PaymentEnd, KeepsWhatWasPaidAndPaysNothingTwice) {
  const Payment& p = *GetParam().payment;
  const EndStep& step = *GetParam().step;
  // The show played to its end, left as a player leaves it, and the game started again.
  Values played;
  {
    Session s{package()};
    ASSERT_NO_FATAL_FAILURE(prepare(s, p));
    ASSERT_NO_FATAL_FAILURE(
        run(s, std::string(p.show) + "wait 10\n" + p.finish + "wait 2\nrelaunch\nwait 7\n", "the whole show"));
    played = read();
  }
  Session s{package()};
  ASSERT_NO_FATAL_FAILURE(prepare(s, p));
  const Values before = read();
  ASSERT_NO_FATAL_FAILURE(run(s, std::string(p.show) + step.play, "the show"));
  ASSERT_NO_FATAL_FAILURE(run(s, "relaunch\nwait 7\n", "the new start"));
  const Values want = withKept(step.paid ? played : before, played, step.kept);
  EXPECT_EQ(differences(read(), want), "") << "after the new start";
  // A video report that arrives late, for whatever was offered before the end.
  ASSERT_NO_FATAL_FAILURE(run(s, "host RewardTypeCall 1\nwait 1\n", "a late video"));
  EXPECT_EQ(differences(read(), want), "") << "after a late video";
  if (step.again && *step.again) {
    ASSERT_NO_FATAL_FAILURE(run(s, step.again, "a second try"));
    EXPECT_EQ(differences(read(), step.kept.empty() ? played : want), "") << "after a second try";
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.payment->name) + "_" + info.param.step->name;
}

INSTANTIATE_TEST_SUITE_P(EveryPaymentAndStep, PaymentEnd, ::testing::ValuesIn(cases()), caseName);

}  // namespace
}  // namespace playtest

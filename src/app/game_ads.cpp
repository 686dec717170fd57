// GameAds: when an interstitial is due, starting a rewarded video, paying its reward when the
// host reports it watched to the end, and the banner. The window or popup that offers a video sets RewardAD_Type
// first; the payment goes by that code alone.
#include "app/game_ads.h"
#include "app/bridge/host_bridge.h"
#include "app/game_manager.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/save_keys.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_simple_windows.h"

namespace dorvy {
namespace {

// Interstitials wait until this many stages are cleared in a row, and this long after the last one.
constexpr int kInterstitialFromStages = 10;
constexpr float kInterstitialGap = 90.0f;
// The coin sound of a video's coins follows the flight of the coins.
constexpr float kCoinSoundDelay = 1.0f;
// Five more moves for a continue by video.
constexpr int kContinueMoves = 5;

// Popups that pay a video of their own.
constexpr int kDailyVideoEventPopup = 10;
constexpr int kBoosterForVideoPopup = 18;

engine::Vec2 visibleCentre() {
  engine::Rect r = engine::Director::get().visibleRect();
  return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

UIMainHud* hud() {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  return ui ? ui->getUIMainHudWnd() : nullptr;
}

bool continueOfferUp(const UIBuyGameItem& offer) {
  const int kind = offer.offerKind();
  return offer.isVisible() && !offer.isClosing() &&
         (kind == UIBuyGameItem::kContinue || kind == UIBuyGameItem::kContinueVideo);
}

}  // namespace

GameAds::GameAds(GameManager& game) : game_(game) {
  const engine::Settings& settings = engine::Settings::get();
  if (!settings.getBool(SaveKeys::kRewardVideoPending)) return;
  RewardVideoOutstanding = true;
  FromEarlierRun = true;
  RewardAD_Type = settings.getInt(SaveKeys::kRewardVideoPendingType);
  engine::log("a rewarded video of type {} shown before this start is still to be reported", RewardAD_Type);
}

void GameAds::storeOutstanding(bool outstanding) {
  engine::Settings& settings = engine::Settings::get();
  if (outstanding) {
    settings.setBool(SaveKeys::kRewardVideoPending, true);
    settings.setInt(SaveKeys::kRewardVideoPendingType, RewardAD_Type);
  } else {
    settings.erase(SaveKeys::kRewardVideoPending);
    settings.erase(SaveKeys::kRewardVideoPendingType);
  }
}

bool GameAds::ShowAd_TimeCheck(int) {
  if (UserSaveData::getInstance()->Find_Now_MapIndex() < kInterstitialFromStages) {
    game_.setAdShowTime(0);
    game_.setAdShowTime_Resume(0);
    return true;
  }
  if (game_.getAdShowTime() < kInterstitialGap) return true;
  game_.setAdShowTime(0);
  game_.setAdShowTime_Resume(0);
  game_.setIsNoShowAdResume(true);
  HostBridge::get().ShowADs(HostBridge::kInterstitial);
  return true;
}

void GameAds::ShowAd_RewardVideo() {
  const auto noted = static_cast<int>(engine::Clock::get().now());
  UserSaveData* user = UserSaveData::getInstance();
  const bool wasReady = user->getRewardADSReady();
  user->setRewardADSReady(false);
  // The video and what it pays are on the disk before the host shows it: a report that comes after the game was
  // ended still finds them. A host that shows nothing takes the mark back.
  const bool wasOutstanding = RewardVideoOutstanding;
  storeOutstanding(true);
  engine::Settings::get().flush();
  if (!HostBridge::get().ShowADs(HostBridge::kRewardedVideo)) {
    user->setRewardADSReady(wasReady);
    if (!wasOutstanding) {
      storeOutstanding(false);
      engine::Settings::get().flush();
    }
    return;
  }
  RewardVideoOutstanding = true;
  FromEarlierRun = false;
  game_.setAdShowTime_Resume(0);
  RewardVideoShowTime = noted;
  engine::Settings::get().setInt("RewardVideoShowTime", RewardVideoShowTime);
  engine::Settings::get().flush();
}

void GameAds::get_AD_Reward_Type(int) {
  // One payout for each video shown (the host's own code plays no part): a repeated report has no video behind it.
  if (!RewardVideoOutstanding) {
    engine::log("a video reward reported with no video outstanding pays nothing");
    return;
  }
  if (!payVideoReward()) {
    engine::log("the reward of type {} waits until its window is built", RewardAD_Type);
    return;
  }
  RewardVideoOutstanding = false;
  FromEarlierRun = false;
  // Stored with the payment: the flushes of one step reach the disk as one write.
  storeOutstanding(false);
  engine::Settings::get().flush();
}

bool GameAds::payVideoReward() {
  UserSaveData* user = UserSaveData::getInstance();
  UIManager* ui = UIManager::_sm_SharedUIManager;
  auto payCoins = [&](int coins) {
    user->SaveUserData_UserCoinCount(coins);
    if (ui) ui->Make_Get_Action("goods_01.png", visibleCentre(), 4, 6);
    game_.run(engine::sequence(engine::delay(kCoinSoundDelay),
                               engine::call([this] { game_.sounds().PlaySound_Effect_Sound_For_GoldCharge(); })));
  };
  // A video shown before this start finds the window that offered it built anew, with nothing of that offer in
  // it: the calendar, the gift balloon and the star box pay from what they stored; the roulette's doubling (a
  // window this build never opens) and a continue (whose board is gone) are lost with the run.
  const bool earlier = FromEarlierRun;
  switch (RewardAD_Type) {
    case 0:
      // The roulette doubles its own reward; no coins change.
      if (earlier) {
        engine::log("the roulette's doubling video of an earlier run pays nothing");
      } else if (ui && ui->getUIDailyGift()) {
        ui->getUIDailyGift()->End_Show_ADs();
      }
      return true;
    case 1:
      payCoins(150);
      break;
    case 2:
      payCoins(100);
      break;
    case 4:
      payCoins(200);
      break;
    case 3:
      if (earlier) {
        UIMainHud* h = hud();
        if (!h) return false;
        // The balloon was tapped (and its time stored) before the video: its coins are still owed.
        h->markGiftAsked();
      }
      if (UIMainHud* h = hud()) h->getJewelsAction_for_GardenAdsShow();
      break;
    case 5:
      // A continue reported after its offer was closed (the stage given up, or the game ended) belongs to no board
      // any more: five moves and a free turn would land on whatever board comes next.
      if (UIBuyGameItem* offer = ui ? ui->getUIBuyGameItem() : nullptr;
          earlier || (offer && !continueOfferUp(*offer))) {
        engine::log("a continue video reported after its offer closed pays nothing");
        break;
      }
      game_.setFailPuzzleADS(true);
      // As a continue bought with coins: the turn is over, the board takes moves again.
      game_.IsTurnActionBusy = false;
      if (PuzzlePlay* board = game_.getPuzzlePlay()) {
        board->setUserMoveCount(board->getUserMoveCount() - kContinueMoves);
        board->setUseItemCount_4(board->getUseItemCount_4() + 1);
      }
      if (ui) {
        ui->Make_Get_Action("playon_icon.png", visibleCentre(), 3, 1);
        if (UIBuyGameItem* offer = ui->getUIBuyGameItem()) offer->setShow_BuyGameItemUI(false, 0);
      }
      break;
    case 6:
      if (earlier) {
        UIRewardBox::payStoredDoubling();
      } else if (ui && ui->getUIRewardBox()) {
        ui->getUIRewardBox()->fnADSReward();
      }
      UIRewardBox::forgetStoredDoubling();
      break;
    case 7:
      if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) {
        popups->fnCompleteWatchRewardADS(kDailyVideoEventPopup);
      }
      break;
    case 8: {
      UIDailyReward* calendar = ui ? ui->getUIDailyReward() : nullptr;
      if (earlier) {
        if (!calendar) return false;
        calendar->AdsGetActionForStoredDay();
      } else if (calendar) {
        calendar->setButtonLock(true);
        calendar->AdsGetAction();
      }
      break;
    }
    case 9:
      if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) {
        popups->fnCompleteWatchRewardADS(kBoosterForVideoPopup);
      }
      break;
    case 10:
      // The lives window's video: one heart, stored at once; the window only closes.
      user->setting_UserHeart(1);
      if (UIBase* hearts = ui ? ui->windowByClass("UINeedHeart") : nullptr) hearts->setShow(false);
      break;
    default:
      break;
  }
  engine::Settings::get().setInt("UserCoinData", user->UserCoinData);
  engine::Settings::get().flush();
  UIMainHud* h = hud();
  if (h && h->isVisible()) h->tick_for_MainHud(0);
  return true;
}

void GameAds::AD_Banner_Control(bool show) {
  HostBridge& host = HostBridge::get();
  if (!(show ? host.Banner_Show() : host.Banner_Hide())) return;
  if (UIMainHud* h = hud()) h->NoBanner_Reposition(!show);
}

void GameAds::Start_Ad_Loading2() {
  if (game_.getIsFirstOpened()) AD_Banner_Control(true);
}

}  // namespace dorvy

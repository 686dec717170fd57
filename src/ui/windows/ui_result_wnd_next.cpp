// The result's buttons after a win: the coin video, Next with the chain it starts (season-pass and propeller
// progress, the lobby productions and the way back to the lobby, or the next stage's start window for a
// beginner), and the back key, which acts as Next.
#include "app/game_ads.h"
#include "app/game_analytics.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/action.h"
#include "engine/log.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_result_wnd.h"

namespace dorvy {
namespace {
// Turns a tap on Next or the back key into a single pass of the Next chain. Both entries need
// touchAble_ set and actionPlay_ clear, switch the touch off, stop the window's own actions and,
// when DelayActionGetCoin holds, fly the coins first and wait. fnNextBtn then latches nextDone_,
// closes the window and updates season-pass and propeller progress before it picks a route,
// because that outcome helps decide between the lobby and the next start window. fnNextStep is a
// separate route that runs none of that chain.
constexpr int kSeasonPassFrom = 26;
constexpr int kLobbyFrom = 10;
constexpr int kPropellerPopupFrom = 36;
constexpr int kVideoRewardType = 1;
constexpr float kScreenChange = 1.2f;
constexpr float kPopupWait = 1.5f;
constexpr int kHudLobby = 6;
constexpr float kRetryScreenChange = 3.5f;
constexpr engine::Color3B kRetryColour{75, 49, 100};

PuzzlePlay* board() { return game() ? game()->getPuzzlePlay() : nullptr; }
UIMainHud* hud() {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  return ui ? ui->getUIMainHudWnd() : nullptr;
}
void starsLater() {
  GameCalls* gm = game();
  if (gm && gm->getMagicPassInitPopup()) return;
  if (GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr()) {
    productions->fnGameProductionHomeGetStar(false);
  }
}
}  // namespace

void UIResultWnd::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (!getUITouchAble()) {
    engine::log(" UIResultWnd _bUITouchAble false");
    return;
  }
  if (actionPlay_) {
    engine::log(" UIResultWnd _bActionPlay true");
    return;
  }
  if (type != engine::ui::TouchEventType::Ended) return;
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/Bubble Tap");
  if (sender == video_.get() || sender == videoBadge_.get()) {
    // The offer fades in from scoreDone, so a tap counts once the badge's opacity is above 200 of
    // 255.
    if (!videoBadge_ || videoBadge_->opacity() <= 200 || !video_->isVisible()) return;
    if (GameCalls* gm = game()) {
      gm->ads().setRewardAD_Type(kVideoRewardType);
      gm->analytics().FirebaseAnalytics_SendLog("Watch_video1", "where", "4", "Empty", "Empty", "Empty", "Empty");
      gm->ads().ShowAd_RewardVideo();
    }
    // Once a result: the offer stays hidden until the next opening.
    setting_VideoBtn(false);
    return;
  }
  if (sender == next_.get()) {
    engine::log(" UIResultWnd _pNextButton 1");
    if (next_->opacity() <= 200) return;
    touchAble_ = false;
    // Cuts the steps still waiting on this window. Left running, the delayed
    // Show_CoinAction_for_tick would set touchAble_ again while the chain is under way.
    stopAllActions();
    if (!DelayActionGetCoin(0)) {
      engine::log(" UIResultWnd _pNextButton 1 - 1");
      fnNextBtn();
      return;
    }
    engine::log(" UIResultWnd _pNextButton 2");
    const float wait = get_Coin_Action_For_RewardBox(10);
    // get_Coin_Action_For_RewardBox has just switched the touch back on. Without this second
    // clear, another tap during the wait would stop the sequence that is to call fnNextBtn.
    touchAble_ = false;
    run(engine::sequence(engine::delay(wait), engine::call([this] { fnNextBtn(); })));
  }
}

// Follows the Next branch of touchEvent but ignores the button's opacity, so the key can act
// before Next has faded in.
void UIResultWnd::onBackKey() {
  if (!getUITouchAble() || actionPlay_) return;
  touchAble_ = false;
  stopAllActions();
  if (DelayActionGetCoin(0)) {
    const float wait = get_Coin_Action_For_RewardBox(10);
    touchAble_ = false;
    run(engine::sequence(engine::delay(wait), engine::call([this] { fnNextBtn(); })));
    return;
  }
  fnNextBtn();
}

void UIResultWnd::fnNextBtn() {
  // The chain runs once a win, whichever of the button, the back key or a coin flight's end asks first.
  if (nextDone_ || rewardBoxOpen()) return;
  // Set after the reward-box test, so a call turned away by an open box can be repeated later and
  // still run the chain.
  nextDone_ = true;
  touchAble_ = false;
  ++nextCount_;
  // Next can come before fnButlerSetting has run, since stopping the window's actions can drop the
  // pending ShowNextBtn. If the step was already taken, butlerDone_ makes this call do nothing.
  raiseButlerStep();
  GameCalls* gm = game();
  if (gm) gm->ads().ShowAd_TimeCheck(4);
  engine::log(" UIResultWnd _pNextButton 3");
  setShow_ResultUI_Succese(false);
  UserSaveData* save = UserSaveData::getInstance();
  GameData* data = GameData::getShareGameData();
  const bool propeller = data && data->fnPropellerHaveCountUpdate();
  const int cleared = save ? save->Find_Now_MapIndex() : 0;
  bool lobby = false;
  tagMAGIC_PASS_PERIOD* term = cleared > kSeasonPassFrom && data ? data->fnGetMagicPassCurrentTermInfo(true) : nullptr;
  if (term && save) {
    // A changed term is stored and its rewards set up before the current step is read, so the
    // progress below lands in the new term's steps.
    if (static_cast<unsigned short>(term->index) != save->getMagicPassFewTimes()) {
      save->fnMagicPassFewTimesUpdate(term->index);
      data->fnMagicPassRewardInfoInit(true);
    }
    tagMAGIC_PASS_REWARD* step = data->fnCurrentMagicPassInfo();
    if (step && step->state == kMagicPassCurrent) {
      // The step is changed in place, so fnMagicPassSave has to follow. With a condition of 3 and
      // progress 2, this win makes it 3 and the step is marked reached.
      ++step->progress;
      if (gm) gm->setTempStarCount(1);
      if (step->progress >= step->condition) data->fnMagicPassRewardStageUpdate(step->order, kMagicPassReached);
      data->fnMagicPassSave();
    }
    save->setMagicPassTouchLock(true);
    lobby = true;
  } else {
    engine::log(" UIResultWnd _pNextButton 4");
    // A term needs cleared above 26, past the beginner limit, so it is here that the lobby flag
    // changes the route: a propeller result sends even a cleared of 10 or below to the lobby.
    if (propeller && save) {
      save->setMagicPassTouchLock(true);
      lobby = true;
    }
  }
  const bool endless = save && save->fnMaxMapIndex();
  UIMainHud* h = hud();
  if (!lobby && !endless && cleared <= kLobbyFrom) {
    // A beginner goes straight on to the next stage's start window.
    if (save) save->setMagicPassTouchLock(false);
    // The wait runs on the HUD because this window is already closed, and the call looks the HUD
    // up again instead of keeping its pointer.
    if (h)
      h->run(engine::sequence(engine::delay(1), engine::call([] {
                                if (UIMainHud* later = hud()) later->fnStartPopupOpen(true);
                              })));
    return;
  }
  GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr();
  if (endless) {
    if (save && save->CeilingPendingClear > 0) {
      if (productions) productions->fnGameProductionHomeGetCeilingCondition(kPopupWait);
    } else {
      starsLater();
    }
  } else if ((save && save->getPropellerOpenPopup()) || cleared < kPropellerPopupFrom || propeller) {
    starsLater();
  } else if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) {
    // Left for a save that is not endless, with cleared at 36 or more, no popup flag and no
    // propeller result; 35 still goes to starsLater. The 1.5 second wait outlasts the 1.2 given to
    // the screen change.
    popups->run(engine::sequence(engine::delay(kPopupWait), engine::call([] {
                                   GamePopupMgr* later = GamePopupMgr::getShareGamePopupMgr();
                                   if (later) later->fnGamePopupPropeller(true, false, true);
                                   // A popup that did not open would leave the lobby locked: the stars go on.
                                   if (!later || !later->isOpen(GamePopupMgr::kPopupPropeller)) {
                                     if (GameProductionMgr* p = GameProductionMgr::getShareGameProductionMgr()) {
                                       p->fnGameProductionHomeGetStar(true);
                                     }
                                   }
                                 })));
  }
  if (gm) {
    gm->MoveScreen_Action({0, 0, 0}, {75, 49, 100}, engine::call([this] { run_Go_StageUI(); }), kScreenChange);
  }
  if (h) {
    h->ActionGetCoin(kScreenChange);
    h->setting_Mode(kHudLobby);
  }
}

void UIResultWnd::run_Go_StageUI() {
  if (GameCalls* gm = game()) gm->setBackground_Blur_set(false);
}

// Works for both outcomes through success_. Neither branch sets nextDone_ or moves season-pass
// progress, so this route stays outside the Next chain.
void UIResultWnd::fnNextStep() {
  PuzzlePlay* b = board();
  UIMainHud* h = hud();
  if (success_) {
    // The same stage again: the board is rebuilt under the screen change.
    if (b) b->setTutoIndex(100);
    if (GameCalls* gm = game()) {
      engine::Handle<PuzzlePlay> target(b);
      gm->MoveScreen_Action(kRetryColour, kRetryColour, engine::call([target] {
                              if (!target) return;
                              target->ClearMap();
                              target->Remake_Game_Reset();
                            }),
                            kRetryScreenChange);
    }
    setShow_ResultUI_Succese(false);
    if (h) h->setting_Mode(UIMainHud::kModeRetry);
    return;
  }
  if (b) {
    b->ClearMap();
    b->run(engine::sequence(engine::delay(1), engine::hide()));
  }
  if (h) h->setting_Mode(3);
  if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->setShow_StartInfoUI(true, 0, 0);
  setShow_ResultUI_Fail(false);
}

}  // namespace dorvy

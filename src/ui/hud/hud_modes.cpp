// setting_Mode: the HUD's layout for each moment of the game flow, with the entry and exit motions of its widgets.
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "board/puzzle_play.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "effects/back_ground_play.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/progress_timer.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/text_format.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {
namespace {
// Seconds that a single pop or slide lasts. The start delays below are staggered against it, so a
// change here also shifts which motions overlap.
constexpr float kMotion = 0.5f;
constexpr float kRaiseBy = 100;
// Stage indices from which lobby buttons appear.
constexpr int kPiggyFrom = 14;
// The piggy bank, butler and balloon limits are compared with >, so 30 here means from index 31
// on. The video event's limit is inclusive: it starts at index 22 itself.
constexpr int kButlerFrom = 30;
constexpr int kAdsEventFrom = 22;
constexpr int kBalloonFrom = 8;
constexpr int kAdsEventVideos = 3;
constexpr std::int64_t kBalloonWait = 600;

engine::Action popIn(float to) { return engine::easeBackOut(engine::scaleTo(kMotion, to)); }
// Ends at scale 0 but leaves the node visible. Callers append hide() where the node should also
// count as hidden, for example in layoutColumns.
engine::Action popOut() { return engine::easeBackIn(engine::scaleTo(kMotion, 0)); }
// Moves and grows at the same time from wherever the node is, so the caller has to set the start
// position and scale before running it.
engine::Action slideIn(engine::Vec2 rest, float scale) {
  return engine::spawn(engine::easeBackOut(engine::moveTo(kMotion, rest)),
                       engine::easeBackOut(engine::scaleTo(kMotion, scale)));
}
engine::Action slideOut(engine::Vec2 away) {
  return engine::spawn(engine::easeBackIn(engine::moveTo(kMotion, away)),
                       engine::easeBackIn(engine::scaleTo(kMotion, 0)));
}
void setShown(engine::Node* n, bool on) {
  if (n) n->setVisible(on);
}
// After a delay, pops the node in from scale 0.
void delayedPopIn(engine::Node* n, float delay, float to) {
  if (!n) return;
  // Scaled to 0 at once, or the node would stand at its old size during the delay. Visibility is
  // not touched: a hidden node stays hidden.
  n->setScale(0);
  n->run(engine::sequence(engine::delay(delay), popIn(to)));
}
// The player's progress from the save, as opposed to boardStage, which is the stage loaded on the
// board. Without a save it is 0, which keeps the stage-bound lobby buttons hidden.
int stageIndex() {
  UserSaveData* save = UserSaveData::getInstance();
  return save ? save->Find_Now_MapIndex() : 0;
}
int boardStage() {
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  return board ? board->getMapIndex() : 0;
}
}  // namespace

// The stage whose tutorial introduces a feature: setting_Mode passes 0 for the bubble gun and 1 to
// 3 for the items. Without a guide it returns 0, and since a stage index of 0 already meets that,
// the feature counts as unlocked.
int UIMainHud::lessonStage(int code) {
  const UIManager* ui = UIManager::_sm_SharedUIManager;
  const UITutorialGuide* guide = ui ? ui->getUITutorialGuide() : nullptr;
  return guide ? guide->getMapIndex_Playing_Tutorial(code) : 0;
}

// The buttons that shrink away when a window opens over the lobby. setting_Mode uses this one list
// both to start the exits and to cancel them, so a button added here gets both. Entries may be
// null.
std::array<engine::Node*, 7> UIMainHud::windowExitButtons() const {
  return {shop_.get(),           piggyBank_.get(),    adsEvent_.get(), propeller_.get(), magicPass_.button.get(),
          ceiling_.button.get(), butler_.button.get()};
}

void UIMainHud::applyPlayVisibility(bool show) {
  setShown(playPanel_.get(), show);
  setShown(scoreGauge_.get(), show);
  setShown(moveTitle_.get(), show);
  setShown(moveCount_.get(), show);
  for (auto& item : itemBtn_) setShown(item.get(), show);
  setShown(inGameOption_.get(), show);
  setShown(bubbleGun_.get(), show);
}

// Showing is not the mirror of hiding. With show true, the coin, shop and start widgets appear,
// and the piggy bank and butler follow the stage index; the event buttons and the balloon are left
// as they are, because other code decides when they appear.
void UIMainHud::applyLobbyVisibility(bool show) {
  setShown(stageOption_.get(), show);
  setShown(gameStart_.get(), show);
  setShown(shop_.get(), show);
  setShown(coinBack_.get(), show);
  setShown(coinIcon_.get(), show);
  setShown(coinLabel_.get(), show);
  setShown(coinPlus_.get(), show);
  const int index = stageIndex();
  setShown(piggyBank_.get(), show && index > kPiggyFrom);
  setShown(butler_.button.get(), show && index > kButlerFrom);
  if (!show) {
    setShown(adsEvent_.get(), false);
    setShown(propeller_.get(), false);
    setShown(magicPass_.button.get(), false);
    setShown(ceiling_.button.get(), false);
    if (giftBalloon_) {
      giftBalloon_->stopAllActions();
      giftBalloon_->setVisible(false);
    }
  }
}

// Switches the layout in a fixed order: first which widgets are visible, then their motions, then
// the column positions, which depend on that visibility. mode_ is stored first because the mission
// counters read it. A mode outside the branches still gets the steps at the end, such as the
// column layout and the cleared item selection.
void UIMainHud::setting_Mode(int mode) {
  mode_ = mode;
  fnCeilingSystemBtnControll();
  GameCalls* gm = game();
  const bool playLayout = mode == 2 || mode == 3 || mode == 4 || mode == 8 || mode == 12;
  const bool lobbyLayout = mode == -1 || mode == 0 || mode == 6;

  if (lobbyLayout || mode == kModeBlank) {
    // Has to come before the branches: in kModeBlank applyLobbyVisibility(false) must have the
    // last word on these buttons, and lobbyModeMotions animates only the pass and propeller
    // buttons that are visible by then.
    fnMagicPassSetting();
    fnPropellerEventUIUpdate();
  }
  if (mode == -1) {
    applyPlayVisibility(false);
    applyLobbyVisibility(true);
    for (int i = 0; i < 3; ++i) {
      setShown(missionCount_[i].get(), false);
      setShown(missionIcon_[i].get(), false);
      setShown(starOff_[i].get(), false);
      setShown(starOn_[i].get(), false);
    }
  } else if (mode == 0 || mode == 6) {
    // Back from a window that closed before its buttons had gone: their way out must not hide them again.
    auto cancelExit = [](engine::Node* n) {
      while (n && n->hasAction(kWindowExitTag)) n->stopAction(kWindowExitTag);
    };
    // An exit takes 0.3 s of delay and 0.5 s of shrinking before its hide(). If the window closes
    // after 0.5 s, that hide() would strike 0.3 s into the lobby. The lambda loops because several
    // exits with the same tag can be running on one button.
    for (engine::Node* n : windowExitButtons()) cancelExit(n);
    cancelExit(stageOption_.get());
    if (gm) gm->sounds().PlaySound_Background_Music("sound/BGM_lobby");
    // Also refreshes the caption of the start button, so it follows a stage that was just won.
    Show_Charicter(1.0f);
    setShown(inGameOption_.get(), false);
    setShown(bubbleGun_.get(), false);
    applyLobbyVisibility(true);
    // Mode 6 drops the play widgets at once, while mode 0 leaves them to lobbyModeMotions, which
    // slides them out.
    if (mode == 6) {
      setShown(playPanel_.get(), false);
      for (auto& item : itemBtn_) setShown(item.get(), false);
    }
    lobbyModeMotions(mode);
  } else if (mode == kModeBlank) {
    applyLobbyVisibility(false);
    setShown(piggyBank_.get(), false);
    if (gameStart_) gameStart_->setVisible(false);
  } else if (playLayout) {
    applyLobbyVisibility(false);
    applyPlayVisibility(true);
    if (mode == 8 || mode == 12) setShown(coinLabel_.get(), coinLabel_ && coinLabel_->isVisible());
    const int stage = boardStage();
    for (int i = 0; i < 3; ++i) {
      // Item i belongs to lesson i + 1. With a lesson stage of 10 the button is disabled on stage
      // 9 and enabled from 10 on. The stage is read from the board, so the board must already hold
      // the new stage when the mode is set.
      if (engine::ui::Button* item = itemBtn_[i].get()) item->setEnabled(stage >= lessonStage(i + 1));
      setShown(itemCount_[i].get(), stage >= lessonStage(i + 1));
      setShown(starOff_[i].get(), true);
      setShown(starOn_[i].get(), false);
    }
    setShown(bubbleGunLock_.get(), stage < lessonStage(0));
    // The wait for the map change. It delays the entries of modes 8 and 12; the other play modes
    // ignore it.
    const float m = UIManager::_sm_SharedUIManager ? UIManager::_sm_SharedUIManager->getMapChangeDelay() : 0;
    playModeMotions(mode, m);
  } else if (mode == kModeWindowOverLobby) {
    setShown(gameStart_.get(), false);
    if (piggyBank_) piggyBank_->setScale(widthScale_);
    if (butler_.button) butler_.button->setScale(widthScale_);
    for (engine::Node* n : windowExitButtons()) {
      // The tag lets modes 0 and 6 cancel this exit. The buttons stay visible until hide() at the
      // end, so the layoutColumns call below still counts them and the columns do not jump while
      // they shrink.
      if (n && n->isVisible()) n->run(engine::sequence(engine::delay(0.3f), popOut(), engine::hide()), kWindowExitTag);
    }
    if (giftBalloon_) {
      giftBalloon_->stopAllActions();
      giftBalloon_->setVisible(false);
    }
    if (engine::Sprite* coins = coinBack_.get()) {
      const engine::Vec2 o = engine::Director::get().visibleOrigin();
      const engine::Size v = engine::Director::get().visibleSize();
      // The top inset: 170 when the notch check gives 1 or 2, otherwise 150. On a visible height
      // of 1280 the coin bar's y is 1126 above the origin with 150 and 1106 with 170.
      // lobbyModeMotions uses the same numbers and has to match.
      const int notch = gm && (gm->fnNotchCheck() == 1 || gm->fnNotchCheck() == 2) ? 170 : 150;
      const engine::Vec2 q = o + engine::Vec2{148, v.height - notch - 4};
      coins->stopAllActions();
      coins->setPosition(q);
      coins->setScale(0.8f);
      coins->setVisible(true);
      // This exit needs no tag, because lobbyModeMotions stops all actions of the coin bar before
      // it brings the bar back.
      coins->run(engine::sequence(engine::delay(0.3f), slideOut(q + engine::Vec2{0, kRaiseBy}), engine::hide()));
    }
    if (stageOption_) {
      stageOption_->setScale(0.8f);
      // There is no hide() here: the button rests at scale 0, from where delayedPopIn brings it
      // back.
      stageOption_->run(engine::sequence(engine::delay(0.6f), popOut()), kWindowExitTag);
    }
  }
  // Bubble gun reset.
  if (lobbyLayout || playLayout) {
    // Empties the widgets only; the board's own bubble gun counters are not touched here.
    if (bubbleGunGauge_) bubbleGunGauge_->setPercentage(0);
    for (auto& spin : bubbleGunSpin_) {
      if (spin) spin->setOpacity(0);
    }
  }
  // The lobby character leaves for every layout that is not the lobby.
  if (mode == 1 || mode == 2 || mode == 3 || mode == 4 || mode == 5 || mode == 7 || mode == 8 || mode == 11) {
    if (gm && gm->getSpriteBackReal()) gm->getSpriteBackReal()->Hide_Charicter(0);
  }
  // Cancels a balloon that is scheduled but not yet made. Without this, leaving the lobby within
  // its 2.5 s delay would let the balloon appear in the next layout.
  if (mode == 1 || mode == 8 || mode == 11 || mode == 12) stopAction(kGiftBalloonTag);
  // Runs after the branches because it skips hidden buttons. It changes positions and no scales,
  // so the pop-ins started above carry on undisturbed.
  layoutColumns();
  setting_ItemUse(0);
}

// Brings the lobby in for modes 0 and 6. Mode 0 first sends the play panel and items away, so most
// of its delays are longer. The visibility of the feature buttons must be settled before the call:
// those hidden are passed over, apart from the video event, which is decided here.
void UIMainHud::lobbyModeMotions(int mode) {
  GameCalls* gm = game();
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  const float r = v.height / engine::Director::get().windowSize().height;
  const int notch = gm && (gm->fnNotchCheck() == 1 || gm->fnNotchCheck() == 2) ? 170 : 150;
  const engine::Vec2 p = o + engine::Vec2{v.width / 2, topPanelPosY_};
  if (mode == 0) {
    if (engine::Sprite* panel = playPanel_.get()) {
      panel->setVisible(true);
      panel->setScale(panelScale_);
      panel->setPosition(p);
      panel->run(engine::sequence(engine::delay(0.2f), slideOut(p + engine::Vec2{0, kRaiseBy}), engine::hide()));
    }
    for (int i = 0; i < 3; ++i) {
      engine::ui::Button* item = itemBtn_[i].get();
      if (!item) continue;
      item->setVisible(true);
      item->setScale(0.8f * r);
      item->setPosition(itemBtnPos_[i]);
      // The three buttons start at 0.3, 0.4 and 0.5 s, so the last one is gone at 1.0 s, just as
      // the coin bar begins to slide in.
      item->run(engine::sequence(engine::delay(0.3f + 0.1f * i), slideOut(itemBtnPos_[i] - engine::Vec2{0, kRaiseBy}),
                                 engine::hide()));
    }
  }
  if (engine::Sprite* coins = coinBack_.get()) {
    const engine::Vec2 q = o + engine::Vec2{148, v.height - notch - 4};
    // Ends an exit still running from a window over the lobby, whose hide() would otherwise remove
    // the bar again.
    coins->stopAllActions();
    coins->setPosition(q + engine::Vec2{0, kRaiseBy});
    coins->setScale(0);
    coins->setVisible(true);
    coins->run(engine::sequence(engine::delay(1), slideIn(q, 0.8f)));
  }
  const bool zero = mode == 0;
  if (stageOption_) {
    stageOption_->setPosition(o + engine::Vec2{v.width - 53, v.height - notch - 1});
    delayedPopIn(stageOption_.get(), 1.5f, 0.8f);
  }
  if (gameStart_) {
    gameStart_->setPosition(o + engine::Vec2{v.width / 2, 110});
    delayedPopIn(gameStart_.get(), zero ? 2.0f : 1.5f, 1);
  }
  delayedPopIn(shop_.get(), zero ? 1.8f : 1.2f, widthScale_);
  UserSaveData* save = UserSaveData::getInstance();
  if (piggyBank_ && piggyBank_->isVisible()) {
    if (save && save->getPiggyBankOpen()) {
      delayedPopIn(piggyBank_.get(), zero ? 1.9f : 1.2f, widthScale_);
    } else {
      // Not opened yet: the button stays visible at scale 0. Nothing is seen, but layoutColumns
      // still keeps its place in the column. The propeller, butler and video event buttons use the
      // same state.
      piggyBank_->setScale(0);
    }
  }
  if (propeller_ && propeller_->isVisible()) {
    if (save && save->getPropellerOpenPopup()) {
      delayedPopIn(propeller_.get(), zero ? 2.0f : 1.2f, widthScale_);
    } else {
      propeller_->setScale(0);
    }
  }
  if (engine::ui::Button* banner = magicPass_.button.get(); banner && banner->isVisible()) {
    banner->setScale(0);
    if (!(gm && gm->getMagicPassInitPopup())) delayedPopIn(banner, zero ? 1.8f : 1.0f, widthScale_);
  }
  if (ceiling_.button && ceiling_.button->isVisible())
    delayedPopIn(ceiling_.button.get(), zero ? 2.0f : 1.4f, widthScale_);
  if (engine::ui::Button* butler = butler_.button.get(); butler && butler->isVisible()) {
    if (save && save->getButlerTutorial()) {
      delayedPopIn(butler, zero ? 1.8f : 1.2f, widthScale_);
    } else {
      butler->setScale(0);
    }
  }
  // The season pass's first opening: its start popup brings the pass in after 1.5 s.
  if (gm && gm->getMagicPassInitPopup()) {
    UIManager* ui = UIManager::_sm_SharedUIManager;
    if (ui)
      ui->run(engine::sequence(engine::delay(1.5f), engine::call([] {
                                 // The manager is looked up again because this runs 1.5 s later,
                                 // when the pointer tested above may no longer hold.
                                 if (UIManager* manager = UIManager::_sm_SharedUIManager)
                                   manager->fnGamePopupMagicPassStart(true);
                               })));
  }
  // The daily video event: from stage index 22 while fewer than three videos were watched today.
  if (engine::ui::Button* ads = adsEvent_.get()) {
    const int watched = save ? save->getDailyADSEventWatchCount() : 0;
    if (stageIndex() < kAdsEventFrom || watched >= kAdsEventVideos) {
      ads->setVisible(false);
    } else {
      // Two of three videos give 66.7 percent; the cast to float keeps the fraction.
      if (adsEventGauge_) adsEventGauge_->setPercentage(static_cast<float>(watched) * 100 / kAdsEventVideos);
      if (adsEventLabel_) adsEventLabel_->setString(adsEventCountText(watched));
      ads->setVisible(true);
      ads->setScale(0);
      if (save && save->getADSEventWatchOpen()) delayedPopIn(ads, zero ? 2.2f : 1.4f, widthScale_);
    }
  }
  // The AD balloon after ten minutes without its reward.
  if (gm) {
    const std::int64_t now = engine::Clock::get().now();
    if (now - gm->getADsJewelGetTime() > kBalloonWait && stageIndex() > kBalloonFrom) {
      // Replaces a balloon already scheduled, so entering the lobby twice within 2.5 s still makes
      // one balloon. The tag is also what setting_Mode uses to cancel it.
      stopAction(kGiftBalloonTag);
      run(engine::sequence(engine::delay(2.5f), engine::call([this] { MakeADBalloon(); })), kGiftBalloonTag);
    }
  }
}

// Runs the play widgets' motions. Modes 8 and 12 bring them in after the map change, mode 4 brings
// them in without that wait, mode 3 sends them out, and mode 2 at most restores the panel's scale.
// applyPlayVisibility(true) has to come first, since an earlier exit may have hidden the item
// buttons.
void UIMainHud::playModeMotions(int mode, float m) {
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  const float r = v.height / engine::Director::get().windowSize().height;
  const engine::Vec2 p = o + engine::Vec2{v.width / 2, topPanelPosY_};
  const engine::Vec2 raised = p + engine::Vec2{0, kRaiseBy};
  engine::Sprite* panel = playPanel_.get();
  // Starts the buttons 0.1 s apart, from 100 below their rest places: with first = 0.2 they set
  // off at 0.2, 0.3 and 0.4 s.
  auto itemsIn = [&](float first, float scale) {
    for (int i = 0; i < 3; ++i) {
      engine::ui::Button* item = itemBtn_[i].get();
      if (!item) continue;
      // An exit still running would move the button away again and end in hide().
      item->stopAllActions();
      item->setPosition(itemBtnPos_[i] - engine::Vec2{0, kRaiseBy});
      item->setScale(0);
      item->run(engine::sequence(engine::delay(first + 0.1f * i), slideIn(itemBtnPos_[i], scale)));
    }
  };
  auto bounceButton = [&](engine::Node* n, engine::Vec2 at, float to, float after) {
    if (!n) return;
    n->stopAllActions();
    n->setPosition(at);
    n->setScale(0);
    // The scale is already 0, so popOut shows nothing and merely adds its 0.5 s. With after = 0.5
    // the button begins to grow at 0.5 + 0.5 + 3 = 4.0 s.
    n->run(engine::sequence(engine::delay(after), popOut(), engine::delay(3), popIn(to)));
  };
  if (mode == 12 || mode == 8) {
    if (panel) {
      panel->stopAllActions();
      panel->setPosition(raised);
      panel->setScale(0);
      // With m = 0 the panel arrives between 4.0 and 4.5 s, together with the option button; the
      // items set off from 3.7 s.
      panel->run(engine::sequence(engine::delay(m + 4), slideIn(p, panelScale_)));
    }
    itemsIn(m + 3.7f, mode == 12 ? 0.8f * r : 0.8f);
    const bool tablet = mode == 12;
    // Mode 12 multiplies heights and scales by r, the visible height over the window height, while
    // mode 8 uses the plain numbers.
    bounceButton(inGameOption_.get(), o + engine::Vec2{v.width - 50, tablet ? 70 * r : 70}, tablet ? r : 1, m + 0.5f);
    bounceButton(bubbleGun_.get(), o + engine::Vec2{70, tablet ? 80 * r : 80}, tablet ? 0.9f * r : 0.9f, m + 0.5f);
    // Overrides applyPlayVisibility. The motion above still runs on the hidden node, so the button
    // has its place and scale once something shows it.
    setShown(bubbleGun_.get(), false);
  } else if (mode == 4) {
    if (panel) {
      panel->stopAllActions();
      panel->setPosition(raised);
      panel->setScale(0);
      panel->run(engine::sequence(engine::delay(0.5f), slideIn(p, panelScale_)));
    }
    itemsIn(0.2f, 0.8f);
    if (inGameOption_) {
      inGameOption_->stopAllActions();
      inGameOption_->setPosition(o + engine::Vec2{v.width - 50, 70});
      delayedPopIn(inGameOption_.get(), 1, 1);
    }
    if (bubbleGun_) {
      bubbleGun_->stopAllActions();
      bubbleGun_->setPosition(o + engine::Vec2{70, 70});
      delayedPopIn(bubbleGun_.get(), 1, 0.9f);
    }
  } else if (mode == 3) {
    if (panel) {
      panel->stopAllActions();
      panel->setPosition(p);
      panel->setScale(panelScale_);
      // Unlike the item buttons' exit, this one has no hide(): the panel ends visible at scale 0.
      panel->run(
          engine::sequence(engine::delay(0.5f), engine::spawn(engine::easeBackOut(engine::moveTo(kMotion, raised)),
                                                              engine::easeBackOut(engine::scaleTo(kMotion, 0)))));
    }
    for (int i = 0; i < 3; ++i) {
      engine::ui::Button* item = itemBtn_[i].get();
      if (!item) continue;
      item->setScale(0.8f * r);
      item->setPosition(itemBtnPos_[i]);
      item->run(engine::sequence(engine::delay(0.3f + 0.1f * i), slideOut(itemBtnPos_[i] - engine::Vec2{0, kRaiseBy}),
                                 engine::hide()));
    }
    if (inGameOption_) {
      inGameOption_->setScale(r);
      inGameOption_->setPosition(o + engine::Vec2{v.width - 50, 70 * r});
      inGameOption_->run(engine::sequence(engine::delay(0.5f), popOut()));
    }
    if (bubbleGun_) {
      bubbleGun_->setScale(0.9f * r);
      bubbleGun_->setPosition(o + engine::Vec2{70, 80 * r});
      bubbleGun_->run(engine::sequence(engine::delay(0.5f), popOut()));
    }
  } else if (mode == 2) {
    // Scale 0 alone does not mean that the panel is gone: an entry waiting in its delay has it
    // too. With an action running the panel is left alone, so that its slide-in can finish.
    if (panel && panel->scale() == 0 && !panel->runningActionCount()) panel->setScale(panelScale_);
  }
}

// The lobby's feature buttons stack in two columns under the season-pass banner, or under the coin bar without it.
// The coin-window button keeps the first place on the left even while hidden; hidden buttons take no room.
void UIMainHud::layoutColumns() {
  // The 720 x 1280 reference points supply only the x of each column. The y values are worked out
  // from the top down, with 50 between neighbours.
  GameMath* math = GameMath::getShareGameMath();
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  const engine::Vec2 left = math->fnDisPlaySizeToPos(v, {102, 860}, engine::Size{720, 1280});
  const engine::Vec2 right = math->fnDisPlaySizeToPos(v, {625, 860}, engine::Size{720, 1280});
  const float s = math->fnScreenViewSizeScale();
  float y = o.y + v.height - 158 - 50;
  if (engine::ui::Button* banner = magicPass_.button.get(); banner && banner->isVisible()) {
    // The start lies 50 below the banner's lower edge when its anchor is centred: y 1000, height
    // 100 and s = 1 give 1000 - 50 - 50 = 900.
    y = banner->positionY() - banner->contentSize().height * s * (1 - banner->anchorPoint().y) - 50;
  } else if (engine::Sprite* coins = coinBack_.get()) {
    y -= 0.8f * coins->contentSize().height * (1 - coins->anchorPoint().y);
  }
  // Hangs a node with its top edge at runY and moves runY on for the next one. With runY 900, h
  // 100 and anchor 0.5 the node sits at 850, its lower edge is at 800, and runY becomes 750. The
  // height uses s and not the node's own scale, so a button waiting at scale 0 takes its full
  // room.
  auto place = [&](engine::Node* n, float x, float& runY, bool coinWindow) {
    if (!n) return;
    const float h = n->contentSize().height * s;
    const float a = n->anchorPoint().y;
    const float at = runY - (1 - a) * h;
    n->setPosition({x, at});
    runY = at - (coinWindow ? h / 2 + 50 : (1 - a) * h + 50);
  };
  auto shown = [](engine::Node* n) { return n && n->isVisible(); };
  // Both columns start at the same height and then run down independently, since place changes the
  // y it is given.
  float leftY = y;
  float rightY = y;
  place(shop_.get(), left.x, leftY, true);
  if (shown(butler_.button.get())) place(butler_.button.get(), left.x, leftY, false);
  if (shown(ceiling_.button.get())) place(ceiling_.button.get(), left.x, leftY, false);
  if (shown(propeller_.get())) place(propeller_.get(), right.x, rightY, false);
  if (shown(piggyBank_.get())) place(piggyBank_.get(), right.x, rightY, false);
  if (shown(adsEvent_.get())) place(adsEvent_.get(), right.x, rightY, false);
}

void UIMainHud::fnHomeBtnPositionSetting() { layoutColumns(); }

// Sets the start button's caption before it shows the character. In endless mode this is the
// round, one more than the stored count of cleared stages; otherwise it is the stage index plus 1,
// so index 14 reads 15. The delay goes to the character alone.
void UIMainHud::Show_Charicter(float delay) {
  GameCalls* gm = game();
  UserSaveData* save = UserSaveData::getInstance();
  if (gameStartLabel_ && gm && save) {
    std::string caption;
    if (save->fnMaxMapIndex()) {
      if (gameStartEx_) gameStartEx_->setVisible(true);
      caption = fillIntegers(gm->texts().getText_at_Index(311),
                             {engine::Settings::get().getInt("CeilingNumberOfClearStage") + 1});
    } else {
      if (gameStartEx_) gameStartEx_->setVisible(false);
      caption = gm->texts().getText_at_Index(123) + " " + std::to_string(save->Find_Now_MapIndex() + 1);
    }
    gameStartLabel_->setString(caption);
  }
  if (gm && gm->getSpriteBackReal()) gm->getSpriteBackReal()->Show_Charicter(delay);
}

void UIMainHud::Hide_Charicter() {
  GameCalls* gm = game();
  if (gm && gm->getSpriteBackReal()) gm->getSpriteBackReal()->Hide_Charicter(0);
}

}  // namespace dorvy

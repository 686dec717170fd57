// UIMainHud: the one window that is both the lobby screen and the in-game HUD. initUI builds its widget tree once;
// setting_Mode lays it out for the moment of the game flow; a tick every 0.3 s keeps counters, gauges, stars and
// coins current; the mission panel shows the stage's missions and the collect flights land on it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/sprite_frame.h"
#include "engine/types.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace engine {
class Sprite;
class Label;
class ProgressTimer;
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

namespace dorvy {

class PuzzlePlay;
struct MapDataLight;
struct tagPROPELLERREWARDDATA;
struct tagPROPELLERUSERDATA;

class UIMainHud : public UIBase {
 public:
  // Layout codes of setting_Mode (eHUD_MODE).
  static constexpr int kModeInitial = -1;
  static constexpr int kModeBackToLobby = 0;
  static constexpr int kModeBoardBuilt = 2;
  static constexpr int kModeStageOver = 3;
  static constexpr int kModePlayAfterIntro = 4;
  static constexpr int kModeLobby = 6;
  static constexpr int kModeBlank = 7;
  static constexpr int kModeLobbyFirst = 7;
  static constexpr int kModeRetry = 8;
  static constexpr int kModeWindowOverLobby = 11;
  static constexpr int kModeStageChosen = 12;
  // Action tags others stop or test.
  static constexpr int kStartHintTag = 3000;
  static constexpr int kGiftBalloonTag = 10101;
  // The lobby buttons' way out when a window opens over the lobby; the lobby's return cancels it.
  static constexpr int kWindowExitTag = 10102;
  static constexpr int kFaceReturnTag = 110110;
  static constexpr int kGaugeProgressTag = 1;
  // The tick's interval in seconds.
  static constexpr float kTickInterval = 0.3f;

  UIMainHud();
  ~UIMainHud() override;

  // ---- Build (hud_widgets.cpp) --------------------------------------------------------------------------------------
  void initUI();
  bool initPiggyBankUI();
  void Make_Charicter();

  // ---- Modes (hud_modes.cpp) --------------------------------------------------------------------------------------
  void setting_Mode(int mode);
  int mode() const { return mode_; }
  // Modes 1, 2 and 4 are play.
  bool isPlayingMode() const { return mode_ == 1 || mode_ == 2 || mode_ == 4; }
  // ---- In-game item bar (hud_items.cpp) ----------------------------------------------------------------------
  // Selects in-game item 1..3 for its target cell, or clears the selection (0).
  void setting_ItemUse(int item);
  int itemSelected() const { return itemSelected_; }
  engine::Label* itemUseLabel() const;
  void Show_Charicter(float delay);
  void Hide_Charicter();

  // ---- Tick and buttons (hud_tick.cpp) ----------------------------------------------------------------------------
  void tick_for_MainHud(float dt);
  void touchEvent(engine::ui::Widget* widget, engine::ui::TouchEventType type);
  // The star gauge percentage for a score against the three star thresholds.
  static float starGaugePercent(int score, int t1, int t2, int t3);
  // The coin counter's text and label scale.
  struct CoinText {
    std::string text;
    float scale;
  };
  static CoinText coinText(int coins, bool playing);
  // The daily video event's count of today's videos, out of three.
  static std::string adsEventCountText(int watched);
  // Where "Tap to skip" stands during the ending, in HUD units: the board's lower rim, the item bar's top and
  // bottom, the screen's bottom edge. It takes the gap between board and item bar when the text fits there, else
  // the band under the item bar; it never covers a block.
  struct SkipBand {
    float boardBottom, itemsTop, itemsBottom, screenBottom;
  };
  static constexpr float kSkipTextHeight = 40;
  static float endingSkipY(const SkipBand& band);

  // ---- Mission panel (hud_missions.cpp) ---------------------------------------------------------------------------
  void setting_MissionInfo(const MapDataLight* record);
  void Update_MissionCount();
  void Update_MissionCount2(int code);
  static float setting_Position(int n, int slot);
  void Get_Action_Scale() {}
  // The icon frame of a mission code; empty for a code without icon.
  static std::string missionIconFrame(int code, int blockKinds);
  bool getChecked_All_Mission() const;

  // The stage whose in-game guide introduces the bubble gun (0) or in-game item 1-3: the gun's lock cover and the
  // items' buttons open there, and the gauge charges from there on. 0 without a guide or a row for it.
  static int lessonStage(int code);

  // ---- Flights (hud_flights.cpp) ----------------------------------------------------------------------------------
  float Make_GetAction(const std::string& frame, engine::Vec2 from, int target, int count);
  float Make_GetAction(const std::string& frame, engine::Color3B color, engine::Vec2 from, int target, int count,
                       float delay);
  float Make_GetStatue_Action(const std::string& frame, engine::Vec2 from, int target, float scale);
  float Make_GetStatue_Action(const std::string& frame, engine::Vec2 from, int target, int count, float delay);
  float Make_GetButterfly_Action(engine::Vec2 from, int target, float delay = 0);
  float Make_GetAction_Icon(const std::string& frame, engine::Vec2 from, engine::Vec2 to, int count = 1);
  void Make_GetAction_Icon(const std::string& frame, engine::Vec2 from, int count);
  void Effect_ActionImage2(engine::Node* flyer, engine::Node* icon);
  void Effect_ActionImage(engine::Node* flyer);
  void Delete_ActionImage(engine::Node* node);
  engine::Vec2 getUIPosition(int index) const;
  // Where the mission panel is for the focus tutorial: the world point (320, 86) of the play panel, and a size of
  // the panel's scale over the screen scale; empty without a play panel (hud_tutorial.cpp).
  engine::Rect fnMissionUIArea() const;
  void Action_UI_ButtonScale(int n);
  // The next base duration of the flight cycle 0.5 .. 0.9 s.
  float nextFlightDuration();

  // ---- Faces, gauges and small operations (hud_faces.cpp) ---------------------------------------------------------
  void Change_Charicter_OriginFace();
  void Change_Charicter_HappyFace();
  void Change_Charicter_MakeBoomFace();
  void Change_Charicter_GameEndingFace();
  void Change_Charicter_GameEnding2Face();
  void Five_Move_Action(bool on);
  void LowMove_ItemEffectControl(bool on);
  void Init_Gage_Info();
  void Play_GageChargeAction();
  void Make_Particle(engine::Vec2 pos);
  void fnPropellerEventCountDown();
  void fnPropellerEventUISetting();
  void fnHomeBtnPositionSetting();
  void Play_BubbleGun_Toss_Effect();
  // The balloon's video reward: coins fly to the counter while touches wait.
  void getJewelsAction_for_GardenAdsShow();
  engine::Vec2 getTopPosion() const;
  void run_Go_StageUI();
  void Fish_Move_Bottom();
  bool UITouchBegan(const engine::Touch&) override { return true; }
  void UITouchEnded(const engine::Touch&) override {}
  void setting_Gun_Angle(float, float) {}
  void NoBanner_Reposition(bool) {}
  void Make_Butterfly() {}
  void Make_Butterfly2() {}
  void Make_firefly1() {}
  void Make_firefly2() {}
  // The propeller countdown text for seconds left; empty when the texts are missing.
  static std::string propellerCountdownText(std::int64_t remaining);

  // ---- Lobby feature buttons and badges (hud_feature_buttons.cpp) -------------------------------------------------
  // A numbered badge on a feature button: hidden below 1, the number otherwise.
  struct tagBUTTON_RED_DOT {
    engine::Handle<engine::Sprite> dot;
    engine::Handle<engine::Label> count;
    void fnCreate(engine::Node* button, engine::Vec2 at, bool duck);
    void fnUpdate(int n);
    // The number shown, 0 while hidden or missing.
    int shown() const;
  };
  struct tagMAGIC_PASS_BANNER : tagBUTTON_RED_DOT {
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::Sprite> starIcon, numberImage;
    engine::Handle<engine::ProgressTimer> gauge;
    engine::Handle<engine::Label> progress, step;
  };
  struct tagPROPELLER_BUTTON : tagBUTTON_RED_DOT {
    engine::Handle<engine::ProgressTimer> gauge;
    const tagPROPELLERREWARDDATA* tier = nullptr;
    tagPROPELLERUSERDATA* day = nullptr;
  };
  struct tagCEILING_BUTTON : tagBUTTON_RED_DOT {
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ProgressTimer> gauge;
  };
  struct tagBUTLER_BUTTON {
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::Sprite> basket;
    bool check = false;
  };
  void fnMagicPassSetting();
  void fnPropellerEventUIUpdate();
  void fnButlerBtnCreate();
  void fnCeilingSystemBtnCreate();
  void fnCeilingSystemBtnControll();
  void MakeADBalloon();
  // The basket picture of a butler step.
  static std::string butlerBasketFrame(int step);
  const tagMAGIC_PASS_BANNER& magicPassBanner() const { return magicPass_; }
  const tagPROPELLER_BUTTON* propellerInfo() const { return propellerInfo_.get(); }
  const tagCEILING_BUTTON& ceilingInfo() const { return ceiling_; }
  const tagBUTLER_BUTTON& butlerInfo() const { return butler_; }
  engine::ui::Button* giftBalloon() const { return giftBalloon_.get(); }
  engine::ui::Button* shopButton() const { return shop_.get(); }
  engine::ui::Button* piggyBankButton() const { return piggyBank_.get(); }

  // ---- Lobby gauges and button introductions (hud_feature_gauges.cpp) -------------------------------------------
  float fnMagicPassGageUpdate();
  void fnMagicPassGageFullParticle();
  void fnPropellerGageUpdateStart();
  void fnPropellerGageUpdateFinish();
  void fnPerpellerOpenPopup();
  void fnCeilingGageSetting(bool animate);
  void fnADSEventWatchUpdate();
  void fnMagicPassBtnAction();
  void CBMagicPassBtnActionFinish();
  void fnPropellerBtnAction();
  void fnPiggyBtnAction();
  void fnADSEventBtnAction();
  void fnButlerBtnAction();
  void CBBtnParticle(engine::Node* button);
  void fnADSEventAfter();
  void fnButlerTutorialBtnCheck(engine::Vec2 world);
  bool isBusy() const { return busy_; }
  // The endless gauge's percentage for clears had of needed: its arc spans 16 to 84.
  static float ceilingGaugePercent(int have, int need);

  // ---- Reward flights and start-button effects (hud_rewards.cpp) ------------------------------------------------
  void Action_ADBallon();
  void Delay_Spine_Action();
  void getGem_Action_End();
  void ActionGetCoin(float delay);
  void DelayActionGetCoin(float);
  void fnCoinUpateLock(bool on) { coinLock_ = on; }
  bool coinUpdateLock() const { return coinLock_; }
  void PlayBtn_Action();
  void PlayBtn_Action_FirstLogin_Touch();
  void fnStartPopupOpen(bool);
  void Effect_Action_For_Gage(engine::Node* icon);
  void setting_VisibleControl_CountIcon(int item, bool show);
  engine::Vec2 fnGetGlobalPosition(int target) const;
  void Charicter_Move_Controller();
  // Coins of the balloon's video, paid once a tap on the balloon.
  static constexpr int kGiftCoins = 100;

  // ---- Properties ---------------------------------------------------------------------------------------------------
  engine::ui::Button* getBtn_GameStart() const;
  engine::ui::Button* getADSEventBtn() const;
  engine::ui::Button* getPiggyBankBtn() const { return piggyBank_.get(); }
  float getPlayTimer() const { return playTimer_; }
  void setPlayTimer(float t) { playTimer_ = t; }
  engine::SkeletonDataPtr getHiddenObj_1_SkeletonData() const { return hiddenObj_[0]; }
  engine::SkeletonDataPtr getHiddenObj_2_SkeletonData() const { return hiddenObj_[1]; }
  engine::SkeletonDataPtr getHiddenObj_3_SkeletonData() const { return hiddenObj_[2]; }
  engine::SkeletonDataPtr getBBok_SkeletonData() const { return bbok_; }
  // Widgets tests and the productions read.
  engine::Sprite* playPanel() const;
  engine::Label* moveCountLabel() const;
  engine::Label* moveTitleLabel() const;
  engine::Label* coinLabel() const;
  engine::Label* missionCountLabel(int slot) const;
  engine::Sprite* missionCheck(int slot) const;
  engine::Sprite* missionIcon(int slot) const;
  engine::Sprite* starOn(int star) const;
  engine::ProgressTimer* scoreGauge() const;
  engine::ui::Button* itemButton(int item) const;
  engine::Label* itemCountLabel(int item) const;
  engine::ui::Button* bubbleGunButton() const;
  engine::Sprite* bubbleGunCharge() const;
  engine::Sprite* bubbleGunFull() const;
  engine::Sprite* bubbleGunSpin(int ray) const;  // ray 0 or 1
  engine::Sprite* bubbleGunLock() const;
  engine::ui::Button* propellerButton() const;
  engine::Label* propellerLabel() const;
  engine::Label* adsEventLabel() const;
  engine::Label* piggyBankLabel() const;
  engine::SkeletonAnimation* character() const;
  engine::Label* endingSkipLabel() const;

 private:
  void buildTopPanel();
  void buildLobbyButtons();
  void buildBubbleGun();
  void buildItemBar();
  void placeEndingSkip(const PuzzlePlay& board);
  void buildCoinBar();
  void buildAdsEvent();
  void buildStars();
  engine::ui::Button* addButton(const std::string& normal, const std::string& disabled, engine::Node* parent,
                                engine::Vec2 at, float scale, int z = 2);
  engine::Label* addBitmapLabel(engine::Node* parent, engine::Vec2 at, float size, int z);
  engine::Label* addBoldLabel(const std::string& text, float size, engine::Size box, engine::Node* parent,
                              engine::Vec2 at, int z);
  void applyPlayVisibility(bool show);
  // The lobby buttons that leave when a window opens over the lobby.
  std::array<engine::Node*, 7> windowExitButtons() const;
  void applyLobbyVisibility(bool show);
  void playModeMotions(int mode, float m);
  void lobbyModeMotions(int mode);
  void layoutColumns();
  void setFace(const char* animation, bool loop);
  void faceWithReturn(const char* animation, float seconds);
  // Writes a booster button's stock on its badge: the count, or a plus when it is empty.
  void showItemStock(int item, int stock);
  void refreshStarGauge(int score, const MapDataLight& record);
  void refreshBubbleGun();
  engine::Vec2 flightTarget(int target, bool coinBack, bool fixedItems) const;
  engine::Node* slotIcon(int target) const;
  void arrive(engine::Node* flyer, int target);
  engine::Vec2 toHud(engine::Vec2 world) const;

  int mode_ = 0;
  int itemSelected_ = 0;
  bool busy_ = false;
  float widthScale_ = 1;
  float playTimer_ = 0;
  int flightCursor_ = 0;
  float topPanelPosY_ = 0;
  float panelScale_ = 1;
  float panelRatio_ = 1;
  // The local day for which the propeller button was last rebuilt: one rebuild a day, not one a tick.
  int propellerRebuildDay_ = -1;
  std::int64_t propellerEndTime_ = 0;

  engine::Handle<engine::Sprite> playPanel_;
  engine::Handle<engine::Label> moveTitle_, moveCount_;
  std::array<engine::Handle<engine::Sprite>, 3> missionIcon_, missionCheck_;
  std::array<engine::Handle<engine::Label>, 3> missionCount_;
  std::vector<engine::SpriteFramePtr> missionCheckFrames_;
  engine::Handle<engine::ProgressTimer> scoreGauge_;
  std::array<engine::Handle<engine::Sprite>, 3> starOff_, starOn_;
  engine::Handle<engine::ui::Button> stageOption_, gameStart_, shop_, inGameOption_, coinPlus_;
  engine::Handle<engine::Sprite> gameStartEx_;
  engine::Handle<engine::Label> gameStartLabel_;
  engine::Handle<engine::ui::Button> bubbleGun_;
  engine::Handle<engine::ProgressTimer> bubbleGunGauge_;
  engine::Handle<engine::Sprite> bubbleGunLock_, bubbleGunFull_, bubbleGunCharge_;
  std::array<engine::Handle<engine::Sprite>, 2> bubbleGunSpin_, bubbleGunGlow_;
  std::array<engine::Handle<engine::ui::Button>, 3> itemBtn_;
  std::array<engine::Vec2, 3> itemBtnPos_{};
  std::array<engine::Handle<engine::Label>, 3> itemCount_;
  // The red count badge (green plus when empty) behind each stock, a child of its label.
  std::array<engine::Handle<engine::Sprite>, 3> itemBadge_;
  std::array<engine::Handle<engine::Sprite>, 3> itemPlus_, itemHint_;
  std::array<engine::Handle<engine::ParticleSystem>, 3> itemHintParticle_;
  engine::Handle<engine::Sprite> coinBack_, coinIcon_;
  engine::Handle<engine::Label> coinLabel_;
  engine::Handle<engine::ui::Button> adsEvent_;
  engine::Handle<engine::ProgressTimer> adsEventGauge_;
  engine::Handle<engine::Label> adsEventLabel_;
  engine::Handle<engine::ui::Button> piggyBank_;
  engine::Handle<engine::Label> piggyBankLabel_;
  engine::Handle<engine::ui::Button> propeller_;
  engine::Handle<engine::Label> propellerLabel_;
  engine::Handle<engine::Label> endingSkip_;
  engine::Handle<engine::Label> itemUse_;  // "tap a block" while an item waits for its cell
  void buildItemUseLabel();
  engine::Handle<engine::SkeletonAnimation> character_;
  engine::SkeletonDataPtr characterData_;
  std::array<engine::SkeletonDataPtr, 3> hiddenObj_;
  engine::SkeletonDataPtr bbok_, box_;
  std::array<engine::Handle<engine::Sprite>, 2> fish_;

  // Lobby feature buttons, gauges and reward flights.
  void removePropellerButton();
  void buildFeatureButtons();
  engine::Sprite* makeRewardCoin(int amount);
  engine::Action coinToLabel() const;
  void introduce(engine::Node* button, std::function<void()> followUp);
  void layoutFeatureColumns();
  tagMAGIC_PASS_BANNER magicPass_;
  std::unique_ptr<tagPROPELLER_BUTTON> propellerInfo_;
  tagCEILING_BUTTON ceiling_;
  tagBUTLER_BUTTON butler_;
  engine::Handle<engine::ui::Button> giftBalloon_;
  engine::Handle<engine::SkeletonAnimation> giftBox_;
  int propellerFilledPart_ = 0;
  bool coinLock_ = false;
  // A tap on the gift balloon asked for a video whose coins are not paid yet.
  bool giftPending_ = false;

 public:
  bool giftPending() const { return giftPending_; }
  void markGiftAsked() { giftPending_ = true; }
};

}  // namespace dorvy

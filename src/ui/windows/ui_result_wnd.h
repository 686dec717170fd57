// UIResultWnd: closes a stage. After a win it slides in, works out and stores the stars from the score, stamps
// them, counts the score up, reveals the coin counter and the star gauge, flies each won star into the gauge
// (opening the star reward box at the twentieth), brings in the Next button and the butler's basket gauge; Next
// (or the back key) carries the season-pass and event progress home and returns to the lobby, or, for a beginner,
// opens the next stage's start window. After a loss it records the failure and hands the player back at once, so
// no failure screen stays.
//
// Each win runs the Next chain and the butler step exactly once, and the window takes no input while the star
// reward box is open over it.
#pragma once

#include <array>

#include "engine/particles/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIResultWnd : public UIBase {
 public:
  // Time for the score to count up, seconds.
  static constexpr float kCountTime = 1.5f;
  static constexpr int kNextText = 141;
  static constexpr int kStageText = 123;
  static constexpr int kEndlessTitleText = 311;
  static constexpr int kVideoCoins = 150;
  static constexpr int kGaugeStars = 20;
  // The first stage that offers the coin video.
  static constexpr int kVideoFromStage = 4;

  UIResultWnd() : UIBase("UIResultWnd") {}
  void setVisible(bool show) override;
  void update(engine::Seconds dt) override;
  bool UITouchBegan(const engine::Touch&) override { return false; }

  bool getUITouchAble() const;
  void setUITouchAble(bool on) { touchAble_ = on; }
  bool getActionPlay() const { return actionPlay_; }
  void setActionPlay(bool on) { actionPlay_ = on; }
  bool getIsSuccess() const { return success_; }
  void setIsSuccess(bool on) { success_ = on; }
  int getNowGetStar() const { return stars_; }
  void setNowGetStar(int n) { stars_ = n; }
  // True when coins still count, so Next waits for get_Coin_Action_For_RewardBox.
  bool DelayActionGetCoin(float) const;
  void setCoinBreakCount(int n) { coinBreakCount_ = n; }
  // Flies n coins to the counter; the seconds Next waits (0 for n below 1).
  float get_Coin_Action_For_RewardBox(int n);

  void initUI();
  void setting_UI(bool success);
  void setShow_ResultUI_Succese(bool show);
  // A lost stage: records the failure, shows a full-screen ad when one is due, clears the board and hands the
  // player back to the lobby's stage start; the window itself is hidden again at once. False closes it.
  void setShow_ResultUI_Fail(bool show);
  void UIAction_End();
  void setting_Result();
  void Show_CoinAction();
  void Up_Count_Reward_Star_Action();
  void Show_CoinAction_for_tick();
  void tick_for_GoldAtion(float dt);
  void Show_particle_after_ActionEnd();
  // The stamp of the left, centre and right star: its sound and a fresh burst where it lands.
  void Make_Particle_1();
  void Make_Particle_2();
  void Make_Particle_3();
  // One coin with the board's coin-block count flies from the middle of the screen to the coin plate, and the
  // counter is set to the stored coins when it lands. The board's coins are paid by the coin flights instead.
  void Up_Count_Action_BonusCoin();
  // The coin counter shows the stored coins at once.
  void Coin_Sync_Fix();
  void ShowNextBtn();
  void fnButlerSetting();
  void fnButlerBasketChange();
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  // The Next chain; runs once a win.
  void fnNextBtn();
  // The same stage again (the Retry button, which no layout shows).
  void fnNextStep();
  void run_Go_StageUI();
  // The back key while the window takes input: Next, after the board's coins have flown when there are any.
  void onBackKey();
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kResult; }
  // While it takes input and no count-up runs, the back key is Next; otherwise it takes the key and does nothing.
  bool takeBackKey(UIManager& windows) override;
  void setting_VideoBtn(bool visible);
  // The failure panel's shake, then UIAction_End_Fail. A loss hands the player back at once and builds no failure
  // panel, so there is nothing to shake.
  void setting_Result_Fail();
  void UIAction_End_Fail() { actionPlay_ = false; }

  // Stars for a score against the stage's rank scores: at least one for any win.
  static int starsFor(int score, int rank2, int rank3);
  // The score as the label shows it: "%3d" below 1000, "%d,%03d" from 1000.
  static std::string scoreText(int score);
  // The butler gauge's basket icon for a step 0..3.
  static std::string basketIcon(int step);

  int nextCount() const { return nextCount_; }
  int failCount() const { return failCount_; }
  int nowGetStar() const { return stars_; }
  int shownScore() const { return shownScore_; }
  int shownCoins() const { return shownCoins_; }
  bool butlerStepDone() const { return butlerDone_; }
  engine::ui::Button* nextButton() const { return next_.get(); }
  engine::ui::Button* videoButton() const { return video_.get(); }
  engine::Label* scoreLabel() const { return score_.get(); }
  engine::Label* coinLabel() const { return coins_.get(); }
  engine::Label* gaugeCountLabel() const { return gaugeCount_.get(); }
  engine::Label* butlerCountLabel() const { return butlerCount_.get(); }
  engine::ProgressTimer* starGauge() const { return gauge_.get(); }
  // The mascot looking over the title ribbon, happy after a win.
  engine::SkeletonAnimation* otter() const { return otter_.get(); }

 private:
  void raiseButlerStep();
  void scoreDone();
  bool rewardBoxOpen() const;
  void replaceBasket(int step, bool grow);
  void writeCoins(int n);
  void showGauge(int stars);
  void stampStar(int star);
  engine::Node* successPanel() const { return panel_.get(); }

  engine::Handle<engine::Sprite> dim_, plate_, topBanner_;
  engine::Handle<engine::Node> panel_;
  // The failure layout's panel; never built, since a loss leaves no failure screen.
  engine::Handle<engine::Node> failPanel_;
  std::array<engine::Handle<engine::Sprite>, 3> starSprites_;
  std::array<engine::Handle<engine::Node>, 3> stamps_;
  std::array<engine::Handle<engine::Sprite>, 4> glows_;
  std::array<engine::Handle<engine::ParticleSystem>, 2> starParticles_;
  engine::Handle<engine::Label> score_, title_, coins_, gaugeCount_, videoAmount_;
  engine::Handle<engine::Sprite> coinPlate_, coinIcon_, boxIcon_, boxPulse_, gaugeBack_, nextIcon_;
  engine::Handle<engine::ProgressTimer> gauge_;
  engine::Handle<engine::ui::Button> next_, video_, videoBadge_;
  // The butler's basket gauge.
  engine::Handle<engine::Sprite> butlerBack_, butlerGlow_;
  engine::Handle<engine::ProgressTimer> butlerBar_;
  engine::Handle<engine::Label> butlerCount_;
  engine::Handle<engine::SkeletonAnimation> otter_;
  engine::Handle<engine::ui::Button> basket_;
  bool built_ = false;
  bool success_ = false;
  bool touchAble_ = false;
  bool actionPlay_ = false;
  bool settled_ = false;
  bool counting_ = false;
  bool coinHold_ = false;
  bool shownAsSuccess_ = false;
  bool lastStageFirstCleared_ = false;
  int coinBreakCount_ = 0;
  int finalScore_ = 0;
  int shownScore_ = 0;
  int shownCoins_ = 0;
  int stars_ = 0;
  // The star gauge before this win's stars, which are stored with them; the flights count from here.
  int gaugeBefore_ = 0;
  int starsLanded_ = 0;
  bool asked_review_ = false;
  // Once a win: the Next chain and the butler step.
  bool nextDone_ = false;
  bool butlerDone_ = false;
  int nextCount_ = 0;
  int failCount_ = 0;
};

}  // namespace dorvy

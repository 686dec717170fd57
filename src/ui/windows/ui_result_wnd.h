// UIResultWnd: closes a stage. After a win it slides in, works out and stores the stars from the score, stamps
// them, counts the score up, reveals the coin counter and brings in the Next button; Next (or the back key) returns
// to the lobby. After a loss it records the failure and hands the player back at once, so no failure screen stays.
//
// Each win runs the Next chain and the butler step exactly once, and the window takes no input while the star
// reward box is open over it.
#pragma once

#include <array>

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

  UIResultWnd() : UIBase("UIResultWnd") {}
  void setVisible(bool show) override;
  void update(engine::Seconds dt) override;

  bool getUITouchAble() const;
  void setUITouchAble(bool on) { touchAble_ = on; }
  bool getActionPlay() const { return actionPlay_; }
  void setActionPlay(bool on) { actionPlay_ = on; }
  bool getIsSuccess() const { return success_; }
  // True when coins still count, so Next waits for get_Coin_Action_For_RewardBox.
  bool DelayActionGetCoin(float) const;
  void setCoinBreakCount(int n) { coinBreakCount_ = n; }
  // Flies n coins to the counter; the seconds Next waits (0 for n below 1).
  float get_Coin_Action_For_RewardBox(int n);

  void initUI();
  void setShow_ResultUI_Succese(bool show);
  // A lost stage: records the failure, shows a full-screen ad when one is due, clears the board and hands the
  // player back to the lobby's stage start; the window itself is hidden again at once. False closes it.
  void setShow_ResultUI_Fail(bool show);
  void UIAction_End();
  void setting_Result();
  void Show_CoinAction();
  void ShowNextBtn();
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  // The Next chain; runs once a win.
  void fnNextBtn();
  // The back key while the window takes input: Next, after the board's coins have flown when there are any.
  void onBackKey();

  // Stars for a score against the stage's rank scores: at least one for any win.
  static int starsFor(int score, int rank2, int rank3);
  // The score as the label shows it: "%3d" below 1000, "%d,%03d" from 1000.
  static std::string scoreText(int score);

  int nextCount() const { return nextCount_; }
  int failCount() const { return failCount_; }
  int nowGetStar() const { return stars_; }
  int shownScore() const { return shownScore_; }
  bool butlerStepDone() const { return butlerDone_; }
  engine::ui::Button* nextButton() const { return next_.get(); }
  engine::Label* scoreLabel() const { return score_.get(); }

 private:
  void raiseButlerStep();
  void scoreDone();
  bool rewardBoxOpen() const;

  engine::Handle<engine::Sprite> dim_;
  engine::Handle<engine::Node> panel_;
  std::array<engine::Handle<engine::Sprite>, 3> starSprites_;
  engine::Handle<engine::Label> score_, title_, coins_;
  engine::Handle<engine::ui::Button> next_;
  bool built_ = false;
  bool success_ = false;
  bool touchAble_ = false;
  bool actionPlay_ = false;
  bool settled_ = false;
  bool counting_ = false;
  int coinBreakCount_ = 0;
  int finalScore_ = 0;
  int shownScore_ = 0;
  int stars_ = 0;
  bool asked_review_ = false;
  // Once a win: the Next chain and the butler step.
  bool nextDone_ = false;
  bool butlerDone_ = false;
  int nextCount_ = 0;
  int failCount_ = 0;
};

}  // namespace dorvy

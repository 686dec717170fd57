// UITutorialGuide: the full-screen guide that teaches a stage's mechanics and the in-game items step by step. It
// darkens the screen but for a lit hole around the target (a cell, a group of cells, a HUD button), outlines the
// hole, points at it with a hand and explains it in a balloon beside a small otter.
//
// In-game mode: the board opens it when a stage with a row in "TutoData.csv" begins; each row has up to three
// steps, and a tap on the hole goes on to the next. Window mode: the start window shows one hole and one text,
// closed by any tap. Whatever way the in-game guide closes (the last tap, the back key, a close during a step's
// first half second) the board gets the play back, and the step's own end (an item used, the gauge charged) runs
// once. Cells outside the board and step kinds outside the table make a step without a target.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace engine {
class Scale9Sprite;
}

namespace dorvy {

class PuzzlePlay;

// One row of the guide's table: a stage and its three steps.
struct Tutorial_Info {
  int MapIndex = 0;
  int PlayType[3] = {0, 0, 0};
  int TargetX[3] = {0, 0, 0};
  int TargetY[3] = {0, 0, 0};
  int TextIndex[3] = {0, 0, 0};
};

class UITutorialGuide : public UIBase {
 public:
  // Step kinds (eTUTO_PLAY_TYPE).
  static constexpr int kCell = 1, kNoTarget = 2, kArea = 3, kGunGauge = 50, kItem1 = 51, kItem3 = 53;
  // A tap counts on the hole when it lands closer than this to the hole's centre.
  static constexpr float kTapRadius = 70;

  UITutorialGuide() : UIBase("UITutorialGuide") {}

  // The framework's default: while visible the guide claims every touch offered to it.
  bool UITouchBegan(const engine::Touch&) override { return true; }
  // The back key's close: the in-game close, whatever the mode.
  void setShow(bool show) override;
  BackKeyPlace backKeyPlace() const override {
    return inGame_ ? BackKeyPlace::kGuideInGame : BackKeyPlace::kGuideOverLobby;
  }
  bool takeBackKey(UIManager& windows) override;

  // Reads "TutoData.csv"; a missing or empty file leaves no rows.
  void ReadTutoPuzzlePlayData();
  // Parses a table text (the same as a file's bytes).
  void readRows(const std::string& text);
  bool getIngameTuto_ableTutorial(int mapIndex) const;
  // The stage of the first row whose first step is code + 50 (0 the gun gauge, 1..3 the items); 0 when none.
  int getMapIndex_Playing_Tutorial(int code) const;

  void setShow_Tutorial_Guide_InGame(bool show, int mapIndex, int unused, engine::Vec2 a, engine::Vec2 b,
                                     std::function<void()> callback);
  void setShow_Tutorial_Guide_UI(bool show, int textIndex, engine::Vec2 textAt, engine::Vec2 holeCentre,
                                 engine::Vec2 holeSize, std::function<void()> callback, bool focus);
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  // A release on the dark layer at a world point, once the tap sound played: the next step, or the close.
  void releaseAt(engine::Vec2 at);

  int step() const { return step_; }
  int stepCount() const { return stepCount_; }
  int currentStage() const { return stage_; }
  bool isInGame() const { return inGame_; }
  bool isBusy() const { return busy_; }
  engine::Vec2 holeCentre() const { return holeCentre_; }
  // The world rectangle of the last hole opened, at its full size.
  engine::Rect hole() const { return hole_; }
  engine::ui::Button* dimButton() const { return dimButton_.get(); }
  engine::Label* textLabel() const { return label_.get(); }
  engine::Sprite* balloon() const { return balloon_.get(); }
  engine::SkeletonAnimation* hand() const { return hand_.get(); }
  const std::vector<std::unique_ptr<Tutorial_Info>>& rows() const { return rows_; }
  // The board the in-game guide works on; by default the game's.
  void setBoard(PuzzlePlay* board);
  // Whether the current stage's guide uses the focus style; the list of such stages stays empty.
  bool isFocusTutorial() const;
  // Takes a node off its parent, when it has one.
  static void Delete_Sprite(engine::Node* node);

 private:
  void initUI();
  void setting_tutorial();
  void setting_Clipper(engine::Vec2 centre, engine::Vec2 size, bool focus);
  void setting_UI_position_and_action(engine::Vec2 at);
  // Hides the balloon, the otter, the text and the hand.
  void Init_Action();
  void UIAction_End();
  void UIAction_End_ForBooster();
  void UIMissionAction_End();
  void removeMarks();
  void closeInGame();
  void closeWindowMode();
  const Tutorial_Info* row() const;
  PuzzlePlay* board() const;

  std::vector<std::unique_ptr<Tutorial_Info>> rows_;
  std::vector<int> focusStages_;
  engine::Handle<PuzzlePlay> board_;
  engine::Handle<engine::ui::Button> dimButton_;
  engine::Rect hole_;
  engine::Handle<engine::Sprite> outline_;
  engine::Handle<engine::Scale9Sprite> focusOutline_;
  engine::Handle<engine::SkeletonAnimation> hand_;
  engine::Handle<engine::Sprite> balloon_, character_;
  engine::Handle<engine::Label> label_;
  std::function<void()> closeCallback_;
  bool busy_ = false;
  bool built_ = false;
  bool inGame_ = false;
  // An in-game guide is open: its close hands the board back once.
  bool lessonOpen_ = false;
  float viewScale_ = 1;
  int step_ = 0;
  int stage_ = 0;
  int stepCount_ = 0;
  engine::Vec2 holeCentre_;
};

}  // namespace dorvy

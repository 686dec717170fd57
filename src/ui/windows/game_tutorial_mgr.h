// GameTutorialMgr: the stage focus tutorial. Stages with rows in "data/tutorial_info.csv" open with a scripted
// lesson on the real board: the focus production darkens the screen but for a shaped hole, a balloon explains it,
// and a hand shows the swipe or tap to make. Only that gesture is taken; once made, the board performs it and the
// next step follows after 1 s, until the steps are done and play begins.
//
// Steps run in the order of their rows whatever numbers they carry, so a gap in the numbering cannot stall the
// lesson; a step whose cells lie off the board completes on any release. Every way out (the last step, the stage
// left or rebuilt mid-lesson) takes the overlay and the hand away and hands the board back.
#pragma once

#include "engine/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/types.h"

namespace dorvy {

class PuzzlePlay;
struct tagTUTORIALDATA;
struct tagTUTORIALDATACELL;

class GameTutorialMgr : public engine::Layer {
 public:
  // The single instance, added to GameManager at z 100000 on first use; null without a GameManager.
  static GameTutorialMgr* getShareGameTutorialMgr();
  // The instance when one was made, without making it.
  static GameTutorialMgr* existing();
  ~GameTutorialMgr() override;

  // Loads the lesson of the player's first stage without stars and measures the board's cell pitch.
  void fnTutorialDataSetting();
  // True while a lesson is loaded: the board hands its touches here and counts no idle time.
  bool fnGetStageFocusTutorialCheck() const { return steps_ != nullptr; }
  // Shows the next step once the board is idle.
  void fnStageFocusTutorialSetting();
  void fnTutorialHandMovingSetting(engine::Vec2 from, engine::Vec2 to);
  // The touch filter, in world space.
  void fnTouchBegan(engine::Vec2 at);
  void fnTouchMoved(engine::Vec2 at);
  void fnTouchEnded(engine::Vec2 at);
  // Completes the current step.
  void fnTutorialGetOut();
  // Ends a lesson before its last step: overlay and hand go, the board takes moves.
  void cancelLesson();
  void fnTick(float) {}
  void setDone(bool on) { done_ = on; }
  bool isDone() const { return done_; }
  bool isSwitching() const { return switching_; }
  int stepCounter() const { return counter_; }
  // The step on show, once the board was idle for it; null between steps and without a lesson.
  const tagTUTORIALDATACELL* currentStep() const { return switching_ ? nullptr : current(); }
  engine::Size cellPitch() const { return pitch_; }
  engine::SkeletonAnimation* hand() const { return hand_.get(); }
  // The loaded lesson; set directly by tests.
  void setLesson(tagTUTORIALDATA* steps) {
    steps_ = steps;
    counter_ = 0;
  }

  void update(engine::Seconds dt) override;
  // The board the lesson plays on; by default the game's.
  void setBoard(PuzzlePlay* board);

 private:
  const tagTUTORIALDATACELL* current() const;
  bool hasNext() const;
  void resetTouch();
  void endLesson();
  // A step's cells on the board; false when one lies off it.
  bool cellsOnBoard(const tagTUTORIALDATACELL& step) const;

  PuzzlePlay* board() const;

  tagTUTORIALDATA* steps_ = nullptr;
  engine::Handle<PuzzlePlay> board_;
  engine::Handle<engine::SkeletonAnimation> hand_;
  engine::Size pitch_{76, 76};
  engine::Vec2 touchPoint_;
  engine::Rect touchRect_;
  engine::Vec2 touchedCell_{-1, -1};
  int counter_ = 0;
  bool done_ = false;
  bool switching_ = false;
  // The board showed a stage when the lesson started: leaving it ends the lesson.
  bool boardWasInPlay_ = false;
};

}  // namespace dorvy

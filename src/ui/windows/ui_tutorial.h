// UITutorial: the block tutorial window: a dark screen with a panel that carries a title, a text and a play
// button, meant to go with a looping demonstration of one block kind on a small demonstration board. The mission
// intro asks for it at every stage start; opening it prepares it and leaves it hidden, so the stage goes on at
// once. The game's own flow never gives it a demonstration board; whoever does (a tool that shows the window) gets
// the topic's script played on that board in a loop. Without a board every script skips its steps.
#pragma once

#include <functional>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "tutorial_board/demo_scripts.h"
#include "tutorial_board/tutorial_demo_board.h"
#include "ui/ui_base.h"
#include "ui/windows/tutorial_demo_effects.h"
#include "ui/windows/tutorial_demo_host.h"

namespace dorvy {

class PuzzlePlaytuto;

class UITutorial : public UIBase {
 public:
  UITutorial() : UIBase("UITutorial") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_TutorialUI(show, 0); }
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kBlockTutorial; }

  // True prepares the panel off the left edge and leaves the window hidden; false slides the panel out and, at
  // its end, hands the start boosters over.
  void setShow_TutorialUI(bool show, int stage);
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void MakePuzzle_tutorial(int topic);
  // Kept for the window's interface; nothing in the game calls them. Hides the dim layer; takes a node off its
  // parent when it has one; plays the reward chime.
  void Init_Action();
  static void Delete_Sprite(engine::Node* node);
  static void PlaySound_DelayTime();

  // Plays the demonstration of `topic` (DemoTopic) on `board` in a loop: reads the topic's level, clears and
  // rebuilds the board, waits for its blocks to pop in and runs the topic's script, whose clear rebuilds the board
  // and so starts the next loop. A null board, or a level that cannot be read, stops the demonstration.
  void setDemoBoard(TutorialDemoBoard* board, int topic);
  TutorialDemoBoard* demoBoard() const { return demo_; }
  int demoTopic() const { return topic_; }
  // Plays `topic` on the window's own demonstration board, made on first use in the panel's inset with the
  // window's demonstration host: topic N plays demonstration level N + 1. Null when the topic's level cannot be
  // read. The game's own flow never calls it.
  PuzzlePlaytuto* showDemonstration(int topic);
  PuzzlePlaytuto* ownBoard() const;
  TutorialDemoHost& demoHost() { return demoHost_; }
  // The own board's effect layer: made with the board, standing where the board stands and cut to the inset.
  TutorialDemoEffects* demoEffects() const { return effects_.get(); }

  // The scripts: each does its first move on the board and schedules the rest; nothing without a board.
  void Tutorial_Map_Match_3_Block();
  void Tutorial_Map_Rocket_1();
  void Tutorial_Map_Rocket_2();
  void Tutorial_Map_Bomb_1();
  void Tutorial_Map_Bomb_2();
  void Tutorial_Map_PowerfulBomb_1();
  void Tutorial_Map_Tile_Crash();
  void Tutorial_Map_Equal_1();
  void Tutorial_Map_Equal_2();
  void Tutorial_Map_Hidden_1();
  void Tutorial_Map_Missile_1();
  void Tutorial_Map_Missile_2();
  void Tutorial_Map_IceTile_1();
  void Tutorial_Map_Drop_1();
  void Tutorial_Map_ButterFly_1();
  void Tutorial_Map_InfectionGood_1();
  void Tutorial_Map_InfectionStone_1();
  void Tutorial_Map_Jewelry_1();
  void Tutorial_Map_InfectionBad_1();
  void Tutorial_Map_Balloon_1();
  void Tutorial_Map_Tube_1();
  void Tutorial_Map_PinWheel_1();
  void Tutorial_Map_Cabinet_1();
  void Tutorial_Map_Statue_1();
  void Tutorial_Map_Bush_1();
  void Tutorial_Map_BirdHouse_1();
  void Tutorial_Map_MagicHat_1();
  void Tutorial_Map_Mail_1();
  void Tutorial_Map_StrongBox_1();
  void Tutorial_Map_Pig_1();
  void Tutorial_Map_Vase_1();
  void Tutorial_Map_Dynamite_1();

  // The hints, one for each script: a hand that drags or taps as the script's move does. Only the four second
  // steps' hints are shown by the scripts.
  void Tutorial_Hand_Map_Match_3_Block();
  void Tutorial_Hand_Map_Rocket_1();
  void Tutorial_Hand_Map_Rocket_2();
  void Tutorial_Hand_Map_Bomb_1();
  void Tutorial_Hand_Map_Bomb_2();
  void Tutorial_Hand_Map_PowerfulBomb_1();
  void Tutorial_Hand_Map_Tile_Crash();
  void Tutorial_Hand_Map_Equal_1();
  void Tutorial_Hand_Map_Equal_2();
  void Tutorial_Hand_Map_Hidden_1();
  void Tutorial_Hand_Map_Missile_1();
  void Tutorial_Hand_Map_Missile_2();
  void Tutorial_Hand_Map_IceTile_1();
  void Tutorial_Hand_Map_Drop_1();
  void Tutorial_Hand_Map_ButterFly_1();
  void Tutorial_Hand_Map_InfectionGood_1();
  void Tutorial_Hand_Map_InfectionStone_1();
  void Tutorial_Hand_Map_Jewelry_1();
  void Tutorial_Hand_Map_InfectionBad_1();
  void Tutorial_Hand_Map_Balloon_1();
  void Tutorial_Hand_Map_Tube_1();
  void Tutorial_Hand_Map_PinWheel_1();
  void Tutorial_Hand_Map_Cabinet_1();
  void Tutorial_Hand_Map_Statue_1();
  void Tutorial_Hand_Map_Bush_1();
  void Tutorial_Hand_Map_BirdHouse_1();
  void Tutorial_Hand_Map_MagicHat_1();
  void Tutorial_Hand_Map_Mail_1();
  void Tutorial_Hand_Map_StrongBox_1();
  void Tutorial_Hand_Map_Pig_1();
  void Tutorial_Hand_Map_Vase_1();
  void Tutorial_Hand_Map_Dynamite_1();

  // The first script of a topic, as the loop starts it.
  void playTopic(int topic);
  // Clears the board and rebuilds it 1.5 s later.
  void clear_tutorial();
  // Rebuilds the board; once its blocks have popped in, the topic's script plays again.
  void remake_tutorial();

  bool isBusy() const { return busy_; }
  bool isBuilt() const { return built_; }
  engine::ui::Button* playButton() const { return playButton_.get(); }
  engine::Sprite* panel() const { return panel_.get(); }
  float windowScale() const { return scale_; }
  // The panel's inset, where the demonstration board plays, in panel space, and the room the board's field keeps
  // from its rim.
  static engine::Rect demoInset() { return {40, 250, 420, 400}; }
  static constexpr float kInsetMargin = 14;
  // Where the own board's field stands in the inset since the last demonstration was shown, in panel space.
  engine::Rect demoField() const { return field_; }

 private:
  void initUI();
  void UIMissionAction_End();
  // The first move of a topic's script and what it schedules, the second (once the board has settled); a move or
  // its hint on the board.
  void playFirst(int topic);
  void playSecond(int topic, int tries = 0);
  void play(const DemoMove& move);
  void hint(const DemoMove& move);
  // Runs `step` after `seconds` on the node that carries the scripts, so that a close or a new demonstration
  // stops every pending step at once.
  void script(float seconds, std::function<void()> step);
  void stopDemo();
  // The board is cleared: so are the effects still playing over it, so that none lands on the next board. At once
  // leaves nothing of the board to fade away.
  void clearBoard(bool atOnce = false);
  // Scales and places the own board so that its level's field fills the panel's inset.
  void fitBoard();

  // The demonstration board; the game's own flow never gives one, so it stays empty there.
  TutorialDemoBoard* demo_ = nullptr;
  int topic_ = -1;
  engine::Handle<engine::Node> scripts_;
  bool busy_ = true;
  bool built_ = false;
  float scale_ = 1;
  engine::Handle<engine::Sprite> panel_, dim_;
  engine::Handle<engine::ui::Button> playButton_;
  TutorialDemoHost demoHost_;
  engine::Handle<PuzzlePlaytuto> board_;
  engine::Handle<TutorialDemoEffects> effects_;
  engine::Rect field_;
};

}  // namespace dorvy

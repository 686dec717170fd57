// UITutorial: the block tutorial window: a dark screen with a panel that carries a title, a text and a play
// button, meant to go with a looping demonstration of one block kind on a small demonstration board. The mission
// intro asks for it at every stage start; opening it prepares it and leaves it hidden, so the stage goes on at
// once. The demonstration board reference stays empty until such a board exists; every script skips it then.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "tutorial_board/tutorial_demo_board.h"
#include "ui/ui_base.h"

namespace dorvy {

class UITutorial : public UIBase {
 public:
  UITutorial() : UIBase("UITutorial") {}

  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void setShow(bool show) override { setShow_TutorialUI(show, 0); }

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

  // The demonstration scripts: each does its first move on the board and schedules the rest; nothing without a
  // board.
  void Tutorial_Map_Match_3_Block();
  void Tutorial_Map_Rocket_1();
  void Tutorial_Map_Rocket_2();
  void Tutorial_Map_Bomb_1();
  void Tutorial_Map_Bomb_2();
  void Tutorial_Map_PowerfulBomb_1();
  void Tutorial_Map_Tile_Crash();
  void Tutorial_Map_Equal_1();
  void Tutorial_Map_Equal_2();
  void Tutorial_Map_Missile_1();
  void Tutorial_Map_Missile_2();
  // A script of one swap (or tap) and a clear after `clearAfter` seconds: the topics with no second step.
  void playSimpleTopic(int topic);
  // The swap or tap of a topic's first step, and its hint.
  void hintTopic(int topic);
  void clear_tutorial(float after);
  void remake_tutorial();

  void setDemoBoard(TutorialDemoBoard* board) { demo_ = board; }
  TutorialDemoBoard* demoBoard() const { return demo_; }
  bool isBusy() const { return busy_; }
  bool isBuilt() const { return built_; }
  engine::ui::Button* playButton() const { return playButton_.get(); }
  engine::Sprite* panel() const { return panel_.get(); }
  float windowScale() const { return scale_; }

  // Topics in script order.
  enum Topic {
    kMatch3,
    kRocket,
    kBomb,
    kPowerfulBomb,
    kTileCrash,
    kEqual,
    kHidden,
    kMissile,
    kIceTile,
    kDrop,
    kButterFly,
    kInfectionGood,
    kInfectionStone,
    kJewelry,
    kInfectionBad,
    kBalloon,
    kTube,
    kPinWheel,
    kCabinet,
    kStatue,
    kBush,
    kBirdHouse,
    kMagicHat,
    kMail,
    kStrongBox,
    kPig,
    kVase,
    kDynamite,
    kTopicCount
  };

 private:
  void initUI();
  void UIMissionAction_End();
  void later(float seconds, void (UITutorial::*step)());

  // Never set: no demonstration board is made yet.
  TutorialDemoBoard* demo_ = nullptr;
  bool busy_ = true;
  bool built_ = false;
  float scale_ = 1;
  engine::Handle<engine::Sprite> panel_, dim_;
  engine::Handle<engine::ui::Button> playButton_;
};

}  // namespace dorvy

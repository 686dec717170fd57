// BackGroundPlay: the animated scene behind everything: the reef picture with its waves and stage objects, and the
// lobby character, the otter, who swims into the lobby, wanders, plays small acts, leads a new player to the play
// button and dives off when a stage starts. The character's node is visible exactly while the lobby shows; the
// idle flag of GameManager (NotTouch) sends it to the play button.
#pragma once

#include <array>
#include <vector>

#include "engine/node.h"
#include "engine/plist.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/types.h"

namespace engine {
class Sprite;
class ParticleSystem;
}  // namespace engine

namespace dorvy {

struct Cell;

class BackGroundPlay : public engine::Node {
 public:
  // The character's acts and the animation each plays.
  enum CharState { kIdle = 0, kSwim, kTouch, kStand, kTurnToSwim, kStandIdle, kFunny };
  // Action tag of the act sequences run on this node.
  static constexpr int kActTag = 10000;

  BackGroundPlay();
  ~BackGroundPlay() override;
  // Builds the background pictures and the lobby character for the visible area; run once after joining.
  void initBackGoundPlay();
  // The character: a holder node that moves, turns and carries the puffs, with the otter's skeleton inside it.
  virtual engine::Node* getChar_Stage_Hud() const;
  virtual void setChar_Stage_Hud(engine::Node* character);
  engine::SkeletonAnimation* characterSkeleton() const { return skeleton_.get(); }
  int charActionState() const { return state_; }

  void Show_Charicter(float delay);
  void Hide_Charicter(float delay);
  // One step of the idle wander; it schedules the next.
  void Charicter_Move_Controller();
  void First_Step_1();
  void First_Step_2();
  void First_Step_3();
  void First_Step_4();
  void Action_Idle();
  void Action_Move();
  void Action_Touch();
  void Action_Stand();
  void Action_ChangeSwim();
  void Action_StandIdle();
  void Action_Funny();
  void Object_Animate_Reset();
  // ---- Start-booster delivery (back_ground_delivery.cpp) --------------------------------------------------------
  // The otter swims to each booster cell (column x, row y), taps it and the board makes the booster's special;
  // the cells are sorted left to right in place, the board's callbacks reading the same list. An empty list ends
  // the start phase at once.
  void Actor_For_StartItemUse(std::vector<engine::Vec2>& cells);
  void Action_Touch_for_Item_1() { touchForItem(); }
  void Action_Touch_for_Item_2() { touchForItem(); }
  void Action_Touch_for_Item_3() { touchForItem(); }
  void Action_End_for_Item();
  // The left-to-right order of the delivery: an exchange sort on the column that keeps equal columns in order.
  static void sortByColumn(std::vector<engine::Vec2>& cells);
  // The background is never blurred or exchanged.
  void setting_blur_set(bool) {}
  void Change_BackGround(bool) {}

 private:
  void Make_Charicter_Stage();
  void MakeObjects();
  void play(CharState state, const char* animation, bool loop);
  void bubblePuff();
  void turnPuff();
  // Turns the character to face d (1 right, -1 left) in `seconds`, with a puff when it changes side.
  void face(float d, float seconds);
  void showTrail(float seconds);
  void wanderAgainAfter(float seconds);
  void touchForItem();

  engine::Handle<engine::Sprite> background_;
  engine::SkeletonDataPtr characterData_;
  engine::Handle<engine::Node> character_;
  engine::Handle<engine::SkeletonAnimation> skeleton_;
  engine::Handle<engine::ParticleSystem> trail_;
  std::array<engine::Handle<engine::SkeletonAnimation>, 7> objects_;
  int state_ = kIdle;
  engine::ValueMap bubble_, turn_, moveBubble_;
};

}  // namespace dorvy

// TutoCollects: the demonstration board's per-colour and box counters and its collect flights. A flight pops up on
// the board, swings along an arc and ends where it began, or, for a drop item, rises over the field and fades out
// past its top edge: nothing of it reaches the HUD.
#pragma once

#include <functional>

#include "engine/node.h"
#include "engine/types.h"

namespace dorvy {

class PuzzlePlaytuto;

namespace tuto {

class TutoCollects {
 public:
  explicit TutoCollects(PuzzlePlaytuto& board);

  // A colour's count in the board's records: BreakColorCount rises, ColorLeft falls while above 0.
  void upCountBreakBlock(int colour);
  void UpCount_BreakBoxKey();
  // The collection of a mission object (freed statue, butterfly, box key, drop item) shown on the board: its show
  // starts at `world` and `arrived` runs when it is over; any other collection arrives at once.
  void missionFlight(int missionCode, engine::Vec2 world, std::function<void()> arrived);
  // Icons fly from `world` to their HUD target (10000: they pop where they are); the seconds of the longest flight.
  float Make_GetAction(const char* frame, engine::Vec2 world, int target, int count);
  void Make_GetAction(const char* frame, engine::Color3B colour, engine::Vec2 world, int target, int count,
                      float delay);
  // A collected drop item leaves the field: its icon pops up where the item went out, then rises over the field
  // and fades out past its top edge. The seconds it takes.
  float leaveFlight(const char* frame, engine::Vec2 world);
  // The middle of the field's top edge, in the board's own space.
  engine::Vec2 fieldTop() const;
  float Make_GetStatue_Action(const char* frame, engine::Vec2 world, int ignored, int count, float delay);
  float Make_GetButterfly_Action(engine::Vec2 world, int ignored, float delay);
  static void Effect_ActionImage(engine::Node* node);
  static void Delete_ActionImage(engine::Node* node);

 private:
  PuzzlePlaytuto& board_;
};

}  // namespace tuto
}  // namespace dorvy

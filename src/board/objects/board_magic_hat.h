// BoardMagicHat: the magic hat, a fixed mission object of the colour-6 stages. Three hits load it with a ball,
// open it and make it throw up to three colour-6 blocks onto the board; then it closes and can be hit again. The
// hats throw only while the colour-6 mission still lacks blocks that are neither collected, on the board, flying
// to the HUD nor already thrown; once enough are on their way every hat closes for good and ignores hits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/board_context.h"
#include "board/objects/block_landing.h"
#include "board/rules/targets.h"
#include "engine/sprite_frame.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace dorvy {

class BoardMagicHat {
 public:
  // Action tags on the hat picture.
  static constexpr int kBounceTag = 336;
  static constexpr int kThrowTag = 337;
  static constexpr int kOpenTag = 338;
  static constexpr int kBallTag = 339;
  static constexpr int kUprightTag = 558;

  // The hat's targets, the landing's mission, hint and falling tick, and its block layer's world points come
  // through the services; the throws fly on the host's effects when it has them.
  BoardMagicHat(BoardContext& context, TurnServices& turnOps, HintServices& hintOps, MissionServices& missionOps)
      : ctx_(context), turnOps_(turnOps), hintOps_(hintOps), missionOps_(missionOps) {}

  // One hit on the hat of cell (column, row); ignored while it bounces, throws, opens or loads.
  void Action_For_MagicHat(int row, int column);
  // Appends the cells that serve a mission target type (the hat's throws, the fish, the gun, the butler, the
  // boosters and the ending's skip choose their targets among them).
  void FindBlockPos_at_MissionType(int type, std::vector<Cell>& list) const;
  // Colour-6 blocks without special on the board.
  int Get_Block6_Count_For_MagicHat() const;
  // Picks and reserves up to n throw targets.
  std::vector<Cell> Get_PossibleIndexThrowBlock_For_MagicHat(int n);
  // The landing of a thrown block: the cell becomes a colour-6 block.
  void ChangeBlock6_For_MagicHat(int row, int column);
  void HideOriginalBlock_For_MagicHat(int row, int column);
  // Closes every hat once no more throws are needed.
  void Create_Cover_For_MagicHat();

  // Gives the sprite the frame of that name; nothing without a sprite.
  static void Change_SpriteFrames(engine::Sprite* sprite, const std::string& frame);
  // Lets go of the frames a played frame series held, and empties the list.
  static void Clear_EffectAni(std::vector<engine::SpriteFramePtr>& frames);
  // A red copy of a hat's front piece pops up over the cell (column, row) and falls back, under `parent`, at the
  // cell's world position.
  void Create_Front_For_MagicHat(engine::Node* parent, int row, int column);
  // The node removes itself.
  static bool CallFuncDeleteDummy(engine::Node* node);
  // The node goes; with `fade`, after a random wait of 0.5 to 1 s, a 0.1 s fade with a 0.2 s shrink first.
  bool CallFuncClearDummy(engine::Node* node, bool fade);

  // The steps of a hat's motion: the shot and the throws, the blinking lights, the ball and the resting look.
  void CallFunc_Effect_For_MagicHat(Cell hat, const std::vector<Cell>& targets);
  void Create_Light_For_MagicHat(Cell c);
  void Remove_Effect_For_MagicHat(Cell c);
  void Change_CannonBallPosition(Cell c);
  void Recover_For_MagicHat(Cell c);

 private:
  BoardContext& ctx_;
  TurnServices& turnOps_;
  HintServices& hintOps_;
  MissionServices& missionOps_;

  engine::Node* hatAt(Cell c) const;
  std::vector<engine::Node*> companions(Cell c) const;
  bool busy(engine::Node* hat) const;
  void bounce(Cell c);
  void loadBall(Cell c, engine::Node* hat);
  void open(Cell c, engine::Node* hat);
  void throwBlocks(Cell c, engine::Node* hat);
};

}  // namespace dorvy

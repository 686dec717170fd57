// Hints: after 2.5 s of an idle board the next suggestion is searched and shown (the blocks of the move pulse),
// after 3.6 s it is taken down, and so on. Any busy state, a press, a drag, a new special or a factory call takes
// the hint down at once.
#pragma once

#include <vector>

#include "board/board_context.h"
#include "board/board_services.h"

namespace dorvy {

class BoardHints {
 public:
  static constexpr engine::Seconds kShowAfter = 2.5f;
  static constexpr engine::Seconds kHideAfter = 3.6f;

  // The board's busy time, its guide search and its guide lines come through the services.
  BoardHints(BoardContext& context, TurnServices& turnOps, HintServices& hintOps)
      : ctx_(context), turnOps_(turnOps), hintOps_(hintOps) {}

  // The idle timer, once per step.
  void update(engine::Seconds dt);
  void resetTimer() { timer_ = 0; }

  bool fnSearchBlockConvex();
  // One swap can make a line (or a special stands on the board); with `show` its blocks pulse.
  bool Find_Match_Possible_Block(bool show);
  // A plain colour block (kinds 1-7) with no special, under no cover or a web.
  static bool isPossible_MatchPossibleBlock(const BlockType& b);
  void MatchAble_Action(Cell cell);
  void MatchAble_Action_Stop();
  void MatchAble_Action_AllStop(bool fade);
  // The stop as the board's callers are bound to it: special creation binds _1 to _4 to the sprite it replaces, by
  // the special made (stopOver), and the board's emptying _5 to each block sprite it fades out. The sprite is not
  // used, and each is MatchAble_Action_Stop.
  void MatchAble_Action_Stop_1(engine::Node*) { MatchAble_Action_Stop(); }
  void MatchAble_Action_Stop_2(engine::Node*) { MatchAble_Action_Stop(); }
  void MatchAble_Action_Stop_3(engine::Node*) { MatchAble_Action_Stop(); }
  void MatchAble_Action_Stop_4(engine::Node*) { MatchAble_Action_Stop(); }
  void MatchAble_Action_Stop_5(engine::Node*) { MatchAble_Action_Stop(); }
  // The stop of the sprite a shape's special replaces: a vertical line _1, a horizontal line the plain stop, a bomb
  // _2, a colour bomb _3, a fish _4; a shape without a special the plain stop.
  void stopOver(engine::Node* replaced, ShapeCode shape);
  // The block nudged to show a swap, with the place it goes back to.
  void setHintNode(engine::Node* node);
  // Stops the nudge unless `sprite` is the nudged block itself; `force` stops it in any case.
  void fnSearchBlockActionStop(engine::Node* sprite, bool force);
  // Forgets the nudged block and leaves its motion as it is.
  void fnSearchBlockActionStop_NoCheck();

  // Arrows that walk along the fall directions, one cell a step, until each reaches its stop cell or leaves the
  // grid.
  struct Arrow {
    engine::Handle<engine::Node> node;
    Cell at;
    Cell stop;
    bool active = true;
  };
  static constexpr engine::Seconds kArrowStep = 0.15f;
  void addArrow(engine::Node* node, Cell from, Cell stop);
  // One step of every active arrow; true when any of them moved.
  bool stepArrows();
  int arrowSteps() const { return arrowSteps_; }
  const std::vector<Arrow>& arrows() const { return arrows_; }
  void clearArrows();
  // Shows the arrows over the mission targets; on this board no arrows are made and it does nothing.
  void Play_Arrow_Effect() {}
  // One step of the arrow walk: while any arrow moved the next step follows kArrowStep later (the board's arrow
  // tag); otherwise the arrows are cleared and taken off the board. Nothing starts it on the play board.
  void Play_Arrow_Effect_NextTarget();
  // The end of a reshuffle: the turn flag is off. Nothing calls it.
  void Suffle_CallBack() { ctx_.hud.setTurnActionBusy(false); }

  bool paused() const { return paused_; }
  std::size_t hintedCount() const { return hinted_.size(); }
  std::vector<engine::Handle<engine::Node>>& brightBlocks() { return bright_; }

 private:
  BoardContext& ctx_;
  TurnServices& turnOps_;
  HintServices& hintOps_;
  engine::Seconds timer_ = 0;
  bool paused_ = true;
  engine::Handle<engine::Node> hintNode_;
  engine::Vec2 hintHome_{};
  std::vector<engine::Handle<engine::Node>> hinted_;
  std::vector<engine::Handle<engine::Node>> bright_;  // a tutorial's bright blocks: no pulse while any stands
  std::vector<Arrow> arrows_;
  int arrowSteps_ = 0;

  void putHintNodeBack();
};

}  // namespace dorvy

// Match resolution: after a swap's slide, and at every rest of the board, the lines, crosses and squares are
// found, specials are made where a shape asks for one, the rest of every shape is removed, and gravity restarts.
#pragma once

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/rules/shapes.h"
#include "board/special_maker.h"
#include "board/turn_flow.h"

namespace dorvy {

class BoardMatcher {
 public:
  // The board settles again through `turn` once a match's removals are under way; a special in a matched or
  // swapped cell goes off, the stone pass runs after a match, and what goes without harming its neighbours leaves,
  // through the services.
  BoardMatcher(BoardContext& context, BlockServices& blockOps, SpecialServices& specialOps,
               ObstacleServices& obstacleOps, SpecialMaker& specials, TurnFlow& turn)
      : ctx_(context),
        blockOps_(blockOps),
        specialOps_(specialOps),
        obstacleOps_(obstacleOps),
        specials_(specials),
        turn_(turn) {}

  // The match check of a plain swap whose slide has ended: a special in it fires, then every shape on the board is
  // resolved. False when the swap formed nothing; the swap then slides back.
  bool MatchCheck_Normal(Cell a, Cell b);
  // The line shape starting at a cell; true when it made a special (its other cells are then removed).
  bool Check_Block(Cell start);
  bool Check_Block_for_Square(Cell start);
  // The line, square and removal passes over the whole board; true when anything matched. With `stepRuns` (the
  // cascades at rest) every fourth cell the removal pass takes raises the score step, so later cells score more.
  bool matchPasses(bool& firedSpecial, bool stepRuns = false);
  // The shapes through the last swap's two cells only; what matched goes without harming its neighbours or
  // firing specials, and the board settles 0.2 s later.
  void MatchCheck_AfterMove();
  // A copy of a matched block of `kind` slides from its cell into the cell that becomes the special.
  void Make_SpecialBlock_Action(int kind, Cell from, Cell to);
  // Every match mark is cleared (an area's build and the next area's).
  void init_BlockMatchChecked() { ctx_.state.matchMark.fill(false); }

 private:
  BoardContext& ctx_;
  BlockServices& blockOps_;
  SpecialServices& specialOps_;
  ObstacleServices& obstacleOps_;
  SpecialMaker& specials_;
  TurnFlow& turn_;

  bool makeSpecial(const rules::Shape& shape, Cell chosen);
  void restartGravity(bool firedSpecial);
  bool lineCandidate(Cell c) const;
  bool squareCandidate(Cell c) const;
};

}  // namespace dorvy

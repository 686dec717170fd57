// BoardGuideLines: the suggestion of an idle board. The searches of board/rules/guide_search.h are tried in order
// of value; one of the swaps found is drawn and shown by outlining its cells with lit edges (one joint outline
// around the group), pulsing its blocks and, for a swap that makes a special, nudging the block that moves toward
// where it goes. Suggestions shown are remembered so that the next idle periods show others. When no such swap
// exists, a plain line of three is shown by the nudge and the pulse alone.
#pragma once

#include <vector>

#include "board/board_context.h"
#include "board/board_services.h"
#include "board/rules/guide_search.h"

namespace dorvy {

class BoardGuideLines {
 public:
  // The pulse of a block and the nudged block are the hint's, through the services.
  BoardGuideLines(BoardContext& context, HintServices& hintOps) : ctx_(context), hintOps_(hintOps) {}

  // The dispatcher: every search in order of value, then the plain one. True when something was shown.
  bool fnSearchBlockConvex();
  // One search; true when it found and showed a suggestion. `kind` limits the moving block to one colour (0 any).
  bool search(rules::GuideType type, int kind = 0);
  bool fnSearch59SpecialBlockSynthesis() { return search(rules::GuideType::ColourBombPair); }
  bool fnSearch59BombCreateBlock(int kind) { return search(rules::GuideType::Five, kind); }
  bool fnSearchSpecialBlockSynthesis() { return search(rules::GuideType::SpecialPair); }
  bool fnSearchAreaBombCreateBlock(int kind) { return search(rules::GuideType::Cross, kind); }
  bool fnSearchLineBombCreateBlock(int kind) { return search(rules::GuideType::Four, kind); }
  bool fnSearchMissileCreateBlock(int kind) { return search(rules::GuideType::Square, kind); }
  bool fnSearchMatchBlock(int kind = 0);

  // The four lit edges of a cell: fade in, hide (with a fade), and the edges two outlined neighbours share.
  void fnImgShow(Cell c);
  void fnImgHide(Cell c, bool fade);
  void fnOverlappingLineHide();
  // Hides every outline while any is shown.
  void fnSpecialBlockGuideLineInit(bool fade);
  // The nudge of the block that has to move: twice over, 20 units along the move and back, two times.
  void fnSearchBlockActionRun(engine::Node* sprite, engine::Vec2 position, Cell move);
  void fnUsedGuideBlockInfoAllDestroy() { used_.clear(); }

  const std::vector<rules::UsedGuide>& used() const { return used_; }

 private:
  BoardContext& ctx_;
  HintServices& hintOps_;
  std::vector<rules::UsedGuide> used_;

  void show(rules::GuideType type, const rules::GuideRule& rule);
  // The four edge pictures of a cell, hidden: made the first time they are needed, hidden when they exist.
  tagSPECIALBLOCKGUIDELINE& fnImgCreate(Cell c);
  int draw(int count);
};

}  // namespace dorvy

/*
 * Finds a swap worth suggesting and shows it on the board. fnSearchBlockConvex tries the searches
 * for special blocks and falls back to a plain line; search() draws one of the rules found and
 * show() outlines, pulses and nudges its blocks. The outlines live in the board state: the shown
 * flag of each cell decides which shared edges disappear, and guideLineShown tells whether there
 * is anything to hide. Shown specials go into used_, which later searches read.
 */
#include "board/board_guide_lines.h"

#include "board/rules/moves.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

using namespace engine;

constexpr int kEdgeZ = 100000;
constexpr Seconds kEdgeFade = 0.3f;
constexpr float kNudgeDistance = 20;
constexpr Seconds kNudgeWait = 0.5f;
constexpr Seconds kNudgeLeg = 0.3f;

// Edge n lies along the right (0), bottom (1), left (2) or top (3) side of its cell.
enum Edge { kRight = 0, kBottom = 1, kLeft = 2, kTop = 3 };

// Stops the fade-in that fnImgShow has just started and restores full opacity.
void hideShared(Node* n) {
  if (!n) return;
  n->stopAllActions();
  n->setOpacity(255);
  n->setVisible(false);
}

}  // namespace

// With one candidate or none the answer is 0 and no random number is used up. Callers rule out
// empty lists first.
int BoardGuideLines::draw(int count) { return count <= 1 ? 0 : ctx_.random.uniform(0, count - 1); }

// The record is returned even when no edge could be made, so callers must expect empty edges.
tagSPECIALBLOCKGUIDELINE& BoardGuideLines::fnImgCreate(Cell c) {
  tagSPECIALBLOCKGUIDELINE& g = ctx_.state.guideLines[c];
  Node* parent = ctx_.parent.get();
  if (!parent || !ctx_.state.inUse(c)) return g;
  for (int n = 0; n < 4; ++n) {
    if (Node* existing = g.edges[static_cast<std::size_t>(n)].get()) {
      existing->setVisible(false);
      continue;
    }
    auto edge = Sprite::createWithFrame("tile_basic_light.png");
    if (!edge) continue;
    edge->setPosition(ctx_.geometry.centre(c));
    // One picture serves all four sides, turned by 0, 90, 180 and 270 degrees in the order of
    // Edge.
    edge->setRotation(90.0f * static_cast<float>(n));
    edge->setVisible(false);
    g.edges[static_cast<std::size_t>(n)] = parent->addChild(std::move(edge), kEdgeZ);
  }
  return g;
}

// Makes all four edges visible again, including those hidden as shared, so fnOverlappingLineHide
// has to follow the last call.
void BoardGuideLines::fnImgShow(Cell c) {
  tagSPECIALBLOCKGUIDELINE& g = fnImgCreate(c);
  for (auto& e : g.edges) {
    Node* n = e.get();
    if (!n) continue;
    n->stopAllActions();
    n->setOpacity(0);
    n->setVisible(true);
    n->run(fadeIn(kEdgeFade));
  }
  g.shown = true;
}

void BoardGuideLines::fnImgHide(Cell c, bool fade) {
  tagSPECIALBLOCKGUIDELINE& g = ctx_.state.guideLines[c];
  for (auto& e : g.edges) {
    Node* n = e.get();
    if (!n) continue;
    if (fade) {
      n->stopAllActions();
      n->run(sequence(fadeOut(kEdgeFade), hide()));
    } else {
      n->setVisible(false);
    }
  }
  // Cleared at once, while the edges may still be fading.
  g.shown = false;
}

void BoardGuideLines::fnOverlappingLineHide() {
  auto& lines = ctx_.state.guideLines;
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x + 1 < kBoardWidth; ++x) {
      auto& l = lines[Cell{x, y}];
      auto& r = lines[Cell{x + 1, y}];
      // With (3, 4) and (4, 4) both shown, the right edge of the first and the left edge of the
      // second go. The shown flags stay as they are, so a cell can lose edges to several
      // neighbours.
      if (!l.shown || !r.shown) continue;
      hideShared(l.edges[kRight].get());
      hideShared(r.edges[kLeft].get());
    }
  for (int x = 0; x < kBoardWidth; ++x)
    for (int y = 0; y + 1 < kBoardHeight; ++y) {
      auto& lo = lines[Cell{x, y}];
      auto& up = lines[Cell{x, y + 1}];
      if (!lo.shown || !up.shown) continue;
      hideShared(lo.edges[kTop].get());
      hideShared(up.edges[kBottom].get());
    }
  // Without this flag fnSpecialBlockGuideLineInit would return early and leave the outlines
  // standing.
  ctx_.state.guideLineShown = true;
}

void BoardGuideLines::fnSpecialBlockGuideLineInit(bool fade) {
  if (!ctx_.state.guideLineShown) return;
  forEachCell([&](Cell c) { fnImgHide(c, fade); });
  ctx_.state.guideLineShown = false;
}

void BoardGuideLines::fnSearchBlockActionRun(Node* sprite, Vec2 position, Cell move) {
  if (!sprite) return;
  hintOps_.setHintNode(sprite);
  const Vec2 step{kNudgeDistance * static_cast<float>(move.x), kNudgeDistance * static_cast<float>(move.y)};
  // Each round takes 0.5 + 4 * 0.3 = 1.7 seconds, 3.4 for both. The way back is a moveTo, so the
  // block ends exactly on `position`.
  const Action once = sequence(delay(kNudgeWait), moveBy(kNudgeLeg, step), moveTo(kNudgeLeg, position),
                               moveBy(kNudgeLeg, step), moveTo(kNudgeLeg, position));
  sprite->run(repeat(once, 2), BoardTag::HintWobble);
}

void BoardGuideLines::show(rules::GuideType type, const rules::GuideRule& rule) {
  BoardState& s = ctx_.state;
  rules::UsedGuide record{type, rule.start, {}};
  // In a pair both blocks are specials that are swapped with each other, so the start is pulsed
  // and outlined and nothing is nudged.
  const bool pair = type == rules::GuideType::ColourBombPair || type == rules::GuideType::SpecialPair;
  if (pair) {
    hintOps_.pulseHint(rule.start);
    fnImgShow(rule.start);
  } else {
    if (Node* sprite = s.cells[rule.start].sprite.get()) fnSearchBlockActionRun(sprite, sprite->position(), rule.move);
    const Cell land = rules::landing(rule);
    // The landing cell can lie off the board, where there is nothing to outline.
    if (land.onBoard()) fnImgShow(land);
  }
  for (Cell c : rule.cells) {
    hintOps_.pulseHint(c);
    fnImgShow(c);
    record.cells.push_back(c);
  }
  used_.push_back(std::move(record));
  fnOverlappingLineHide();
}

bool BoardGuideLines::search(rules::GuideType type, int kind) {
  const std::vector<rules::GuideRule> rules = rules::guideRules(ctx_.state, type, used_, kind);
  if (rules.empty()) return false;
  show(type, rules[static_cast<std::size_t>(draw(static_cast<int>(rules.size())))]);
  return true;
}

bool BoardGuideLines::fnSearchMatchBlock(int kind) {
  std::vector<rules::HintMove> moves = rules::allLineMoves(ctx_.state);
  // A kind of 0 keeps every move; otherwise only moves whose moving block has that kind remain.
  if (kind != 0) std::erase_if(moves, [&](const rules::HintMove& m) { return ctx_.state.cells[m.mover].kind != kind; });
  if (moves.empty()) return false;
  const rules::HintMove& m = moves[static_cast<std::size_t>(draw(static_cast<int>(moves.size())))];
  // Partner minus mover gives the direction: from (3, 4) to (4, 4) it is (1, 0), a nudge to the
  // right.
  if (Node* sprite = ctx_.state.cells[m.mover].sprite.get())
    fnSearchBlockActionRun(sprite, sprite->position(), {m.partner.x - m.mover.x, m.partner.y - m.mover.y});
  hintOps_.pulseHint(m.first);
  hintOps_.pulseHint(m.second);
  return true;
}

bool BoardGuideLines::fnSearchBlockConvex() {
  bool shown = false;
  // The callback's result tells chooseGuide whether this type was shown. used_ goes in as well, so
  // earlier suggestions can affect the choice.
  rules::chooseGuide(used_, [&](rules::GuideType type) {
    // The first search that finds something also shows it.
    switch (type) {
      case rules::GuideType::ColourBombPair:
        shown = fnSearch59SpecialBlockSynthesis();
        break;
      case rules::GuideType::Five:
        shown = fnSearch59BombCreateBlock(0);
        break;
      case rules::GuideType::SpecialPair:
        shown = fnSearchSpecialBlockSynthesis();
        break;
      case rules::GuideType::Cross:
        shown = fnSearchAreaBombCreateBlock(0);
        break;
      case rules::GuideType::Four:
        shown = fnSearchLineBombCreateBlock(0);
        break;
      case rules::GuideType::Square:
        shown = fnSearchMissileCreateBlock(0);
        break;
    }
    return shown;
  });
  // The plain line is not recorded in used_, so it can come up again at any time.
  return shown || fnSearchMatchBlock();
}

}  // namespace dorvy

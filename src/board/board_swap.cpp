// The player's swap: the drag tried, a refused block's nudge, the slide there and back of a swap that forms nothing,
// the accepted swap's slide and flash, a plain swap's wait for its slide, its match check and its slide-back, and a
// pair of specials' combination with its show.
#include "board/board_swap.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/board_effects.h"
#include "board/board_matcher.h"
#include "board/rules/combinations.h"
#include "board/rules/moves.h"
#include "engine/action.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

using rules::DragDirection;

constexpr float kNudge = 10;  // units a refused block moves toward the drag
constexpr engine::Seconds kNudgeTime = 0.1f;
// Two slides at the default swap time of 0.15 seconds make 0.3. The wait does not read the tuning,
// so a board with another swap time needs this value changed with it.
constexpr engine::Seconds kSlideBackWait = 0.3f;  // the slide there and back
constexpr float kBlockScale = 0.5f;

engine::Vec2 nudgeOffset(DragDirection d) {
  switch (d) {
    case DragDirection::Left:
      return {-kNudge, 0};
    case DragDirection::Up:
      return {0, kNudge};
    case DragDirection::Right:
      return {kNudge, 0};
    case DragDirection::Down:
      return {0, -kNudge};
    case DragDirection::None:
      break;
  }
  return {};
}

// Every slide of a swapped block: to `to` over `t`, squashing to `squash` and back on the way.
engine::Action swapSlide(engine::Seconds t, engine::Vec2 to, float squash) {
  using namespace engine;
  // The move and the squash run side by side, and the two scale halves add up to the move's time:
  // 0.15 seconds gives two of 0.075. A `squash` of 0.65 is above the resting 0.5, so that block
  // swells, while 0.35 shrinks it.
  return spawn(moveTo(t, to), sequence(scaleTo(t / 2, squash), scaleTo(t / 2, kBlockScale)));
}

// Boxed blocks, gaps, stones and infection areas stay still when a swap from them is refused.
bool staysStill(const BlockType& b) {
  return b.cover == COVER_BOX || b.kind == BLOCK_EMPTY || b.kind == BLOCK_STONE || b.kind == BLOCK_BUTTERFLY_STONE ||
         b.kind == BLOCK_INFECTION_AREA;
}

bool isColourBomb(const BlockType& b) { return b.special == SPECIAL_COLOR_BOMB; }

// The merge effect of a pair that is not a colour bomb: skeleton, the scale it grows to and its speed.
struct MergeEffect {
  const char* name;
  float scale;
  float speed;
};
MergeEffect mergeEffectOf(rules::Combination c) {
  using rules::Combination;
  switch (c) {
    case Combination::LineLine:
      return {"02", 1.7f, 1.5f};
    case Combination::LineBomb:
      return {"03", 1.7f, 1.5f};
    case Combination::BombBomb:
      return {"05", 1.7f, 1.3f};
    default:
      return {"04", 1.1f, 1.3f};
  }
}

// What the daily collection event is told of a pair: specials used, by kind and count.
void reportPair(HostPlayer& player, rules::Combination c) {
  auto used = [&player](int special, int count) { player.reportCollection(0, special, count); };
  using rules::Combination;
  switch (c) {
    case Combination::ColourBombFish:
      used(SPECIAL_COLOR_BOMB, 1);
      break;
    case Combination::LineLine:
      // A pair of lines carries no direction of its own, so both count as horizontal, even two
      // vertical ones. A line with a fish does keep its direction, in the cases below.
      used(SPECIAL_LINE_HORIZONTAL, 2);
      break;
    case Combination::LineBomb:
      used(SPECIAL_LINE_HORIZONTAL, 1);
      used(SPECIAL_BOMB, 1);
      break;
    case Combination::BombBomb:
      used(SPECIAL_BOMB, 2);
      break;
    case Combination::HorizontalLineFish:
      used(SPECIAL_LINE_HORIZONTAL, 1);
      break;
    case Combination::VerticalLineFish:
      used(SPECIAL_LINE_VERTICAL, 1);
      break;
    case Combination::BombFish:
      used(SPECIAL_BOMB, 1);
      break;
    // Two colour bombs are reported by Make_SpineEffect_BigFiveMatch, so a case for them here
    // would count them twice.
    default:
      break;
  }
}

// The large skeleton effect of two colour bombs.
void Make_SpineEffect_BigFiveMatch(const BoardContext& ctx, engine::Node* layer, engine::Vec2 position) {
  ctx.flow.playSkeleton({.directory = "spine/effect/",
                         .name = "01",
                         .parent = layer,
                         .z = 1000,
                         .at = position,
                         .startScale = 1.7f,
                         .endScale = 1.7f});
  ctx.player.reportCollection(0, SPECIAL_COLOR_BOMB, 2);
  ctx.hud.playSound("sound/Bubble_Sum1");
}

constexpr unsigned kOneMinusDstColor = 0x0307;  // the selection flash brightens what lies under it

}  // namespace

void BoardSwap::Checking_BlockMove(Cell from, DragDirection d) {
  BoardState& s = ctx_.state;
  hintOps_.stopHints();
  // kNoCell has to be caught before the grid is read: its index is -1 * 9 - 1 = -10, and Grid
  // checks no bounds.
  if (from == kNoCell || !s.cells[from].sprite) return;
  const Cell to = rules::neighbourIn(from, d);
  // The order of the tests matters, because onBoard guards each later read of `to`. A drag left
  // from {0, 4} asks for {-1, 4}, whose index 35 is the real cell {8, 3}, so without the guard the
  // far end of another row would be judged. A locked or still falling cell on either side also
  // refuses the swap.
  const bool possible = to.onBoard() && s.cells[to].sprite && rules::isPossible_MoveBlock(s.cells[to]) &&
                        rules::isPossible_MoveBlock(s.cells[from]) &&
                        rules::Check_Block_MoveAble_for_FiveMatch(s, s.cells[from], s.cells[to]) && !s.moveLock[from] &&
                        !s.moveLock[to] && !s.fall[from].moving && !s.fall[to].moving;
  if (!possible) {
    BlockMoveAction_UserDrag_Moveimpossible(from, d);
    return;
  }
  // The swap is tried on the records alone, since Check_Block_MoveAble is asked with the two
  // blocks already exchanged. When it refuses, the records go back before any sprite moves,
  // because the slide there and back looks up both sprites by their original cells.
  std::swap(s.cells[from], s.cells[to]);
  if (!rules::Check_Block_MoveAble(s, from, to)) {
    std::swap(s.cells[from], s.cells[to]);
    BlockMoveAction_UserDrag_MoveAndOrigin(from, d);
    return;
  }
  s.swapFrom = from;
  s.swapTo = to;
  animateSwap(from, to);
  // Both blocks flash as they change places.
  Make_Effect_Blocks(from);
  Make_Effect_Blocks(to);
  Action_BlockChange(from, to);
}

void BoardSwap::animateSwap(Cell from, Cell to) {
  BoardState& s = ctx_.state;
  // The records are already exchanged: the dragged block now belongs to `to`.
  engine::Node* dragged = s.cells[to].sprite.get();
  engine::Node* other = s.cells[from].sprite.get();
  if (!dragged || !other) return;
  dragged->stopAction(BoardTag::LandingBounce);
  other->stopAction(BoardTag::LandingBounce);
  const engine::Seconds t = ctx_.tuning.swapTime;
  other->run(swapSlide(t, ctx_.geometry.centre(from), 0.65f), BoardTag::SwapMotion);
  dragged->run(swapSlide(t, ctx_.geometry.centre(to), 0.35f), BoardTag::SwapMotion);
  if (other->localZOrder() <= dragged->localZOrder()) {
    other->setLocalZOrder(11);
    dragged->setLocalZOrder(10);
  }
  ctx_.hud.setBoardActionBusy(true);
  ctx_.hud.setTurnActionBusy(true);
}

void BoardSwap::BlockMoveAction_UserDrag_Moveimpossible(Cell c, DragDirection d) {
  const BlockType& b = ctx_.state.cells[c];
  if (staysStill(b)) return;
  engine::Node* sprite = b.sprite.get();
  if (!sprite) return;
  // moveBy is relative, so its reverse brings the sprite back to where it started, without asking
  // for the cell's centre.
  const engine::Action there = engine::easeSineOut(engine::moveBy(kNudgeTime, nudgeOffset(d)));
  sprite->run(engine::sequence(there, engine::reverseOf(there)));
}

void BoardSwap::BlockMoveAction_UserDrag_MoveAndOrigin(Cell c, DragDirection d) {
  BoardState& s = ctx_.state;
  // The caller has already found this neighbour on the board and put the records back, so each
  // sprite is still under its own cell. Here the dragged block is the one that swells and passes
  // on top, the opposite of an accepted swap.
  const Cell other = rules::neighbourIn(c, d);
  const BlockType& b = s.cells[c];
  if (staysStill(b)) return;
  engine::Node* mine = b.sprite.get();
  engine::Node* theirs = s.cells[other].sprite.get();
  if (!mine || !theirs) return;
  const engine::Seconds t = ctx_.tuning.swapTime;
  const engine::Vec2 here = ctx_.geometry.centre(c);
  const engine::Vec2 there = ctx_.geometry.centre(other);
  theirs->run(engine::sequence(swapSlide(t, here, 0.35f), swapSlide(t, there, 0.35f)));
  mine->run(engine::sequence(swapSlide(t, there, 0.65f), swapSlide(t, here, 0.65f)));
  if (theirs->localZOrder() >= mine->localZOrder()) {
    mine->setLocalZOrder(11);
    theirs->setLocalZOrder(10);
  }
  s.tickLock = true;
  s.badInfectionBroken = true;
  s.infectionAreaBroken = true;
  if (engine::Node* parent = ctx_.parent.get())
    parent->run(engine::sequence(engine::delay(kSlideBackWait),
                                 engine::call([this] { BlockMoveAction_UserDrag_MoveEndCheck(); })));
}

void BoardSwap::BlockMoveAction_UserDrag_MoveEndCheck() {
  ctx_.state.tickLock = false;
  ctx_.counters.Moving = true;
  ctx_.state.matchMark.fill(false);
  ctx_.hud.setBoardActionBusy(true);
  ctx_.hud.setTurnActionBusy(true);
}

void BoardSwap::Make_Effect_Blocks(Cell c) {
  if (!c.onBoard() || !isColourKind(ctx_.state.cells[c].kind)) return;
  engine::Node* board = ctx_.board.get();
  if (!board) return;
  using namespace engine;
  if (auto flash = Sprite::createWithFrame("eff_move_circle0001.png")) {
    flash->setPosition(ctx_.geometry.centre(c));
    // The flash is weighted by what the picture below has left up to full brightness: over 0.6, a
    // flash of 0.5 adds 0.5 * 0.4 and gives 0.8. The sum cannot pass 1, so bright blocks do not
    // burn out.
    flash->setBlendFunc({kOneMinusDstColor, blend::kOne});
    static const std::vector<std::string> kFlash = frameNames("eff_move_circle00%02d.png", 1, 11);
    std::vector<Action> frames;
    appendFrames(frames, kFlash, 0.02f);
    frames.push_back(removeSelf());
    flash->run(sequence(std::move(frames)));
    board->addChild(std::move(flash), 30);
  }
  if (auto sparks = ParticleSystem::create("Particles/block_select.plist")) {
    sparks->setAutoRemoveOnFinish(true);
    sparks->setPosition(ctx_.geometry.centre(c));
    board->addChild(std::move(sparks), 10000);
  }
}

// The sprites are sent off before the records are exchanged, so each is found under the cell it is
// leaving. The tick lock taken by Action_BlockChange is left for CreateAction_End to release,
// after a wait as long as the slide.
void BoardSwap::undoSwap(Cell a, Cell b) {
  BoardState& s = ctx_.state;
  using namespace engine;
  const Seconds t = ctx_.tuning.swapTime;
  if (Node* n = s.cells[a].sprite.get()) n->run(swapSlide(t, ctx_.geometry.centre(b), 0.35f));
  if (Node* n = s.cells[b].sprite.get()) n->run(swapSlide(t, ctx_.geometry.centre(a), 0.65f));
  std::swap(s.cells[a], s.cells[b]);
  if (Node* board = ctx_.parent.get()) board->run(sequence(delay(t), call([this] { CreateAction_End(); })));
}

void BoardSwap::CreateAction_End() {
  ctx_.state.tickLock = false;
  ctx_.hud.setBoardActionBusy(false);
  ctx_.hud.setTurnActionBusy(false);
}

void BoardSwap::EndAction_BlockChange(Cell a, Cell b) {
  BoardState& s = ctx_.state;
  ctx_.hud.setBoardActionBusy(false);
  ctx_.hud.setTurnActionBusy(true);
  for (BlockType& cell : s.cells) cell.skipOnce = false;
  // True when exactly one of the two is special: a line beside a plain block gives true, two plain
  // blocks give false. The flag is raised only for the match check and the undo, and is lowered
  // again below.
  s.singleSpecialSwap = (s.cells[a].special != SPECIAL_NONE) != (s.cells[b].special != SPECIAL_NONE);
  const bool stood = matcher_.MatchCheck_Normal(a, b);
  if (!stood) undoSwap(a, b);
  s.singleSpecialSwap = false;
  if (stood) ++ctx_.counters.UserMoveCount;
}

void BoardSwap::Action_BlockChange(Cell from, Cell to) {
  using rules::Combination;
  BoardState& s = ctx_.state;
  const BoardGeometry& geometry = ctx_.geometry;
  // These are references into the grid, with the records already exchanged: `a` holds the block
  // that gave way and `b` the dragged one. After the exchange further down they name each other's
  // block, so what depends on them is worked out first.
  BlockType& a = s.cells[from];
  BlockType& b = s.cells[to];
  const Combination pair = ctx_.tuning.combinations.of(a.special, a.kind, b.special, b.kind);
  if (pair == Combination::None) {
    // A plain swap is resolved when its slide ends; the falling tick waits meanwhile.
    s.tickLock = true;
    if (engine::Node* board = ctx_.board.get())
      board->run(engine::sequence(engine::delay(ctx_.tuning.swapTime),
                                  engine::call([this, from, to] { EndAction_BlockChange(from, to); })));
    return;
  }
  hintOps_.stopHints();
  ctx_.hud.playCharacterFace(1);
  ++ctx_.counters.UserMoveCount;
  // Checking_BlockMove refuses a locked cell, so neither can be dragged away while its lock is on.
  s.moveLock[from] = true;
  s.moveLock[to] = true;
  const bool colourBomb = isColourBomb(a) || isColourBomb(b);
  if (colourBomb) s.colourBombBusy = true;
  const bool conversion =
      pair == Combination::ColourBombLine || pair == Combination::ColourBombBomb || pair == Combination::ColourBombFish;
  if (conversion) {
    // Either way the bomb ends up recorded in `from` and its partner in `to`, and startCombination
    // gets the cells in that order. A dragged bomb was recorded in `to`, so it is exchanged back;
    // a dragged partner already leaves the bomb in `from`.
    if (isColourBomb(b)) {
      // The dragged colour bomb stays where it was; its partner slides over and hides when the slide ends.
      std::swap(s.cells[from], s.cells[to]);
      if (engine::Node* bomb = s.cells[from].sprite.get()) {
        // The slide started by animateSwap would otherwise carry the bomb on to `to` after it is
        // put back.
        bomb->stopAction(BoardTag::SwapMotion);
        bomb->setPosition(geometry.centre(from));
      }
      if (engine::Node* partner = s.cells[to].sprite.get())
        partner->run(engine::sequence(engine::delay(ctx_.tuning.swapTime), engine::hide()));
    } else if (engine::Node* bomb = s.cells[to].sprite.get()) {
      // This sprite belongs to cell `to`, which holds the dragged partner here, and it is hidden
      // at once without waiting for its slide.
      bomb->setVisible(false);
    }
  }
  reportPair(ctx_.player, pair);
  if (pair == Combination::ColourBombColourBomb) {
    Make_SpineEffect_BigFiveMatch(ctx_, ctx_.parent.get(), geometry.centre(to));
    if (engine::Node* n = s.cells[from].sprite.get()) n->run(engine::sequence(engine::fadeOut(0.1f), engine::hide()));
  } else if (colourBomb) {
    specialOps_.colourBombShow(geometry.centre(to));
  } else {
    // The two specials glide together and fade, and their combined blast gathers where they meet.
    for (Cell c : {from, to})
      if (engine::Node* n = s.cells[c].sprite.get()) {
        // The swap slide would pull against the new move. The glide takes 0.2 seconds and the fade
        // 0.05, while the merge effect is delayed by 0.15, so it begins shortly before the two
        // blocks meet.
        n->stopAllActions();
        n->run(engine::sequence(engine::moveTo(0.2f, geometry.centre(to)), engine::fadeOut(0.05f)));
      }
    const MergeEffect fx = mergeEffectOf(pair);
    ctx_.flow.playSkeleton({.directory = "spine/effect/",
                            .name = fx.name,
                            .parent = ctx_.parent.get(),
                            .z = 10000,
                            .at = geometry.centre(to),
                            .endScale = fx.scale,
                            .timeScale = fx.speed,
                            .delay = 0.15f});
  }
  specialOps_.startCombination(from, to);
}

}  // namespace dorvy

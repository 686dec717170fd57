/*
 * Runs the scripted side of the stage lessons on the live board: it lights cells, plays a swap, a
 * special or an item without the player's drag, and hands out the lesson's item. Only handles to
 * the highlights and arrows are kept here, so each node is looked up again before it is removed.
 * The scripted swap moves the sprites and exchanges the records itself, then passes to the stage.
 * Using an item in a lesson and skipping that lesson share one saved flag per item, so the gift
 * comes once.
 */
#include "board/board_tutorial_hooks.h"

#include <fmt/format.h>

#include <string>

#include "engine/action.h"
#include "engine/settings.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr int kArrowTag = static_cast<int>(BoardTag::MissionArrows);

}  // namespace

std::vector<Cell> BoardTutorialHooks::tutorialCells(int stage) {
  switch (stage) {
    case 1:
      return {{2, 6}, {4, 6}, {5, 6}, {3, 4}, {4, 4}, {5, 5}, {6, 4}};
    case 2:
      return {{3, 6}, {4, 7}, {4, 5}, {5, 6}, {6, 6}};
    case 3:
      return {{4, 6}, {3, 5}, {2, 5}, {5, 5}, {6, 5}};
    case 4:
      return {{2, 6}, {4, 6}, {2, 5}, {3, 5}};
    case 5:
      return {{4, 3}, {4, 4}};
    default:
      return {};
  }
}

std::size_t BoardTutorialHooks::highlightCount() const {
  std::size_t n = 0;
  for (const auto& h : highlights_) n += h ? 1 : 0;
  return n;
}

void BoardTutorialHooks::setting_tuto_block_bright(int stage) {
  using namespace engine;
  // The old highlights go first, so a second call does not stack glows on the same cells.
  setting_tuto_block_bright_Off();
  if (!ctx_.parent) return;
  for (Cell c : tutorialCells(stage)) {
    if (!ctx_.state.inUse(c)) continue;
    auto glow = Sprite::createWithFrameOrBlank("eff_union.png");
    glow->setPosition(ctx_.geometry.centre(c));
    glow->setOpacity(0);
    Node* g = ctx_.parent->addChild(std::move(glow), 10010);
    // One blink lasts 0.5 + 0.3 + 0.1 = 0.9 seconds and ends at opacity 0, where the sprite also
    // starts, so the loop has no jump.
    g->run(repeatForever(sequence(fadeTo(0.5f, 155), fadeTo(0.3f, 0), delay(0.1f))));
    highlights_.push_back(g->handle());
  }
}

void BoardTutorialHooks::setting_tuto_block_bright_Off() {
  for (auto& h : highlights_)
    if (engine::Node* n = h.get()) n->removeFromParent();
  highlights_.clear();
}

void BoardTutorialHooks::addArrow(engine::Node* arrow) {
  if (arrow) arrows_.push_back(arrow->handle());
}

void BoardTutorialHooks::Remove_Arrow_Effect() {
  if (ctx_.parent) ctx_.parent->stopAction(kArrowTag);
  arrowStep_ = 0;
  for (auto& a : arrows_)
    if (engine::Node* n = a.get()) n->removeFromParent();
  arrows_.clear();
}

void BoardTutorialHooks::Tutorial_MoveBlock(Cell first, Cell second) {
  if (!first.onBoard() || !second.onBoard()) return;
  BoardState& s = ctx_.state;
  stage_.setItemTarget(second);
  // The dragged block (second) slides onto the first cell and the first block back, as a player's swap does.
  using namespace engine;
  const Seconds t = ctx_.tuning.swapTime;
  // Both sprites are looked up before the records are exchanged below, while each is still under
  // the cell it leaves. None of the tests of a player's drag run here, so the script has to name a
  // swap that works.
  if (Node* moved = s.cells[second].sprite.get())
    moved->run(moveTo(t, ctx_.geometry.centre(first)), BoardTag::SwapMotion);
  if (Node* other = s.cells[first].sprite.get())
    other->run(moveTo(t, ctx_.geometry.centre(second)), BoardTag::SwapMotion);
  s.swapFrom = second;
  s.swapTo = first;
  std::swap(s.cells[first], s.cells[second]);
  stage_.lessonSwap(second, first);
}

void BoardTutorialHooks::fnTutorialDelay_SpecialCrash_for_UseItem(Cell cell) {
  if (cell.onBoard()) stage_.lessonSpecial(cell);
}

void BoardTutorialHooks::use_tutorial_Item(int item, Cell cell) {
  if (item < 1 || item > 3 || !cell.onBoard()) return;
  BoardState& s = ctx_.state;
  s.freeItemUse = true;
  stage_.setItemTarget(cell);
  ctx_.hud.setBoardActionBusy(true);
  ctx_.hud.setTurnActionBusy(true);
  s.itemBusy = true;

  // The first tutorial use of each item gives one for keeps, once per installation.
  const std::string key = fmt::format("boolItemGive{}", item);
  engine::Settings& settings = engine::Settings::get();
  if (!settings.getBool(key)) {
    ctx_.player.changeStock(item, 1);
    settings.setBool(key, true);
    settings.flush();
  }
  ctx_.flow.lessonItemUsed(item);
  specialOps_.useItem(item, cell);
}

void BoardTutorialHooks::use_tutorial_GageCharge() {
  ctx_.counters.DeleteBlockCount = kGaugeDemoBlocks;
  // The sparks fly from the middle of the screen to the bubble gun's gauge.
  ctx_.flow.flyGaugeSparks(ctx_.display.visibleCentre(), kGaugeSparks);
}

bool BoardTutorialHooks::Skip_tutorial() {
  if (ctx_.counters.TutoIndex < 1) return false;
  ctx_.counters.TutoIndex = 0;
  const int stage = ctx_.counters.MapIndex;
  const int progress = ctx_.player.furthestStage();
  int item = 0;
  // On stage 10 a player whose furthest stage is 9 gets item 2; once the furthest is 10, `item`
  // stays 0 and nothing is given. The answer is still true, because a lesson was running and has
  // been ended.
  if (stage == 9 && progress <= 9) item = 1;
  if (stage == 10 && progress <= 9) item = 2;
  if (stage == 11 && progress <= 10) item = 3;
  if (item == 0) return true;
  engine::Settings& settings = engine::Settings::get();
  const std::string key = "boolItemGive" + std::to_string(item);
  if (settings.getBool(key)) return true;
  ctx_.player.changeStock(item, 1);
  ctx_.flow.flyGivenItem(item, ctx_.display.visibleCentre());
  settings.setBool(key, true);
  settings.flush();
  return true;
}

}  // namespace dorvy

/*
 * Asks the tuto rules whether the board still offers a move, has them settle the start layout or
 * shuffle a stuck one, and brings the sprites into line with the result. The rules work on the
 * board state, so the methods here place the sprites afterwards: at once at the start, by a short
 * slide after a shuffle. A finished shuffle leads into the match check, while a spent budget stops
 * play. Hint animations and the flash on a chosen block are handled here too.
 */
#include <cstdio>
#include <string>

#include "board/board_families.h"
#include "engine/action.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"
#include "tutorial_board/match_check.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/start_check.h"

namespace dorvy {

bool PuzzlePlaytuto::Find_Match_Possible_Block_For_Serch() const { return tuto::Find_Match_Possible_Block(state_); }
bool PuzzlePlaytuto::Find_SpecialBlock_For_Serch() const { return tuto::Find_SpecialBlock_For_Serch(state_); }

void PuzzlePlaytuto::MatchAble_Action_AllStop() {
  // The list holds handles: a node removed meanwhile reads null and is passed over.
  for (auto& h : records_.MatchAbleNodes) {
    if (engine::Node* n = h.get()) {
      // Stopping an action leaves the scale wherever it had got to, so the resting scale is set by
      // hand: a node 120 wide rests at 0.5, one exactly 100 wide at 1.
      n->setScale(n->contentSize().width > 100 ? 0.5f : 1.0f);
      n->stopAllActions();
    }
  }
  records_.MatchAbleNodes.clear();
  if (parts_.hints) parts_.hints->MatchAble_Action_AllStop(false);
}

bool PuzzlePlaytuto::Check_Start_Blocks() {
  auto rebuild = [this] {
    // The blocks of the area are built anew; big blocks go with them and are made again by the build.
    forEachCell([&](Cell c) {
      // The sprite goes before the record is reset, because the reset drops the handle used to
      // reach it.
      if (engine::Node* n = state_.cells[c].sprite.get()) n->removeFromParent();
      state_.cells[c] = BlockType{};
    });
    for (BigBlockInfo& b : state_.bigBlocks)
      if (engine::Node* n = b.sprite.get()) n->removeFromParent();
    state_.bigBlocks.clear();
    if (BoardBuilder* b = parts_.builder.get()) {
      b->CreateMapObject_Stone(false);
      b->CreateMapObject_Stone_Crash(false);
      b->CreateMapObject_Stone_Butterfly(false);
    }
    areaBuilder_->buildBlocks(false);
    if (parts_.builder) parts_.builder->CreateMapBlock_ForTop();
  };
  const bool settled = tuto::Check_Start_Blocks(state_, random_, rebuild, records_.StartShuffleCount);
  // The rules are done by now, so each normal block's sprite is set on the cell that holds its
  // record.
  forEachCell([&](Cell c) {
    const BlockType& b = state_.cells[c];
    if (engine::Node* n = b.sprite.get(); n && tuto::isPossible_NormalBlock(b)) n->setPosition(geometry_.centre(c));
  });
  return settled;
}

void PuzzlePlaytuto::Suffle_Normal_Block() {
  counters_.Moving = false;
  // A refill still pending from before must not start dropping blocks while they are being
  // rearranged.
  if (engine::Node* layer = blockLayer()) layer->stopAllActionsByTag(kRefillTag);
  if (tuto::Suffle_Normal_Block(state_, random_, records_.ShuffleBudget) == tuto::ShuffleOutcome::BudgetSpent) {
    // A demonstration has no result to show: the board stays as it stands until the next rebuild.
    state_.isPlaying = false;
    return;
  }
  forEachCell([&](Cell c) {
    const BlockType& b = state_.cells[c];
    engine::Node* n = b.sprite.get();
    if (!n || !tuto::isPossible_NormalBlock(b)) return;
    n->stopAllActions();
    n->run(engine::moveTo(0.2f, geometry_.centre(c)));
  });
  records_.ShuffleDone = true;
  // The slide takes 0.2 s, so the check at 0.3 s finds the sprites at rest.
  runAfter(*parts_.context, 0.3f, [this] { MatchCheck_Normal(); });
}

void PuzzlePlaytuto::Make_Effect_Blocks(int x, int y) {
  const Cell c{x, y};
  if (!c.onBoard() || state_.cells[c].kind < BLOCK_COLOR_1 || state_.cells[c].kind > BLOCK_COLOR_6) return;
  engine::Node* layer = blockLayer();
  auto flash = engine::Sprite::createWithFrame("eff_move_circle0001.png");
  if (!layer || !flash) return;
  using namespace engine;
  flash->setPosition(geometry_.centre(c));
  flash->setBlendFunc(blend::kScreen);
  std::vector<Action> frames;
  appendFrames(frames, frameLists_[5], 0.02f);
  frames.push_back(removeSelf());
  flash->run(sequence(std::move(frames)));
  layer->addChild(std::move(flash), 30);
  if (auto sparks = ParticleSystem::create("Particles/block_select.plist")) {
    sparks->setPosition(geometry_.centre(c));
    sparks->setAutoRemoveOnFinish(true);
    layer->addChild(std::move(sparks), 10000);
  }
}

}  // namespace dorvy

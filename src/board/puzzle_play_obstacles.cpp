// The board's obstacle families and how they reach each other: a stone pass hits boxes and infection areas, a box
// key or butterfly flies through the host, big blocks and floor objects burst through the effect layer.
#include "board/board_effects.h"
#include "board/obstacles/obstacle_effects.h"
#include "board/puzzle_play.h"
#include "engine/log.h"

namespace dorvy {

void PuzzlePlay::makeObstacleFamilies() {
  parts_->bigBlocks.reset();
  parts_->covers.reset();
  parts_->statues.reset();
  parts_->stones.reset();
  parts_->infection.reset();
  parts_->bottomLayer.reset();
  auto stopHint = [this] {
    if (parts_->hints) parts_->hints->MatchAble_Action_Stop();
  };
  auto burst = [this](engine::Vec2 at, const std::string& format, int count, int passes, float scale) {
    obstacleBurst(at, format, count, passes, scale);
  };

  parts_->bottomLayer = std::make_unique<BoardBottomLayer>(*parts_->context, BoardBottomLayer::Hooks{burst});
  parts_->infection = std::make_unique<BoardInfection>(
      *parts_->context, BoardInfection::Hooks{stopHint, [this] { Suffle_Normal_Block(); }});
  parts_->covers = std::make_unique<BoardCovers>(*parts_->context, BoardCovers::Hooks{stopHint});

  BoardStones::Hooks stoneHooks;
  stoneHooks.stopHint = stopHint;
  stoneHooks.infectionHit = [this](Cell c) { parts_->infection->Crash_Stone_Infection_Object(c, 0); };
  stoneHooks.boxHit = [this](Cell c) { parts_->covers->CrashObject_Box(c); };
  parts_->stones = std::make_unique<BoardStones>(*parts_->context, stoneHooks);

  BoardStatues::Hooks statueHooks;
  statueHooks.collectDrop = [this](Cell c) { Delete_Block_Action(c); };
  statueHooks.settleAfter = [this](float delay) {
    engine::Node* layer = childByTag(kBlockLayerTag);
    if (!layer) return;
    layer->stopAction(static_cast<int>(BoardTag::Settle));
    engine::log("stopAllActions Point :: {}", 14);
    runAfter(
        *parts_->context, delay, [this] { BlockMove_EmptyPos(); }, static_cast<int>(BoardTag::Settle));
  };
  statueHooks.restartFalling = [this] { Switch_Tick_Moving(true); };
  parts_->statues = std::make_unique<BoardStatues>(*parts_->context, statueHooks);

  BoardBigBlocks::Hooks bigHooks;
  bigHooks.burst = burst;
  bigHooks.flash = [this](engine::Vec2 at, const std::string& frame, float scale) {
    if (BoardEffects* fx = host().effects()) {
      const engine::Node* layer = childByTag(kBlockLayerTag);
      fx->MakeEffect(fx->fromWorld(layer ? layer->convertToWorldSpace(at) : at), frame, scale);
    }
  };
  // Cookies, birds, weeds, drop items and dynamite sticks belong to the mission-object families.
  bigHooks.cookies = [this](engine::Node* cabinet, int n) { Make_Cookie_For_Cabinet(cabinet, n); };
  bigHooks.bird = [this](int bird, engine::Node* house) { Make_Bird_For_BirdHouse(bird, house); };
  bigHooks.birdHouseBroken = [this](engine::Vec2 at) { releaseBirdsFrom(at); };
  bigHooks.bushBroken = [this](Cell anchor, engine::Vec2 at) { spreadBushWeedsFrom(anchor, at); };
  bigHooks.dynamiteMade = [this](BigBlockInfo& record) { DynamiteBlock_Init(record); };
  bigHooks.dynamiteHit = [this](BigBlockInfo& record, int colour) { return DynamiteBlock_Crash(record, colour); };
  parts_->bigBlocks = std::make_unique<BoardBigBlocks>(*parts_->context, bigHooks);
}

Cell PuzzlePlay::cellOfSlot(const Object_Ice_Type* slot) const {
  Cell found = kNoCell;
  forEachCell([&](Cell c) {
    if (&state_.ice[c] == slot) found = c;
  });
  return found;
}

void PuzzlePlay::obstacleBurst(engine::Vec2 at, const std::string& format, int count, int passes, float scale) {
  engine::Node* layer = childByTag(kBlockLayerTag);
  if (format.find('%') == std::string::npos) {
    // A burst of one named picture: its chips fly from the block layer itself.
    std::vector<obstacles::Chip> chips;
    for (int p = 0; p < passes; ++p)
      for (const obstacles::Chip& chip : obstacles::cornerChips({format})) chips.push_back(chip);
    obstacles::throwDebris(layer, at, chips, {}, engine::Random::particles());
    return;
  }
  BoardEffects* fx = host().effects();
  if (!fx) return;
  const engine::Vec2 world = layer ? layer->convertToWorldSpace(at) : at;
  fx->Make_Break_Effect_Big(fx->fromWorld(world), format, count, passes, 0, scale * this->scale(), {}, 2);
}

}  // namespace dorvy

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/board_families.h"
#include "engine/action.h"
#include "level/map_parser.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

namespace {

// The latest wait of a cleared node.
constexpr float kVanishLatest = 1.0f;

// A node of the cleared board fades and shrinks away after a random wait, then goes.
float fadeAway(engine::Node* node, engine::Random& random) {
  using namespace engine;
  const float wait = random.uniformReal(0.5f, kVanishLatest);
  node->stopAllActions();
  node->run(sequence(delay(wait), spawn(fadeOut(0.1f), scaleTo(0.2f, 0)), removeSelf()));
  return wait;
}

// The backing between the field's tiles goes as the first of them starts to go, leaving them each to vanish alone.
void fadeBacking(engine::Node* node, float first) {
  using namespace engine;
  node->stopAllActions();
  node->run(sequence(delay(first), fadeOut(0.1f), removeSelf()));
}

}  // namespace

bool PuzzlePlaytuto::loadLevel(int level) {
  if (!levels_ || level < 1) return false;
  if (!levels_->Parser_map_tuto(level) || !mission() || levelSet().areas.empty()) return false;
  dropCellsOffTheGrid(levels_->tutorial);
  counters_.MapIndex = level;
  return true;
}

void PuzzlePlaytuto::dropCellsOffTheGrid(LevelSet& set) {
  auto on = [](float x, float y) {
    return Cell{static_cast<int>(x), static_cast<int>(y)}.onBoard() && x >= 0 && y >= 0;
  };
  const int areas = static_cast<int>(set.areas.size());
  for (MapData& a : set.areas) {
    // A spawn point and its colour odds go together.
    std::vector<engine::Vec2> points;
    std::vector<std::map<int, int>> odds;
    for (std::size_t i = 0; i < a.createPoints.size(); ++i) {
      if (!on(a.createPoints[i].x, a.createPoints[i].y)) continue;
      points.push_back(a.createPoints[i]);
      if (i < a.createOdds.size()) odds.push_back(a.createOdds[i]);
    }
    if (a.createOdds.size() >= a.createPoints.size()) a.createOdds = std::move(odds);
    a.createPoints = std::move(points);
    std::erase_if(a.boxes, [&](const engine::Vec2& p) { return !on(p.x, p.y); });
    std::erase_if(a.connects, [&](const MapConnect& k) {
      return !on(static_cast<float>(k.startX), static_cast<float>(k.startY)) ||
             !on(static_cast<float>(k.endX), static_cast<float>(k.endY)) || k.startArea < 0 || k.endArea < 0 ||
             k.startArea >= areas || k.endArea >= areas;
    });
  }
}

float PuzzlePlaytuto::popInTime() const { return tuning_.staggerBase + tuning_.popInTime; }

void PuzzlePlaytuto::stopScripts() {
  stopAllActions();
  if (engine::Node* layer = blockLayer()) layer->stopAllActions();
}

void PuzzlePlaytuto::ClearMap() {
  BoardState& s = state_;
  engine::Node* layer = blockLayer();
  s.isPlaying = false;
  s.tickLock = false;
  // A balloon's burst still to come belongs to the board being cleared.
  balloonsPopping_ = 0;
  if (parts_.hints) parts_.hints->MatchAble_Action_AllStop(false);
  // What the layer still has pending belongs to the board being cleared: refills, area changes, and the blocks a
  // hat or a thrower has in the air, which would otherwise land on the next board.
  if (layer) layer->stopAllActions();
  // The records are detached at once: what fades away is no longer the board's, so nothing built meanwhile (a
  // rebuild within the fade) is taken with it.
  float latest = 0;
  auto fade = [&](engine::Node* n) {
    if (n) latest = std::max(latest, fadeAway(n, engine::Random::particles()));
  };
  if (layer) {
    for (engine::Node* child : layer->children())
      if (child->name().starts_with("Name_MagicHat_Dummy")) fade(child);  // one a hat, named by its cell
  }
  forEachCell([&](Cell c) {
    fade(s.cells[c].sprite.get());
    if (s.ice[c].type != ICE_NONE) fade(s.ice[c].sprite.get());
  });
  for (Object_Statue& statue : s.statues)
    if (engine::Node* n = statue.sprite.get()) n->removeFromParent();
  // The field's tiles and border vanish with the blocks they lie under, not ahead of them. The backing that fills
  // the gaps between the tiles is no piece of the field: it does not vanish as one (a slab shrinking to its corner
  // after the tiles have gone) but goes as the first tile starts to.
  if (parts_.builder) {
    std::vector<engine::Node*> backing;
    float first = kVanishLatest;
    for (auto& tile : parts_.builder->takeTiles()) {
      engine::Node* n = tile.get();
      if (dynamic_cast<engine::LayerColor*>(n))
        backing.push_back(n);
      else if (n)
        first = std::min(first, fadeAway(n, engine::Random::particles()));
    }
    for (engine::Node* n : backing) fadeBacking(n, first);
  }
  for (auto* list : {&records_.MapBackNodes, &records_.ConnectionImages, &records_.OutGateImages})
    for (auto& h : *list) fade(h.get());
  for (BigBlockInfo& b : s.bigBlocks) fade(b.sprite.get());
  for (MissileInfo& m : s.missiles)
    if (engine::Node* n = m.sprite.get()) n->removeFromParent();
  if (parts_.builder) parts_.builder->clearDecor();
  s.clearCells();
  s.cellMask.fill(false);
  records_.MapBackNodes.clear();
  records_.ConnectionImages.clear();
  records_.OutGateImages.clear();
  records_.StartShuffleCount = 0;
  counters_.IsEnddingAction = false;
  counters_.IsEnddingCrash = false;
  counters_.IsMakeEnding = false;
  counters_.IsStatueAction = false;
  counters_.Moving = false;
  endingReady_ = false;
  host().hud.setBoardActionBusy(false);
  host().hud.setTurnActionBusy(false);
}

void PuzzlePlaytuto::clearAtOnce() {
  ClearMap();
  // What the clear set fading, and whatever else still shrinks, flies or points on the board, goes now; the block
  // layer stays for the next build, and the pieces kept by handle (the field's layer, the hand, the darkening) are
  // made again when next wanted.
  auto empty = [](engine::Node& n, const engine::Node* keep) {
    std::vector<engine::Node*> children = n.children();  // a copy: each removal changes the list
    for (engine::Node* child : children)
      if (child != keep) child->removeFromParent();
  };
  engine::Node* layer = blockLayer();
  if (layer) empty(*layer, nullptr);
  empty(*this, layer);
}

void PuzzlePlaytuto::resetStageCounters() {
  BoardCounters fresh;
  fresh.MapIndex = counters_.MapIndex;
  fresh.TutoIndex = counters_.TutoIndex;
  fresh.UseItemIndex = counters_.UseItemIndex;
  fresh.IsCanBreakMagicHat = true;
  counters_ = fresh;
  records_.BoxKeyLeft = 0;
  records_.DropObjectLeft_1 = records_.DropObjectLeft_2 = records_.DropObjectLeft_3 = 0;
  std::fill(records_.BreakColorCount.begin(), records_.BreakColorCount.begin() + 7, 0);
  std::fill(records_.ColorLeft.begin(), records_.ColorLeft.begin() + 7, 0);
  records_.HasGoodInfection = false;
  records_.GoodInfectionSpread = false;
  records_.MatchAbleNodes.clear();
  // A new stage or loop starts with no tap behind it and nothing selected.
  records_.LastTapPos = tuto::kNoTap;
  records_.SelectPos = kNoCell;
  records_.SelectSprite = nullptr;
  records_.ItemTargetSprite = nullptr;
  records_.MoveDirection = 0;
  state_.collected.fill(0);
  state_.inFlight.fill(0);
  state_.colourBombBusy = false;
  state_.scoreStep = 10;
}

void PuzzlePlaytuto::Remake_Game() {
  resetStageCounters();
  records_.TouchLock = false;
  buildArea(true);
  endingReady_ = true;
  state_.isPlaying = true;
}

void PuzzlePlaytuto::nextArea() {
  const MapDataLight* m = mission();
  if (!m || counters_.MapSubIndex + 1 >= std::min(m->areaTotal, static_cast<int>(levelSet().areas.size()))) return;
  // The faded area goes first; the counters of the level carry on into the next.
  const BoardCounters kept = counters_;
  ClearMap();
  counters_ = kept;
  ++counters_.MapSubIndex;
  counters_.IsEnddingAction = counters_.IsEnddingCrash = counters_.IsMakeEnding = false;
  counters_.Moving = false;
  buildArea(true);
  endingReady_ = true;
  state_.isPlaying = true;
}

void PuzzlePlaytuto::Use_Item_Mode_Change(int item) {
  counters_.UseItemIndex = item;
  setting_Dark_BackGround(item != 0, 0.2f, 0);
}

}  // namespace dorvy

namespace dorvy {

void PuzzlePlaytuto::CreateAction_Step1() {
  runAfter(*parts_.context, 0.1f, [this] { CreateAction2_End(); });
}

float PuzzlePlaytuto::SubMap_ChangeAction() {
  using namespace engine;
  for (auto* list : {&records_.MapBackNodes, &records_.ConnectionImages, &records_.OutGateImages})
    for (auto& h : *list)
      if (Node* n = h.get()) n->setVisible(false);
  if (parts_.builder) parts_.builder->hideDecor();
  float latest = 0;
  forEachCell([&](Cell c) {
    Node* n = state_.cells[c].sprite.get();
    if (!n) return;
    const float wait = static_cast<float>(c.x + c.y) * 0.07f;
    latest = std::max(latest, wait);
    n->run(sequence(delay(wait), spawn(fadeOut(0.5f), sequence(scaleTo(0.1f, 0.6f), scaleTo(0.4f, 0)))));
  });
  return latest + 0.5f;
}

}  // namespace dorvy

#include "tutorial_board/puzzle_play_tuto.h"

#include "board/board_families.h"
#include "board/play_hit_rules.h"
#include "board/rules/missions.h"
#include "engine/action.h"
#include "level/map_parser.h"
#include "tutorial_board/tuto_turn_flow.h"

namespace dorvy {

namespace {
// The fall of the demonstration board: slower growth than the main board's, a lower cap.
BoardTuning tutoTuning() {
  BoardTuning t;
  t.fallGrowthDivisor = 50;
  t.fallGrowthStep = 20;
  t.fallMaxSpeed = 1500;
  t.fallKeepsOvershoot = true;  // from 1499 a block goes on at about 1549
  // The demonstration levels keep their direction codes as written: a cell with another code holds its block.
  t.unknownFall = std::nullopt;
  return t;
}
}  // namespace

PuzzlePlaytuto::PuzzlePlaytuto() : tuning_(tutoTuning()) {
  counters_.IsCanBreakMagicHat = true;
  counters_.MapIndex = 1;
  state_.scoreStep = 10;
  geometry_.origin = {4, 4};
  geometry_.rowOrigin = 0;
  CreateMapBack();
  auto flow = std::make_unique<TutoTurnFlow>(*this);
  flow_ = flow.get();
  parts_.turnFlow = std::move(flow);
  ending_ = std::make_unique<tuto::TutoEnding>(*this);
  items_ = std::make_unique<tuto::TutoItems>(*this);
  input_ = std::make_unique<tuto::TutoInput>(*this);
  areaBuilder_ = std::make_unique<tuto::TutoAreaBuilder>(*this);
  collects_ = std::make_unique<tuto::TutoCollects>(*this);
}

PuzzlePlaytuto::~PuzzlePlaytuto() {
  unscheduleUpdate();
  parts_.clear();
  ending_.reset();
}

engine::Vec2 PuzzlePlaytuto::worldPosition(Cell c) const {
  const engine::Node* layer = blockLayer();
  return layer ? layer->convertToWorldSpace(geometry_.centre(c)) : geometry_.centre(c);
}

std::unique_ptr<PuzzlePlaytuto> PuzzlePlaytuto::create() { return std::make_unique<PuzzlePlaytuto>(); }

void PuzzlePlaytuto::initPuzzle(std::optional<TutoBoardHost> host, CMapParser* levels) {
  host_.reset();  // the parts are references: the host is put in place, not assigned
  if (host) host_.emplace(*host);
  if (levels) {
    levels_ = levels;
  } else {
    ownLevels_ = std::make_unique<CMapParser>();
    levels_ = ownLevels_.get();
  }
  if (!childByTag(kBlockLayerTag)) addChild(engine::Node::create(), 1, kBlockLayerTag);
  forEachCell([&](Cell c) { state_.cellMask[c] = true; });
  CreateMapBack();
  Create_Animations();
  makeFamilies();
  scheduleUpdate();
}

void PuzzlePlaytuto::makeFamilies() {
  parts_.clear();
  // Every plain block the removal takes counts for its colour.
  const TutoBoardHost h = host();
  h.player.onColourRemoved([this](int kind) { countColourBreak(kind); });
  // A broken ice counts a moment after it goes.
  h.hud.onMissionCount([this](int code) {
    if (code == MISSION_ICE)
      run(engine::sequence(engine::delay(0.1f), engine::call([this] { UpCount_BreakIceBlock(); })));
  });
  // Freed statues, butterflies, box keys and drop items pop up on the board and count when their show is over.
  h.hud.onFlight([this](int code, engine::Vec2 from, std::function<void()> arrived) {
    missionFlight(code, from, std::move(arrived));
  });
  BoardLevel source;
  source.set = levels_ ? &levels_->tutorial : &emptyLevel_;
  parts_.context = std::make_unique<BoardContext>(
      BoardContext{state_, counters_, geometry_, blockLayer(), source, tuning_, h.hud, h.player, h.flow, random_});
  useTutoRules();
  parts_.assemble(*this);
  // The field's tiles, border, obstacles, covers and markers come from the main board's builder; it makes no
  // block (the board builds its block layer itself) and never moves the board.
  parts_.builder = std::make_unique<BoardBuilder>(*parts_.context, parts_, parts_, stage_);
}

void PuzzlePlaytuto::CreateMapBack() {
  geometry_.origin = {4, 4};
  geometry_.rowOrigin = 0;
  geometry_.columnSpacing = 76;
  geometry_.rowSpacing = 75;
  geometry_.CreateMapBack();
}

void PuzzlePlaytuto::Create_Animations() { frameLists_ = loadBoardFrameLists(); }

void PuzzlePlaytuto::update(engine::Seconds dt) {
  if (parts_.gravity) parts_.gravity->tick_for_moving(dt);
}

const LevelSet& PuzzlePlaytuto::levelSet() const { return levels_ ? levels_->tutorial : emptyLevel_; }
const MapDataLight* PuzzlePlaytuto::mission() const {
  const LevelSet& l = levelSet();
  return l.mission ? &*l.mission : nullptr;
}
const MapData* PuzzlePlaytuto::area() const {
  const LevelSet& l = levelSet();
  const int i = counters_.MapSubIndex;
  return i >= 0 && static_cast<std::size_t>(i) < l.areas.size() ? &l.areas[static_cast<std::size_t>(i)] : nullptr;
}

int PuzzlePlaytuto::getMoveCount() const {
  const MapDataLight* m = mission();
  return m ? m->moveCount - counters_.UserMoveCount : 0;
}

void PuzzlePlaytuto::setting_Mission_Info() {
  int chosen = 0;
  if (const MapDataLight* m = mission()) {
    // The colours in play that none of the first three targets asks for; a draw among them always ends.
    std::vector<int> free;
    for (int colour = 1; colour <= state_.colourCount; ++colour) {
      bool target = false;
      for (std::size_t i = 0; i < m->targetTypes.size() && i < 3; ++i)
        if (m->targetTypes[i] <= 9 && m->targetTypes[i] == colour) target = true;
      if (!target) free.push_back(colour - 1);
    }
    if (!free.empty()) chosen = free[static_cast<std::size_t>(random_.uniform(0, static_cast<int>(free.size()) - 1))];
  }
  counters_.SelectMissionIndex = chosen;
  host().flow.resetGauges();
}

bool PuzzlePlaytuto::is_EndGame_Check() const { return rules::allMissionsMet(state_, counters_, mission()); }

}  // namespace dorvy

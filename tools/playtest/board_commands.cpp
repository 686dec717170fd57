#include "playtest/board_commands.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "core/game_data_records.h"
#include "engine/director.h"
#include "engine/input_dispatcher.h"
#include "engine/sprite.h"
#include "ui/ui_manager.h"
#include "ui/windows/game_tutorial_mgr.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace playtest {

namespace {

// How long a stage may take to start, and the board to come to rest, before the run counts as stuck.
constexpr double kStartLimit = 60;
constexpr double kRestLimit = 60;
constexpr double kBusyLimit = 600;
// Steps in a row the board must stay at rest, so that a pause between two cascades is not taken for it.
constexpr int kRestSteps = 6;
// A drag goes in this many moves from one cell's centre to the other's.
constexpr int kDragMoves = 6;

dorvy::GameManager& game(Session& s) {
  s.requireLaunched();
  dorvy::GameManager* g = dorvy::GameManager::_sm_SharedGameManager;
  if (!g) throw CommandError("the game has no manager");
  return *g;
}

engine::Vec2 cellPoint(dorvy::PuzzlePlay& b, int x, int y) {
  if (!dorvy::Cell{x, y}.onBoard()) throw CommandError("no such cell: column 0..8, row 0..10");
  if (!b.state().cellMask[dorvy::Cell{x, y}]) throw CommandError("the cell is not part of the board");
  return b.getWorldPos_at_MapXY(x, y);
}

using Counter = std::pair<const char*, std::function<int(const dorvy::PuzzlePlay&)>>;
#define COUNTER(Name) Counter(#Name, [](const dorvy::PuzzlePlay& b) { return static_cast<int>(b.get##Name()); })
const std::vector<Counter>& counters() {
  static const std::vector<Counter> table = {
      COUNTER(BreakBalloonCount),
      COUNTER(BreakPetSnackCount),
      COUNTER(BreakPinWheelCount),
      COUNTER(BreakMailBoxCount),
      COUNTER(BreakBirdCount),
      COUNTER(BreakCabinetCount),
      COUNTER(BreakSpecialPigCount),
      COUNTER(BreakCoinCount),
      COUNTER(BreakVaseCount),
      COUNTER(BreakDynamiteCount),
      COUNTER(BreakPetSnackCount_After),
      COUNTER(BreakPinWheelCount_After),
      COUNTER(BreakMailBoxCount_After),
      COUNTER(BreakBirdCount_After),
      COUNTER(BreakCoinCount_After),
      COUNTER(BreakVaseCount_After),
      COUNTER(IsCanBreakMagicHat),
      COUNTER(IsExistBush),
      COUNTER(IsCoinMission),
      COUNTER(MapIndex),
      COUNTER(MapSubIndex),
      COUNTER(Score),
      COUNTER(BreakIceObject),
      COUNTER(BreakIceInfectionObject),
      COUNTER(BreakStoneInfectionObject),
      COUNTER(BreakDropObject_1),
      COUNTER(BreakDropObject_2),
      COUNTER(BreakDropObject_3),
      COUNTER(BreakBoxObject_1),
      COUNTER(InfectionFillMap),
      COUNTER(BreakSpecialLineHeight),
      COUNTER(BreakSpecialLineWidth),
      COUNTER(BreakSpecialBoom),
      COUNTER(BreakSpecialFiveCrash),
      COUNTER(BreakSpecialFish),
      COUNTER(BreakButterFly),
      COUNTER(BreakButterFly_After),
      COUNTER(UseItemCount_1),
      COUNTER(UseItemCount_2),
      COUNTER(UseItemCount_3),
      COUNTER(UseItemCount_4),
      COUNTER(DeleteBlockCount),
      COUNTER(BubbleShotPoint),
      COUNTER(SelectMissionIndex),
      COUNTER(BreakBoxObject_1After),
      COUNTER(BreakDropObject_1After),
      COUNTER(BreakDropObject_2After),
      COUNTER(BreakDropObject_3After),
      COUNTER(BreakStoneStatueObject),
      COUNTER(UserMoveCount),
      COUNTER(IsEnddingAction),
      COUNTER(IsEnddingCrash),
      COUNTER(UseItemIndex),
      COUNTER(TutoIndex),
      COUNTER(IsRetry),
      COUNTER(Moving),
      COUNTER(IsMakeEnding),
      COUNTER(IsStatueAction),
      COUNTER(ButlerApply),
      COUNTER(UserFailCount),
      COUNTER(IsBalloonAction),
      COUNTER(BlockPDGuideLock),
  };
  return table;
}
#undef COUNTER

}  // namespace

dorvy::PuzzlePlay& board(Session& s) {
  dorvy::PuzzlePlay* b = game(s).getPuzzlePlay();
  if (!b) throw CommandError("the game has no board");
  return *b;
}

void startStage(Session& s, int stage) {
  dorvy::PuzzlePlay& b = board(s);
  if (stage < 1) throw CommandError("stages start at 1");
  dorvy::GameManager& g = game(s);
  // A player reaches the Play button only after the title has given way to the lobby. A stage started under the
  // title would have the lobby laid over it when the title ends, its start button over the board's bottom row.
  s.runUntil(
      [&] {
        const engine::Sprite* title = g.getTitleBack();
        return !title || !title->isVisible() || title->opacity() == 0;
      },
      kStartLimit, "the title giving way to the lobby");
  // The result of a lost try may still stand behind the start window; only a new one tells of this stage.
  const bool resultBefore = b.host().flow.resultShown();
  b.Start_SelectStage(stage);
  // A stage with a lesson waits for the player there: the script plays or dismisses it. The first cascades may
  // also meet every mission before the board takes a move: the stage then ends at once.
  s.runUntil(
      [&] {
        return (b.state().isPlaying && !g.IsBoardActionBusy && !g.IsTurnActionBusy) || lessonShowing(s) ||
               (!resultBefore && b.host().flow.resultShown());
      },
      kStartLimit, "stage " + std::to_string(stage) + " taking moves");
}

bool lessonShowing(Session& s) {
  s.requireLaunched();
  const dorvy::UIManager* ui = dorvy::UIManager::_sm_SharedUIManager;
  const dorvy::UITutorialGuide* guide = ui ? ui->getUITutorialGuide() : nullptr;
  if (guide && guide->isVisible()) return true;
  const dorvy::GameTutorialMgr* lesson = dorvy::GameTutorialMgr::existing();
  return lesson && lesson->fnGetStageFocusTutorialCheck();
}

void dismissLessons(Session& s) {
  dorvy::PuzzlePlay& b = board(s);
  dorvy::GameManager& g = game(s);
  // The guide closes on the back key, as a player would close it; a focus lesson only ends by its own moves.
  for (int tries = 0; tries < 5 && lessonShowing(s); ++tries) {
    s.back();
    s.wait(0.5);
  }
  // The start items may meet every mission behind the lesson: the stage then ends without a move.
  s.runUntil(
      [&] {
        return (b.state().isPlaying && !g.IsBoardActionBusy && !g.IsTurnActionBusy) || b.host().flow.resultShown();
      },
      kStartLimit, "the board taking moves after its lesson");
}

namespace {

// What a player does with the lesson step on show, as the hand and the hole point it out: the swipe between the
// hand's two cells, a tap on the hand's cell, a tap in the guide's hole, or a tap anywhere. False while no step is
// ready for a touch (a step opening, or the next one on its way).
bool touchLessonStep(Session& s) {
  const dorvy::UIManager* ui = dorvy::UIManager::_sm_SharedUIManager;
  const dorvy::UITutorialGuide* guide = ui ? ui->getUITutorialGuide() : nullptr;
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 middle = d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2};
  if (guide && guide->isVisible()) {
    if (guide->isBusy()) return false;
    const engine::Vec2 hole = guide->holeCentre();
    s.tap(hole.x == 0 && hole.y == 0 ? middle : hole);
    return true;
  }
  const dorvy::GameTutorialMgr* lesson = dorvy::GameTutorialMgr::existing();
  const dorvy::tagTUTORIALDATACELL* step = lesson ? lesson->currentStep() : nullptr;
  if (!step) return false;
  auto cell = [](engine::Vec2 c) { return dorvy::Cell{static_cast<int>(c.x), static_cast<int>(c.y)}; };
  const dorvy::Cell from = cell(step->handStart), to = cell(step->handEnd);
  if (step->shapeType != 1 && step->shapeType != 2 && step->handAction == 1 && from.onBoard() && to.onBoard()) {
    swapCells(s, from.x, from.y, to.x, to.y, false);
  } else if (step->shapeType != 1 && step->shapeType != 2 && step->handAction == 2 && from.onBoard()) {
    s.tap(board(s).getWorldPos_at_MapXY(from.x, from.y));
  } else {
    s.tap(middle);
  }
  return true;
}

}  // namespace

void playLesson(Session& s) {
  dorvy::PuzzlePlay& b = board(s);
  dorvy::GameManager& g = game(s);
  if (!lessonShowing(s)) throw CommandError("no lesson holds the board");
  // Lessons have a handful of steps; a lesson still up after this many touches does not take the ones it shows.
  constexpr int kMostTouches = 12;
  for (int touches = 0; lessonShowing(s); ++touches) {
    if (touches == kMostTouches) throw CommandError("the lesson takes none of the touches it shows");
    s.runUntil([&] { return !lessonShowing(s) || touchLessonStep(s); }, kStartLimit, "a lesson step to touch");
    s.wait(0.1);
  }
  // What the lesson set off may meet every mission by itself: the stage then ends without a move. A result already
  // up (a stage lost before) is not this stage's end.
  const bool resultBefore = b.host().flow.resultShown();
  s.runUntil(
      [&] {
        return (b.state().isPlaying && !g.IsBoardActionBusy && !g.IsTurnActionBusy) || b.is_EndGame_Check() ||
               (!resultBefore && b.host().flow.resultShown());
      },
      kStartLimit, "the board taking moves after its lesson");
}

bool boardAtRest(Session& s) {
  dorvy::PuzzlePlay& b = board(s);
  const dorvy::GameManager& g = game(s);
  if (b.getMoving() || b.Is_Actions() || b.runningActionCount() > 0) return false;
  if (const engine::Node* layer = b.childByTag(dorvy::PuzzlePlay::kBlockLayerTag))
    if (layer->runningActionCount() > 0) return false;
  // Play goes on, or the stage waits for the player's answer (the continue offer) or has ended.
  return !b.state().isPlaying || b.continueOffered() || (!g.IsBoardActionBusy && !g.IsTurnActionBusy);
}

void settle(Session& s) {
  int calm = 0;
  // A board that keeps scoring (a long cascade, or the ending firing a special for every move left) is busy, not
  // stuck, up to a limit.
  for (double spent = 0;; spent += kRestLimit) {
    const int before = board(s).getScore();
    try {
      s.runUntil([&] { return (calm = boardAtRest(s) ? calm + 1 : 0) >= kRestSteps; }, kRestLimit, "the board at rest");
      return;
    } catch (const CommandError&) {
      if (board(s).getScore() == before || spent + kRestLimit >= kBusyLimit) throw;
    }
  }
}

void swapCells(Session& s, int x1, int y1, int x2, int y2, bool rest) {
  dorvy::PuzzlePlay& b = board(s);
  const engine::Vec2 from = cellPoint(b, x1, y1);
  const engine::Vec2 to = cellPoint(b, x2, y2);
  engine::InputDispatcher& input = engine::Director::get().input();
  input.touchBegan(0, from);
  s.step();
  for (int i = 1; i <= kDragMoves; ++i) {
    const float t = static_cast<float>(i) / kDragMoves;
    input.touchMoved(0, from + (to - from) * t);
    s.step();
  }
  input.touchEnded(0, to);
  s.step();
  if (rest) settle(s);
}

void tapCell(Session& s, int x, int y) {
  s.tap(cellPoint(board(s), x, y));
  settle(s);
}

namespace {

nlohmann::ordered_json boardObject(Session& s) {
  dorvy::PuzzlePlay& b = board(s);
  nlohmann::ordered_json out;
  out["score"] = b.getScore();
  out["movesLeft"] = b.getMoveCount();
  out["playing"] = b.state().isPlaying ? 1 : 0;
  out["lesson"] = lessonShowing(s) ? 1 : 0;
  nlohmann::ordered_json c = nlohmann::ordered_json::object();
  for (const auto& [name, read] : counters()) c[name] = read(b);
  out["counters"] = c;
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  const dorvy::BoardState& st = b.state();
  dorvy::forEachCell([&](dorvy::Cell cell) {
    if (!st.cellMask[cell]) return;
    const dorvy::BlockType& k = st.cells[cell];
    cells.push_back({{"x", cell.x},
                     {"y", cell.y},
                     {"kind", k.kind},
                     {"special", k.special},
                     {"cover", k.cover},
                     {"hp", k.hp},
                     {"bottom", st.ice[cell].type},
                     {"bottomHp", st.ice[cell].hp}});
  });
  out["cells"] = cells;
  return out;
}

}  // namespace

std::string boardJson(Session& s) { return boardObject(s).dump(); }

void expectBoard(Session& s, const std::string& field, int value) {
  const nlohmann::ordered_json b = boardObject(s);
  const nlohmann::ordered_json* v = b.contains(field)               ? &b[field]
                                    : b["counters"].contains(field) ? &b["counters"][field]
                                                                    : nullptr;
  if (!v) throw CommandError("the board has no field \"" + field + "\"");
  if (*v != value) throw CommandError(field + " is " + v->dump());
}

void expectCell(Session& s, int x, int y, const std::string& field, int value) {
  const nlohmann::ordered_json b = boardObject(s);
  for (const auto& c : b["cells"]) {
    if (c["x"] != x || c["y"] != y) continue;
    if (!c.contains(field)) throw CommandError("a cell has no field \"" + field + "\"");
    if (c[field] != value)
      throw CommandError(field + " of cell " + std::to_string(x) + " " + std::to_string(y) + " is " + c[field].dump());
    return;
  }
  throw CommandError("the cell is not part of the board");
}

}  // namespace playtest

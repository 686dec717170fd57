#include "playtest/lessons.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "core/game_data.h"
#include "core/game_data_records.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "playtest/autoplay.h"
#include "playtest/board_commands.h"
#include "playtest/child_runs.h"
#include "playtest/road.h"
#include "playtest/screen.h"
#include "playtest/session.h"
#include "playtest/stage_figures.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/game_tutorial_mgr.h"
#include "ui/windows/ui_tutorial_guide.h"
#include "ui/windows/window_look.h"

namespace playtest {
namespace {

using dorvy::Cell;
using dorvy::UITutorialGuide;

// Tries the bot may take to win a lesson's stage: without boosters it wins a few of them only now and then.
constexpr int kWinTries = 80;
// Wall seconds one lesson's two games may take before the child counts as hung.
constexpr unsigned kWallSeconds = 240;
// Game seconds for the board to take moves once a lesson has gone.
constexpr double kHandOver = 30;
// The balloon has slid in this long after a step opens.
constexpr double kBalloonIn = 1.5;
// Below this the balloon's text has shrunk past reading.
constexpr float kSmallestText = 20;
// A lesson that only points at something is played on a quarter of the seeds of one that acts on the board itself
// (an item, the gun, scripted swaps), whose rare sweeps take many seeds to find.
constexpr int kPointingShare = 4;
// The player's moves that the median win of a lesson's stage asks for, at the least: a lesson is played, not watched.
constexpr int kLeastMedianMoves = 3;

struct Lesson {
  int stage = 0;
  bool guide = false;
  int steps = 0;
};

void require(bool holds, const std::string& what) {
  if (!holds) throw CommandError(what);
}

UITutorialGuide* guide() {
  dorvy::UIManager* ui = dorvy::UIManager::_sm_SharedUIManager;
  return ui ? ui->getUITutorialGuide() : nullptr;
}

// The row that drives a stage's guide: the last one with its number.
const dorvy::Tutorial_Info* guideRow(int stage) {
  const dorvy::Tutorial_Info* found = nullptr;
  if (const UITutorialGuide* g = guide())
    for (const auto& r : g->rows())
      if (r->MapIndex == stage) found = r.get();
  return found;
}

std::vector<Lesson> findLessons(const LessonOptions& o) {
  Session s(o.package);
  s.launch();
  // The window manager, and the guide with its table, come once the update check is done.
  s.runUntil([] { return guide() != nullptr; }, 10, "the guide");
  std::vector<Lesson> found;
  auto inRange = [&](int stage) { return stage >= o.from && stage <= o.to; };
  const UITutorialGuide* g = guide();
  if (!g) throw CommandError("the game has no guide");
  for (const auto& r : g->rows()) {
    if (!inRange(r->MapIndex)) continue;
    const dorvy::Tutorial_Info* row = guideRow(r->MapIndex);
    found.push_back({r->MapIndex, true,
                     static_cast<int>(std::count_if(std::begin(row->PlayType), std::end(row->PlayType),
                                                    [](int t) { return t > 0; }))});
  }
  // A guide's row takes the place of a focus lesson on its stage.
  dorvy::GameData* data = dorvy::GameData::getShareGameData();
  data->fnGetTutorialDataAtStage(1);  // the table is read on first use
  for (const auto& t : data->tutorials()) {
    if (inRange(t->stage) && !t->steps.empty() && !g->getIngameTuto_ableTutorial(t->stage))
      found.push_back({t->stage, false, static_cast<int>(t->steps.size())});
  }
  std::sort(found.begin(), found.end(), [](const Lesson& a, const Lesson& b) { return a.stage < b.stage; });
  found.erase(
      std::unique(found.begin(), found.end(), [](const Lesson& a, const Lesson& b) { return a.stage == b.stage; }),
      found.end());
  return found;
}

// A fresh game of a player who has won every stage before the lesson's, at the lobby, and the next stage started
// by its Play buttons.
void startLessonStage(Session& s, const Lesson& l) {
  s.device.seed = 1000u + static_cast<std::uint32_t>(l.stage);
  storeCleared(s, l.stage - 1);
  s.launch();
  backToLobby(s);
  startNextStage(s);
}

bool onMask(Session& s, int x, int y) {
  const Cell c{x, y};
  return c.onBoard() && board(s).state().cellMask[c];
}

// A lesson of the bubble gun or of an in-game item points at a control the player can use: the gun without its
// lock cover, the item's button enabled with its count shown.
void checkLessonControlOpen(const dorvy::Tutorial_Info& row) {
  const int type = row.PlayType[0];
  if (type < UITutorialGuide::kGunGauge || type > UITutorialGuide::kItem3) return;
  const dorvy::UIManager* ui = dorvy::UIManager::_sm_SharedUIManager;
  const dorvy::UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  require(hud != nullptr, "no HUD under the lesson");
  if (type == UITutorialGuide::kGunGauge) {
    const engine::Sprite* lock = hud->bubbleGunLock();
    require(!lock || !lock->isVisible(), "the bubble gun's lesson points at a locked gun");
    return;
  }
  const int item = type - UITutorialGuide::kItem1;
  const engine::ui::Button* button = hud->itemButton(item);
  const engine::Label* count = hud->itemCountLabel(item);
  require(button && button->isEnabled() && count && count->isVisible(),
          fmt::format("item {}'s lesson points at a locked button", item + 1));
}

// The lesson on show is the stage's own, on its board, and points at cells of that board: a guide's first cell
// step at something other than a plain block, a focus lesson's hand at cells of the board.
void checkLessonOpen(Session& s, const Lesson& l) {
  require(lessonShowing(s), "no lesson when the stage began");
  dorvy::PuzzlePlay& b = board(s);
  require(b.getMapIndex() == l.stage, fmt::format("the board shows stage {}", b.getMapIndex()));
  const UITutorialGuide* g = guide();
  if (!l.guide) {
    require(!g || !g->isVisible(), "a guide shows in place of the focus lesson");
    const dorvy::tagTUTORIALDATA* steps = dorvy::GameData::getShareGameData()->fnGetTutorialDataAtStage(l.stage);
    for (const auto& step : steps->steps) {
      if (step->shapeType == 1 || (step->handAction != 1 && step->handAction != 2)) continue;
      const Cell from{static_cast<int>(step->handStart.x), static_cast<int>(step->handStart.y)};
      const Cell to{static_cast<int>(step->handEnd.x), static_cast<int>(step->handEnd.y)};
      require(onMask(s, from.x, from.y) && (step->handAction != 1 || onMask(s, to.x, to.y)),
              fmt::format("step {} points its hand off the board", step->step));
    }
    return;
  }
  require(g && g->isVisible() && g->currentStage() == l.stage, "the guide shows another stage's lesson");
  const dorvy::Tutorial_Info* row = guideRow(l.stage);
  checkLessonControlOpen(*row);
  for (int k = 0; k < 3; ++k) {
    if (row->PlayType[k] != UITutorialGuide::kCell) continue;
    const int x = row->TargetX[k], y = row->TargetY[k];
    require(onMask(s, x, y), fmt::format("step {} points at cell {} {}, which is not part of the board", k + 1, x, y));
    // An item's second step is the block it is used on; any other cell step shows what is new.
    if (k > 0) continue;
    const dorvy::BoardState& st = b.state();
    const Cell c{x, y};
    const bool plain = st.cells[c].kind >= dorvy::BLOCK_COLOR_1 && st.cells[c].kind <= dorvy::BLOCK_COLOR_6 &&
                       st.cells[c].special == dorvy::SPECIAL_NONE;
    require(!plain || st.cells[c].cover != 0 || st.ice[c].type != 0,
            fmt::format("step 1 points at cell {} {}, which holds a plain block", x, y));
  }
}

bool inside(const engine::Rect& r, const engine::Rect& area) {
  constexpr float kSlack = 1;
  return r.origin.x >= area.origin.x - kSlack && r.origin.y >= area.origin.y - kSlack &&
         r.origin.x + r.size.width <= area.origin.x + area.size.width + kSlack &&
         r.origin.y + r.size.height <= area.origin.y + area.size.height + kSlack;
}

// The visible label that shows `text`, anywhere under `node`.
const engine::Label* labelShowing(const engine::Node& node, const std::string& text) {
  if (!node.isVisible()) return nullptr;
  if (const auto* label = dynamic_cast<const engine::Label*>(&node); label && label->string() == text) return label;
  for (const engine::Node* child : node.children())
    if (const engine::Label* found = labelShowing(*child, text)) return found;
  return nullptr;
}

// Once the balloon is in: the step's text reads at a fair size on the screen, whole and inside it, and so does every
// text shown.
void checkBalloon(Session& s, const Lesson& l) {
  const engine::Director& d = engine::Director::get();
  const engine::Rect screen{d.visibleOrigin(), d.visibleSize()};
  int textIndex = 0;
  if (l.guide) {
    const UITutorialGuide* g = guide();
    textIndex = guideRow(l.stage)->TextIndex[std::clamp(g->step(), 1, 3) - 1];
    if (const engine::Node* balloon = g->balloon())
      require(inside(worldRect(*balloon), screen), "the guide's balloon runs off the screen");
  } else if (const dorvy::GameTutorialMgr* focus = dorvy::GameTutorialMgr::existing()) {
    if (const dorvy::tagTUTORIALDATACELL* step = focus->currentStep()) textIndex = step->balloonText;
  }
  const std::string text = dorvy::look::text(textIndex);
  require(!text.empty(), fmt::format("the balloon's text {} is empty", textIndex));
  const dorvy::GameManager* root = dorvy::GameManager::_sm_SharedGameManager;
  const engine::Label* label = root ? labelShowing(*root, text) : nullptr;
  require(label != nullptr, "the balloon does not show its text \"" + text + "\"");
  require(label->missingGlyphCount() == 0, "the balloon's text has characters no font shows");
  const float height = label->contentSize().height;
  const float shown = height > 0 ? label->renderedFontSize() * worldRect(*label).size.height / height : 0;
  require(shown >= kSmallestText,
          fmt::format("the balloon's text \"{}\" shows at size {:.0f}, too small to read", text, shown));
  for (const ScreenItem& i : readScreen()) {
    if (i.kind == ScreenItem::Kind::Text && !i.name.empty())
      require(inside(i.rect, screen), "the text \"" + i.name + "\" runs off the screen");
  }
}

// The board takes a move of the bot's once the lesson has gone.
void takesAMove(Session& s, const std::string& after) {
  dorvy::PuzzlePlay& b = board(s);
  require(!lessonShowing(s), "the lesson is still up " + after);
  s.runUntil([&] { return boardAtRest(s) && b.state().isPlaying; }, kHandOver, "the board taking moves " + after);
  const int before = b.getUserMoveCount();
  const TryResult r = autoplay(s, s.device.seed, 1);
  require(!r.stuck, "stuck " + after + ": " + r.why);
  require(b.getUserMoveCount() > before || b.host().flow.resultShown(), "the board took no move " + after);
}

void checkNoMissingAssets() {
  if (!engine::missingAssets().empty()) throw CommandError("missing " + engine::missingAssets().front());
}

// By touch: the lesson as its hand shows, a move, the stage won and stored, and no lesson on the stage again.
void byTouch(const LessonOptions& o, const Lesson& l) {
  Session s(o.package);
  startLessonStage(s, l);
  checkLessonOpen(s, l);
  s.wait(kBalloonIn);
  if (!o.shots.empty()) s.shot(o.shots / fmt::format("lesson_{:04d}.png", l.stage));
  checkBalloon(s, l);
  playLesson(s);
  takesAMove(s, "after the lesson");
  std::ostringstream lost;
  playUntilWon(s, kWinTries, lost);
  s.relaunch();
  const std::string stars = engine::Settings::get().getText("UserData");
  require(stars.size() >= static_cast<std::size_t>(l.stage) && stars[static_cast<std::size_t>(l.stage) - 1] != '0',
          "the won stage holds no star after a relaunch");
  backToLobby(s);
  startStage(s, l.stage);
  require(!lessonShowing(s), "the lesson shows again on the won stage");
  takesAMove(s, "on the stage played again");
  checkNoMissingAssets();
}

// By the back key in the middle of the lesson (in the opening of a guide's last step): a guide closes and hands the
// board over, with its step's end done; a focus lesson, which only its moves end, stays and still plays through.
void byBack(const LessonOptions& o, const Lesson& l) {
  Session s(o.package);
  startLessonStage(s, l);
  checkLessonOpen(s, l);
  if (l.guide) {
    UITutorialGuide* g = guide();
    for (int step = 1; step < l.steps; ++step) {
      s.runUntil([&] { return !g->isBusy(); }, kHandOver, "a guide step to tap");
      s.tap(g->holeCentre());
      s.step();
    }
    s.wait(0.2);
    require(g->isBusy(), "the guide's step opened at once");
    s.back();
    s.wait(0.5);
    takesAMove(s, "after the back key");
  } else {
    s.wait(kBalloonIn);
    s.back();
    s.wait(1);
    // Whatever the back key opened over the lesson, the player closes it the same way.
    for (int tries = 0; tries < 3 && !lessonShowing(s); ++tries) {
      s.back();
      s.wait(1);
    }
    require(lessonShowing(s), "the back key ended the focus lesson");
    for (int tries = 0; tries < 3; ++tries) {
      bool over = false;
      for (const ScreenItem& i : readScreen())
        over = over || (i.kind == ScreenItem::Kind::Window && i.name != "UIMainHud" && i.name != "UIStageWnd");
      if (!over) break;
      s.back();
      s.wait(1);
    }
    playLesson(s);
    takesAMove(s, "after the back key and the lesson");
  }
  checkNoMissingAssets();
}

// One try of a lesson's stage from the lobby of `launched`: the lesson played as its hand shows (an item's lesson
// uses the item, the gun's lesson fills its gauge for the shot after the player's first match, a focus lesson makes
// its scripted swaps), then the bot plays on. `why` says "lesson" when the lesson's own action met every mission;
// `moves` counts the player's moves, a focus lesson's scripted swaps among them.
TryResult ownActionTry(Session& launched, const Lesson& l, std::uint32_t seed) {
  launched.device.seed = seed;
  engine::Random::seedAll(seed);
  startStage(launched, l.stage);
  require(lessonShowing(launched), "no lesson when the stage began");
  playLesson(launched);
  dorvy::PuzzlePlay& b = board(launched);
  TryResult r;
  r.moves = b.getUserMoveCount();
  if (b.is_EndGame_Check() || b.host().flow.resultShown()) {
    r.won = true;
    r.why = "lesson";
    return r;
  }
  const int before = r.moves;
  r = autoplay(launched, seed);
  r.moves += before;
  return r;
}

// What the lesson's own action leaves the player, over many seeds: never the stage won with no move of the
// player's, and a median win that asks for a few. Each try plays in a copy of one launched game.
void leavesThePlayerMoves(const LessonOptions& o, const Lesson& l, std::vector<int>& wonMoves) {
  Session s(o.package);
  storeCleared(s, l.stage - 1);
  s.launch();
  backToLobby(s);
  const dorvy::Tutorial_Info* row = l.guide ? guideRow(l.stage) : nullptr;
  const bool acts =
      !row || (row->PlayType[0] >= UITutorialGuide::kGunGauge && row->PlayType[0] <= UITutorialGuide::kItem3);
  const int tries = acts ? o.ownTries : std::max(1, o.ownTries / kPointingShare);
  std::vector<std::uint32_t> metBy;
  for (int t = 0; t < tries; ++t) {
    const std::uint32_t seed = 5000u + static_cast<std::uint32_t>(l.stage) * 101u + static_cast<std::uint32_t>(t);
    const TryResult r = inOwnProcess([&] { return ownActionTry(s, l, seed); });
    require(!r.stuck, fmt::format("seed {}: {}", seed, r.why));
    if (r.won && r.why == "lesson") metBy.push_back(seed);
    if (r.won) wonMoves.push_back(r.moves);
  }
  require(metBy.empty(), fmt::format("the lesson's own action meets every mission with no move of the player's on "
                                     "{} of {} seeds (seed {})",
                                     metBy.size(), tries, metBy.empty() ? 0 : metBy.front()));
  // The first stages' focus lessons make the player's first swaps themselves and are not held to the median.
  const std::optional<double> m = median(wonMoves);
  require(
      !l.guide || !m || *m >= kLeastMedianMoves,
      fmt::format("the median win takes {} of the player's moves, fewer than {}", medianText(m), kLeastMedianMoves));
}

std::string outcome(const std::function<void()>& pass) {
  try {
    pass();
    return "ok";
  } catch (const std::exception& e) {
    std::string why = e.what();
    std::replace(why.begin(), why.end(), '\n', ' ');
    std::replace(why.begin(), why.end(), '\t', ' ');
    return why;
  }
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::vector<LessonRun> runLessons(const LessonOptions& options) {
  const std::vector<Lesson> lessons = findLessons(options);
  std::vector<LessonRun> runs;
  for (const ChildRun& child : runInChildren(static_cast<int>(lessons.size()), options.jobs, kWallSeconds, [&](int i) {
         const Lesson& l = lessons[static_cast<std::size_t>(i)];
         const std::string touch = outcome([&] { byTouch(options, l); });
         const std::string back = outcome([&] { byBack(options, l); });
         std::vector<int> wonMoves;
         const std::string own = outcome([&] { leavesThePlayerMoves(options, l, wonMoves); });
         return fmt::format("{}\t{}\t{}\t{}", touch, back, own, medianText(median(wonMoves)));
       })) {
    const Lesson& l = lessons[static_cast<std::size_t>(child.index)];
    LessonRun run{l.stage, l.guide ? "guide" : "focus", l.steps, "", "", "", ""};
    std::vector<std::string> fields(1);
    for (char c : child.answer) {
      if (c == '\t')
        fields.emplace_back();
      else
        fields.back() += c;
    }
    if (child.died || fields.size() != 4) {
      run.touch = run.back = run.own = "died: " + child.answer;
    } else {
      run.touch = fields[0];
      run.back = fields[1];
      run.own = fields[2];
      run.moves = fields[3];
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

void writeLessonsCsv(const std::vector<LessonRun>& runs, std::ostream& out) {
  out << "stage,lesson,steps,touch,back,own,moves\n";
  for (const LessonRun& r : runs)
    out << r.stage << "," << r.kind << "," << r.steps << "," << csvField(r.touch) << "," << csvField(r.back) << ","
        << csvField(r.own) << "," << r.moves << "\n";
}

}  // namespace playtest

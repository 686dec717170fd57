// The in-game guide and the stage focus tutorial on a real board: steps, bad table cells, the 1 s switch, and that
// every way out of a lesson hands the board back.
#include <cmath>
#include <memory>

#include "board/live_board_fixture.h"
#include "board/puzzle_play.h"
#include "core/game_data_records.h"
#include "ui/windows/game_tutorial_mgr.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {
namespace {

using engine::ui::TouchEventType;

class StageTutorialsTest : public testing::FaceFixture {
 protected:
  void SetUp() override {
    FaceFixture::SetUp();
    makeFace()->setVisible(true);
    board->setMapIndex(3);
    board->state().isPlaying = false;
  }
  void run(float seconds) { steps(static_cast<int>(std::lround(seconds * 60))); }
  UITutorialGuide* guide(const std::string& table) {
    auto g = engine::make<UITutorialGuide>();
    g->setVisible(false);
    g->readRows(table);
    g->setBoard(board);
    return parent->addChild(std::move(g));
  }
  void tapGuide(UITutorialGuide* g, engine::Vec2 at = {}) {
    if (g->isBusy()) {
      g->touchEvent(g->dimButton(), TouchEventType::Ended);
      return;
    }
    g->releaseAt(at);
  }
  static std::unique_ptr<tagTUTORIALDATACELL> step(int number, int shapeType, int hand, engine::Vec2 from,
                                                   engine::Vec2 to) {
    auto s = std::make_unique<tagTUTORIALDATACELL>();
    s->step = number;
    s->shapeType = shapeType;
    s->handAction = hand;
    s->handStart = from;
    s->handEnd = to;
    s->shapePos = from;
    return s;
  }
  GameTutorialMgr* lesson(tagTUTORIALDATA& data) {
    auto m = engine::make<GameTutorialMgr>();
    m->setBoard(board);
    GameTutorialMgr* made = parent->addChild(std::move(m));
    made->scheduleUpdate();
    made->fnTutorialDataSetting();
    made->setLesson(&data);
    made->setDone(false);
    return made;
  }
  engine::Vec2 at(int x, int y) const { return board->getWorldPos_at_MapXY(x, y); }
};

constexpr const char* kHeader =
    "MapIndex,PlayType_1,PlayType_2,PlayType_3,Target_1_X,Target_2_X,Target_3_X,Target_1_Y,Target_2_Y,Target_3_Y,"
    "TextIndex_1,TextIndex_2,TextIndex_3\n";

TEST_F(StageTutorialsTest, TheGuideTableKeepsRowsWithAStageAndAnswersByTheFirstMatchingRow) {
  UITutorialGuide* g = guide(std::string(kHeader) +
                             "0,51,0,0,0,0,0,0,0,0,1,0,0\n"
                             "12,51,1,0,0,4,0,0,5,0,1,2,0\n"
                             "9,50,0,0,0,0,0,0,0,0,1,0,0\n"
                             "14,51,0,0,0,0,0,0,0,0,1,0,0\n");
  EXPECT_EQ(g->rows().size(), 3u);
  EXPECT_EQ(g->getMapIndex_Playing_Tutorial(1), 12);
  EXPECT_EQ(g->getMapIndex_Playing_Tutorial(0), 9);
  EXPECT_EQ(g->getMapIndex_Playing_Tutorial(2), 0);
  EXPECT_TRUE(g->getIngameTuto_ableTutorial(14));
  EXPECT_FALSE(g->getIngameTuto_ableTutorial(0));
}

TEST_F(StageTutorialsTest, AGuideStepOnACellGoesOnByATapNearItAndTheLastTapHandsTheBoardBack) {
  UITutorialGuide* g = guide(std::string(kHeader) + "3,1,1,0,4,5,0,4,6,0,20,21,0\n");
  g->setShow_Tutorial_Guide_InGame(true, 3, 0, {}, {}, nullptr);
  EXPECT_EQ(g->stepCount(), 2);
  EXPECT_EQ(g->holeCentre(), at(4, 4));
  // Taps during the opening do nothing.
  tapGuide(g);
  EXPECT_EQ(g->step(), 1);
  run(0.6f);
  EXPECT_TRUE(board->state().isPlaying);  // the step's opening is over
  board->state().isPlaying = false;
  tapGuide(g, at(4, 4) + engine::Vec2{80, 0});
  EXPECT_EQ(g->step(), 1);  // 70 units or more away: nothing
  tapGuide(g, at(4, 4) + engine::Vec2{30, 0});
  EXPECT_EQ(g->step(), 2);
  EXPECT_EQ(g->holeCentre(), at(5, 6));
  run(0.6f);
  tapGuide(g, at(5, 6));
  run(0.1f);
  EXPECT_FALSE(g->isVisible());
  EXPECT_TRUE(board->state().isPlaying);
}

TEST_F(StageTutorialsTest, BadGuideCellsAndTheBackKeyInTheFirstHalfSecondStillEndTheLesson) {
  // Step 1 points off the board: a step without a target; any tap closes.
  UITutorialGuide* g = guide(std::string(kHeader) + "3,1,1,0,12,4,0,-3,4,0,20,21,0\n");
  g->setShow_Tutorial_Guide_InGame(true, 3, 0, {}, {}, nullptr);
  EXPECT_EQ(g->holeCentre(), engine::Vec2{});
  run(0.6f);
  board->state().isPlaying = false;
  tapGuide(g);
  run(0.1f);
  EXPECT_FALSE(g->isVisible());
  EXPECT_TRUE(board->state().isPlaying);

  // The back key during a step's opening drops the end of the opening; the board is handed back all the same.
  board->state().isPlaying = false;
  int closed = 0;
  g->setShow_Tutorial_Guide_InGame(true, 3, 0, {}, {}, [&] { ++closed; });
  run(0.2f);
  g->setShow(false);
  run(0.1f);
  EXPECT_FALSE(g->isVisible());
  EXPECT_TRUE(board->state().isPlaying);
  EXPECT_EQ(closed, 1);
  g->setShow(false);
  run(0.1f);
  EXPECT_EQ(closed, 1);
}

TEST_F(StageTutorialsTest, FocusStepsRunInRowOrderWhateverTheirNumbers) {
  tagTUTORIALDATA data;
  data.stage = 3;
  data.steps.push_back(step(1, 2, 0, {-1, -1}, {-1, -1}));
  data.steps.push_back(step(5, 2, 0, {-1, -1}, {-1, -1}));  // a gap in the numbering
  GameTutorialMgr* m = lesson(data);
  m->fnStageFocusTutorialSetting();
  EXPECT_EQ(m->stepCounter(), 1);
  m->fnTouchEnded({10, 10});
  EXPECT_TRUE(m->isSwitching());
  // Touches during the 1 s switch are ignored.
  m->fnTouchEnded({10, 10});
  run(1.05f);
  EXPECT_EQ(m->stepCounter(), 2);
  EXPECT_FALSE(board->state().isPlaying);
  m->fnTouchEnded({10, 10});
  // The last step ends the lesson at once.
  EXPECT_FALSE(m->fnGetStageFocusTutorialCheck());
  EXPECT_TRUE(board->state().isPlaying);
}

TEST_F(StageTutorialsTest, AFocusSwipeSwapsPastMoreThanHalfAPitchAndOnlyAlongItsRow) {
  draw({"........."});
  tagTUTORIALDATA data;
  data.steps.push_back(step(1, 0, 1, {3, 4}, {4, 4}));
  data.steps.push_back(step(2, 0, 1, {3, 4}, {4, 5}));  // diagonal: no swipe at all
  GameTutorialMgr* m = lesson(data);
  m->fnStageFocusTutorialSetting();
  const float pitch = m->cellPitch().width;
  // Outside both cells: nothing is recorded.
  m->fnTouchBegan(at(6, 4));
  m->fnTouchMoved(at(6, 4) + engine::Vec2{pitch, 0});
  EXPECT_FALSE(m->isSwitching());
  m->fnTouchBegan(at(4, 4));
  m->fnTouchMoved(at(4, 4) - engine::Vec2{0.5f * pitch, 0});
  EXPECT_FALSE(m->isSwitching());
  m->fnTouchMoved(at(4, 4) - engine::Vec2{0.56f * pitch, 0});
  EXPECT_TRUE(m->isSwitching());
  // The next step waits for the board to come to rest after the swap.
  run(1.05f);
  host.boardBusy = false;
  board->state().tickLock = false;
  board->setMoving(false);
  run(1.05f);
  EXPECT_EQ(m->stepCounter(), 2);
  m->fnTouchBegan(at(3, 4));
  m->fnTouchMoved(at(3, 4) + engine::Vec2{pitch, pitch});
  m->fnTouchEnded(at(3, 4) + engine::Vec2{pitch, pitch});
  EXPECT_TRUE(m->fnGetStageFocusTutorialCheck());
}

TEST_F(StageTutorialsTest, LeavingTheStageMidLessonEndsItAndHandsTheBoardBack) {
  tagTUTORIALDATA data;
  data.steps.push_back(step(1, 0, 1, {20, 4}, {21, 4}));  // cells off the board: any release goes on
  data.steps.push_back(step(2, 0, 1, {3, 4}, {4, 4}));
  GameTutorialMgr* m = lesson(data);
  m->fnStageFocusTutorialSetting();
  m->fnTouchEnded({0, 0});
  run(1.05f);
  EXPECT_EQ(m->stepCounter(), 2);
  board->setVisible(false);
  run(0.05f);
  EXPECT_FALSE(m->fnGetStageFocusTutorialCheck());
  EXPECT_TRUE(board->state().isPlaying);
  EXPECT_EQ(m->hand(), nullptr);
}

}  // namespace
}  // namespace dorvy

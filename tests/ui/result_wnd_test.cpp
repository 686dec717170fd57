// The won result: stars from the score, a count-up that always ends, and one Next chain a win.
#include "ui/windows/ui_result_wnd.h"

#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/render/texture.h"
#include "engine/sprite_frame.h"
#include "level/map_parser.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {

class ResultWndTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    launch();
    seconds(1);
    ASSERT_NE(UIManager::_sm_SharedUIManager, nullptr);
    result_ = UIManager::_sm_SharedUIManager->getUIResult();
    board_ = GameManager::_sm_SharedGameManager->getPuzzlePlay();
    MapDataLight m;
    m.rankScore1 = 10;
    m.rankScore2 = 1000;
    m.rankScore3 = 3000;
    CMapParser::_sm_SharedMapParser->stage.mission = m;
  }
  void win(int stage, int score) {
    board_->setMapIndex(stage);
    board_->setScore(score);
    result_->setShow_ResultUI_Succese(true);
  }
  UIResultWnd* result_ = nullptr;
  PuzzlePlay* board_ = nullptr;
};

TEST_F(ResultWndTest, StarsLightAtTheThresholdAndAnyWinEarnsOne) {
  const std::pair<int, int> rows[] = {{0, 1}, {999, 1}, {1000, 2}, {2999, 2}, {3000, 3}};
  for (const auto& [score, stars] : rows) EXPECT_EQ(UIResultWnd::starsFor(score, 1000, 3000), stars) << score;
}

TEST_F(ResultWndTest, ASmallScoreStillCountsUpAndNextComes) {
  win(5, 50);
  seconds(0.6f);
  EXPECT_EQ(result_->nowGetStar(), 1);
  seconds(2);
  EXPECT_EQ(result_->shownScore(), 50);
  EXPECT_EQ(result_->scoreLabel()->string(), " 50");
  seconds(3);
  EXPECT_TRUE(result_->nextButton()->isVisible());
  EXPECT_TRUE(result_->getUITouchAble());
}

// The win's stars reach the gauge, and the gauge they fill pays the box once, however often the showing settles.
TEST_F(ResultWndTest, ASecondSettlePaysNothing) {
  UserSaveData* save = UserSaveData::getInstance();
  save->GetStarCount = 18;
  const int coins = save->UserCoinData;
  win(9, 3500);
  seconds(0.6f);
  EXPECT_EQ(save->GetStarCount, 1);
  const int paid = save->UserCoinData;
  EXPECT_GT(paid, coins) << "the box's card";
  result_->setting_Result();
  EXPECT_EQ(save->GetStarCount, 1);
  EXPECT_EQ(save->UserCoinData, paid);
}

TEST_F(ResultWndTest, AReplayStoresItsOwnStarsEvenWhenFewer) {
  win(7, 3500);
  seconds(0.6f);
  EXPECT_EQ(UserSaveData::getInstance()->getMapClearData_at_MapIndex(7), 3);
  result_->setVisible(false);
  win(7, 100);
  seconds(0.6f);
  EXPECT_EQ(UserSaveData::getInstance()->getMapClearData_at_MapIndex(7), 1);
}

TEST_F(ResultWndTest, NextRunsOnceAWinWhateverAsksForIt) {
  win(10, 1200);  // stage 10 also asks for a review; the result goes on whatever the host says
  seconds(6);
  ASSERT_TRUE(result_->getUITouchAble());
  const int before = result_->nextCount();
  result_->onBackKey();
  result_->onBackKey();
  result_->touchEvent(result_->nextButton(), engine::ui::TouchEventType::Ended);
  result_->fnNextBtn();
  EXPECT_EQ(result_->nextCount(), before + 1);
  EXPECT_TRUE(result_->butlerStepDone());
  seconds(1.1f);  // the panel shrinks away first
  EXPECT_FALSE(result_->isVisible());
  EXPECT_EQ(UserSaveData::getInstance()->getMapClearData_at_MapIndex(10), 2);
}

TEST_F(ResultWndTest, BackBeforeTheNextButtonStillTakesTheButlerStep) {
  win(8, 2000);
  seconds(0.6f);
  // Made touchable early, as a coin flight does, before the Next button is in.
  result_->get_Coin_Action_For_RewardBox(0);
  EXPECT_FALSE(result_->butlerStepDone());
  result_->onBackKey();
  EXPECT_TRUE(result_->butlerStepDone());
  EXPECT_EQ(result_->nextCount(), 1);
}

// The bonus coin: it waits hidden, flies, and the counter jumps to the stored coins only when it lands.
TEST_F(ResultWndTest, TheBonusCoinSetsTheCounterWhenItLands) {
  std::vector<std::shared_ptr<engine::SpriteFrame>> held;
  for (const char* name : {"goods_01.png", "result_goods.png"}) {
    auto texture = std::make_shared<engine::Texture>(engine::Image::filled(60, 60, {255, 255, 255, 255}), name);
    held.push_back(engine::SpriteFrame::create(texture));
    engine::SpriteFrameCache::get().addFrame(name, held.back());
  }
  win(5, 50);
  seconds(0.6f);
  UserSaveData* save = UserSaveData::getInstance();
  const int before = result_->shownCoins();
  save->UserCoinData = before + 500;
  const std::size_t children = result_->children().size();
  result_->Up_Count_Action_BonusCoin();
  ASSERT_EQ(result_->children().size(), children + 1);
  engine::Node* coin = result_->children().back();
  EXPECT_FALSE(coin->isVisible());
  seconds(1);
  EXPECT_TRUE(coin->isVisible());
  EXPECT_EQ(result_->shownCoins(), before) << "still in flight";
  seconds(0.3f);
  EXPECT_EQ(result_->shownCoins(), before + 500);
  EXPECT_EQ(result_->coinLabel()->string(), kit::coins(before + 500));
  EXPECT_EQ(result_->children().size(), children) << "the coin is gone";
}

}  // namespace
}  // namespace dorvy

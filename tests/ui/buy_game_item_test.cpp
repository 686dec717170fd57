// The continue offer: prices within an attempt, presses that must count once, and the ways it can end; the coin
// window that every offer opens for want of coins.
#include "ui/windows/ui_buy_game_item.h"

#include <gtest/gtest.h>

#include <tuple>

#include "../app/game_manager_fixture.h"
#include "app/bridge/recording_bridge.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/render/texture.h"
#include "engine/text/label.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_shop.h"

namespace dorvy {
namespace {

using engine::ui::TouchEventType;

class BuyGameItemTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    game_ = launch();
    seconds(1);
    ui_ = UIManager::_sm_SharedUIManager;
    ASSERT_NE(ui_, nullptr);
    offer_ = ui_->getUIBuyGameItem();
    ASSERT_NE(offer_, nullptr);
    board_ = game_->getPuzzlePlay();
    ASSERT_NE(board_, nullptr);
    save_ = UserSaveData::getInstance();
  }
  // Opens the continue offer as the board does when the moves are used up, and lets it pop in.
  void openContinue() {
    board_->setUserMoveCount(20);
    offer_->setShow_BuyGameItemUI(true, UIBuyGameItem::kContinue);
    seconds(0.6f);
  }
  void press(engine::Node* button) {
    offer_->touchEvent(static_cast<engine::ui::Widget*>(button), TouchEventType::Ended);
  }
  GameManager* game_ = nullptr;
  UIManager* ui_ = nullptr;
  UIBuyGameItem* offer_ = nullptr;
  PuzzlePlay* board_ = nullptr;
  UserSaveData* save_ = nullptr;
};

TEST_F(BuyGameItemTest, ContinuePriceRisesWithinAnAttempt) {
  save_->UserCoinData = 100000;
  for (int expected : {800, 1500, 2500, 2500}) {
    openContinue();
    EXPECT_EQ(offer_->stripPriceLabel()->string(), std::to_string(expected));
    const int before = save_->UserCoinData;
    press(offer_->stripCoinButton());
    EXPECT_EQ(before - save_->UserCoinData, expected);
    EXPECT_EQ(board_->getUserMoveCount(), 15);
    seconds(0.6f);
    EXPECT_FALSE(offer_->isVisible());
  }
  EXPECT_EQ(board_->getUseItemCount_4(), 4);
}

TEST_F(BuyGameItemTest, PressesCountOnceAndNotWhileThePanelMoves) {
  save_->UserCoinData = 5000;
  board_->setUserMoveCount(20);
  offer_->setShow_BuyGameItemUI(true, UIBuyGameItem::kContinue);
  press(offer_->stripCoinButton());
  EXPECT_EQ(save_->UserCoinData, 5000) << "while popping in";
  seconds(0.6f);
  press(offer_->stripCoinButton());
  press(offer_->stripCoinButton());
  press(offer_->closeButton());
  EXPECT_EQ(save_->UserCoinData, 4200);
  EXPECT_EQ(ui_->getUIResult()->failCount(), 0) << "the close during the shrink is not a give-up";
}

TEST_F(BuyGameItemTest, TooFewCoinsOpenTheCoinWindowOverTheContinue) {
  save_->UserCoinData = 799;
  openContinue();
  press(offer_->stripCoinButton());
  EXPECT_EQ(save_->UserCoinData, 799);
  EXPECT_TRUE(ui_->getUIShop()->isVisible());
  seconds(0.6f);
  EXPECT_TRUE(offer_->isVisible()) << "the offer waits under the coin window";
  // The back key takes the coin window first, not the offer's give-up.
  EXPECT_TRUE(ui_->getPossible_ChildUIOpen_forBackButton());
  seconds(0.6f);
  EXPECT_FALSE(ui_->getUIShop()->isVisible());
  EXPECT_TRUE(offer_->isVisible());
  EXPECT_EQ(ui_->getUIResult()->failCount(), 0);
  save_->UserCoinData = 800;
  press(offer_->stripCoinButton());
  EXPECT_EQ(save_->UserCoinData, 0);
}

TEST_F(BuyGameItemTest, ItemAndBoosterOffersCloseForTheCoinWindowWithTooFewCoins) {
  const std::pair<int, int> offers[] = {{UIBuyGameItem::kItem1, 750},    {UIBuyGameItem::kItem2, 1500},
                                        {UIBuyGameItem::kItem3, 2500},   {UIBuyGameItem::kBooster1, 500},
                                        {UIBuyGameItem::kBooster2, 750}, {UIBuyGameItem::kBooster3, 1250}};
  UIShop* shop = ui_->getUIShop();
  for (const auto& [kind, price] : offers) {
    SCOPED_TRACE(kind);
    save_->UserCoinData = price - 1;
    auto stock = [this] {
      return save_->getItemCount_1() + save_->getItemCount_2() + save_->getItemCount_3() +
             save_->getStartItemCount_1() + save_->getStartItemCount_2() + save_->getStartItemCount_3();
    };
    const int before = stock();
    offer_->setShow_BuyGameItemUI(true, kind);
    seconds(0.6f);
    press(offer_->panelCoinButton());
    EXPECT_TRUE(shop->isVisible());
    seconds(0.6f);
    EXPECT_FALSE(offer_->isVisible());
    EXPECT_EQ(save_->UserCoinData, price - 1);
    EXPECT_EQ(stock(), before);
    shop->setShow_ShopUI(false);
    seconds(0.6f);
  }
}

TEST_F(BuyGameItemTest, OnlyItsCloseButtonOrTheBackKeyGivesUp) {
  openContinue();
  offer_->setShow(false);  // another window opening over it
  seconds(0.6f);
  EXPECT_TRUE(offer_->isVisible());
  EXPECT_TRUE(ui_->getPossible_ChildUIOpen_forBackButton());
  EXPECT_EQ(ui_->getUIResult()->failCount(), 1);
  seconds(0.6f);
  EXPECT_FALSE(offer_->isVisible());
  EXPECT_FALSE(ui_->getUIResult()->isVisible()) << "no failure screen stays up";
}

TEST_F(BuyGameItemTest, AContinuePaidByVideoClearsTheTurnFlagAndHidesTheVideo) {
  openContinue();
  EXPECT_TRUE(offer_->strip()->isVisible());
  game_->IsTurnActionBusy = true;
  game_->setRewardAD_Type(5);
  HostBridge::install(std::make_unique<RecordingBridge>());
  game_->ShowAd_RewardVideo();
  game_->get_AD_Reward_Type(1);
  HostBridge::install(nullptr);
  EXPECT_FALSE(game_->IsTurnActionBusy);
  EXPECT_EQ(board_->getUserMoveCount(), 15);
  seconds(0.6f);
  EXPECT_FALSE(offer_->isVisible());
  openContinue();
  EXPECT_FALSE(offer_->strip()->isVisible()) << "one video continue an attempt";
  EXPECT_TRUE(offer_->panelCoinButton()->isVisible());
  EXPECT_EQ(offer_->priceLabel()->string(), "800");
}

// A continue video that reports after the offer was closed (the stage given up) gives no board moves or a turn.
TEST_F(BuyGameItemTest, AContinueVideoReportedAfterTheOfferClosedPaysNothing) {
  openContinue();
  game_->setRewardAD_Type(5);
  press(offer_->closeButton());
  seconds(0.6f);
  ASSERT_FALSE(offer_->isVisible());
  board_->setUserMoveCount(20);
  game_->IsTurnActionBusy = true;
  game_->get_AD_Reward_Type(1);
  EXPECT_EQ(board_->getUserMoveCount(), 20);
  EXPECT_TRUE(game_->IsTurnActionBusy);
  EXPECT_FALSE(game_->getFailPuzzleADS());
}

TEST_F(BuyGameItemTest, ItemOffersChargeTheirPrice) {
  save_->UserCoinData = 1000;
  const int before = save_->getItemCount_1();
  offer_->setShow_BuyGameItemUI(true, UIBuyGameItem::kItem1);
  seconds(0.6f);
  EXPECT_EQ(offer_->priceLabel()->string(), "750");
  press(offer_->panelCoinButton());
  EXPECT_EQ(save_->UserCoinData, 250);
  EXPECT_EQ(save_->getItemCount_1(), before + 3);
}

}  // namespace
}  // namespace dorvy

namespace dorvy {
namespace {

// The continue offer's strip with pictures of the package's sizes and the game's caption for the video button.
class ContinueStripTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    // The table counts its rows: the video caption is the 49th.
    std::string table = "Index,Text\n";
    for (int i = 1; i < 49; ++i) table += std::to_string(i) + ",-\n";
    writeFile("Language_en.csv", table + "49,Watch a video\n");
    launch();
    seconds(1);
    for (auto [name, w, h] : {std::tuple{"popup_bg.png", 620, 560}, std::tuple{"popup_bg_02.png", 620, 150},
                              std::tuple{"bt_play_ad.png", 284, 118}, std::tuple{"bt_play.png", 340, 118},
                              std::tuple{"ui_3_free.png", 64, 64}}) {
      engine::SpriteFrameCache::get().addFrame(
          name, engine::SpriteFrame::create(std::make_shared<engine::Texture>(engine::Image::filled(w, h, {}))));
    }
  }
};

// Both buttons stand on the strip's cream face, inside its 19-unit gold rim, apart, as far from the left rim as from
// the right one; the video caption is read at a size near the coin price's, with its rim, between the free badge and
// the button's right side.
TEST_F(ContinueStripTest, ButtonsKeepToTheStripAndTheVideoCaptionStaysReadable) {
  UIBuyGameItem* offer = UIManager::_sm_SharedUIManager->getUIBuyGameItem();
  GameManager::_sm_SharedGameManager->getPuzzlePlay()->setUserMoveCount(20);
  offer->setShow_BuyGameItemUI(true, UIBuyGameItem::kContinue);
  seconds(0.6f);
  ASSERT_TRUE(offer->strip()->isVisible());
  const float stripWidth = offer->strip()->contentSize().width;
  const engine::Rect coin = offer->stripCoinButton()->boundingBox();
  const engine::Rect video = offer->videoButton()->boundingBox();
  for (const engine::Rect& r : {coin, video}) {
    EXPECT_GE(r.minX(), 19) << r.minX() << ".." << r.maxX();
    EXPECT_LE(r.maxX(), stripWidth - 19) << r.minX() << ".." << r.maxX();
  }
  EXPECT_LT(coin.maxX(), video.minX());
  EXPECT_NEAR(coin.size.width, video.size.width, 0.5f);
  EXPECT_NEAR(coin.minX() - 19, stripWidth - 19 - video.maxX(), 1) << "the pair stands off centre";
  EXPECT_NEAR(coin.midY(), video.midY(), 0.5f);

  auto* button = static_cast<engine::ui::Button*>(offer->videoButton());
  engine::Label* caption = button->titleRenderer();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->string(), "Watch a video");
  EXPECT_GE(caption->renderedFontSize() * caption->scaleX() * button->scaleX(), 26);
  EXPECT_GT(caption->outlineWidth(), 0);
  const engine::Rect c = caption->boundingBox();
  EXPECT_GE(c.minX(), 0.265f * button->contentSize().width + 32);
  EXPECT_LE(c.maxX(), button->contentSize().width);
}

}  // namespace
}  // namespace dorvy

namespace dorvy {
namespace {

// The item and booster offers with pictures of the package's sizes.
class OfferLayoutTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    launch();
    seconds(1);
    for (auto [name, side] :
         {std::tuple{"ui_item_02.png", 150}, std::tuple{"play_item_icon.png", 96},
          std::tuple{"play_item_icon_2.png", 96}, std::tuple{"play_item_icon_3.png", 96},
          std::tuple{"item_01.png", 110}, std::tuple{"item_02.png", 110}, std::tuple{"item_03.png", 110}}) {
      addFrame(name, side, side);
    }
    addFrame("popup_bg.png", 620, 560);
  }
  static void addFrame(const char* name, int w, int h) {
    engine::SpriteFrameCache::get().addFrame(
        name, engine::SpriteFrame::create(std::make_shared<engine::Texture>(engine::Image::filled(w, h, {}))));
  }
};

// On the panel's tan inset (its picture's box from 50 to 570 across and 160 to 390 up): the goods' picture and the
// description share the inset's middle line, the "x 3" stands at the picture's lower right corner, over its tile's
// edge, and the description keeps inside the inset, right of the tile.
TEST_F(OfferLayoutTest, TheCountStandsByThePictureAndTheGoodsFillTheInset) {
  UIBuyGameItem* offer = UIManager::_sm_SharedUIManager->getUIBuyGameItem();
  for (int kind : {UIBuyGameItem::kItem1, UIBuyGameItem::kItem2, UIBuyGameItem::kItem3, UIBuyGameItem::kBooster1,
                   UIBuyGameItem::kBooster2, UIBuyGameItem::kBooster3}) {
    SCOPED_TRACE(kind);
    offer->setShow_BuyGameItemUI(true, kind);
    seconds(0.6f);
    const engine::Node* picture = offer->picture(kind);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isVisible());
    const engine::Rect pic = picture->boundingBox();
    const engine::Rect tile{pic.midX() - 75, pic.midY() - 75, 150, 150};
    const engine::Rect count = offer->countLabel()->boundingBox();
    const engine::Rect text = offer->descriptionLabel()->boundingBox();
    EXPECT_EQ(offer->countLabel()->string(), "x 3");
    EXPECT_NEAR(pic.midY(), 275, 1);
    EXPECT_NEAR(text.midY(), pic.midY(), 1);
    EXPECT_GT(count.midX(), pic.midX()) << "the count stands under the picture, not by it";
    EXPECT_LT(count.midY(), pic.midY());
    EXPECT_TRUE(count.intersects(tile)) << "the count stands apart from its picture";
    EXPECT_GE(text.minX(), tile.maxX());
    EXPECT_LE(text.maxX(), 570);
    EXPECT_GE(text.minY(), 160);
    EXPECT_LE(text.maxY(), 390);
    offer->setShow_BuyGameItemUI(false, 0);
    seconds(0.6f);
  }
}

}  // namespace
}  // namespace dorvy

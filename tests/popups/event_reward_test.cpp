// Event rewards: which stock each kind fills, what it sounds and looks like, and that nothing unknown is paid.
#include "popups/event_reward.h"

#include <gtest/gtest.h>

#include "../app/game_manager_fixture.h"
#include "core/user_save_data.h"
#include "engine/render/texture.h"
#include "engine/text/label.h"

namespace dorvy {
namespace {

// Checks the reward functions against a launched game's save: store fills a stock, sound and
// picture choose by kind, makePicture builds the node, and pay reports whether anything flies. The
// payment tests compare the save before and after a call, and the picture tests rely on the blank
// frames that SetUp registers.
class EventRewardTest : public GameManagerTest {
 public:
  void SetUp() override {
    GameManagerTest::SetUp();
    launch();
    save_ = UserSaveData::getInstance();
    ASSERT_NE(save_, nullptr);
    // The 100 x 80 size matters: the positions and widths expected in the picture test are worked
    // out from it.
    for (const char* name :
         {"play_item_icon_3.png", "play_item_icon_2.png", "item_02.png", "sub_e_black.png", "goods_01.png"}) {
      engine::SpriteFrameCache::get().addFrame(
          name, engine::SpriteFrame::create(std::make_shared<engine::Texture>(engine::Image::filled(100, 80, {}))));
    }
  }
  // Everything a reward may go into, in one list: items 1..3, boosters 1..3, coins, unlimited ends 1..3.
  std::vector<long long> stock() const {
    // The order is fixed, because the slot numbers in the payment cases index this list: 0 to 2
    // items, 3 to 5 boosters, 6 coins, 7 to 9 unlimited ends.
    return {save_->getItemCount_1(),
            save_->getItemCount_2(),
            save_->getItemCount_3(),
            save_->getStartItemCount_1(),
            save_->getStartItemCount_2(),
            save_->getStartItemCount_3(),
            save_->UserCoinData,
            save_->getStartBoosterUnLimitTime1(),
            save_->getStartBoosterUnLimitTime2(),
            save_->getStartBoosterUnLimitTime3()};
  }
  UserSaveData* save_ = nullptr;
};

TEST_F(EventRewardTest, EachKindFillsItsOwnStockAndNothingElse) {
  // The unlimited boosters store an end time, not a length. From an empty slot 30 minutes give now
  // + 30 x 60 = now + 1800.
  const long long now = clock_->now();
  struct Case {
    int type, count;
    int slot;          // index into stock(), -1 for nothing paid
    long long change;  // expected change of that slot
    const char* sound;
  } cases[] = {
      {1, 2, 0, 2, reward::kItemSound},
      {3, 1, 2, 1, reward::kItemSound},
      {4, 3, 3, 3, reward::kItemSound},
      {6, 1, 5, 1, reward::kItemSound},
      {7, 250, 6, 250, reward::kCoinSound},
      {8, 30, 7, now + 1800, reward::kItemSound},
      {10, 5, 9, now + 300, reward::kItemSound},
      {0, 5, -1, 0, ""},
      {11, 5, -1, 0, ""},
      {-1, 5, -1, 0, ""},
      {2, 0, -1, 0, reward::kItemSound},
      {7, -100, -1, 0, reward::kCoinSound},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, since payments add up over the loop.
    const std::vector<long long> before = stock();
    EXPECT_EQ(reward::store(c.type, c.count), c.slot >= 0) << c.type << " x " << c.count;
    // The whole list is compared, so a payment into a wrong slot fails as well as a missing one. A
    // known kind with a zero or negative count changes nothing but still has its sound, as sound
    // sees only the kind.
    std::vector<long long> want = before;
    if (c.slot >= 0) want[c.slot] += c.change;
    EXPECT_EQ(stock(), want) << c.type << " x " << c.count;
    EXPECT_EQ(reward::sound(c.type), c.sound) << c.type;
  }
}

TEST_F(EventRewardTest, MinutesThatWouldOverflowAreCut) {
  // 2,000,000,000 minutes are 120,000,000,000 seconds, far beyond 32 bits; a wrapped end could lie
  // in the past.
  ASSERT_TRUE(reward::store(9, 2000000000));
  EXPECT_GT(save_->getStartBoosterUnLimitTime2(), static_cast<unsigned>(clock_->now()));
}

TEST_F(EventRewardTest, PicturesShowTheCountOrTheMinutesPlate) {
  EXPECT_EQ(reward::picture(0), "");
  EXPECT_EQ(reward::picture(8), reward::picture(1));
  EXPECT_EQ(reward::picture(10), reward::picture(3));
  EXPECT_EQ(reward::picture(4), "item_01.png");
  // An unknown kind still gets the fallback picture, although store pays nothing for kinds above
  // 10 such as 11.
  EXPECT_EQ(reward::picture(12), "item_01.png");
  EXPECT_EQ(reward::makePicture(0, 3), nullptr);

  auto counted = reward::makePicture(5, 4);
  ASSERT_NE(counted, nullptr);
  ASSERT_EQ(counted->children().size(), 1u);
  auto* amount = dynamic_cast<engine::Label*>(counted->children()[0]);
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->string(), "X4");
  EXPECT_FLOAT_EQ(amount->position().x, 80);  // 0.8 of the picture's width

  auto minutes = reward::makePicture(10, 30);
  ASSERT_NE(minutes, nullptr);
  ASSERT_EQ(minutes->children().size(), 1u);  // the plate, no "X30"
  const engine::Node* plate = minutes->children()[0];
  EXPECT_EQ(dynamic_cast<const engine::Label*>(plate), nullptr);
  // Scale times width is the drawn width: 1.2 x 100 = 120, whatever the plate's own size.
  EXPECT_FLOAT_EQ(plate->scale() * plate->contentSize().width, 120);  // 1.2 picture widths
  EXPECT_FLOAT_EQ(plate->position().y, -12);
}

TEST_F(EventRewardTest, PayingAnUnknownKindFliesNothing) {
  EXPECT_GT(reward::pay(7, 100), 0);
  EXPECT_GT(reward::pay(9, 10), 0);
  // Zero stands for no flight, both for the unknown kinds 0 and 13 and for a known kind with count
  // 0. For real payments only the sign of the result is checked.
  EXPECT_EQ(reward::pay(0, 10), 0);
  EXPECT_EQ(reward::pay(13, 10), 0);
  EXPECT_EQ(reward::pay(2, 0), 0);
}

}  // namespace
}  // namespace dorvy

// The event tables that ship in the package, read through the game's own readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/game_data.h"
#include "save_fixture.h"

namespace dorvy::test {
namespace {

// Points the file search at the package named by DORVY_PACKAGE and skips the tests when the
// variable is not set. The base class puts the old search paths back afterwards.
class ShippedTablesTest : public SaveFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since it saves the search paths that are replaced below.
    SaveFixture::SetUp();
    const char* package = std::getenv("DORVY_PACKAGE");
    if (!package) GTEST_SKIP() << "DORVY_PACKAGE names no package";
    engine::Files::get().setSearchPaths({package});
  }
};

// Types run from 1 to 10, and only type 7 may have a count above 60: 500 passes for type 7 and
// fails for type 3.
void expectSensibleReward(int type, int count) {
  EXPECT_GE(type, 1);
  EXPECT_LE(type, 10);
  EXPECT_GE(count, 1);
  EXPECT_LE(count, type == 7 ? 2000 : 60);  // coins, else items or minutes
}

TEST_F(ShippedTablesTest, SeasonPassTermsRunBackToBackFrom2026To2037) {
  clock->set(1767225600 - 3600);  // 2025-12-31 23:00 UTC: no term has ended yet
  data()->fnMagicPassPeriodRead();
  const auto& terms = data()->terms();
  ASSERT_FALSE(terms.empty());
  EXPECT_EQ(terms.front()->start, 1767225600);   // 2026-01-01 00:00
  // An end is the last second inside its term, here one second before 2038-01-01 00:00 UTC.
  EXPECT_EQ(terms.back()->end, 2145916800 - 1);  // 2037-12-31 23:59:59
  std::set<int> indexes;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    // insert reports false in second when the index is already in the set.
    EXPECT_TRUE(indexes.insert(terms[i]->index).second) << "index " << terms[i]->index << " repeats";
    EXPECT_LT(terms[i]->start, terms[i]->end);
    if (i > 0) {
      // As ends are inclusive, the next term must start exactly one second later; an overlap fails
      // here as well as a gap.
      EXPECT_EQ(terms[i]->start, terms[i - 1]->end + 1) << "gap before term " << terms[i]->index;
    }
  }
  // The set is sorted, so its first element is the lowest index.
  EXPECT_EQ(*indexes.begin(), 1);
}

TEST_F(ShippedTablesTest, SeasonPassHasThirtyStepsWithRewardsOnBothSides) {
  ASSERT_EQ(data()->fnGetMagicPassInfoCount(), 30);
  // Orders count from 1, not from 0.
  for (int order = 1; order <= 30; ++order) {
    SCOPED_TRACE(order);
    const tagMAGIC_PASS_REWARD* step = data()->fnGetMagicPassInfo(order);
    ASSERT_NE(step, nullptr);
    EXPECT_GE(step->condition, 1);
    EXPECT_LE(step->condition, 10);
    for (const auto* side : {&step->freeRewards, &step->goldRewards}) {
      EXPECT_GE(side->size(), 1u);
      EXPECT_LE(side->size(), 4u);
      for (const auto& r : *side) expectSensibleReward(r->type, r->count);
    }
  }
}

TEST_F(ShippedTablesTest, PropellerHasEveryWeekday) {
  clearStages(200);
  data()->fnPropellerEventRead();
  std::set<int> days;
  for (int w = 0; w < 7; ++w) {
    // Drops the loaded data so that each pass looks up its row afresh for the new date. data() is
    // called again below for the same reason.
    GameData::resetForTests();
    // 0 gives the day before the Monday, which is Sunday, and 6 gives Saturday.
    clock->set(kMonday10am + (w - 1) * kDay);  // Sunday .. Saturday
    const tagPROPELLEREVENTDATA* row = data()->fnGetCurrentPropellerEventData();
    ASSERT_NE(row, nullptr) << "weekday " << w;
    days.insert(row->wday);
    for (const tagPROPELLERREWARDDATA* tier : {row->lower.get(), row->higher.get()}) {
      EXPECT_GE(tier->conditionType, 1);
      EXPECT_LE(tier->conditionType, 12);
      EXPECT_GE(tier->conditionCount, 1);
      expectSensibleReward(tier->rewardType, tier->rewardCount);
    }
    EXPECT_FALSE(GameData::fnGetCurrentPropellerEventConditionImgFileName(row->lower->conditionType).empty());
  }
  // Seven different values mean that each weekday has a row of its own, whichever day the
  // numbering starts with.
  EXPECT_EQ(days.size(), 7u);
}

TEST_F(ShippedTablesTest, EndlessRewardsAreNumberedFromOne) {
  data()->fnCeilingRewardDataRead();
  const auto& rows = data()->ceilingRewards();
  ASSERT_FALSE(rows.empty());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows must be in order without gaps: position 0 holds index 1.
    EXPECT_EQ(rows[i]->index, static_cast<int>(i + 1));
    EXPECT_GE(rows[i]->conditionStageCount, 1);
    expectSensibleReward(rows[i]->rewardItemType, rows[i]->rewardItemCount);
  }
}

TEST_F(ShippedTablesTest, TutorialStepsAreOnTheBoard) {
  data()->fnTutorialDataRead();
  ASSERT_FALSE(data()->tutorials().empty());
  for (const auto& t : data()->tutorials()) {
    EXPECT_GE(t->stage, 1);
    for (const auto& s : t->steps) {
      EXPECT_GE(s->step, 1);
      EXPECT_GT(s->balloonText, 0);
      for (engine::Vec2 cell : {s->handStart, s->handEnd}) {
        // The two cells matter only for a step that shows the hand.
        if (!s->useHand) continue;
        // Both limits are inclusive, which makes 9 columns and 11 rows.
        EXPECT_TRUE(cell.x >= 0 && cell.x <= 8 && cell.y >= 0 && cell.y <= 10) << "stage " << t->stage;
      }
    }
  }
}

}  // namespace
}  // namespace dorvy::test

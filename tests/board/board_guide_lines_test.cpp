/*
 * Checks how the board points out a possible move to an idle player. A small board is drawn,
 * `fnSearchBlockConvex` picks and shows a move, and the result is read from the guide-line cells
 * in the board state, the pulses sent to the parts and the list of guides already used.
 * `fnSpecialBlockGuideLineInit` ends one showing before the next search.
 */
#include "board/board_guide_lines.h"

#include <gtest/gtest.h>

#include "board/board_fixture.h"

namespace dorvy {
namespace {

using testing::cell;

class GuideLinesTest : public testing::BoardFixture {
 protected:
  std::unique_ptr<BoardContext> ctx;
  std::unique_ptr<BoardGuideLines> guides;
  std::vector<Cell> pulsed;
  struct PulseParts : testing::RecordingHints {
    std::vector<Cell>* pulsed = nullptr;
    void pulseHint(Cell c) override { pulsed->push_back(c); }
  } parts;

  void make(const std::vector<std::string>& rows) {
    draw(rows);
    ctx = std::make_unique<BoardContext>(context());
    parts.pulsed = &pulsed;
    guides = std::make_unique<BoardGuideLines>(*ctx, parts);
  }
  // Listed in the order `forEachCell` visits the grid, so an expected list has to follow that
  // order as well.
  std::vector<Cell> outlined() const {
    std::vector<Cell> out;
    forEachCell([&](Cell c) {
      if (text.state.guideLines[c].shown) out.push_back(c);
    });
    return out;
  }
};

TEST_F(GuideLinesTest, AShapeSwapOutlinesItsLandingAndPartnersAndNudgesTheMoverHome) {
  make({"1121", "3313"});
  engine::Node* mover = state().cells[cell(2, 0)].sprite.get();
  const engine::Vec2 home = mover->position();
  ASSERT_TRUE(guides->fnSearchBlockConvex());
  EXPECT_EQ(outlined(), (std::vector<Cell>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(pulsed, (std::vector<Cell>{{0, 1}, {1, 1}, {3, 1}}));  // the mover itself is nudged, not pulsed
  EXPECT_TRUE(state().guideLineShown);
  ASSERT_EQ(guides->used().size(), 1u);
  EXPECT_EQ(guides->used()[0].type, rules::GuideType::Four);
  steps(1 + 30 + 18);  // from the next step: 0.5 s wait, then 0.3 s toward the landing cell
  EXPECT_NEAR(mover->position().y, home.y + 20, 0.01f);
  steps(60 * 3);  // four nudges in 3.4 s end where it stood
  EXPECT_EQ(mover->position(), home);
  guides->fnSpecialBlockGuideLineInit(false);
  EXPECT_TRUE(outlined().empty());
  EXPECT_FALSE(state().guideLineShown);
}

TEST_F(GuideLinesTest, TheNextIdlePeriodShowsThePairNotYetShown) {
  make({"C1C", "H1B"});
  ASSERT_TRUE(guides->fnSearchBlockConvex());
  // Taken as a copy, because the next search may change the list. The list has to outlive the init
  // call, or the second search could not know which pair was shown.
  const rules::UsedGuide first = guides->used().back();
  guides->fnSpecialBlockGuideLineInit(false);
  ASSERT_TRUE(guides->fnSearchBlockConvex());
  const rules::UsedGuide second = guides->used().back();
  EXPECT_NE(first.start, second.start);  // the two colour-bomb pairs take turns
}

TEST_F(GuideLinesTest, APlainLineIsShownByNudgeAndPulseAlone) {
  make({"1121"});
  ASSERT_TRUE(guides->fnSearchBlockConvex());
  EXPECT_TRUE(outlined().empty());
  EXPECT_TRUE(guides->used().empty());
  // The 1 at (3, 0) moves left to make 1 1 1. It is nudged itself, so just (0, 0) and (1, 0)
  // pulse.
  EXPECT_EQ(pulsed.size(), 2u);
}

}  // namespace
}  // namespace dorvy

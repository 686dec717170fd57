#include "board/rules/guide_search.h"

#include <gtest/gtest.h>

#include "board/board_text.h"

namespace dorvy::rules {
namespace {

using testing::cell;
using testing::TextBoard;

struct GuideCase {
  const char* name;
  std::vector<std::string> rows;
  GuideType type;
  std::vector<GuideRule> expected;  // every suggestion, in order
};

class GuideSearches : public ::testing::TestWithParam<GuideCase> {};

TEST_P(GuideSearches, FindEverySwapOfTheirKind) {
  TextBoard board(GetParam().rows);
  EXPECT_EQ(guideRules(board.state, GetParam().type, {}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuideSearches,
    ::testing::Values(
        // Pairs: each end that may start a pair finds it, so two colour bombs enter the draw twice.
        GuideCase{"colourBombBesideALine", {"H2", "C1"}, GuideType::ColourBombPair, {{{0, 0}, {0, 0}, {{0, 1}}}}},
        GuideCase{"twoColourBombs",
                  {"CC"},
                  GuideType::ColourBombPair,
                  {{{0, 0}, {0, 0}, {{1, 0}}}, {{1, 0}, {0, 0}, {{0, 0}}}}},
        GuideCase{"colourBombIsNotASpecialPair", {"CH"}, GuideType::SpecialPair, {}},
        GuideCase{
            "lineBesideBomb", {"HB"}, GuideType::SpecialPair, {{{0, 0}, {0, 0}, {{1, 0}}}, {{1, 0}, {0, 0}, {{0, 0}}}}},
        // Shapes: the block that moves, its step, and the partners in pattern order.
        GuideCase{"five", {"..1..", "11211"}, GuideType::Five, {{{2, 1}, {0, -1}, {{0, 0}, {1, 0}, {3, 0}, {4, 0}}}}},
        GuideCase{"four", {"1121", "3313"}, GuideType::Four, {{{2, 0}, {0, 1}, {{0, 1}, {1, 1}, {3, 1}}}}},
        GuideCase{"square", {"311", "121"}, GuideType::Square, {{{0, 0}, {1, 0}, {{1, 1}, {2, 1}, {2, 0}}}}},
        GuideCase{"cross",
                  {".1.", ".1.", "121", ".1."},
                  GuideType::Cross,
                  {{{1, 0}, {0, 1}, {{0, 1}, {2, 1}, {1, 2}, {1, 3}}}}},
        // A web-covered partner counts; a web on the moving block or a special on the landing cell does not.
        GuideCase{"webbedPartner", {"1a21", "3313"}, GuideType::Four, {{{2, 0}, {0, 1}, {{0, 1}, {1, 1}, {3, 1}}}}},
        GuideCase{"webbedMover", {"1121", "33a3"}, GuideType::Four, {}},
        GuideCase{"specialOnTheLanding", {"11H1", "3313"}, GuideType::Four, {}},
        GuideCase{"boxedPartner", {"1p21", "3313"}, GuideType::Four, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuideSearchTest, ASuggestionShownIsNotOfferedAgainByItsOwnSearch) {
  TextBoard board({"CC", "1H"});
  std::vector<UsedGuide> used{{GuideType::ColourBombPair, cell(1, 1), {cell(0, 1)}}};
  // The pair of colour bombs is hidden from either end; the colour bomb above the line is still offered.
  EXPECT_EQ(guideRules(board.state, GuideType::ColourBombPair, used),
            (std::vector<GuideRule>{{{1, 1}, {0, 0}, {{1, 0}}}}));
  // A record of another search hides nothing.
  used[0].type = GuideType::SpecialPair;
  EXPECT_EQ(guideRules(board.state, GuideType::ColourBombPair, used).size(), 3u);
}

TEST(GuideSearchTest, TheOrderForgetsALongRecordAndTriesTheValuableSearchesAgain) {
  // Only the pair search finds something, and only once its record is forgotten.
  auto finds = [](std::vector<UsedGuide>& used) {
    return [&used](GuideType t) { return t == GuideType::ColourBombPair && used.empty(); };
  };
  std::vector<UsedGuide> longRecord(7, UsedGuide{GuideType::ColourBombPair, cell(0, 0), {cell(1, 0)}});
  EXPECT_EQ(chooseGuide(longRecord, finds(longRecord)).type, 1);  // cleared after the first search fails
  EXPECT_TRUE(longRecord.empty());

  std::vector<UsedGuide> shortRecord(2, UsedGuide{GuideType::ColourBombPair, cell(0, 0), {cell(1, 0)}});
  const GuideChoice c = chooseGuide(shortRecord, finds(shortRecord));
  EXPECT_EQ(c.type, 1);  // found again only after every search failed
  EXPECT_TRUE(c.cleared);

  std::vector<UsedGuide> none;
  EXPECT_EQ(chooseGuide(none, [](GuideType) { return false; }).type, 0);  // the plain search follows
}

}  // namespace
}  // namespace dorvy::rules

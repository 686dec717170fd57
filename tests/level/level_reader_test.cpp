/*
 * Feeds small hand-built stage texts to readMidText, readTopText and readBotText and checks the
 * LevelSet they fill. The mid text gives masks, spawn points, connections and boxes, the top text
 * the mission numbers and the block, bottom and top grids, and the bot text the gravity grid. A
 * reader fills records that are already in the set, so several texts can be read into one set,
 * each counting its areas from record 0 again. Grids are indexed as layer[row][column], with row
 * 10 first in the text.
 */
#include "level/level_reader.h"

#include <gtest/gtest.h>

#include "level/level_writer.h"
#include "level/map_parser.h"
#include "level_fixture.h"

namespace dorvy {
namespace {

using test::crlf;

// Adds up the cell values, which equals the number of covered cells as long as the layer holds
// only 0 and 1.
int maskCells(const MapData& a) {
  int n = 0;
  for (const auto& row : a.maskLayer) {
    for (auto v : row) n += v;
  }
  return n;
}

// One mid-file area with the given section lines (each list holds the lines after its header).
std::string midArea(int number, const std::vector<std::string>& masks, const std::vector<std::string>& creates = {},
                    const std::vector<std::string>& connects = {}, const std::vector<std::string>& boxes = {}) {
  std::string out = "Area\t" + std::to_string(number) + "\r\n";
  const auto section = [&](const char* header, const std::vector<std::string>& lines) {
    // The count comes from the list itself, so header and lines agree here. Tests of wrong counts
    // or missing headers write their text by hand.
    out += std::string(header) + "\t" + std::to_string(lines.size()) + "\r\n";
    for (const auto& l : lines) out += l + "\r\n";
  };
  // The reader expects the four headers in this order, and an empty section still needs its header
  // with a count of 0.
  section("Area_Mask_Total", masks);
  section("Area_Block_Create_Total", creates);
  section("Area_Block_Connect_Total", connects);
  section("Area_Block_Box_Total", boxes);
  return out;
}

// A mask line holds an index, first row, first column, last row and last column. Both ends count:
// rows 2 to 4 and columns 3 to 5 give 3 x 3 = 9 cells, and the clipped case gives 11 rows x 2
// columns = 22.
TEST(LevelReader, MaskRectanglesAreInclusiveAndClippedToTheBoard) {
  const struct {
    const char* line;
    int cells;
  } cases[] = {
      {"0\t2\t3\t4\t5", 9},                              // rows 2-4, columns 3-5
      {"0\t4\t3\t2\t5", 0},                              // last row before first: nothing
      {"0\t-3\t7\t20\t30", 22},                          // rows 0-10, columns 7-8 once clipped
      {"0\t0\t0\t10\t8", 99},   {"0\t11\t0\t12\t8", 0},  // wholly above the board
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    LevelSet set;
    readMidText(midArea(0, {c.line}), set);
    ASSERT_EQ(set.areas.size(), 1u);
    EXPECT_EQ(maskCells(set.areas[0]), c.cells);
  }
  LevelSet set;
  readMidText(midArea(0, {"0\t2\t3\t4\t5"}), set);
  // The cell count alone would not notice swapped rows and columns. A swapped read would fill rows
  // 3 to 5 and columns 2 to 4, which is also 9 cells but leaves [2][3] at 0.
  EXPECT_EQ(set.areas[0].maskLayer[2][3], 1);
  EXPECT_EQ(set.areas[0].maskLayer[4][5], 1);
  EXPECT_EQ(set.areas[0].maskLayer[5][5], 0);
}

TEST(LevelReader, CreatePointsAndTheirOdds) {
  const struct {
    const char* line;
    std::size_t points;
    std::map<int, int> odds;
  } cases[] = {
      {"0\t10\t4\t1\t50\t2\t30", 1, {{1, 50}, {2, 30}}},
      {"0\t10\t4", 1, {}},
      {"0\t10\t4\t1\t1\t2\t2\t3\t3\t4\t4\t5\t5\t6\t6", 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},  // five pairs kept
      {"0\t10\t4\t1\t50\t1\t90", 1, {{1, 50}}},  // the first weight of a kind wins
      {"0\t10\t4\t1\t50\t3", 1, {{1, 50}}},      // a lone kind is ignored
      {"0\t11\t4\t1\t50", 0, {}},                // off the board: dropped with its odds
      {"0\t3\t-1", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    LevelSet set;
    readMidText(midArea(0, {}, {c.line}), set);
    const MapData& a = set.areas.at(0);
    ASSERT_EQ(a.createPoints.size(), c.points);
    // The odds list runs parallel to the points: a point without pairs still gets an empty map,
    // and a dropped point leaves no entry behind.
    ASSERT_EQ(a.createOdds.size(), c.points);
    if (c.points) {
      // The text gives the row before the column, while Vec2 takes x first, so "10, 4" becomes (4,
      // 10).
      EXPECT_EQ(a.createPoints[0], engine::Vec2(4, 10));
      EXPECT_EQ(a.createOdds[0], c.odds);
    }
  }
}

TEST(LevelReader, ConnectionsAndBoxesReadRowThenColumnAndDropOffBoardCells) {
  LevelSet set;
  // One connection survives. The second fails on its far end (row 11) and the third on its near
  // end (row -1), so one bad end drops the whole connection. The box in column 9 goes too, since
  // columns end at 8.
  readMidText(midArea(0, {}, {}, {"0\t0\t2\t3\t1\t9\t4", "1\t0\t2\t3\t1\t11\t4", "2\t0\t-1\t3\t1\t9\t4"},
                      {"0\t0\t6", "1\t0\t9", "2\t10\t8"}),
              set);
  const MapData& a = set.areas.at(0);
  ASSERT_EQ(a.connects.size(), 1u);
  EXPECT_EQ(a.connects[0], (MapConnect{0, 3, 2, 1, 4, 9}));
  EXPECT_EQ(a.boxes, (std::vector<engine::Vec2>{{6, 0}, {8, 10}}));
}

TEST(LevelReader, MidSectionsFollowEachOtherAndAreaNumbersAreNotRead) {
  // A mask count of 0 is followed directly by the create header; the first area line fills record 0 whatever its
  // number; a section without its header reads nothing and uses its line up.
  std::string text = midArea(7, {}, {"0\t10\t4"}) + midArea(3, {"0\t0\t0\t0\t0"});
  LevelSet set;
  // Areas numbered 7 and 3 land in records 0 and 1, in the order they appear.
  readMidText(text, set);
  ASSERT_EQ(set.areas.size(), 2u);
  EXPECT_EQ(set.areas[0].createPoints.size(), 1u);
  EXPECT_EQ(maskCells(set.areas[1]), 1);

  LevelSet broken;
  // "garbage" stands where the create header is due and is used up by that section. The connect
  // and box headers after it are therefore still found, and the box is read.
  readMidText(crlf({"Area\t0", "Area_Mask_Total\t1", "0\t0\t0\t0\t0", "garbage", "Area_Block_Connect_Total\t0",
                    "Area_Block_Box_Total\t1", "0\t1\t1"}),
              broken);
  EXPECT_EQ(maskCells(broken.areas.at(0)), 1);
  EXPECT_TRUE(broken.areas[0].createPoints.empty());
  EXPECT_EQ(broken.areas[0].boxes.size(), 1u);
}

TEST(LevelReader, CountsStopAtTheEndOfTheText) {
  LevelSet set;
  // The header promises two billion lines but one follows, so the loop has to end with the text
  // and not with the count.
  readMidText(crlf({"Area\t0", "Area_Mask_Total\t2000000000", "0\t0\t0\t0\t0"}), set);
  EXPECT_EQ(maskCells(set.areas.at(0)), 1);
  LevelSet top;
  readTopText("Area_Total\t1\r\nArea\t0\r\n1\t1\t1\t1\t1\t1\t1\t1\t1\t\r\n2\t2\t2\t2\t2\t2\t2\t2\t2\t", top);
  // Only rows 10 and 9 are in the text; the rest keep 0 rather than repeating the last line.
  EXPECT_EQ(top.areas.at(0).blockLayer[10][0], 1);
  // The last line has no line break, yet all nine of its values are read.
  EXPECT_EQ(top.areas[0].blockLayer[9][8], 2);
  EXPECT_EQ(top.areas[0].blockLayer[8][0], 0);
}

TEST(LevelReader, TargetsAndNumbers) {
  const struct {
    const char* targets;
    const char* numbers;
    std::vector<int> types, counts;
    int kinds, moves, rank2, rank3, balloon, coin;
  } cases[] = {
      {"20\t5\t1\t30\t0\t0", "5\t20\t100\t200\t300", {20, 1, 0}, {5, 30, 0}, 5, 20, 200, 300, 0, 0},
      {"20\t5\t1\t30\t0\t0", "5\t20\t100\t200\t300\t7", {20, 1, 0}, {5, 30, 0}, 5, 20, 200, 300, 7, 0},
      {"1\t2", "5\t20\t100\t200\t300\t7\t9", {1}, {2}, 5, 20, 200, 300, 7, 9},
      {"20\t5\t7", "6\t30\t100", {20}, {5}, 6, 30, 100, 100, 0, 0},  // a lone type is dropped; missing numbers repeat
      {"", "", {}, {}, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.targets) + " / " + c.numbers);
    LevelSet set;
    readTopText(
        crlf({"Target_Type_0\tTarget_Count_0", c.targets, "Block_Kind_Count\tMove_Count", c.numbers, "Area_Total\t3"}),
        set);
    // The numbers line holds the block kinds, the moves, a number not compared here, the two rank
    // scores, then balloon and coin. When it stops at the third number, as in "6, 30, 100", both
    // rank scores take that 100, but balloon and coin stay 0.
    const MapDataLight& m = set.mission.value();
    EXPECT_EQ(m.targetTypes, c.types);
    EXPECT_EQ(m.targetCounts, c.counts);
    EXPECT_EQ(m.blockKindCount, c.kinds);
    EXPECT_EQ(m.moveCount, c.moves);
    EXPECT_EQ(m.rankScore2, c.rank2);
    EXPECT_EQ(m.rankScore3, c.rank3);
    EXPECT_EQ(m.balloonPercent, c.balloon);
    EXPECT_EQ(m.coinPercent, c.coin);
    EXPECT_EQ(m.areaTotal, 3);
    // Area_Total only sets a number. Records come from Area lines, and this text has none.
    EXPECT_TRUE(set.areas.empty());
  }
}

TEST(LevelReader, GridLines) {
  std::string rows;
  rows += "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t\r\n";                   // row 10: the tenth value is ignored
  // Values are cut to a byte: 300 becomes 300 - 256 = 44 and -1 becomes 255.
  rows += "300\t-1\t\r\n";                                         // row 9: low eight bits; columns 2-8 untouched
  for (int y = 8; y >= 0; --y) rows += "1\t1\t1\t1\t1\t1\t1\r\n";  // seven values
  LevelSet set;
  // A value planted before the read shows what short lines do: row 5 has seven values, so column 7
  // keeps its 77 instead of being cleared.
  set.area(0).blockLayer[5][7] = 77;
  readTopText("Area\t0\r\n" + rows + "[Bottom]\r\n" + test::constGrid(21) + "[Top]\r\n" + test::constGrid(3), set);
  const MapData& a = set.areas[0];
  EXPECT_EQ(a.blockLayer[10][8], 9);
  EXPECT_EQ(a.blockLayer[9][0], 44);
  EXPECT_EQ(a.blockLayer[9][1], 255);
  EXPECT_EQ(a.blockLayer[9][2], 0);
  EXPECT_EQ(a.blockLayer[5][6], 1);
  EXPECT_EQ(a.blockLayer[5][7], 77);
  EXPECT_EQ(a.bottomLayer[0][0], 21);
  EXPECT_EQ(a.topLayer[10][8], 3);

  LevelSet noBottom;
  readTopText("Area\t0\r\n" + test::constGrid(1) + "[Top]\r\n" + test::constGrid(3), noBottom);
  // The grid of 3s under the wrong marker is not stored as the bottom layer either.
  EXPECT_EQ(noBottom.areas[0].bottomLayer[0][0], 0);
  EXPECT_EQ(noBottom.areas[0].topLayer[0][0], 0);  // the "[Top]" line was taken for the bottom marker
}

TEST(LevelReader, GravityKeepsOnlyDirections) {
  const struct {
    int value;
    int stage;
    int tool;
  } cases[] = {{0, 204, 0},     {150, 204, 150}, {200, 204, 200}, {201, 201, 201},
               {203, 203, 203}, {204, 204, 204}, {300, 44, 44}};
  // With the filter on, 0, 150 and 200 turn into 204, while 201, 203 and 204 stay. 300 is stored
  // as 44, its low eight bits, with the filter on or off.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string text = "Area\t0\r\n" + test::constGrid(c.value);
    LevelSet stage, tool;
    readBotText(text, stage);
    // Filtering is the default. Only a caller that passes its own rules gets the values as
    // written.
    LevelReadRules toolRules;
    toolRules.filterGravity = false;
    readBotText(text, tool, toolRules);
    EXPECT_EQ(stage.areas.at(0).gravityLayer[4][4], c.stage);
    EXPECT_EQ(tool.areas.at(0).gravityLayer[4][4], c.tool);
  }
}

TEST(LevelReader, EachFileCountsItsOwnAreas) {
  LevelSet set;
  readMidText(midArea(0, {"0\t0\t0\t10\t8"}, {"0\t10\t0"}) + midArea(1, {"0\t0\t0\t10\t8"}), set);
  const auto area = [](int n, int v) {
    return "Area\t" + std::to_string(n) + "\r\n" + test::constGrid(v) + "[Bottom]\r\n" + test::constGrid(0) +
           "[Top]\r\n" + test::constGrid(0);
  };
  readTopText("Area_Total\t2\r\n" + area(0, 1) + area(1, 2) + area(2, 3), set);
  // The mid text made two records. The top text fills those from 0 again and adds a third, which
  // has blocks but no mask or spawn points. The stated total of 2 neither limits the read nor gets
  // corrected.
  ASSERT_EQ(set.areas.size(), 3u);
  EXPECT_EQ(set.areas[2].blockLayer[0][0], 3);
  EXPECT_EQ(maskCells(set.areas[2]), 0);
  EXPECT_TRUE(set.areas[2].createPoints.empty());
  EXPECT_EQ(set.mission->areaTotal, 2);
}

TEST(LevelReader, RecountUsesEveryAreaAndOnlyExistingCounts) {
  LevelSet set = test::sampleStage();
  set.mission->targetTypes = {20, 100, 130, 181, 1};
  // Four counts for five types: the result must still have four entries, so the recount does not
  // lengthen the list.
  set.mission->targetCounts = {0, 0, 0, 0};  // the fifth type has no count
  // Placed in the second area, so a recount that looked at area 0 alone would miss it.
  set.areas[1].bottomLayer[0][0] = 182;
  recountTargets(set);
  EXPECT_EQ(set.mission->targetCounts, (std::vector<int>{3, 2, maskCells(set.areas[0]) + maskCells(set.areas[1]), 1}));
}

TEST(LevelReader, BareLineFeedsReadLikeCrLf) {
  const LevelSet sample = test::sampleStage();
  const auto bare = [](const std::string& s) {
    std::string out;
    for (char c : s) {
      if (c != '\r') out += c;
    }
    return out;
  };
  LevelSet withCr, withoutCr;
  for (LevelSet* set : {&withCr, &withoutCr}) {
    const bool strip = set == &withoutCr;
    readMidText(strip ? bare(writeMidText(sample)) : writeMidText(sample), *set);
    readTopText(strip ? bare(writeTopText(sample)) : writeTopText(sample), *set);
    readBotText(strip ? bare(writeBotText(sample)) : writeBotText(sample), *set);
  }
  // Both sets are compared with the sample and not with each other, so an error common to both
  // line endings would show as well.
  EXPECT_EQ(withCr, sample);
  EXPECT_EQ(withoutCr, sample);
}

}  // namespace
}  // namespace dorvy

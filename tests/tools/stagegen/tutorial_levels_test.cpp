// The demonstration levels' source: a level reads into its record, drawing and colours under floors and covers,
// and each broken entry fails at its own line.
#include <gtest/gtest.h>

#include <string>

#include "stagegen/stage_set.h"

namespace stagegen {
namespace {

std::string level(const std::string& extra, const std::string& under = "") {
  std::string text =
      "tutorial 1 Match_3_Block\ngoal 2:99\nmoves 25\ncolours 4\n" + extra +
      "area\n---------\n---------\n---------\n---------\n---------\n-123i-h--\n-231x----\n---------\n---------\n"
      "---------\n---------\n";
  if (!under.empty())
    text += "under\n.........\n.........\n.........\n.........\n.........\n....1....\n" + under +
            "\n.........\n.........\n.........\n.........\n";
  return text;
}

TEST(TutorialLevels, ReadTheirRecordDrawingAndColoursUnderFloors) {
  const auto levels = readTutorialLevels(level("warp 1 5 1 3\n", "....2...."), "t.txt");
  ASSERT_EQ(levels.size(), 1u);
  const TutorialSource& l = levels[0];
  EXPECT_EQ(l.topic, "Match_3_Block");
  EXPECT_EQ(l.moves, 25);
  EXPECT_EQ(l.missions, (std::vector<MissionSpec>{{2, 99}}));
  ASSERT_EQ(l.warps.size(), 1u);
  EXPECT_EQ(l.warps[0].endY, 3);
  const auto& d = l.area.data;
  EXPECT_EQ(d.blockLayer[5][4], 1);  // the block on the ice
  EXPECT_EQ(d.bottomLayer[5][4], 20);
  EXPECT_EQ(d.blockLayer[4][4], 2);  // the block in the crate
  EXPECT_EQ(d.topLayer[4][4], 111);
  EXPECT_EQ(d.blockLayer[5][6], 168);

  // Built as a stage of its own: one area, its spawn points, the record as written.
  const BuiltStage built = buildTutorialLevel(l);
  EXPECT_EQ(built.set.mission->moveCount, 25);
  EXPECT_EQ(built.set.mission->areaTotal, 1);
  EXPECT_FALSE(built.set.areas[0].createPoints.empty());
  EXPECT_EQ(tutorialTexts({l, built}).count("maps/tuto_1_top.txt"), 1u);
}

TEST(TutorialLevels, EachBrokenEntryFailsAtItsLine) {
  struct Case {
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"tutorial 2 Rocket\n", 1},                   // numbers start at 1
      {level("") + level(""), 17},                  // and run on
      {level("area\n"), 6},                         // no drawing follows "area"
      {level("", "....7...."), 24},                 // a colour is 1 to 6
      {level("", ".....1..."), 24},                 // a colour under no cell
      {level("goal 20\n"), 5},                      // a goal has its count
      {"tutorial 1 Match_3_Block\nmoves 20\n", 1},  // no area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      readTutorialLevels(c.text, "t.txt");
      ADD_FAILURE() << "read";
    } catch (const SourceError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
    }
  }
}

}  // namespace
}  // namespace stagegen

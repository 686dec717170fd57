/*
 * Runs CMapParser's bulk jobs on two numbered stages: the summary table, renumbering, blank maps,
 * sub-pages and table-driven rewrites. Stages are read from the encrypted package and job tables
 * from plain files in it, while results go to two temporary folders, saved maps under resourceRoot
 * and summaries and renumbered maps under workDir. Those folders are not where the readers look,
 * so a test copies a result into the package with pkg.put before reading it back.
 */
#include <gtest/gtest.h>

#include "engine/settings.h"
#include "level/level_writer.h"
#include "level/map_parser.h"
#include "level_fixture.h"

namespace dorvy {
namespace {

using test::Capture;
using test::LevelPackage;

std::string readFile(const std::filesystem::path& p) { return engine::readWholeFile(p).value_or("<missing>"); }

LevelSet stageWith(std::vector<int> types, int moves, int areas) {
  LevelSet set = test::sampleStage();
  set.mission->targetTypes = std::move(types);
  set.mission->targetCounts = {1, 1, 1};
  set.mission->moveCount = moves;
  set.mission->areaTotal = areas;
  // The writers go by areaTotal, so the record list is brought to the same length. Growing it
  // would add default areas.
  set.areas.resize(static_cast<std::size_t>(areas));
  return set;
}

void putStage(const LevelPackage& pkg, int n, const LevelSet& set) {
  // Pads to three digits, so stage 5 becomes maps/005, the name Parser_map looks for.
  const std::string prefix = fmt::format("maps/{:03d}", n);
  pkg.put(prefix + "_mid.txt", writeMidText(set));
  pkg.put(prefix + "_top.txt", writeTopText(set));
  pkg.put(prefix + "_bot.txt", writeBotText(set));
}

// A package with stages 5 and 6 and a tool whose output folders are temporary.
struct JobsFixture : testing::Test {
  JobsFixture() {
    putStage(pkg, 5, stageWith({3, 20, 0}, 25, 2));
    putStage(pkg, 6, stageWith({1, 0, 0}, 40, 1));
    parser.resourceRoot = out.path();
    parser.workDir = work.path();
  }
  LevelPackage pkg;
  engine::TempDir out, work;
  // Declared last and so destroyed first, before the temporary folders it points to.
  CMapParser parser;
};

TEST_F(JobsFixture, SummaryHasALinePerStageRead) {
  Capture capture;
  // The missing stage makes the result false, but stages 5 and 6 still get their lines: index,
  // three target types, moves and areas.
  EXPECT_FALSE(parser.getMapClearInfo_WriteFile(4, 6));  // stage 4 does not exist
  EXPECT_EQ(readFile(work / "map/AllMap_MoveInfo_0228.csv"),
            "Index,ClearIndex,MoveCount,MapCount,\n5,3,20,0,25,2,\n6,1,0,0,40,1,\n");
  ASSERT_TRUE(parser.getMapClearInfo_WriteFile(5, 6));
  EXPECT_EQ(parser.stage.mission->moveCount, 40);  // the last stage read stays
}

TEST_F(JobsFixture, RenumberingAppendsToTheListsAndLogsEveryPair) {
  Capture capture;
  EXPECT_FALSE(parser.Read_ReIndex());
  EXPECT_EQ(capture.boxes, (std::vector<std::pair<std::string, std::string>>{{"Name fail", "file name error"}}));
  // With empty lists the job succeeds and writes an empty file.
  ASSERT_TRUE(parser.map_change());
  EXPECT_EQ(readFile(work / "map/AllMap_MoveInfo_new.csv"), "");

  pkg.put("changemap.csv", "mapindex,changemapindex\r\n5,105\r\n6,106\r\n", true);
  ASSERT_TRUE(parser.Read_ReIndex());
  // Reading the table twice doubles the lists instead of replacing them, so the job below handles
  // four pairs.
  ASSERT_TRUE(parser.Read_ReIndex());
  EXPECT_EQ(parser.reIndexSources, (std::vector<int>{5, 6, 5, 6}));
  EXPECT_EQ(parser.reIndexTargets, (std::vector<int>{105, 106, 105, 106}));
  ASSERT_TRUE(parser.map_change());
  // Each line has the position in the lists and then 3 for stage 5 or 1 for stage 6, which is the
  // stage's first target type.
  EXPECT_EQ(readFile(work / "map/AllMap_MoveInfo_new.csv"), "0,3,\n1,1,\n2,3,\n3,1,\n");
  // The renumbered stage reads back through the plain reader, without its spawn odds.
  pkg.put("map/105_mid.txt", readFile(work / "mapchange2/105_mid.txt"), true);
  pkg.put("map/105_top.txt", readFile(work / "mapchange2/105_top.txt"), true);
  pkg.put("map/105_bot.txt", readFile(work / "mapchange2/105_bot.txt"), true);
  ASSERT_TRUE(parser.Parser_map_ori(105));
  EXPECT_EQ(parser.stage.mission->moveCount, 25);
  EXPECT_EQ(parser.stage.areas.size(), 2u);
  // Each of the three spawn points still has its entry, but the maps are empty.
  EXPECT_EQ(parser.stage.areas[0].createOdds, (std::vector<std::map<int, int>>(3)));
}

TEST_F(JobsFixture, BlankMapsAreNumberedFromTheStoredCounter) {
  engine::Settings& settings = engine::Settings::get();
  settings.erase("MapTool_NewMapIndex");
  ASSERT_TRUE(parser.Parser_map(5));
  // Gives the stage a third area, so the blank map has to cut the list down to one.
  parser.stage.areas.push_back(parser.stage.areas[0]);
  const auto odds = parser.stage.areas[0].createOdds;
  parser.setting_init_mapInfos();
  EXPECT_EQ(parser.stage.mission->mapNumber, 6211);
  EXPECT_EQ(settings.getInt("MapTool_NewMapIndex"), 6211);
  parser.setting_init_mapInfos();
  EXPECT_EQ(parser.stage.mission->mapNumber, 6212);
  // The counter holds the last number used: it is raised first and then taken, so 7000 gives 7001.
  settings.setInt("MapTool_NewMapIndex", 7000);
  parser.setting_init_mapInfos();
  EXPECT_EQ(parser.stage.mission->mapNumber, 7001);
  // The setting outlives the parser, so it is removed to keep this test from affecting others.
  settings.erase("MapTool_NewMapIndex");

  ASSERT_EQ(parser.stage.areas.size(), 1u);
  const MapData& a = parser.stage.areas[0];
  EXPECT_EQ(a.maskLayer[10][8], 1);
  EXPECT_EQ(a.blockLayer[2][2], 0);
  EXPECT_EQ(a.gravityLayer[1][0], 204);
  // Nine points, one for each column, with the last at column 8, row 8.
  EXPECT_EQ(a.createPoints.size(), 9u);
  EXPECT_EQ(a.createPoints[8], engine::Vec2(8, 8));
  EXPECT_TRUE(a.boxes.empty());
  EXPECT_TRUE(a.connects.empty());
  EXPECT_EQ(a.createOdds, odds);  // kept as they were
  const MapDataLight& m = *parser.stage.mission;
  EXPECT_EQ(m.targetTypes, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(m.targetCounts, (std::vector<int>{20, 0, 0}));
  EXPECT_EQ(m.moveCount, 30);
  EXPECT_EQ(m.rankScore3, 1500);
  EXPECT_EQ(m.areaTotal, 1);

  // Sub-pages copy area 0 without its odds, up to three areas.
  parser.stage.areas[0].boxes = {{2, 2}};
  EXPECT_TRUE(parser.add_MapSubPage());
  EXPECT_TRUE(parser.add_MapSubPage());
  EXPECT_FALSE(parser.add_MapSubPage());
  ASSERT_EQ(parser.stage.areas.size(), 3u);
  // The expected page is built by hand: area 0 with its box, minus the odds.
  MapData copy = parser.stage.areas[0];
  copy.createOdds.clear();
  EXPECT_EQ(parser.stage.areas[1], copy);
  EXPECT_EQ(parser.stage.mission->areaTotal, 1);
}

TEST_F(JobsFixture, BulkJobsRewriteTheStagesTheirTablesName) {
  Capture capture;
  // Unlike Read_ReIndex, these jobs show no box when their table is missing.
  EXPECT_FALSE(parser.MapInfoChange_MoveCount());  // no table: silent
  EXPECT_FALSE(parser.MapNameChange_AllMap_ChangeIndex_Data());
  EXPECT_TRUE(capture.boxes.empty());

  pkg.put("map/AllMap_MoveInfo_Change_1007.csv", "Index,MoveCount\r\n6,17\r\n5,33\r\n", true);
  ASSERT_TRUE(parser.MapInfoChange_MoveCount());
  pkg.put("map/006_mid.txt", readFile(out / "map/006_mid.txt"), true);
  pkg.put("map/006_top.txt", readFile(out / "map/006_top.txt"), true);
  pkg.put("map/006_bot.txt", readFile(out / "map/006_bot.txt"), true);
  ASSERT_TRUE(parser.Parser_map_ori(6));
  EXPECT_EQ(parser.stage.mission->moveCount, 17);
  // The line break and the kind count 6 in front pin the 33 to the move field of the numbers line.
  EXPECT_NE(readFile(out / "map/005_top.txt").find("\r\n6\t33\t"), std::string::npos);

  pkg.put("map/AllMap_ChangeIndex2.csv", "Index,ChangeIndex\r\n5,50\r\n", true);
  ASSERT_TRUE(parser.MapNameChange_AllMap_ChangeIndex_Data());
  ASSERT_TRUE(parser.Parser_map(5));
  CMapParser saved;
  // Builds the expected files with an ordinary save of stage 5 as number 50 in another folder. The
  // package still holds the old stage 5, as the move count job wrote elsewhere.
  saved.resourceRoot = work.path();
  saved.stage = parser.stage;
  ASSERT_TRUE(saved.Save_map(50));
  EXPECT_EQ(readFile(out / "map/050_mid.txt"), readFile(work / "map/050_mid.txt"));
  EXPECT_EQ(readFile(out / "map/050_top.txt"), readFile(work / "map/050_top.txt"));
}

}  // namespace
}  // namespace dorvy

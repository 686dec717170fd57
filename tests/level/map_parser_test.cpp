/*
 * Runs CMapParser's readers on files placed in a temporary package and checks the stored data, the
 * log lines and the message boxes. Parser_map, Parser_map_ori and Parser_map_Bugchecker fill
 * stage, Parser_map_tuto fills tutorial, and Parser_map_preset fills one queue per column. The
 * stage and tutorial readers ask for the mid, top and bot files in that order and stop at the
 * first one missing, so what was read before it stays. Files have to be in the package before the
 * read, and a Capture has to exist by then to record it.
 */
#include "level/map_parser.h"

#include <gtest/gtest.h>

#include "level/level_writer.h"
#include "level_fixture.h"

namespace dorvy {
namespace {

using test::Capture;
using test::LevelPackage;

// Stores a level set as the package's three encrypted files of a stage (or under another name pattern).
void putStage(const LevelPackage& pkg, const LevelSet& set, const std::string& prefix, bool plain = false) {
  // The plain flag stores the text unencrypted, as Parser_map_ori expects it under map/; the other
  // readers take the encrypted form.
  pkg.put(prefix + "_mid.txt", writeMidText(set), plain);
  pkg.put(prefix + "_top.txt", writeTopText(set), plain);
  pkg.put(prefix + "_bot.txt", writeBotText(set), plain);
}

TEST(MapParser, FirstHolderIsTheSharedOne) {
  {
    CMapParser first;
    // A second parser must not take over the shared pointer. Locals die in reverse order, so the
    // first one goes last, and the pointer must be null after that.
    CMapParser second;
    EXPECT_EQ(CMapParser::_sm_SharedMapParser, &first);
    EXPECT_TRUE(first.stage.areas.empty());
    EXPECT_FALSE(first.stage.mission);
    // Deleting when nothing was loaded is allowed and does not create a mission.
    first.Delete_Data();
    EXPECT_FALSE(first.stage.mission);
  }
  EXPECT_EQ(CMapParser::_sm_SharedMapParser, nullptr);
  const MapData fresh;
  EXPECT_EQ(fresh.gravityLayer[10][8], 204);
  EXPECT_EQ(fresh.maskLayer[0][0], 0);
  EXPECT_EQ(MapDataLight{}.areaTotal, 1);
}

TEST(MapParser, ReadsTheThreeStageFilesInOrderAndRecounts) {
  LevelPackage pkg;
  putStage(pkg, test::sampleStage(), "maps/012");
  Capture capture;
  CMapParser parser;
  ASSERT_TRUE(parser.Parser_map(12));
  EXPECT_EQ(capture.logsWith("dorvyGame name = "),
            (std::vector<std::string>{"dorvyGame name = maps/012_mid.txt", "dorvyGame name = maps/012_top.txt",
                                      "dorvyGame name = maps/012_bot.txt"}));
  EXPECT_TRUE(capture.boxes.empty());
  ASSERT_EQ(parser.stage.areas.size(), 2u);
  // Ice and boxes are counted from the layers of both areas; the plain target keeps its count.
  EXPECT_EQ(parser.stage.mission->targetCounts, (std::vector<int>{3, 2, 30}));
  // Apart from the recounted targets, the stage must equal the sample that was written.
  LevelSet expected = test::sampleStage();
  expected.mission->targetCounts = {3, 2, 30};
  EXPECT_EQ(parser.stage, expected);
  // Numbers are padded to three digits, and longer ones are not cut.
  EXPECT_EQ(CMapParser::stageFileName(7, "mid"), "maps/007_mid.txt");
  EXPECT_EQ(CMapParser::stageFileName(1234, "bot"), "maps/1234_bot.txt");
}

TEST(MapParser, MissingFileFailsTheReadWithTheMessageBox) {
  const LevelSet sample = test::sampleStage();
  for (const char* missing : {"mid", "top", "bot"}) {
    SCOPED_TRACE(missing);
    LevelPackage pkg;
    putStage(pkg, sample, "maps/030");
    std::filesystem::remove(pkg.root() / ("maps/030_" + std::string(missing) + ".txt"));
    Capture capture;
    CMapParser parser;
    EXPECT_FALSE(parser.Parser_map(30));
    // Each recorded box is a pair of message text and title, in that order.
    EXPECT_EQ(capture.boxes, (std::vector<std::pair<std::string, std::string>>{{"Name fail", "file name error"}}));
    EXPECT_EQ(engine::missingAssets(), (std::vector<std::string>{"file: maps/030_" + std::string(missing) + ".txt"}));
    // The read stopped at the missing file: no later file was asked for, and no recount ran.
    EXPECT_EQ(capture.logsWith("dorvyGame name = ").back(),
              "dorvyGame name = maps/030_" + std::string(missing) + ".txt");
    // The mission exists even when the mid file, the first one asked for, is missing.
    ASSERT_TRUE(parser.stage.mission);
    // Only with the bot file missing has the top file been read, so only then are there counts to
    // compare. They are still the file's own, since the recount comes after all three files.
    if (std::string(missing) == "bot") {
      EXPECT_EQ(parser.stage.mission->targetCounts, sample.mission->targetCounts);
    }
  }
}

TEST(MapParser, ANewStageReplacesTheOldOne) {
  LevelPackage pkg;
  LevelSet small;
  small.mission.emplace().moveCount = 9;
  small.area(0).maskLayer[0][0] = 1;
  putStage(pkg, test::sampleStage(), "maps/001");
  putStage(pkg, small, "maps/002");
  CMapParser parser;
  ASSERT_TRUE(parser.Parser_map(1));
  ASSERT_TRUE(parser.Parser_map(2));
  ASSERT_EQ(parser.stage.areas.size(), 1u);
  // Stage 1 had spawn points. Finding none here shows that the records were replaced and not
  // filled on top of the old ones.
  EXPECT_EQ(parser.stage.areas[0].createPoints.size(), 0u);
  EXPECT_EQ(parser.stage.mission->moveCount, 9);
  EXPECT_EQ(parser.stage.mission->targetTypes, (std::vector<int>{0, 0, 0}));  // three empty slots as written
}

TEST(PresetDrops, QueuesHoldTheColumnsFromTheBottomRowUp) {
  LevelPackage pkg;
  // Column 2 holds, from the first grid line down, 0 0 0 0 0 0 0 0 5 0 3; column 8 holds 4 in every row; a tenth
  // value per line reaches no queue.
  const std::string area = "Area_Total\t1\r\nArea\t0\r\n" + test::grid([](int x, int y) {
                             // Row 0 is the bottom row, so the 3 leaves the queue before the 5 of
                             // row 2. The zeros between and above them are not queued.
                             if (x == 2) return y == 2 ? 5 : y == 0 ? 3 : 0;
                             return x == 8 ? 4 : 0;
                           });
  std::string withTenth = area;
  // The two header lines take 14 + 8 = 22 characters, so a search from 25 starts inside the first
  // grid line and leaves the headers alone. Inserting two characters moves the line break to at +
  // 2, and at + 4 is the start of the next line.
  for (std::size_t at = withTenth.find("\r\n", 25); at != std::string::npos; at = withTenth.find("\r\n", at + 4)) {
    withTenth.insert(at, "6\t");
  }
  // The target lines in front are passed over, and the second area's 9s must not reach any queue,
  // since only the first area counts.
  pkg.put("maps/preset_005_top.txt", "Target_Type_0\r\n1\t2\r\n" + withTenth + "Area\t1\r\n" + test::constGrid(9));
  CMapParser parser;
  parser.Parser_map_preset(5);
  EXPECT_EQ(parser.presetQueues[2], (std::deque<int>{3, 5}));
  EXPECT_EQ(parser.presetQueues[8], std::deque<int>(11, 4));
  for (int c : {0, 1, 3, 4, 5, 6, 7}) EXPECT_TRUE(parser.Is_PresetDequeEmpty(c)) << c;
  EXPECT_EQ(parser.Get_BlockFromPreset(2), 3);
  EXPECT_EQ(parser.Get_BlockFromPreset(2), 5);
  EXPECT_TRUE(parser.Is_PresetDequeEmpty(2));
  // Taking from an empty queue gives 0, the same value that means no block in the grid.
  EXPECT_EQ(parser.Get_BlockFromPreset(2), 0);
  // Columns outside 0 to 8 count as empty instead of being looked up.
  EXPECT_TRUE(parser.Is_PresetDequeEmpty(-1));
  EXPECT_TRUE(parser.Is_PresetDequeEmpty(9));
}

TEST(PresetDrops, NothingCarriesOverFromThePreviousStage) {
  LevelPackage pkg;
  pkg.put("maps/preset_001_top.txt", "Area\t0\r\n" + test::constGrid(7));
  // Lines of eight values: column 8 has no entry at all.
  std::string shortLines = "Area\t0\r\n";
  for (int y = 0; y < 11; ++y) shortLines += "0\t0\t0\t0\t0\t0\t0\t2\r\n";
  pkg.put("maps/preset_002_top.txt", shortLines);
  pkg.put("maps/preset_003_top.txt", "no grid here\r\n");
  Capture capture;
  CMapParser parser;
  parser.Parser_map_preset(1);
  // Stage 1 left eleven 7s in column 8, and this file has no value for that column. It is empty
  // only if the queues are cleared before the read.
  parser.Parser_map_preset(2);
  EXPECT_TRUE(parser.Is_PresetDequeEmpty(8));
  EXPECT_EQ(parser.presetQueues[7], std::deque<int>(11, 2));
  // Fills the queues again, so that finding them empty after the next read proves something.
  parser.Parser_map_preset(1);
  parser.Parser_map_preset(4);  // no preset file: silent, all empty
  for (int c = 0; c < kMapWidth; ++c) EXPECT_TRUE(parser.Is_PresetDequeEmpty(c));
  parser.Parser_map_preset(1);
  parser.Parser_map_preset(3);  // no area grid: as if there were no file
  for (int c = 0; c < kMapWidth; ++c) EXPECT_TRUE(parser.Is_PresetDequeEmpty(c));
  // Neither the absent preset file nor the one without a grid may show a box or be listed as a
  // missing asset.
  EXPECT_TRUE(capture.boxes.empty());
  EXPECT_TRUE(engine::missingAssets().empty());
}

TEST(TutorialReader, ReadsItsOwnSetWithoutFilterOrRecount) {
  LevelPackage pkg;
  LevelSet tuto = test::sampleStage();
  // A recount would give 3, 2, 30, so these counts show whether one ran. In the same way, the
  // stage reader's filter would turn the gravity values 0 and 150 below into 204.
  tuto.mission->targetCounts = {5, 1, 30};
  tuto.areas[0].gravityLayer[0][0] = 0;
  tuto.areas[0].gravityLayer[0][1] = 150;
  putStage(pkg, tuto, "maps/tuto_12");
  putStage(pkg, test::sampleStage(), "maps/040");
  Capture capture;
  CMapParser parser;
  ASSERT_TRUE(parser.Parser_map(40));
  // Kept to show that reading a tutorial leaves the stage alone; the next stage read then shows
  // the reverse.
  const LevelSet stage40 = parser.stage;
  ASSERT_TRUE(parser.Parser_map_tuto(12));
  EXPECT_EQ(capture.logsWith("dorvyGame name = maps/tuto").front(), "dorvyGame name = maps/tuto_12_mid.txt");
  EXPECT_EQ(parser.tutorial, tuto);  // gravity 0 and 150 stored, counts as the file gives them
  EXPECT_EQ(parser.stage, stage40);
  ASSERT_TRUE(parser.Parser_map(40));
  EXPECT_EQ(parser.tutorial, tuto);

  // A missing mid file is silent and leaves no tutorial, even after one was loaded.
  EXPECT_FALSE(parser.Parser_map_tuto(7));
  EXPECT_TRUE(capture.boxes.empty());
  EXPECT_TRUE(parser.tutorial.areas.empty());
  EXPECT_FALSE(parser.tutorial.mission);
  EXPECT_EQ(capture.logsWith("dorvyGame name = maps/tuto").back(), "dorvyGame name = maps/tuto_7_mid.txt");

  // A missing top file shows the box and keeps what the mid file gave.
  pkg.put("maps/tuto_3_mid.txt", writeMidText(tuto));
  EXPECT_FALSE(parser.Parser_map_tuto(3));
  EXPECT_EQ(capture.boxTitles(), (std::vector<std::string>{"file name error"}));
  EXPECT_EQ(parser.tutorial.areas.size(), 2u);
  ASSERT_TRUE(parser.tutorial.mission);
  // The mission was never filled, because the top file is missing, so it has the default values
  // and nothing of the tutorial loaded before.
  EXPECT_EQ(*parser.tutorial.mission, MapDataLight{});
}

TEST(PlainReader, ReadsTheMapToolFilesAndNamesTheMissingOne) {
  LevelPackage pkg;
  LevelSet plain = test::sampleStage();
  plain.areas[1].gravityLayer[3][3] = 0;
  putStage(pkg, plain, "map/007", true);
  Capture capture;
  CMapParser parser;
  ASSERT_TRUE(parser.Parser_map_ori(7));
  EXPECT_EQ(capture.logsWith("dorvyGame name = "),
            (std::vector<std::string>{"dorvyGame name = map/007_mid.txt", "dorvyGame name = map/007_top.txt",
                                      "dorvyGame name = map/007_bot.txt"}));
  // The plain reader does not filter gravity, so the 0 survives, but unlike the tutorial reader it
  // does recount the targets.
  EXPECT_EQ(parser.stage.areas[1].gravityLayer[3][3], 0);
  EXPECT_EQ(parser.stage.mission->targetCounts, (std::vector<int>{3, 2, 30}));

  // Only the mid file of stage 12 exists, so the read fails at the top file, and the box names
  // that file and the stage number.
  pkg.put("map/012_mid.txt", writeMidText(plain), true);
  EXPECT_FALSE(parser.Parser_map_ori(12));
  EXPECT_EQ(capture.boxes.back(),
            (std::pair<std::string, std::string>{"# Error Map Top Index = 12", "file name error"}));
  EXPECT_EQ(parser.stage.areas.size(), 2u);
  EXPECT_EQ(capture.logsWith("dorvyGame name = ").back(), "dorvyGame name = map/012_top.txt");
}

TEST(SizeChecker, ReportsShortGridLinesAndMissingMarkers) {
  const auto area = [](const std::string& blockGrid, const std::string& rest) {
    return "Area_Total\t1\r\nArea\t0\r\n" + blockGrid + rest;
  };
  std::string eightValues = test::constGrid(1);
  // The first match is the end of the first grid line, which is row 10. Its last value and tab go,
  // and the line break stays.
  eightValues.replace(eightValues.find("1\t\r\n"), 4, "\r\n");  // row 10 loses its ninth value
  const std::string gravity = test::constGrid(204);
  // An empty line takes the place of row 10, so the grid still has 11 lines and only one of them
  // is short.
  const std::string gravityEmptyFirst = "Area\t0\r\n\r\n" + gravity.substr(gravity.find("\r\n") + 2);
  const std::string full = "[Bottom]\r\n" + test::constGrid(0) + "[Top]\r\n" + test::constGrid(0);
  const struct {
    const char* name;
    std::string top;
    std::string bot;
    std::vector<std::string> titles;
  } cases[] = {
      {"complete", area(test::constGrid(1), full), "Area\t0\r\n" + test::constGrid(204), {}},
      {"eight values", area(eightValues, full), "Area\t0\r\n" + test::constGrid(204), {"MapSizeCheck [Area] error"}},
      {"no bottom part",
       area(test::constGrid(1), "[Top]\r\n" + test::constGrid(0)),
       "Area\t0\r\n" + test::constGrid(204),
       {"MapSizeCheck [Bottom] error", "MapSizeCheck [Top] error"}},
      {"top ends after the block grid",
       area(test::constGrid(1), ""),
       "Area\t0\r\n" + test::constGrid(204),
       {"MapSizeCheck [Bottom] error", "MapSizeCheck [Top] error"}},
      {"empty gravity line", area(test::constGrid(1), full), gravityEmptyFirst, {"MapSizeCheck [Gravity] error"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPackage pkg;
    pkg.put("maps/003_mid.txt", "Area\t0\r\nArea_Mask_Total\t1\r\n0\t0\t0\t10\t8\r\n");
    pkg.put("maps/003_top.txt", c.top);
    pkg.put("maps/003_bot.txt", c.bot);
    Capture capture;
    CMapParser checker, reader;
    // The checker reports faults in boxes but still returns true. Without "[Bottom]", the "[Top]"
    // line is used up as the bottom marker, which is why both parts are reported.
    EXPECT_TRUE(checker.Parser_map_Bugchecker(3));
    for (const auto& box : capture.boxes) EXPECT_EQ(box.first, "MapSizeCheck fail");
    EXPECT_EQ(capture.boxTitles(), c.titles);
    ASSERT_TRUE(reader.Parser_map(3));
    EXPECT_EQ(checker.stage, reader.stage);  // the checks change nothing that is read
  }
  // The eight-value line left column 8 of row 10 as a new record has it.
  LevelPackage pkg;
  pkg.put("maps/003_mid.txt", "Area\t0\r\n");
  pkg.put("maps/003_top.txt", area(eightValues, full));
  // An empty bot file still counts as present, so the read succeeds.
  pkg.put("maps/003_bot.txt", "");
  CMapParser parser;
  ASSERT_TRUE(parser.Parser_map_Bugchecker(3));
  EXPECT_EQ(parser.stage.areas[0].blockLayer[10][8], 0);
  EXPECT_EQ(parser.stage.areas[0].blockLayer[10][7], 1);
}

TEST(SizeChecker, MissingFileShowsOnlyTheNameBox) {
  LevelPackage pkg;
  Capture capture;
  CMapParser parser;
  EXPECT_FALSE(parser.Parser_map_Bugchecker(4));
  // The exact list also rules out size boxes for a stage that could not be opened.
  EXPECT_EQ(capture.boxes, (std::vector<std::pair<std::string, std::string>>{{"Name fail", "file name error"}}));
}

}  // namespace
}  // namespace dorvy

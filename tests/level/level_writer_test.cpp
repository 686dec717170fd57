/*
 * Checks the text the level writers produce and the files CMapParser's Save functions leave on
 * disk. maskRectangles turns a mask layer into rectangles, writeMidText, writeTopText and
 * writeBotText turn a LevelSet into CR LF lines, and the Save functions put such texts under
 * resourceRoot or workDir. To close the circle, saved files are encrypted into the package under
 * maps/ and read back with the parser. Saving can change the parser's own stage, so the order of
 * saves and checks matters.
 */
#include "level/level_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "level/level_reader.h"
#include "level/map_parser.h"
#include "level_fixture.h"

namespace dorvy {
namespace {

using test::LevelPackage;

// An unreadable file yields a marker text instead of an error, so a comparison with the expected
// content fails and shows it.
std::string readFile(const std::filesystem::path& p) { return engine::readWholeFile(p).value_or("<missing>"); }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
    out.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  // After the last CR LF, start must sit at the end of the text. An empty text passes with no
  // lines; an unfinished last line fails here and is not returned.
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return out;
}

TEST(LevelWriter, MaskRectangles) {
  MapLayer full{}, lShape{}, empty{};
  for (auto& row : full) row.fill(1);
  for (int y = 0; y < kMapHeight; ++y) {
    // Rows 0 to 4 are full and rows 5 to 10 hold only columns 3 to 5, so two rectangles are
    // enough.
    for (int x = 0; x < kMapWidth; ++x) lShape[y][x] = (y <= 4 || (x >= 3 && x <= 5)) ? 1 : 0;
  }
  EXPECT_EQ(maskRectangles(full), (std::vector<MaskRect>{{0, 0, 10, 8}}));
  EXPECT_EQ(maskRectangles(lShape), (std::vector<MaskRect>{{0, 0, 4, 8}, {5, 3, 10, 5}}));
  EXPECT_TRUE(maskRectangles(empty).empty());
  // The second argument limits the rows: 9 leaves rows 0 to 8, so the last row becomes 8 instead
  // of 10.
  EXPECT_EQ(maskRectangles(full, 9), (std::vector<MaskRect>{{0, 0, 8, 8}}));
}

TEST(LevelWriter, RectanglesCoverExactlyTheBoardCells) {
  // The fixed seed makes each run use the same 300 masks, so a failing round can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    MapData area;
    const int density = static_cast<int>(rng() % 10);
    for (auto& row : area.maskLayer) {
      for (auto& v : row) v = static_cast<std::uint8_t>(static_cast<int>(rng() % 10) < density ? 1 : 0);
    }
    // Counts how often each cell is covered. Comparing with the 0 or 1 of the mask catches missed
    // cells, cells outside the mask and overlaps, which would count 2.
    std::array<std::array<int, kMapWidth>, kMapHeight> hits{};
    for (const MaskRect& r : maskRectangles(area.maskLayer)) {
      for (int y = r.firstRow; y <= r.lastRow; ++y) {
        for (int x = r.firstCol; x <= r.lastCol; ++x) ++hits[y][x];
      }
    }
    for (int y = 0; y < kMapHeight; ++y) {
      for (int x = 0; x < kMapWidth; ++x) ASSERT_EQ(hits[y][x], area.maskLayer[y][x]) << round << " " << x << "," << y;
    }
  }
}

TEST(LevelWriter, LineFormats) {
  LevelSet set;
  MapDataLight& m = set.mission.emplace();
  m.targetTypes = {3, 20};
  m.targetCounts = {10, 4};
  MapData& a = set.area(0);
  a.maskLayer[0][0] = 1;
  a.createPoints = {{4, 10}};
  // Given with kind 2 first, but a std::map is ordered by key, so the line lists kind 1 first.
  a.createOdds = {{{2, 30}, {1, 50}}};
  a.connects = {{0, 3, 2, 1, 4, 9}};
  a.boxes = {{6, 0}};
  const auto mid = linesOf(writeMidText(set));
  EXPECT_EQ(mid,
            (std::vector<std::string>{"Area\t0", "Area_Mask_Total\t1", "0\t0\t0\t0\t0", "Area_Block_Create_Total\t1",
                                      "0\t10\t4\t1\t50\t2\t30", "Area_Block_Connect_Total\t1", "0\t0\t2\t3\t1\t9\t4",
                                      "Area_Block_Box_Total\t1", "0\t0\t6"}));
  const auto top = linesOf(writeTopText(set));
  // Five mission lines, the Area line, three grids of 11 rows and two markers make 41.
  ASSERT_EQ(top.size(), 5u + 1 + 3 * 11 + 2);
  EXPECT_EQ(top[1], "3\t10\t20\t4\t0\t0");  // a missing third target is written empty
  EXPECT_EQ(top[3], "0\t0\t0\t0\t0\t0\t0");
  EXPECT_EQ(top[6], "0\t0\t0\t0\t0\t0\t0\t0\t0\t");
  const auto bot = linesOf(writeBotText(set));
  EXPECT_EQ(bot[1], "204\t204\t204\t204\t204\t204\t204\t204\t204\t");

  LevelWriteOptions rename;
  // Without the odds, a create line ends after its index, row and column.
  rename.createOdds = false;
  EXPECT_EQ(linesOf(writeMidText(set, rename))[4], "0\t10\t4");

  // The writers go by areaTotal and not by the number of records: the area is still in the set,
  // but nothing of it is written.
  set.mission->areaTotal = 0;
  EXPECT_EQ(linesOf(writeTopText(set)).back(), "Area_Total\t0");
  EXPECT_EQ(writeMidText(set), "");
  EXPECT_EQ(writeBotText(set), "");
}

// What the map tool writes, the game reads back equal once it is encrypted like the package's files.
TEST(LevelWriter, SavedStagesReadBackEqual) {
  LevelPackage pkg;
  CMapParser parser;
  parser.resourceRoot = pkg.root();
  parser.stage = test::sampleStage();
  ASSERT_TRUE(parser.Save_map(12));
  for (const char* part : {"mid", "top", "bot"}) {
    pkg.encryptInto(std::string("map/012_") + part + ".txt", std::string("maps/012_") + part + ".txt");
  }
  // Taken after Save_map, because the save replaces the target counts in parser.stage and the
  // files hold the new ones.
  const LevelSet saved = parser.stage;  // recounted by the writer
  EXPECT_EQ(saved.mission->targetCounts, (std::vector<int>{3, 2, 30}));

  CMapParser game;
  // Parser_map takes the encrypted copies under maps/, Parser_map_ori below the plain files under
  // map/. Both must give the same stage.
  ASSERT_TRUE(game.Parser_map(12));
  EXPECT_EQ(game.stage, saved);
  CMapParser tool;
  ASSERT_TRUE(tool.Parser_map_ori(12));
  EXPECT_EQ(tool.stage, saved);

  // Saving what was read gives the same files again.
  const std::string top = readFile(pkg.root() / "map/012_top.txt");
  // A separate folder keeps the first save in place for the comparison.
  game.resourceRoot = pkg.root() / "again";
  ASSERT_TRUE(game.Save_map(12));
  EXPECT_EQ(readFile(pkg.root() / "again/map/012_top.txt"), top);
}

TEST(LevelWriter, WritersDifferInNamesOddsAndBlockKinds) {
  LevelPackage pkg;
  engine::TempDir work;
  CMapParser parser;
  parser.resourceRoot = pkg.root();
  parser.workDir = work.path();
  parser.stage = test::sampleStage();
  parser.stage.mission->blockKindCount = 8;

  ASSERT_TRUE(parser.Save_PresetMap(5));
  EXPECT_EQ(linesOf(readFile(pkg.root() / "map/preset_005_top.txt"))[3].substr(0, 2), "8\t");
  EXPECT_TRUE(std::filesystem::exists(pkg.root() / "map/preset_005_mid.txt"));
  ASSERT_TRUE(parser.Save_map_Rename(6));
  EXPECT_EQ(linesOf(readFile(work / "mapchange2/006_mid.txt"))[5], "0\t10\t3");  // first create point, no odds
  // Checked before Save_map runs, which sets the kind count to 5 in memory as well as in the file.
  // The preset and rename writers leave the 8 alone.
  EXPECT_EQ(parser.stage.mission->blockKindCount, 8);

  ASSERT_TRUE(parser.Save_map(7));
  EXPECT_EQ(parser.stage.mission->blockKindCount, 5);
  EXPECT_EQ(linesOf(readFile(pkg.root() / "map/007_top.txt"))[3].substr(0, 2), "5\t");

  // The last save left 5 here, which would hide whether the 9x9 writer also writes 5 by itself.
  parser.stage.mission->blockKindCount = 7;
  ASSERT_TRUE(parser.Save_map_9x9(8));
  const auto top = linesOf(readFile(pkg.root() / "map/008_top.txt"));
  // Nine rows per grid instead of 11: 5 + 2 x (1 + 27 + 2) = 65 lines for two areas. The gravity
  // file has 2 x (1 + 9) = 20.
  EXPECT_EQ(top.size(), 5u + 2 * (1 + 3 * 9 + 2));
  EXPECT_EQ(top[3].substr(0, 2), "5\t");
  EXPECT_EQ(linesOf(readFile(pkg.root() / "map/008_bot.txt")).size(), 2u * 10);

  // The preset writer's top file is what the preset reader takes: the first area's block grid.
  pkg.encryptInto("map/preset_005_top.txt", "maps/preset_005_top.txt");
  parser.Parser_map_preset(5);
  EXPECT_EQ(parser.presetQueues[0].size(), 5u);  // column 0 is on the board in rows 0 to 4
}

TEST(LevelWriter, FailedWritesAreReportedAndKeepTheOldFiles) {
  LevelPackage pkg;
  test::Capture capture;
  CMapParser parser;
  parser.resourceRoot = pkg.root();
  parser.stage = test::sampleStage();
  ASSERT_TRUE(parser.Save_map(3));
  const std::string before = readFile(pkg.root() / "map/003_mid.txt");
  // A folder where the new top file should go makes that one write fail; the others still go through.
  std::filesystem::remove(pkg.root() / "map/003_top.txt");
  std::filesystem::create_directories(pkg.root() / "map/003_top.txt");
  // Changes the mid text, so that the later comparison can tell a rewritten file from an old one.
  parser.stage.areas[0].boxes.clear();
  EXPECT_FALSE(parser.Save_map(3));
  EXPECT_FALSE(capture.logsWith("map tool: could not write").empty());
  EXPECT_NE(readFile(pkg.root() / "map/003_mid.txt"), before);  // written
  EXPECT_TRUE(std::filesystem::is_directory(pkg.root() / "map/003_top.txt"));

  // No map folder can be made below a regular file, so the whole save fails, and the file itself
  // must survive.
  parser.resourceRoot = pkg.root() / "map/003_mid.txt";  // a file, not a folder
  EXPECT_FALSE(parser.Save_map(4));
  EXPECT_NE(readFile(pkg.root() / "map/003_mid.txt"), "<missing>");
}

}  // namespace
}  // namespace dorvy

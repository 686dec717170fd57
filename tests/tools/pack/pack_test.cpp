// The packer end to end on small content folders: errors point at file and line, unchanged sources are not
// rebuilt, sheets and their plists agree, tables get CR LF, and frame series render one picture per step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <zlib.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "host/package_index.h"
#include "pack/bitmap_font.h"
#include "pack/image.h"
#include "pack/package_index.h"
#include "pack/pipeline.h"
#include "pack/sheet.h"
#include "pack/stage.h"
#include "pack/stages.h"

namespace fs = std::filesystem;

namespace {

// A content folder of its own, a package folder and a cache beside it.
class PackFolder : public ::testing::Test {
 protected:
  // Process id and test name together give each test a root of its own, so tests run side by side
  // don't share files. The out and cache folders are not made here; they are left to the pack run.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("pack-test-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed process may leave its folder behind and its id can come round again; an old cache
    // or package there would change what a test sees as built or skipped.
    fs::remove_all(root_);
    fs::create_directories(root_ / "content");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The path is relative to the content folder, and missing parents are made. Binary mode keeps
  // line endings as given, which the table tests need. The stream is a temporary, so the file is
  // closed before the next statement, and writing to the same path replaces the old text.
  void write(const std::string& rel, const std::string& text) {
    fs::path p = root_ / "content" / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string read(const std::string& packageRel) { return pack::readFile(root_ / "out" / packageRel); }
  bool exists(const std::string& packageRel) { return fs::exists(root_ / "out" / packageRel); }

  // Options are made anew on each call but name the same three folders, so whatever a second run
  // knows of the first it finds on disk. That is what lets a test call this repeatedly to check
  // rebuilding. The log is dropped; tests look at the report.
  pack::Report run() {
    pack::Options options;
    options.contentDir = root_ / "content";
    options.outDir = root_ / "out";
    options.cacheDir = root_ / "cache";
    options.jobs = 3;
    std::ostringstream log;
    return pack::runPack(options, log);
  }
  static std::string errors(const pack::Report& report) {
    std::string text;
    for (const auto& e : report.errors) text += e.describe() + "\n";
    return text;
  }
  // Takes a copy, so a report's list can be compared without relying on its order and without
  // changing the report.
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  fs::path root_;
};

// A flat square of one colour: `extra` goes inside the root element.
std::string square(int size, const std::string& colour, const std::string& extra = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
         std::to_string(size) + "\">\n" + extra + "<rect width=\"100%\" height=\"100%\" fill=\"" + colour +
         "\"/>\n</svg>\n";
}

// Columns of the first row whose pixels are not transparent.
int opaqueWidth(const pack::Image& image) {
  int n = 0;
  // A pixel is 0xRRGGBBAA, so the low byte is alpha. Counting those above 128 leaves faint edge
  // pixels out; it is a count and not the length of an unbroken run.
  for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, 0) & 0xff) > 128;
  return n;
}

TEST_F(PackFolder, BadPicturesFailWithFileAndLine) {
  struct Case {
    const char* name;
    const char* svg;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"unclosed", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">\n<g>\n<rect/>\n</svg>\n", 4,
       "bad XML"},
      {"undefined",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">\n\n\n<rect fill=\"url(#nope)\"/>\n</svg>",
       4, "nope"},
      {"include",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">\n<!-- #include kit/gone.svg -->\n</svg>", 2,
       "gone.svg"},
      {"series",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">\n<!-- #frames 2 -->\n<rect width=\"{{ 3 * "
       "}}\"/>\n</svg>",
       3, "missing value"},
      {"token", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">\n<rect width=\"{{t}}\"/>\n</svg>",
       2, "#frames"},
      {"size", "<svg xmlns=\"http://www.w3.org/2000/svg\">\n</svg>", 1, "width and height"},
  };
  for (const Case& c : cases) write(std::string("art/") + c.name + ".svg", c.svg);
  write("art/good.svg", square(8, "#f00"));
  pack::Report report = run();
  // The count is exact: one error for each bad file and none for the good one. The search below
  // then finds which error belongs to which file, whatever their order.
  ASSERT_EQ(report.errors.size(), std::size(cases)) << errors(report);
  for (const Case& c : cases) {
    std::string where = "art/" + std::string(c.name) + ".svg:" + std::to_string(c.line) + ": error: ";
    auto hit = std::find_if(report.errors.begin(), report.errors.end(),
                            [&](const pack::BuildError& e) { return e.describe().find(where) != std::string::npos; });
    ASSERT_NE(hit, report.errors.end()) << where << " not in\n" << errors(report);
    EXPECT_NE(hit->describe().find(c.says), std::string::npos) << hit->describe();
  }
  EXPECT_TRUE(exists("good.png"));  // one bad source does not stop the others
}

TEST_F(PackFolder, BadDataFailsWithFileAndLine) {
  write("skeletons/otter.json", "{\n  \"bones\": [\n    1,\n  ]\n}\n");
  write("particles/pop.plist", "<plist>\n<dict>\n<key>a</key>\n</plist>\n");
  write("tables/shop.csv", "id,name\n1,\"open\n2,b\n");
  pack::Report report = run();
  std::string text = errors(report);
  EXPECT_NE(text.find("skeletons/otter.json:4: error: "), std::string::npos) << text;
  EXPECT_NE(text.find("particles/pop.plist:4: error: "), std::string::npos) << text;
  EXPECT_NE(text.find("tables/shop.csv:2: error: "), std::string::npos) << text;
}

TEST_F(PackFolder, RebuildsOnlyWhatChanged) {
  write("art/kit/dot.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"><circle r=\"2\"/></svg>");
  write("art/a.svg", square(8, "#f00", "<!-- #include kit/dot.svg -->\n"));
  write("art/b.svg", square(8, "#0f0"));
  write("tables/t.csv", "a,b\n");
  write("sheets/s.json", R"({ "members": ["art/c.svg"] })");
  write("art/c.svg", square(8, "#00f"));

  // The first run starts with no cache, so it must build everything; the later steps each change
  // one thing and compare against the state this run left.
  pack::Report first = run();
  ASSERT_TRUE(first.ok()) << errors(first);
  EXPECT_EQ(first.built.size(), 4u);  // a, b, the table and the sheet; c is only in the sheet
  EXPECT_FALSE(exists("c.png"));

  pack::Report second = run();
  EXPECT_TRUE(second.built.empty());
  EXPECT_EQ(second.skipped.size(), 4u);

  write("art/kit/dot.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"><circle r=\"3\"/></svg>");
  // Two indirect changes at once: a.svg is untouched but includes the changed dot, and the sheet's
  // json is untouched but has c.svg as a member. Neither b.svg nor the table may be built again.
  write("art/c.svg", square(8, "#00e"));
  EXPECT_EQ(sorted(run().built), (std::vector<std::string>{"art/a.svg", "sheets/s.json"}));

  // The source has not changed, yet its picture is gone from the package, so the cache's record
  // alone must not count as up to date.
  fs::remove(root_ / "out" / "b.png");
  EXPECT_EQ(run().built, std::vector<std::string>{"art/b.svg"});

  fs::remove(root_ / "content" / "art" / "b.svg");
  pack::Report last = run();
  // Removed files are given by their package name, b.png, while built lists sources by their
  // content path, such as art/b.svg.
  EXPECT_EQ(last.removed, std::vector<std::string>{"b.png"});
  EXPECT_TRUE(last.built.empty());
}

TEST_F(PackFolder, SheetPlistMatchesItsPicture) {
  write("art/ui/red.svg", square(10, "#ff0000"));
  write("art/ui/green.svg", square(30, "#00ff00"));
  // No rect here depends on the step, so the three frames look alike; what counts is that the
  // sheet holds each one under its own numbered name.
  write("art/ui/grow.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"12\">\n<!-- #frames 3 -->\n"
        "<rect width=\"20\" height=\"12\" fill=\"#0000ff\"/>\n</svg>\n");
  write("sheets/ui/booster.json", R"({ "scale": 2, "padding": 1, "members": ["art/ui/"] })");
  pack::Report report = run();
  ASSERT_TRUE(report.ok()) << errors(report);

  pack::SheetInfo sheet = pack::readSheetPlist(read("ui/booster.plist"), "ui/booster.plist");
  pack::Image png = pack::Image::loadPng(root_ / "out" / "ui" / "booster.png");
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(sheet.textureFileName, "booster.png");
  EXPECT_EQ(sheet.width, png.width());
  EXPECT_EQ(sheet.height, png.height());

  // Width in the sheet and colour as 0xRRGGBBAA. Scale 2 doubles the sources: red 10 to 20, green
  // 30 to 60, grow 20 to 40.
  std::map<std::string, std::pair<int, std::uint32_t>> expected = {
      {"red.png", {20, 0xff0000ff}},     {"green.png", {60, 0x00ff00ff}},   {"grow_01.png", {40, 0x0000ffff}},
      {"grow_02.png", {40, 0x0000ffff}}, {"grow_03.png", {40, 0x0000ffff}},
  };
  ASSERT_EQ(sheet.frames.size(), expected.size());
  for (const pack::SheetFrame& f : sheet.frames) {
    // This has to come before the lookups below, because indexing the map with an unknown name
    // would add an entry of width 0 and colour 0.
    ASSERT_TRUE(expected.count(f.name)) << f.name;
    EXPECT_EQ(f.width, expected[f.name].first) << f.name;
    EXPECT_LE(f.x + f.width, sheet.width);
    EXPECT_LE(f.y + f.height, sheet.height);
    // Every corner of the frame shows the member's colour: nothing overlaps or is shifted.
    for (auto [x, y] : {std::pair{f.x, f.y}, {f.x + f.width - 1, f.y + f.height - 1}})
      EXPECT_EQ(png.pixel(x, y), expected[f.name].second) << f.name << " at " << x << "," << y;
  }
  // The writer's own output reads back the same.
  pack::SheetInfo again = pack::readSheetPlist(pack::writeSheetPlist(sheet), "again");
  // Stops the test if the counts differ, since the loop indexes both lists by the same position.
  // It also means the order of the frames must survive the round trip.
  ASSERT_EQ(again.frames.size(), sheet.frames.size());
  for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
    EXPECT_EQ(again.frames[i].name, sheet.frames[i].name);
    EXPECT_EQ(again.frames[i].x, sheet.frames[i].x);
    EXPECT_EQ(again.frames[i].height, sheet.frames[i].height);
  }
}

// The filter byte that starts each row of a PNG written by Image::savePng, read through its one zlib stream.
std::vector<int> rowFilters(const fs::path& file, int width, int height) {
  const std::string png = pack::readFile(file);
  std::string idat;
  // The chunks start after the 8-byte signature. Each has a 4-byte length, a 4-byte type, its data
  // and a 4-byte checksum, hence 12 bytes beyond the data. The picture's stream may be cut over
  // several IDAT chunks, so their data is joined before unpacking.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    // Going through unsigned char keeps a byte above 0x7f from being sign-extended, which would
    // spoil the length put together below.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])); };
    // Lengths are big-endian: bytes 0, 0, 1, 2 give 258, and the next chunk then starts 270 bytes
    // further on.
    const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    if (png.compare(at + 4, 4, "IDAT") == 0) idat += png.substr(at + 8, length);
    at += 12 + length;
  }
  // Four bytes for each pixel plus the filter byte in front of the row: 161 for a width of 40, so
  // 966 bytes for six rows. It holds for 8-bit RGBA without interlacing.
  const std::size_t stride = static_cast<std::size_t>(width) * 4 + 1;
  std::vector<unsigned char> raw(stride * height);
  uLongf rawSize = raw.size();
  // rawSize goes in as the room in the buffer and comes out as the bytes written. Data that is
  // broken or too long gives an empty list, which cannot equal the caller's six zeros.
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK) return {};
  std::vector<int> filters;
  filters.reserve(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) filters.push_back(raw[y * stride]);
  return filters;
}

TEST(PngOut, KeepsStraightColoursAndWritesRowsUnfiltered) {
  // Rows of a gradient, which the predictive filters would pick for, over opaque, translucent and clear pixels.
  pack::Image image(40, 6);
  // Alpha rises from 0 in the top row through 0.2 to 1 in the last. Low alpha is where colours
  // multiplied by alpha and divided again lose the most, so the exact comparison below would show
  // it.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, x / 40.0f, 0.5f, 1 - y / 6.0f, y == 0 ? 0.0f : y / 5.0f);
  const fs::path file = fs::temp_directory_path() / ("pack-png-" + std::to_string(getpid()) + ".png");
  image.savePng(file);
  const pack::Image back = pack::Image::loadPng(file);
  ASSERT_EQ(back.width(), 40);
  ASSERT_EQ(back.height(), 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
  // Filter type 0 means the row's bytes are stored as they are.
  EXPECT_EQ(rowFilters(file, 40, 6), std::vector<int>(6, 0));
  fs::remove(file);
}

TEST(Tables, LinesEndInCrLf) {
  // The cases cover a last line without an ending, input already in CR LF that must not be
  // doubled, a lone CR, a blank line, and a break inside a quoted field, which is changed as well.
  // Empty input gains no line.
  const std::pair<std::string, std::string> cases[] = {
      {"a,b\nc,d", "a,b\r\nc,d\r\n"},
      {"a,b\r\nc,d\r\n", "a,b\r\nc,d\r\n"},
      {"a\rb\n\n", "a\r\nb\r\n\r\n"},
      {"id,text\n1,\"two\nlines\"\n", "id,text\r\n1,\"two\r\nlines\"\r\n"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(pack::normaliseCsv(in, "t.csv"), out) << in;
}

TEST_F(PackFolder, TablesArePackedWithCrLf) {
  write("tables/shop.csv", "id,price\n1,100\n2,250");
  ASSERT_TRUE(run().ok());
  EXPECT_EQ(read("tables/shop.csv"), "id,price\r\n1,100\r\n2,250\r\n");
}

TEST_F(PackFolder, FrameSeriesRendersOnePicturePerStep) {
  // The bar grows with t (0, 0.5, 1) and a fragment argument sets its height.
  write("art/kit/bar.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\">\n<!-- #param h=4 -->\n"
        "<rect width=\"{{ 10 + 20*t }}\" height=\"{{h}}\" fill=\"{{colour}}\"/>\n</svg>\n");
  // The include passes h=8 over the fragment's default of 4, and colour, which has no default.
  // With three frames t is 0, 0.5 and 1, so the widths are 10, 20 and 30.
  write("art/fx/bar.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"8\">\n<!-- #frames 3 -->\n"
        "<!-- #include kit/bar.svg h=8 colour=#123456 -->\n</svg>\n");
  pack::Report report = run();
  ASSERT_TRUE(report.ok()) << errors(report);
  EXPECT_FALSE(exists("bar.png"));
  const std::pair<const char*, int> frames[] = {{"bar_01.png", 10}, {"bar_02.png", 20}, {"bar_03.png", 30}};
  for (const auto& [name, width] : frames) {
    pack::Image image = pack::Image::loadPng(root_ / "out" / name);
    ASSERT_FALSE(image.empty()) << name;
    EXPECT_EQ(opaqueWidth(image), width) << name;
    // Row 7 is the last of the 8 rows: were the default height of 4 used instead of the argument,
    // this pixel would be clear.
    EXPECT_EQ(image.pixel(0, 7), 0x123456ffu) << name;
  }
}

TEST_F(PackFolder, NamedSeriesAndPlacedPicturesLandWhereTheGameLooks) {
  // The file numbers start at from=0, giving eff_glow0000 and eff_glow0001, while i still counts
  // from 1: the widths are 10 and 20. The rect's default black fill will do, as the check looks at
  // alpha.
  write("art/fx/glow.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"8\">\n"
        "<!-- #frames 2 name=eff_glow00%02d from=0 -->\n<rect width=\"{{ 10 * i }}\" height=\"8\"/>\n</svg>\n");
  // Under art/placed the rest of the path is kept in the package, whereas a picture such as
  // art/fx/bar.svg loses its folders.
  write("art/placed/effect/flash.svg", square(4, "#fff"));
  pack::Report report = run();
  ASSERT_TRUE(report.ok()) << errors(report);
  EXPECT_EQ(opaqueWidth(pack::Image::loadPng(root_ / "out" / "eff_glow0000.png")), 10);
  EXPECT_EQ(opaqueWidth(pack::Image::loadPng(root_ / "out" / "eff_glow0001.png")), 20);
  EXPECT_FALSE(exists("glow_01.png"));
  EXPECT_TRUE(exists("effect/flash.png"));
  EXPECT_FALSE(exists("flash.png"));

  write("art/fx/glow.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">\n<!-- #frames 2 name=a%s -->\n</svg>\n");
  report = run();
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].describe().find("glow.svg:2:"), std::string::npos) << errors(report);
}

}  // namespace

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(BitmapFont, DescribesEveryGlyphOnItsPage) {
  if (!fs::exists(kSystemFont)) GTEST_SKIP() << "no " << kSystemFont;
  pack::BitmapFontStyle style;
  style.fontFile = kSystemFont;
  style.face = "DejaVuSans";
  style.size = 40;
  style.chars = "0123+x";
  pack::BitmapFont font = pack::renderBitmapFont(style, "digits.png", "digits.json");

  std::istringstream lines(font.fnt);
  int scaleW = 0, scaleH = 0, chars = 0;
  std::string line;
  std::set<unsigned> ids;
  while (std::getline(lines, line)) {
    // rfind with position 0 tests whether the line starts with the text. The starred fields are
    // read but not stored, so scaleW is the first value filled; without a common line both sizes
    // stay 0 and the checks at the end fail.
    if (line.rfind("common ", 0) == 0)
      std::sscanf(line.c_str(), "common lineHeight=%*d base=%*d scaleW=%d scaleH=%d", &scaleW, &scaleH);
    if (line.rfind("chars count=", 0) == 0) chars = std::stoi(line.substr(12));
    // The chars count line does not match here, as it has an s where this prefix has a space.
    if (line.rfind("char id=", 0) != 0) continue;
    unsigned id = 0;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "char id=%u x=%d y=%d width=%d height=%d", &id, &x, &y, &w, &h), 5) << line;
    ids.insert(id);
    EXPECT_LE(x + w, font.page.width()) << line;
    EXPECT_LE(y + h, font.page.height()) << line;
    // The glyph's middle column holds both its dark rim and its lighter fill.
    bool rim = false, fill = false;
    for (int yy = y; yy < y + h; ++yy) {
      std::uint32_t p = font.page.pixel(x + w / 2, yy);
      // Pixels at the soft edge are skipped, so that just the nearly opaque ones are sorted by
      // their red value into rim, below 0x90, and fill.
      if ((p & 0xff) < 200) continue;
      int red = static_cast<int>(p >> 24);
      (red < 0x90 ? rim : fill) = true;
    }
    EXPECT_TRUE(rim && fill) << line;
  }
  EXPECT_NE(font.fnt.find("page id=0 file=\"digits.png\""), std::string::npos);
  EXPECT_EQ(scaleW, font.page.width());
  EXPECT_EQ(scaleH, font.page.height());
  EXPECT_EQ(chars, 6);
  EXPECT_EQ(ids, (std::set<unsigned>{'0', '1', '2', '3', '+', 'x'}));

  // The digit is in the font, so the throw must come from the second character: a missing glyph
  // fails the whole font and is not quietly left out.
  style.chars = "1\u4e00";  // a character the font lacks
  EXPECT_THROW(pack::renderBitmapFont(style, "digits.png", "digits.json"), pack::BuildError);
}

}  // namespace

namespace {

// A sound source can carry the game's name for it; without one it is packed under its file name.
TEST_F(PackFolder, SoundsArePackedUnderTheirGivenName) {
  // The name in the leading comment replaces the file name, spaces included; the second comment
  // line has no effect on it. In both cases the sfx folder does not appear in the package path.
  write("sound/sfx/ding_source.sfx", "# sound name: EFF Ding\n# A short ding.\nsynth 0.1 sine 880\n");
  write("sound/sfx/Plain Pop.sfx", "synth 0.05 sine 440\n");
  const pack::Report report = run();
  ASSERT_TRUE(report.errors.empty()) << errors(report);
  EXPECT_TRUE(exists("sound/EFF Ding.ogg"));
  EXPECT_FALSE(exists("sound/ding_source.ogg"));
  EXPECT_TRUE(exists("sound/Plain Pop.ogg"));
}

// The index lists every file of the package but itself, and is what the hosts' check reads: the package it
// describes passes, and loses that as soon as one listed file is gone.
TEST_F(PackFolder, ThePackageIndexListsEveryFileAndTheHostsCheckReadsIt) {
  const fs::path out = root_ / "out";
  // Written out of order on purpose of the check below, which wants them sorted by byte value: the
  // capital L comes before the lower-case folders.
  for (const char* rel : {"Language_en.csv", "ui/ui01.png", "maps/0002.txt", "maps/0001.txt"}) {
    fs::create_directories((out / rel).parent_path());
    pack::writeFile(out / rel, "x");
  }
  EXPECT_EQ(pack::writePackageIndex(out), 4);
  const std::string index = read(pack::kPackageIndex);
  EXPECT_NE(index.find("\nLanguage_en.csv\nmaps/0001.txt\nmaps/0002.txt\nui/ui01.png\n"), std::string::npos);
  // The packer and the hosts each have their own constant for the index's name and must agree on
  // it. Wrapping one in a string compares the text, not addresses.
  EXPECT_EQ(std::string(pack::kPackageIndex), dorvy::host::kPackageIndex);
  EXPECT_EQ(dorvy::host::packageProblem(out), "");
  EXPECT_EQ(pack::writePackageIndex(out), 4);  // indexing again does not list the index
  // The index is not written again, so it still lists the file and the hosts' check has to name
  // it.
  fs::remove(out / "maps/0002.txt");
  EXPECT_EQ(dorvy::host::packageProblem(out), "lacks maps/0002.txt, which its index lists");
}

}  // namespace

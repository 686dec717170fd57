/*
 * Checks asset lookup through an ordered list of search paths, the record of missing assets, and
 * the helpers that read and atomically write whole files. The fixture builds an overlay and a
 * package folder in a temporary directory and points the process-wide Files object at them. Search
 * paths and missing assets outlive a single test, so they are saved or cleared around each one.
 */
#include "engine/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/log.h"
#include "temp_dir.h"

namespace engine {
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Files::get().searchPaths();
    clearMissingAssets();
    fs::create_directories(package_ / "ui");
    fs::create_directories(overlay_ / "ui");
    writeFileAtomic(package_ / "ui/a.txt", "package a");
    writeFileAtomic(package_ / "ui/b.txt", "package b");
    writeFileAtomic(overlay_ / "ui/a.txt", "overlay a");
    // The order decides who wins: the overlay is searched first, so its a.txt hides the package's,
    // while b.txt is found only in the package.
    Files::get().setSearchPaths({overlay_, package_});
  }
  void TearDown() override {
    Files::get().setSearchPaths(saved_);
    clearMissingAssets();
  }
  // Must stay above the two paths below, whose initialisers use it: members are initialised in the
  // order of declaration.
  TempDir dir_;
  fs::path package_ = dir_ / "package";
  fs::path overlay_ = dir_ / "overlay";
  std::vector<fs::path> saved_;
};

TEST_F(FilesTest, OverlayShadowsThePackageAndMissingFilesAreReportedOnce) {
  Files& files = Files::get();
  EXPECT_EQ(files.readText("ui/a.txt"), "overlay a");
  EXPECT_EQ(files.readText("ui/b.txt"), "package b");
  EXPECT_EQ(files.fullPath("ui/b.txt"), (package_ / "ui/b.txt").string());

  EXPECT_EQ(files.findPath("ui/optional.txt"), "");  // looking is not asking
  EXPECT_TRUE(missingAssets().empty());
  EXPECT_EQ(files.fullPath("ui/none.png"), "");
  // Second request for the same missing file; it adds no second entry to the list.
  EXPECT_FALSE(files.readBytes("ui/none.png"));
  EXPECT_EQ(files.fullPath(""), "");
  ASSERT_EQ(missingAssets().size(), 2u);
  EXPECT_EQ(missingAssets()[0], "file: ui/none.png");
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  fs::path file = dir_ / "store.json";
  ASSERT_TRUE(writeFileAtomic(file, "first"));
  // The new content differs in length from the old, so a mix of the two would show.
  ASSERT_TRUE(writeFileAtomic(file, "second, longer"));
  EXPECT_EQ(readWholeFile(file), "second, longer");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.path())) ++entries;
  EXPECT_EQ(entries, 3);  // package, overlay, store.json

  // A folder where the temporary would go makes every write fail, even for a privileged user.
  fs::create_directories(file.string() + ".tmp-" + std::to_string(::getpid()) + "/x");
  std::vector<std::string> lines;
  // Collects the log lines of the next write only: a failed write must leave the old content in
  // place and log exactly one line.
  setLogSink([&](std::string_view l) { lines.emplace_back(l); });
  EXPECT_FALSE(writeFileAtomic(file, "third"));
  setLogSink(nullptr);
  EXPECT_EQ(readWholeFile(file), "second, longer");
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_FALSE(writeFileAtomic(dir_ / "no/such/folder/file", "x"));
}

TEST_F(FilesTest, ReadsWholeFilesAndTheirStartsAtAnySize) {
  // Sizes about the reader's chunk of 64 KiB, where a whole read might stop early or copy itself over.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                 std::size_t{65537}, std::size_t{300000}}) {
    std::string bytes(size, '\0');
    // i * 7 alone repeats every 256 bytes, which would make all 64 KiB chunks alike and hide a
    // chunk copied over another. The i / 251 term shifts them: byte 0 is 0, but byte 65536 is 261
    // modulo 256, which is 5.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    const fs::path file = dir_ / ("blob" + std::to_string(size));
    ASSERT_TRUE(writeFileAtomic(file, bytes));
    EXPECT_EQ(readWholeFile(file), bytes) << size;
    // The limit is a maximum: a shorter file comes back whole, just as substr stops at the end of
    // the string.
    EXPECT_EQ(readFileStart(file, 65536), bytes.substr(0, 65536)) << size;
    EXPECT_EQ(readFileStart(file, 3), bytes.substr(0, 3)) << size;
  }
  // A file that gives its size as 0 but has content is still read to its end.
  const std::optional<std::string> status = readWholeFile("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find("VmRSS:"), std::string::npos);
  EXPECT_EQ(readWholeFile(dir_ / "no such file"), std::nullopt);
}

}  // namespace engine

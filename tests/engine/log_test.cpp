/*
 * Checks the log file from opening to closing. Each test opens a file in a temporary directory
 * with openLogFile, writes lines through the logging functions, closes the log and reads back the
 * file, the temporary echo stream or the older copy. The log is shared by the whole process, so
 * the fixture drops a leftover sink before a test and closes the file after it, even when an
 * assertion ends the test early.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/temp_dir.h"

namespace engine {
namespace {

// Binary mode keeps the newlines as they are on disk. A file that cannot be opened leaves the
// string empty instead of failing.
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The writes leave the position at the end, hence the rewind. The loop variable is an int so that
// EOF stays distinct from a byte of value 255.
std::string readAll(std::FILE* f) {
  std::rewind(f);
  std::string text;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) text += static_cast<char>(c);
  return text;
}

// The game's log goes to its file with every line; standard error (here a temporary file) gets only warnings and
// errors, unless every line is asked for.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { setLogSink(nullptr); }
  void TearDown() override { closeLogFile(); }
  TempDir dir_;
};

TEST_F(LogFileTest, EveryLineGoesToTheFileAndOnlyWarningsAndErrorsToStandardError) {
  for (const bool echoAll : {false, true}) {
    SCOPED_TRACE(echoAll);
    std::FILE* echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    // Each pass has its own file, and the test does not create the state folder itself.
    const auto file = dir_ / (echoAll ? "state/verbose.log" : "state/quiet.log");
    ASSERT_TRUE(openLogFile(file, 1 << 20, echoAll, echo));
    log("title shown after {} s", 3);
    warn("cannot write {}", "settings.json");
    error("the game could not start");
    reportMissing("frame", "ui/none.png");
    closeLogFile();
    EXPECT_EQ(readAll(file),
              "title shown after 3 s\nwarning: cannot write settings.json\nerror: the game could not start\n"
              "warning: missing frame: ui/none.png\n");
    EXPECT_EQ(readAll(echo), std::string(echoAll ? "title shown after 3 s\n" : "") +
                                 "warning: cannot write settings.json\nerror: the game could not start\n"
                                 "warning: missing frame: ui/none.png\n");
    std::fclose(echo);
    clearMissingAssets();
  }
}

TEST_F(LogFileTest, AFullFileBecomesItsOneOlderCopy) {
  std::FILE* echo = std::tmpfile();
  const auto file = dir_ / "dorvy.log";
  // The temporary stream closes at the end of this statement, so its 20 bytes are on disk before
  // the log opens and count toward the limit of 100.
  std::ofstream(file) << "from the run before\n";
  ASSERT_TRUE(openLogFile(file, 100, false, echo));
  const std::string line(39, 'a');  // 40 bytes with its newline
  // Dropping one 'a' makes room for the digit: 38 + 1 + a newline is 40 bytes.
  for (int i = 0; i < 5; ++i) log("{}{}", line.substr(1), i);
  closeLogFile();
  std::fclose(echo);
  // 20 + 40 + 40 bytes fill the first file; lines 2 and 3 start a second, and line 4 a third, whose predecessor
  // replaces the first.
  EXPECT_EQ(readAll(dir_ / "dorvy.log.1"), line.substr(1) + "2\n" + line.substr(1) + "3\n");
  EXPECT_EQ(readAll(file), line.substr(1) + "4\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "dorvy.log.2"));
}

TEST_F(LogFileTest, ASinkStillTakesEveryLineAndAnUnwritableFileIsRefused) {
  std::FILE* echo = std::tmpfile();
  // An ordinary file cannot be a parent folder, so the path below it cannot be opened.
  std::ofstream(dir_ / "a file") << "";
  EXPECT_FALSE(openLogFile(dir_ / "a file" / "dorvy.log", 1 << 20, false, echo));
  ASSERT_TRUE(openLogFile(dir_ / "dorvy.log", 1 << 20, false, echo));
  std::vector<std::string> lines;
  setLogSink([&](std::string_view l) { lines.emplace_back(l); });
  warn("caught");
  // The sink refers to the local vector, so it has to go before the vector does.
  setLogSink(nullptr);
  closeLogFile();
  // The sink gets the bare text, without the "warning: " that stands in the file.
  EXPECT_EQ(lines, std::vector<std::string>{"caught"});
  EXPECT_EQ(readAll(dir_ / "dorvy.log"), "");
  EXPECT_EQ(readAll(echo), "");
  std::fclose(echo);
}

}  // namespace
}  // namespace engine

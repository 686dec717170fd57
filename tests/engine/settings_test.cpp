#include "engine/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "temp_dir.h"

namespace engine {
namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogSink([this](std::string_view l) { log_.emplace_back(l); });
  }
  void TearDown() override { setLogSink(nullptr); }
  bool logged(std::string_view part) const {
    for (const auto& l : log_) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // Stores {"stage": n} and flushes it.
  void store(int n) {
    Settings s;
    ASSERT_TRUE(s.open(dir_.path()));
    s.setInt("stage", n);
    s.flushNow();
  }
  int reopened() {
    Settings s;
    s.open(dir_.path());
    return s.getInt("stage", -1);
  }
  TempDir dir_;
  fs::path file_ = dir_ / "settings.json";
  std::vector<std::string> log_;
};

TEST_F(SettingsTest, TypedValuesSurviveAReopenAndAbsentKeysReadEmpty) {
  {
    Settings s;
    ASSERT_TRUE(s.open(dir_.path()));
    s.setInt("coins", -42);
    s.setBool("sound", true);
    s.setText("name", "Öz \"q\"\n");
    s.setInt("gone", 1);
    s.erase("gone");
    s.flushNow();
  }
  Settings s;
  s.open(dir_.path());
  EXPECT_EQ(s.getInt("coins"), -42);
  EXPECT_TRUE(s.getBool("sound"));
  EXPECT_EQ(s.getText("name"), "Öz \"q\"\n");
  EXPECT_FALSE(s.has("gone"));
  EXPECT_EQ(s.getInt("absent"), 0);
  EXPECT_FALSE(s.getBool("absent"));
  EXPECT_EQ(s.getText("absent"), "");
  EXPECT_EQ(s.getInt("absent", 7), 7);
  EXPECT_FALSE(s.isReadOnly());
}

TEST_F(SettingsTest, FlushesOfOneStepReachTheDiskTogetherAtItsEnd) {
  Director::reset();
  Settings s;
  s.open(dir_.path());
  s.setInt("coins", 100);
  s.flush();
  s.setBool("taken", true);
  s.flush();
  EXPECT_FALSE(fs::exists(file_));
  Director::get().step();
  auto text = readWholeFile(file_);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"coins\": 100"), std::string::npos);
  EXPECT_NE(text->find("\"taken\": true"), std::string::npos);

  // A fresh director (a relaunch) still runs the flush.
  Director::reset();
  s.setInt("coins", 5);
  s.flush();
  Director::get().step();
  EXPECT_NE(readWholeFile(file_)->find("\"coins\": 5"), std::string::npos);
}

TEST_F(SettingsTest, GarbledStoreFallsBackToTheLastGoodCopyAndIsSetAside) {
  const std::vector<std::string> garbled = {
      "{\n \"stage\": 3,\n \"na",  // truncated
      std::string("\0\0\0\0", 4),  // zeros after a crash
      "\x89PNG garbage",           // not JSON
      "[1, 2]",                    // JSON of the wrong shape
      "",                          // empty
  };
  for (std::size_t i = 0; i < garbled.size(); ++i) {
    SCOPED_TRACE(i);
    store(static_cast<int>(10 * i + 1));
    store(static_cast<int>(10 * i + 2));  // the first becomes the last good copy
    writeFileAtomic(file_, garbled[i]);
    EXPECT_EQ(reopened(), static_cast<int>(10 * i + 1));
    fs::path aside = dir_ / ("settings.json.corrupt-" + std::to_string(i + 1));
    EXPECT_EQ(readWholeFile(aside), garbled[i]);  // each one kept, none overwritten
    EXPECT_TRUE(logged("unreadable"));
  }
}

// Texts and keys that are not UTF-8 (a cut character, a stray byte, an overlong or surrogate form) are stored with
// U+FFFD in place of their malformed bytes; the flush goes through and the store reopens with the rest intact.
TEST_F(SettingsTest, MalformedUtf8IsStoredReplacedAndLogged) {
  struct Case {
    std::string in, stored;
  };
  const std::vector<Case> cases = {
      {"12\xC3", "12\uFFFD"},  // a character cut after its lead byte
      {"a\x80"
       "b",
       "a\uFFFDb"},                            // a lone continuation byte
      {"\xC0\x80", "\uFFFD\uFFFD"},            // overlong U+0000
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"ok \u00e9\u65e5", "ok \u00e9\u65e5"},  // valid text is kept as it is
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    log_.clear();
    {
      Settings s;
      ASSERT_TRUE(s.open(dir_.path()));
      s.setInt("stage", 5);
      s.setText("text", cases[i].in);
      s.setInt("key\xFF", 1);
      EXPECT_NO_THROW(s.flushNow());
    }
    EXPECT_EQ(logged("the text for text was not valid UTF-8"), cases[i].in != cases[i].stored);
    EXPECT_TRUE(logged("a key was not valid UTF-8"));
    Settings s;
    s.open(dir_.path());
    EXPECT_FALSE(logged("unreadable"));
    EXPECT_EQ(s.getText("text"), cases[i].stored);
    EXPECT_EQ(s.getInt("stage"), 5);
    EXPECT_EQ(s.getInt("key\uFFFD"), 1);
  }
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndTriesAgainLater) {
  Settings s;
  s.open(dir_.path());
  s.setInt("stage", 1);
  s.flushNow();
  // The temporary's name is taken by a folder, so the write fails as on a full or read-only disk.
  fs::path blocker = file_.string() + ".tmp-" + std::to_string(::getpid());
  fs::create_directories(blocker / "x");
  s.setInt("stage", 2);
  s.flushNow();
  EXPECT_TRUE(logged("cannot write"));
  EXPECT_NE(readWholeFile(file_)->find("\"stage\": 1"), std::string::npos);
  fs::remove_all(blocker);
  s.flushNow();
  EXPECT_NE(readWholeFile(file_)->find("\"stage\": 2"), std::string::npos);
}

TEST_F(SettingsTest, SecondCopyWorksInMemoryAndNeverWrites) {
  Settings first;
  first.open(dir_.path());
  first.setInt("stage", 1);
  first.flushNow();
  {
    Settings second;
    second.open(dir_.path());
    EXPECT_TRUE(second.isReadOnly());
    EXPECT_TRUE(logged("another copy"));
    EXPECT_EQ(second.getInt("stage"), 1);
    second.setInt("stage", 99);
    second.flushNow();
    EXPECT_EQ(second.getInt("stage"), 99);
  }
  EXPECT_NE(readWholeFile(file_)->find("\"stage\": 1"), std::string::npos);
  first.setInt("stage", 2);
  first.flushNow();
  first.close();
  EXPECT_EQ(reopened(), 2);
}

// A copy killed between keeping the last good copy and replacing the store leaves the two names on one file (and
// perhaps a temporary of its own). The next save still ends with two files, the new store and the one before it,
// and nothing else beside them.
TEST_F(SettingsTest, ASaveAfterAKillThatLeftTheCopyLinkedToTheStoreKeepsTwoFiles) {
  store(1);
  const fs::path backup = dir_ / "settings.json.bak";
  fs::remove(backup);
  fs::create_hard_link(file_, backup);
  writeFileAtomic(dir_ / "settings.json.bak.tmp-999999", "{\"stage\": 0}");
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    store(n);
    EXPECT_FALSE(fs::equivalent(file_, backup));
    EXPECT_NE(readWholeFile(backup).value_or("").find("\"stage\": " + std::to_string(n - 1)), std::string::npos);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.json", "settings.json.bak", "settings.lock"}));
    EXPECT_EQ(reopened(), n);
  }
}

// A copy killed at any moment of a flush leaves a store that opens cleanly and holds a state that was written:
// the counter never goes back, and the padding always matches the counter it was written with.
TEST_F(SettingsTest, KilledWhileFlushingAlwaysLeavesAWrittenState) {
  auto padding = [](int n) {
    return std::string(static_cast<std::size_t>(500 + n % 700), static_cast<char>('a' + n % 26));
  };
  std::mt19937 rng(12345);
  int last = 0;
  for (int kill = 0; kill < 200; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setLogSink([](std::string_view) {});
      Settings s;
      s.open(dir_.path());
      for (int n = s.getInt("n") + 1;; ++n) {
        s.setInt("n", n);
        s.setText("pad", padding(n));
        s.flushNow();
      }
    }
    ::usleep(std::uniform_int_distribution<int>(0, 6000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    Settings s;
    s.open(dir_.path());
    int n = s.getInt("n");
    ASSERT_GE(n, last) << "after kill " << kill;
    if (n > 0) {
      ASSERT_EQ(s.getText("pad"), padding(n)) << "after kill " << kill;
    }
    last = n;
  }
  EXPECT_GT(last, 0);
  for (const auto& e : fs::directory_iterator(dir_.path())) {
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
  }
}

}  // namespace engine

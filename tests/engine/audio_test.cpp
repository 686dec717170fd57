#include "engine/audio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "engine/files.h"
#include "engine/log.h"
#include "temp_dir.h"

namespace engine {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Files::get().searchPaths();
    writeFileAtomic(dir_ / "pop.ogg", "not really ogg");
    Files::get().setSearchPaths({dir_.path()});
    setLogSink([](std::string_view) {});
  }
  void TearDown() override {
    Audio::install(nullptr);
    Files::get().setSearchPaths(saved_);
    clearMissingAssets();
    setLogSink(nullptr);
  }
  TempDir dir_;
  std::vector<std::filesystem::path> saved_;
};

// Every implementation hands out ids that are never 0 and never come back, even across a replacement.
TEST_F(AudioTest, IdsAreNeverZeroNorReused) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::set<int> seen;
  auto drive = [&](Audio& audio) {
    for (int i = 0; i < 50; ++i) {
      int id = i % 3 == 0 ? audio.playMusic("pop.ogg", true, 1) : audio.play("pop.ogg", i % 2 == 0, 0.5f);
      EXPECT_NE(id, 0);
      EXPECT_TRUE(seen.insert(id).second) << id;
      if (i % 5 == 0) audio.stop(id);
    }
    audio.stop(0);
    audio.stop(123456);  // unknown: nothing happens
    EXPECT_FALSE(audio.isPlaying(0));
    EXPECT_FALSE(audio.isPlaying(123456));
  };
  Audio::install(std::make_unique<SilentAudio>());
  drive(Audio::get());
  Audio::install(std::make_unique<RecordingAudio>());
  drive(Audio::get());
  auto device = createDeviceAudio();
  device->init();  // a broken file or a missing device is silence, not failure
  drive(*device);
  device->pauseAll();
  device->resumeAll();
  device->shutdown();
}

TEST_F(AudioTest, SilentLoopsPlayUntilStoppedAndRecordingKeepsPaths) {
  auto recording = std::make_unique<RecordingAudio>();
  RecordingAudio& audio = *recording;
  Audio::install(std::move(recording));
  int loop = audio.play("pop.ogg", true, 1);
  int once = audio.play("pop.ogg", false, 1);
  int music = audio.playMusic("pop.ogg", true, 1);
  EXPECT_TRUE(audio.isPlaying(loop));
  EXPECT_FALSE(audio.isPlaying(once));
  EXPECT_TRUE(audio.isPlaying(music));
  int next = audio.playMusic("pop.ogg", true, 1);
  EXPECT_FALSE(audio.isPlaying(music));  // one music stream
  audio.stop(loop);
  EXPECT_FALSE(audio.isPlaying(loop));
  audio.play("missing.ogg", false, 1);
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying(next));

  std::vector<std::string> seen;
  for (const auto& c : audio.calls()) seen.push_back(c.what + " " + c.path);
  EXPECT_EQ(seen, (std::vector<std::string>{"play pop.ogg", "play pop.ogg", "music pop.ogg", "music pop.ogg", "stop ",
                                            "play missing.ogg", "stopAll "}));
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"file: missing.ogg"});
}

// Without a sound device (here a card that no machine has, through the sound library that SDL uses on Linux), the
// library's own complaints go to the log file, and standard error holds only the game's warning that it plays
// silently, as the game's log sends it there.
TEST_F(AudioTest, WithoutASoundDeviceStandardErrorHoldsOnlyTheGamesWarning) {
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("AUDIODEV", "hw:97", 1);
  setLogSink(nullptr);
  ASSERT_TRUE(openLogFile(dir_ / "game.log", 1 << 20, false));
  std::fflush(stderr);
  const int savedStderr = ::dup(2);
  const int captured = ::open((dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(captured, 0);
  ::dup2(captured, 2);
  {
    auto device = createDeviceAudio();
    EXPECT_FALSE(device->init());
  }
  std::fflush(stderr);
  ::dup2(savedStderr, 2);
  ::close(savedStderr);
  ::close(captured);
  closeLogFile();
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("AUDIODEV");

  const std::string err = readWholeFile(dir_ / "stderr.txt").value_or("");
  const std::string log = readWholeFile(dir_ / "game.log").value_or("");
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_NE(err.find("warning: audio: cannot open the sound device"), std::string::npos) << err;
  EXPECT_NE(log.find("audio: the sound library says: "), std::string::npos) << log;
}

}  // namespace engine

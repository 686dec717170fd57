/*
 * Checks that effect recipes and scores become sound files of the right length and level, that bad
 * sources are reported by file and line, and that a build renders only what changed. The fixture
 * gives every test a folder of its own, where sources are written and results are rendered.
 * Levels, lengths and seams are measured on the finished files, so encoding is part of what is
 * tested. The pack functions return false and fill an error string on failure, which the checks
 * print. Some tests also run sox through the shell, so it has to be on the path.
 */
#include "audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A fresh folder of sources for one test.
class SoundFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("sound-test-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by a run that was cut short could otherwise bring
    // old files into this one.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "src");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The name may hold a subfolder, as in sfx/Pop.sfx. The temporary stream closes at the end of
  // its statement, so the text is on disk before the path is returned. Writing the same name again
  // replaces the file, which the build test uses to change a source.
  fs::path write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / "src" / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  static std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  pack::SoundStats stats(const fs::path& file) {
    pack::SoundStats s;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(pack::measureSound(file, s, error)) << error;
    return s;
  }

  fs::path dir_;
};

// Two bars of a held marimba chord and bass at 120 bpm (4 s), then a bar of rests to ring out.
constexpr const char* kLoopScore = R"(X:1
T:seam
% loop 2
M:4/4
L:1/4
Q:1/4=120
K:C
V:1
%%MIDI program 12
c e g c' | [ceg]4 | z4 |
V:2
%%MIDI program 32
C,2 G,,2 | C,4 | z4 |
)";

TEST_F(SoundFolder, RecipeMixesLayersToTheLongestAndTheCommonPeak) {
  const fs::path recipe = write("tap.sfx",
                                "# a blip with a late noise tail\n"
                                "synth 0.2 sine 440-880 fade q 0.002 0.2 0.1\n"
                                "\n"
                                "synth 0.1 pinknoise pad 0.15 gain -10   # starts at 0.15 s\n");
  const fs::path ogg = dir_ / "tap.ogg";
  std::string error;
  ASSERT_TRUE(pack::renderSound(recipe, ogg, error)) << error;
  const pack::SoundStats s = stats(ogg);
  // The first layer ends at 0.2 s. The second waits 0.15 s and lasts 0.1 s, so the mix ends at
  // 0.15 + 0.1 = 0.25 s.
  EXPECT_EQ(s.samples, std::lround(0.25 * pack::kSampleRate));
  EXPECT_EQ(s.channels, 1);
  // At the common peak, or turned down to the common loudness where that peak would be too loud.
  double loud = 0;
  ASSERT_TRUE(pack::loudestWindowDb(ogg, loud, error)) << error;
  EXPECT_LT(s.peakDb, pack::kEffectPeakDb + 0.6);
  EXPECT_LT(loud, pack::kEffectLoudDb + 0.5);
  EXPECT_TRUE(std::fabs(s.peakDb - pack::kEffectPeakDb) < 0.6 || std::fabs(loud - pack::kEffectLoudDb) < 0.5)
      << s.peakDb << " dB peak, " << loud << " dB loudest";

  // The same recipe makes the same bytes, noise included.
  const fs::path again = dir_ / "again.ogg";
  // Written under another name, so the bytes may depend neither on the output path nor on a fresh
  // noise seed.
  ASSERT_TRUE(pack::renderSound(recipe, again, error)) << error;
  EXPECT_EQ(readBytes(ogg), readBytes(again));
}

// A dense buzz is turned down to the common loudness; a thin ping keeps the common peak, being quieter
// than that already. Both open without a jump from silence.
TEST_F(SoundFolder, DenseEffectsAreTurnedDownToTheCommonLoudness) {
  struct Case {
    const char* name;
    const char* recipe;
    // True where the loudness limit decides the gain, false where the peak does.
    bool levelled;
  };
  const Case cases[] = {
      {"buzz.sfx", "synth 0.5 square 220\n", true},
      {"ping.sfx", "synth 0.02 sine 2000 pad 0 0.3\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path ogg = dir_ / (std::string(c.name) + ".ogg");
    std::string error;
    ASSERT_TRUE(pack::renderSound(write(c.name, c.recipe), ogg, error)) << error;
    double loud = 0;
    ASSERT_TRUE(pack::loudestWindowDb(ogg, loud, error)) << error;
    const pack::SoundStats s = stats(ogg);
    if (c.levelled) {
      EXPECT_NEAR(loud, pack::kEffectLoudDb, 0.5);
      // A peak more than 1 dB under the common one shows that loudness, not the peak, set the
      // gain.
      EXPECT_LT(s.peakDb, pack::kEffectPeakDb - 1.0);
    } else {
      EXPECT_LT(loud, pack::kEffectLoudDb);
      EXPECT_NEAR(s.peakDb, pack::kEffectPeakDb, 0.6);
    }
  }
  // The square wave starts at full swing; the opening fade takes its first sample to silence.
  const fs::path raw = dir_ / "first.raw";
  // In sox, 1s means one sample, not one second, so the raw file holds just the first sample
  // without a header.
  ASSERT_EQ(std::system(("sox \"" + (dir_ / "buzz.sfx.ogg").string() + "\" -t raw -e signed -b 16 \"" + raw.string() +
                         "\" trim 0 1s")
                            .c_str()),
            0);
  const std::string first = readBytes(raw);
  ASSERT_EQ(first.size(), 2u);
  // The sample is put together low byte first. The casts to uint8_t stop a low byte of 0x80 or
  // more from being sign-extended over the high byte. The limit of 700 is about 2% of the full
  // scale of 32767.
  EXPECT_LT(std::abs(int16_t(uint8_t(first[0]) | uint8_t(first[1]) << 8)), 700);
}

TEST_F(SoundFolder, BadSourcesFailWithFileAndLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* where;  // expected at the start of the message, after the folder
  };
  // Comments and blank lines count towards the line number: in word.sfx the bad layer is the third
  // line. Faults of the whole source, such as no layers or a score shorter than its loop, name the
  // file without a line.
  const Case cases[] = {
      {"effect.sfx", "synth 0.1 sine 440\nsynth 0.1 wobble 300\n", "effect.sfx:2:"},
      {"word.sfx", "# comment\n\nsine 440\n", "word.sfx:3: a layer starts with"},
      {"length.sfx", "synth sine 440\n", "length.sfx:1: synth needs a length"},
      {"long.sfx", "synth 90 sine 440\n", "long.sfx:1:"},
      {"empty.sfx", "# nothing\n", "empty.sfx: no layers"},
      {"clip.sfx", "synth 0.1 sine 440\nsynth 0.1 sine 880 gain 6\n", "clip.sfx:2: sox clipped"},
      {"chord.abc", "X:1\nT:t\nM:4/4\nL:1/8\nK:C\nCDEF GABc|\nC D E & ) ]] F|\n", "chord.abc:7:"},
      {"bar.abc", "X:1\nT:t\nM:4/4\nL:1/8\nK:C\nCDEF GABc|\nCDE|CDEF GABc|\n", "bar.abc:7:"},
      {"marker.abc", "X:1\nT:t\n% loop some\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\nCDEF GABc|\n", "marker.abc:3:"},
      {"tempo.abc", "X:1\nT:t\n% loop 1\nM:4/4\nL:1/8\nK:C\nCDEF GABc|z8|\n", "tempo.abc:3: a loop needs"},
      {"short.abc", "X:1\nT:t\n% loop 4\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\nCDEF GABc|\n",
       "short.abc: the score is shorter"},
  };
  for (const Case& c : cases) {
    const fs::path source = write(c.name, c.text);
    std::string error;
    EXPECT_FALSE(pack::renderSound(source, dir_ / "out.ogg", error)) << c.name;
    // rfind with position 0 matches only at the start, so the message has to begin with the full
    // path.
    EXPECT_EQ(error.rfind((dir_ / "src" / c.where).string(), 0), 0u) << error;
    // The cases share one output path, so each failure must leave no file behind or the next case
    // would fail too.
    EXPECT_FALSE(fs::exists(dir_ / "out.ogg")) << c.name;
  }
}

TEST_F(SoundFolder, SeamRatioTellsAClickFromAWholeNumberOfCycles) {
  // 441 Hz fills 1 s with whole cycles; 440.25 Hz stops a quarter cycle short, at full swing.
  for (const auto& [freq, clicks] : {std::pair{"441", false}, std::pair{"440.25", true}}) {
    const fs::path wav = dir_ / (std::string(freq) + ".wav");
    // With -R sox uses the same random numbers in each run, so its dither does not vary, and gain
    // -3 keeps the sine below full scale.
    const std::string cmd = "sox -R -r 44100 -n -b 16 '" + wav.string() + "' synth 1 sine " + freq + " gain -3";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    double ratio = 0;
    std::string error;
    ASSERT_TRUE(pack::loopSeamRatio(wav, ratio, error)) << error;
    if (clicks) {
      EXPECT_GT(ratio, 10.0) << freq;
    } else {
      EXPECT_LT(ratio, 1.5) << freq;
    }
  }
}

TEST_F(SoundFolder, LoopIsExactlyItsBarsAndJoinsWithoutAJump) {
  const fs::path score = write("loop.abc", kLoopScore);
  const fs::path ogg = dir_ / "loop.ogg";
  std::string error;
  ASSERT_TRUE(pack::renderSound(score, ogg, error)) << error;
  const pack::SoundStats s = stats(ogg);
  // Two bars of four beats at 0.5 s each make 4 s. The third bar is in the score but adds nothing
  // to the length, and the count is exact because a single extra sample would delay every repeat.
  EXPECT_EQ(s.samples, 4 * pack::kSampleRate);
  EXPECT_EQ(s.channels, 2);
  EXPECT_LT(s.peakDb, pack::kMaxPeakDb);
  // At the common RMS, or as near as the peak cap allows.
  EXPECT_TRUE(std::fabs(s.rmsDb - pack::kMusicRmsDb) < 1.0 || std::fabs(s.peakDb - pack::kMusicPeakCapDb) < 0.7)
      << s.rmsDb << " dB RMS, " << s.peakDb << " dB peak";
  double ratio = 0;
  ASSERT_TRUE(pack::loopSeamRatio(ogg, ratio, error)) << error;
  EXPECT_LT(ratio, 2.0);
}

TEST_F(SoundFolder, BuildIsIncrementalAndDropsSoundsWithoutSource) {
  write("sfx/Pop.sfx", "synth 0.05 sine 900-300\n");
  write("sfx/Tick.sfx", "synth 0.03 square 2000 gain -12\n");
  const fs::path out = dir_ / "out", cache = dir_ / "cache";
  std::vector<std::string> rebuilt;
  // The build reports the sounds it rendered through rebuilt, by name without folder or extension.
  const pack::AudioOptions options{cache, 2, &rebuilt};
  std::string error;
  ASSERT_TRUE(pack::buildAudio(dir_ / "src", out, error, options)) << error;
  EXPECT_EQ(rebuilt, (std::vector<std::string>{"Pop", "Tick"}));
  EXPECT_TRUE(fs::exists(out / "Pop.ogg") && fs::exists(out / "Tick.ogg"));

  // Emptied first, so a name found afterwards can only come from the second build, which has
  // nothing to do.
  rebuilt.clear();
  ASSERT_TRUE(pack::buildAudio(dir_ / "src", out, error, options)) << error;
  EXPECT_TRUE(rebuilt.empty());

  // Only the length differs, 0.06 s for 0.05 s. The name stays the same, so the change has to be
  // noticed from the contents or the file's time.
  write("sfx/Pop.sfx", "synth 0.06 sine 900-300\n");
  fs::remove(dir_ / "src/sfx/Tick.sfx");
  ASSERT_TRUE(pack::buildAudio(dir_ / "src", out, error, options)) << error;
  EXPECT_EQ(rebuilt, (std::vector<std::string>{"Pop"}));
  EXPECT_FALSE(fs::exists(out / "Tick.ogg"));

  // Outputs lie in one folder without their source's subfolder, so sfx/Pop.sfx and music/Pop.abc
  // would both become Pop.ogg. The build has to fail rather than let one replace the other.
  write("music/Pop.abc", kLoopScore);
  EXPECT_FALSE(pack::buildAudio(dir_ / "src", out, error, options));
  EXPECT_NE(error.find("makes the same sound as"), std::string::npos) << error;
}

}  // namespace

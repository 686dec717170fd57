/*
 * Asks the game manager for sounds and checks what reaches the recording audio: which files, in
 * what order, at what volume and under which id. The log marks its calls by kind, such as "play",
 * "music" or "stop", and played() picks out one kind, effects by default. Tests move the manual
 * clock by hand, so the repeat filters can be checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/host_fixture.h"

namespace dorvy::testing {
namespace {

class SoundTest : public HostTest {
 protected:
  // Requests the effect at each of the given milliseconds (from now, ascending); returns how many played.
  int playsAt(const std::string& name, const std::vector<int>& times) {
    int elapsed = 0;
    // The times are offsets from one start while the clock takes steps in seconds, so {0, 100,
    // 200} advances it by 0, 0.1 and 0.1.
    for (int t : times) {
      clock_->advance((t - elapsed) / 1000.0);
      elapsed = t;
      gm_->PlaySound_Effect_Sound(name);
    }
    // Counts the whole log, so a caller must clear the audio first or earlier plays are added in.
    return static_cast<int>(played().size());
  }
};

// A gap of exactly 150 ms is still dropped; 151 ms plays. In the last case, if drops moved the
// reference time, every gap would be 100 ms and only the first request would play, giving 1
// instead of 3.
TEST_F(SoundTest, RepeatFilterDropsAnEffectWithin150Ms) {
  struct Case {
    std::vector<int> times;
    int plays;
  } cases[] = {
      {{0, 150}, 1},
      {{0, 151}, 2},
      // A dropped request does not move the reference time: 0, 200 and 400 play.
      {{0, 100, 200, 300, 400, 500}, 3},
  };
  for (const Case& c : cases) {
    audio_->clear();
    clock_->advance(10);  // clear of every earlier play
    EXPECT_EQ(playsAt("sound/EFF_map_bl_remove", c.times), c.plays) << c.times.size() << " requests";
  }
}

TEST_F(SoundTest, EffectsAreFilteredPerFileAndGetTheirExtensionAndVolume) {
  gm_->PlaySound_Effect_Sound("sound/EFF_map_bl_remove");
  gm_->PlaySound_Effect_Sound("sound/Coin_Get");
  // No time has passed, so this repeat is dropped even though another file played in between.
  gm_->PlaySound_Effect_Sound("sound/EFF_map_bl_remove");
  ASSERT_EQ(played(), (std::vector<std::string>{"sound/EFF_map_bl_remove.ogg", "sound/Coin_Get.ogg"}));
  EXPECT_FLOAT_EQ(audio_->calls()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(audio_->calls()[1].volume, 1.5f);
  EXPECT_FALSE(audio_->calls()[0].loop);
}

TEST_F(SoundTest, LineCrashNeedsMoreThan50Ms) {
  gm_->PlaySound_Effect_Sound_ForLineCrash();
  clock_->advance(0.050);
  gm_->PlaySound_Effect_Sound_ForLineCrash();
  EXPECT_EQ(played().size(), 1u);
  // Makes 51 ms since the first play. Measured from the dropped request the gap would be 1 ms, and
  // the next request would be dropped too.
  clock_->advance(0.001);
  gm_->PlaySound_Effect_Sound_ForLineCrash();
  EXPECT_EQ(played(), (std::vector<std::string>{"sound/Arrow_shot.ogg", "sound/Arrow_shot.ogg"}));
}

TEST_F(SoundTest, MusicReplacesTheCurrentOneAndFollowsTheMusicSwitch) {
  gm_->PlaySound_Background_Music("sound/BGM_lobby");
  gm_->PlaySound_Background_Music("sound/BGM_play");
  EXPECT_EQ(played("music"), (std::vector<std::string>{"sound/BGM_lobby.ogg", "sound/BGM_play.ogg"}));
  const int lobby = audio_->calls()[0].id;
  const int play = audio_->calls().back().id;
  // The log reads music, stop, music: the old track is stopped before the new one starts.
  EXPECT_EQ(audio_->calls()[1].what, "stop");
  EXPECT_EQ(audio_->calls()[1].id, lobby);
  EXPECT_FLOAT_EQ(audio_->calls().back().volume, 0.5f);
  EXPECT_TRUE(audio_->calls().back().loop);

  // Switching the music off mutes the music playing; on again brings it to 0.7.
  user().setIsSoundOff(true);
  // Muting sets the running track's volume to 0 and keeps its id, so switching on raises that same
  // track. A track asked for in the meantime is not started.
  gm_->Sound_Controll(false);
  gm_->PlaySound_Background_Music("sound/BGM_result");
  EXPECT_EQ(played("music").size(), 2u);
  user().setIsSoundOff(false);
  gm_->Sound_Controll(true);
  std::vector<float> volumes;
  for (const auto& c : audio_->calls()) {
    if (c.what == "volume") {
      EXPECT_EQ(c.id, play);
      volumes.push_back(c.volume);
    }
  }
  EXPECT_EQ(volumes, (std::vector<float>{0.0f, 0.7f}));

  gm_->StopSound_Background_Music();
  EXPECT_EQ(audio_->calls().back().what, "stop");
  // Still the id of BGM_play, so the refused BGM_result did not take its place.
  EXPECT_EQ(audio_->calls().back().id, play);
}

TEST_F(SoundTest, TheEffectSwitchSilencesEveryEffectButNotTheMusic) {
  // This flag silences the effects; the music follows setIsSoundOff instead.
  user().setIsNotiOff(true);
  gm_->PlaySound_Effect_Sound("sound/Bubble Tap");
  gm_->PlaySound_Effect_Sound_ForLineCrash();
  gm_->PlaySound_Effect_Sound_For_GoldCharge();
  gm_->PlaySound_Effect_Sound_For_GethiddenObj();
  gm_->PlaySound_Effect_Sound_ForMakeBubble();
  gm_->PlaySound_Effect_Sound_ForLoopCoin();
  EXPECT_TRUE(played().empty());
  gm_->PlaySound_Background_Music("sound/BGM_play");
  EXPECT_EQ(played("music").size(), 1u);

  user().setIsNotiOff(false);
  gm_->PlaySound_Effect_Sound_For_GoldCharge();
  gm_->PlaySound_Effect_Sound_For_GoldCharge();  // no repeat filter here
  gm_->PlaySound_Effect_Sound_For_GethiddenObj();
  gm_->PlaySound_Effect_Sound_ForMakeBubble();
  EXPECT_EQ(played(), (std::vector<std::string>{"sound/EFF_get_Coins.ogg", "sound/EFF_get_Coins.ogg", "sound/Boing.ogg",
                                                "sound/Bubble_Gun.ogg"}));
}

TEST_F(SoundTest, TheCoinLoopStopsByItsOwnId) {
  gm_->PlaySound_Effect_Sound_ForLoopCoin();
  const auto coin = audio_->calls().back();
  EXPECT_EQ(coin.path, "sound/Coin Loop.ogg");
  EXPECT_FALSE(coin.loop);
  gm_->StopSound_Effect_Sound_ForLoopCoin();
  EXPECT_EQ(audio_->calls().back().what, "stop");
  EXPECT_EQ(audio_->calls().back().id, coin.id);
}

TEST_F(SoundTest, PreloadsThe32SoundsInOrder) {
  gm_->init_Sound();
  auto preloaded = played("preload");
  ASSERT_EQ(preloaded.size(), 32u);
  EXPECT_EQ(preloaded.front(), "sound/BGM_result.ogg");
  EXPECT_EQ(preloaded[2], "sound/Confirm Bubbles.ogg");
  EXPECT_EQ(preloaded.back(), "sound/Propeller_Get.ogg");
}

// Every preloaded sound, every music and every sound the fixed players name is a file of the package.
TEST_F(SoundTest, EverySoundNamedHereIsInThePackage) {
  const char* package = std::getenv("DORVY_PACKAGE");
  if (!package) GTEST_SKIP() << "no package";
  gm_->init_Sound();
  std::vector<std::string> names = played("preload");
  for (const char* music : {"sound/BGM_lobby", "sound/BGM_play", "sound/BGM_result"}) {
    gm_->PlaySound_Background_Music(music);
  }
  gm_->PlaySound_Effect_Sound("sound/Coin_Get");
  gm_->PlaySound_Effect_Sound("sound/Bubble Tap");
  gm_->PlaySound_Effect_Sound_ForLineCrash();
  gm_->PlaySound_Effect_Sound_For_GoldCharge();
  gm_->PlaySound_Effect_Sound_For_GethiddenObj();
  gm_->PlaySound_Effect_Sound_ForMakeBubble();
  gm_->PlaySound_Effect_Sound_ForLoopCoin();
  for (const char* what : {"play", "music"}) {
    for (const std::string& n : played(what)) names.push_back(n);
  }
  // Seven effects: two by name and five through the fixed players. The count catches a sound that
  // was not played, whose file would otherwise go unchecked.
  EXPECT_EQ(names.size(), 32u + 3u + 7u);
  for (const std::string& name : names) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(package) / name)) << name;
  }
}

}  // namespace
}  // namespace dorvy::testing

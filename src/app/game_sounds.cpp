// GameSounds: one background music at a time and effect sounds with a repeat filter, both under the
// player's two switches. Callers name a sound by its path without the extension.
//
// "IsSoundOff" silences the music and "IsNotiOff" every effect sound; the options window sets both.
#include <array>

#include "app/game_sounds.h"
#include "core/user_save_data.h"
#include "engine/audio.h"
#include "engine/clock.h"

namespace dorvy {
namespace {

constexpr float kMusicStartVolume = 0.5f;
constexpr float kMusicOnVolume = 0.7f;
constexpr float kEffectVolume = 1.0f;
constexpr float kCoinGetVolume = 1.5f;
// An effect repeated within this many milliseconds of its last accepted play is dropped.
constexpr std::int64_t kRepeatWindowMs = 151;
// Line-crash sounds need more than this many milliseconds between them.
constexpr std::int64_t kLineCrashGapMs = 50;

constexpr const char* kCoinGet = "sound/Coin_Get.ogg";

// Loaded at start so that the first play of each does not wait for the disk.
constexpr std::array<const char*, 32> kPreloaded = {
    "BGM_result",           "Special",
    "Confirm Bubbles",      "Bubble Tap",
    "Falling Bubbles",      "Arrow_shot",
    "Accept Bubbles",       "EFF_map_bl_remove",
    "EFF_not_enough_move",  "EFF_spec_bl_bomb",
    "EFF_spec_bl_get",      "EFF_spec_bl_rainbow",
    "EFF_map_bl_remove2",   "EFF_map_bl_remove3",
    "EFF_Mission_get",      "EFF_get_Coins",
    "EFF_stamp1",           "EFF_stamp2",
    "EFF_stamp3",           "Bubble_Sum1",
    "Bubble_Sum2",          "Win Bubbles",
    "Positive Bubbles FX",  "Text_Sound",
    "BigBalloon",           "Box_get_reward",
    "Box_get_reward_start", "Effect_result_getCoin",
    "RoketEffect",          "Bone_Remove",
    "Propeller_Match",      "Propeller_Get",
};

bool musicOff() { return UserSaveData::getInstance()->getIsSoundOff(); }
bool effectsOff() { return UserSaveData::getInstance()->getIsNotiOff(); }

// An effect once, unless effect sounds are off.
int playEffect(const char* file) {
  if (effectsOff()) return 0;
  return engine::Audio::get().play(file, false, kEffectVolume);
}

}  // namespace

void GameSounds::Sound_Controll(bool) {
  engine::Audio::get().setVolume(backgroundMusicId_, musicOff() ? 0.0f : kMusicOnVolume);
}

void GameSounds::init_Sound() {
  for (const char* name : kPreloaded) engine::Audio::get().preload(std::string("sound/") + name + ".ogg");
}

void GameSounds::PlaySound_Background_Music(const std::string& name) {
  if (musicOff()) return;
  engine::Audio& audio = engine::Audio::get();
  if (audio.isPlaying(backgroundMusicId_)) audio.stop(backgroundMusicId_);
  backgroundMusicId_ = audio.playMusic(name + ".ogg", true, kMusicStartVolume);
}

void GameSounds::StopSound_Background_Music() { engine::Audio::get().stop(backgroundMusicId_); }

void GameSounds::PlaySound_Effect_Sound(const std::string& name) {
  if (effectsOff()) return;
  const std::int64_t now = engine::Clock::get().nowMs();
  std::string file = name + ".ogg";
  auto [it, inserted] = effectPlayTimes_.try_emplace(file, now);
  if (!inserted) {
    // A dropped repeat leaves the reference time where it was.
    if (now - it->second < kRepeatWindowMs) return;
    it->second = now;
  }
  engine::Audio::get().play(file, false, file == kCoinGet ? kCoinGetVolume : kEffectVolume);
}

void GameSounds::PlaySound_Effect_Sound_ForLineCrash() {
  if (effectsOff()) return;
  const std::int64_t now = engine::Clock::get().nowMs();
  if (now - lineCrashTime_ <= kLineCrashGapMs) return;
  lineCrashTime_ = now;
  engine::Audio::get().play("sound/Arrow_shot.ogg", false, kEffectVolume);
}

void GameSounds::PlaySound_Effect_Sound_For_GoldCharge() { playEffect("sound/EFF_get_Coins.ogg"); }

void GameSounds::PlaySound_Effect_Sound_For_GethiddenObj() { playEffect("sound/Boing.ogg"); }

void GameSounds::PlaySound_Effect_Sound_ForMakeBubble() { playEffect("sound/Bubble_Gun.ogg"); }

void GameSounds::PlaySound_Effect_Sound_ForLoopCoin() {
  if (effectsOff()) return;
  coinSoundId_ = engine::Audio::get().play("sound/Coin Loop.ogg", false, kEffectVolume);
}

void GameSounds::StopSound_Effect_Sound_ForLoopCoin() { engine::Audio::get().stop(coinSoundId_); }

// Effect sounds end by themselves; there is nothing to stop.
void GameSounds::StopSound_EffectSound() {}

}  // namespace dorvy

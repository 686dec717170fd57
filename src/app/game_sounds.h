// GameSounds: one background music at a time and effect sounds with a repeat filter, both under the player's two
// switches. Callers name a sound by its path without the extension. Owned by GameManager; windows, popups and
// effects reach it through GameCalls.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace dorvy {

class GameSounds {
 public:
  // Applies the music switch to the music that is playing.
  void Sound_Controll(bool on);
  // Loads the common effects so that their first play does not wait for the disk.
  void init_Sound();
  void PlaySound_Background_Music(const std::string& name);
  void StopSound_Background_Music();
  void PlaySound_Effect_Sound(const std::string& name);
  void PlaySound_Effect_Sound_ForLineCrash();
  void PlaySound_Effect_Sound_For_GoldCharge();
  void PlaySound_Effect_Sound_For_GethiddenObj();
  void PlaySound_Effect_Sound_ForMakeBubble();
  void PlaySound_Effect_Sound_ForLoopCoin();
  void StopSound_Effect_Sound_ForLoopCoin();
  void StopSound_EffectSound();

 private:
  // Last line-crash sound (ms), music and coin sound ids, last accepted play per effect file (ms).
  std::int64_t lineCrashTime_ = 0;
  int backgroundMusicId_ = 0;
  int coinSoundId_ = -1;
  std::unordered_map<std::string, std::int64_t> effectPlayTimes_;
};

}  // namespace dorvy

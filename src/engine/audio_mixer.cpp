// Audio on the sound device through SDL_mixer: effects on mixer channels, music on the mixer's one music stream.
#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The sound library that SDL plays through on Linux prints what it could not do (no card, no default device) to
// standard error, eight lines on a machine without sound. They go to the log instead; standard error keeps the one
// warning of ours that says the game plays silently. SDL loads the same library, so the handler is its too.
// NOLINTNEXTLINE(cert-dcl50-cpp): the library's handler type is a C variadic function
void soundLibraryToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  log("audio: the sound library says: {}:{} ({}) {}{}{}", file ? file : "", line, function ? function : "", text,
      err != 0 ? ": " : "", err != 0 ? snd_strerror(err) : "");
}

class MixerAudio : public Audio {
 public:
  ~MixerAudio() override { shutdown(); }

  bool init() override {
    if (open_) return true;
    snd_lib_error_set_handler(soundLibraryToLog);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      warn("audio: no sound device ({}); playing silently", SDL_GetError());
      return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
      warn("audio: cannot open the sound device ({}); playing silently", Mix_GetError());
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kChannels);
    owner_.assign(kChannels, 0);
    open_ = true;
    return true;
  }

  void shutdown() override {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    chunks_.clear();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
  }

  void preload(std::string_view path) override { chunk(path); }

  void unload(std::string_view path) override {
    auto it = chunks_.find(std::string(path));
    if (it == chunks_.end()) return;
    for (int ch = 0; ch < kChannels; ++ch) {
      if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    }
    if (it->second) Mix_FreeChunk(it->second);
    chunks_.erase(it);
  }

  int play(std::string_view path, bool loop, float volume) override {
    int id = nextId();
    Mix_Chunk* c = chunk(path);
    if (!c) return id;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return id;  // every channel busy: this one is not heard
    volume_.erase(owner_[static_cast<std::size_t>(ch)]);
    owner_[static_cast<std::size_t>(ch)] = id;
    volume_[id] = volume;
    Mix_Volume(ch, mixVolume(volume * master_));
    return id;
  }

  int playMusic(std::string_view path, bool loop, float volume) override {
    int id = nextId();
    stopMusic();
    std::string full = Files::get().fullPath(path);
    if (full.empty()) return id;
    music_ = Mix_LoadMUS(full.c_str());
    if (!music_) {
      warn("audio: cannot load {}: {}", path, Mix_GetError());
      return id;
    }
    musicVolume_ = volume;
    Mix_VolumeMusic(mixVolume(volume * master_));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
      warn("audio: cannot play {}: {}", path, Mix_GetError());
      return id;
    }
    musicId_ = id;
    return id;
  }

  void stopMusic() override {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicId_ = 0;
  }

  void stop(int id) override {
    if (id == 0 || !open_) return;
    if (id == musicId_) {
      stopMusic();
      return;
    }
    int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
    volume_.erase(id);
  }

  void stopAll() override {
    if (!open_) return;
    Mix_HaltChannel(-1);
    stopMusic();
    volume_.clear();
  }

  void pauseAll() override {
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
  }

  void resumeAll() override {
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }

  void setVolume(int id, float volume) override {
    if (!open_) return;
    if (id != 0 && id == musicId_) {
      musicVolume_ = volume;
      Mix_VolumeMusic(mixVolume(volume * master_));
      return;
    }
    int ch = channelOf(id);
    if (ch < 0) return;
    volume_[id] = volume;
    Mix_Volume(ch, mixVolume(volume * master_));
  }

  bool isPlaying(int id) const override {
    if (id == 0 || !open_) return false;
    if (id == musicId_) return Mix_PlayingMusic() != 0;
    return channelOf(id) >= 0;
  }

  void setMasterVolume(float v) override {
    master_ = std::clamp(v, 0.0f, 1.0f);
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch) {
      auto it = volume_.find(owner_[static_cast<std::size_t>(ch)]);
      if (it != volume_.end()) Mix_Volume(ch, mixVolume(it->second * master_));
    }
    Mix_VolumeMusic(mixVolume(musicVolume_ * master_));
  }

 private:
  // The channel still playing the effect with this id, or -1. A channel belongs to the last id started on it.
  int channelOf(int id) const {
    for (int ch = 0; ch < kChannels; ++ch) {
      if (owner_[static_cast<std::size_t>(ch)] == id) return Mix_Playing(ch) ? ch : -1;
    }
    return -1;
  }

  Mix_Chunk* chunk(std::string_view path) {
    if (!open_) return nullptr;
    std::string key(path);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    std::string full = Files::get().fullPath(path);
    if (full.empty()) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (!c) warn("audio: cannot load {}: {}", path, Mix_GetError());
    chunks_[key] = c;  // a broken file stays null and is not tried again
    return c;
  }

  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> owner_;
  std::unordered_map<int, float> volume_;
  Mix_Music* music_ = nullptr;
  int musicId_ = 0;
  float musicVolume_ = 1.0f;
  float master_ = 1.0f;
};

}  // namespace

std::unique_ptr<Audio> createDeviceAudio() { return std::make_unique<MixerAudio>(); }

}  // namespace engine

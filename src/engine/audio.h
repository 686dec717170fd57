// Sound effects and music from Ogg files. Ids are never 0 and never reused; stopping an unknown id does nothing.
// With no audio device everything is silent and nothing fails.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Audio {
 public:
  static Audio& get();
  virtual ~Audio() = default;

  // Opens the device. False (and silence) when there is none.
  virtual bool init() = 0;
  virtual void shutdown() = 0;

  virtual void preload(std::string_view path) = 0;
  virtual void unload(std::string_view path) = 0;
  // An effect on a channel of its own. Returns its id (never 0, never reused), even when nothing can be heard.
  virtual int play(std::string_view path, bool loop = false, float volume = 1.0f) = 0;
  // The one music stream: starting music replaces the music that was playing. Its id is stopped like any other.
  virtual int playMusic(std::string_view path, bool loop = true, float volume = 1.0f) = 0;
  virtual void stopMusic() = 0;
  virtual void stop(int id) = 0;
  virtual void stopAll() = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  virtual void setVolume(int id, float volume) = 0;
  virtual bool isPlaying(int id) const = 0;
  virtual void setMasterVolume(float v) = 0;

  // Replaces the process-wide audio (tests record, headless runs are silent).
  static void install(std::unique_ptr<Audio> audio);

 protected:
  // Ids count for the whole process, so that replacing the audio never brings an old id back.
  static int nextId();
};

// Audio from the sound device through SDL_mixer. init() fails when there is no device.
std::unique_ptr<Audio> createDeviceAudio();

// Plays nothing and fails at nothing: no device, headless runs. Looping sounds count as playing until stopped;
// the others end at once.
class SilentAudio : public Audio {
 public:
  bool init() override { return true; }
  void shutdown() override {
    loops_.clear();
    music_ = 0;
  }
  void preload(std::string_view) override {}
  void unload(std::string_view) override {}
  int play(std::string_view path, bool loop, float volume) override;
  int playMusic(std::string_view path, bool loop, float volume) override;
  void stopMusic() override;
  void stop(int id) override;
  void stopAll() override;
  void pauseAll() override { paused_ = true; }
  void resumeAll() override { paused_ = false; }
  void setVolume(int, float) override {}
  bool isPlaying(int id) const override;
  void setMasterVolume(float) override {}
  bool isPaused() const { return paused_; }

 private:
  std::vector<int> loops_;  // ids of looping effects and music still "playing"
  int music_ = 0;
  bool paused_ = false;
};

// Silent audio that remembers what was asked of it, for tests and playtest runs.
class RecordingAudio : public SilentAudio {
 public:
  struct Call {
    std::string what;  // "play", "music", "stop", "stopMusic", "stopAll", "pauseAll", "resumeAll", "volume", "preload"
    std::string path;  // the sound, for play, music and preload
    int id = 0;
    bool loop = false;
    float volume = 1.0f;  // for play, music and volume
  };
  int play(std::string_view path, bool loop, float volume) override;
  int playMusic(std::string_view path, bool loop, float volume) override;
  void stopMusic() override;
  void stop(int id) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;
  void setVolume(int id, float volume) override;
  void preload(std::string_view path) override;
  const std::vector<Call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace engine

// Sound effects and music from Ogg files. Ids are never 0 and never reused; stopping an unknown id does nothing.
// With no audio device everything is silent and nothing fails.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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
  virtual int play(std::string_view path, bool loop = false, float volume = 1.0f) = 0;
  virtual void stop(int id) = 0;
  virtual void stopAll() = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  virtual void setVolume(int id, float volume) = 0;
  virtual bool isPlaying(int id) const = 0;
  virtual void setMasterVolume(float v) = 0;

  // Replaces the process-wide audio (tests record, headless runs are silent).
  static void install(std::unique_ptr<Audio> audio);
};

}  // namespace engine

/*
 * Keeps the one process-wide audio object and implements the two variants that need no device.
 * Callers reach the object through Audio::get(), and install() swaps it. SilentAudio only tracks
 * ids, so that looping sounds count as playing until stopped. RecordingAudio runs the silent
 * behaviour first and then logs the call, so its ids and isPlaying() answers match those of
 * SilentAudio.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/files.h"

namespace engine {
namespace {

std::unique_ptr<Audio>& current() {
  // Built on first use and starting out silent, so get() has an object to return before anything
  // is installed.
  static std::unique_ptr<Audio> audio = std::make_unique<SilentAudio>();
  return audio;
}

}  // namespace

Audio& Audio::get() { return *current(); }

// The old object is shut down and then destroyed, so references from an earlier get() must not be
// kept. Null installs silence, and init() is not called here.
void Audio::install(std::unique_ptr<Audio> audio) {
  if (current()) current()->shutdown();
  current() = audio ? std::move(audio) : std::make_unique<SilentAudio>();
}

int Audio::nextId() {
  static int lastId = 0;
  // Incrementing first makes 1 the first id, leaving 0 free to mean none.
  return ++lastId;
}

// ---- SilentAudio ------------------------------------------------------------------------------------------------

int SilentAudio::play(std::string_view path, bool loop, float) {
  Files::get().fullPath(path);  // a missing sound is reported even when nothing is heard
  int id = nextId();
  if (loop) loops_.push_back(id);
  return id;
}

int SilentAudio::playMusic(std::string_view path, bool loop, float) {
  Files::get().fullPath(path);
  // Clears the old music even when the new one does not loop, since starting music replaces it.
  music_ = 0;
  int id = nextId();
  if (loop) music_ = id;
  return id;
}

void SilentAudio::stopMusic() { music_ = 0; }

void SilentAudio::stop(int id) {
  if (id == 0) return;
  if (id == music_) music_ = 0;
  std::erase(loops_, id);
}

void SilentAudio::stopAll() {
  loops_.clear();
  music_ = 0;
}

bool SilentAudio::isPlaying(int id) const {
  // Without the check for 0, id 0 would match music_ while no music plays.
  return id != 0 && (id == music_ || std::find(loops_.begin(), loops_.end(), id) != loops_.end());
}

// ---- RecordingAudio ---------------------------------------------------------------------------------------------

int RecordingAudio::play(std::string_view path, bool loop, float volume) {
  int id = SilentAudio::play(path, loop, volume);
  calls_.push_back({"play", std::string(path), id, loop, volume});
  return id;
}

int RecordingAudio::playMusic(std::string_view path, bool loop, float volume) {
  int id = SilentAudio::playMusic(path, loop, volume);
  calls_.push_back({"music", std::string(path), id, loop, volume});
  return id;
}

void RecordingAudio::stopMusic() {
  SilentAudio::stopMusic();
  calls_.push_back({"stopMusic", {}, 0, false});
}

void RecordingAudio::stop(int id) {
  SilentAudio::stop(id);
  // Logged even when the id is 0 or unknown.
  calls_.push_back({"stop", {}, id, false});
}

void RecordingAudio::stopAll() {
  SilentAudio::stopAll();
  calls_.push_back({"stopAll", {}, 0, false});
}

void RecordingAudio::pauseAll() {
  SilentAudio::pauseAll();
  calls_.push_back({"pauseAll", {}, 0, false});
}

void RecordingAudio::setVolume(int id, float volume) {
  SilentAudio::setVolume(id, volume);
  calls_.push_back({"volume", {}, id, false, volume});
}

void RecordingAudio::preload(std::string_view path) {
  SilentAudio::preload(path);
  calls_.push_back({"preload", std::string(path), 0, false});
}

void RecordingAudio::resumeAll() {
  SilentAudio::resumeAll();
  calls_.push_back({"resumeAll", {}, 0, false});
}

}  // namespace engine

// What the game asked of its host during a playtest run: named calls with their arguments, and the sounds it
// played (through the recording audio). `print calls` prints both.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"

namespace playtest {

class RecordingHost {
 public:
  struct Call {
    std::string name;
    std::vector<std::string> args;
  };

  static RecordingHost& get();

  void recordCall(std::string name, std::vector<std::string> args = {});
  const std::vector<Call>& calls() const { return calls_; }
  // The audio to install for the run; it stays installed across relaunches so that sounds accumulate.
  void setAudio(engine::RecordingAudio* audio) { audio_ = audio; }
  // One line of JSON: {"calls": [{"name", "args"}...], "sounds": [{"path", "loop"}...]}.
  std::string json() const;

 private:
  std::vector<Call> calls_;
  engine::RecordingAudio* audio_ = nullptr;
};

// Shorthand for the game's host implementations in playtest runs.
inline void recordCall(std::string name, std::vector<std::string> args = {}) {
  RecordingHost::get().recordCall(std::move(name), std::move(args));
}

}  // namespace playtest

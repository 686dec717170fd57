/*
 * Keeps host calls in one process-wide list, in call order, and joins them with the sounds read
 * from the audio recorder when JSON is asked for.
 */
#include "playtest/recording_host.h"

#include <nlohmann/json.hpp>

namespace playtest {

RecordingHost& RecordingHost::get() {
  static RecordingHost host;
  return host;
}

void RecordingHost::recordCall(std::string name, std::vector<std::string> args) {
  calls_.push_back({std::move(name), std::move(args)});
}

std::string RecordingHost::json() const {
  nlohmann::json calls = nlohmann::json::array();
  for (const Call& c : calls_) calls.push_back({{"name", c.name}, {"args", c.args}});
  nlohmann::json sounds = nlohmann::json::array();
  // With no recorder set, "sounds" is still written, as an empty array.
  if (audio_) {
    for (const auto& c : audio_->calls()) {
      if (c.what == "play" || c.what == "music")
        sounds.push_back({{"path", c.path}, {"loop", c.loop}, {"music", c.what == "music"}});
    }
  }
  // dump() throws if a recorded string is not valid UTF-8.
  return nlohmann::json{{"calls", calls}, {"sounds", sounds}}.dump();
}

}  // namespace playtest

/*
 * Answers each host call by appending it to a list and then handing it to an optional sink;
 * getLocaleInfo() also reports a locale back before it returns.
 */
#include "app/bridge/recording_bridge.h"

#include "app/bridge/host_callbacks.h"
#include "engine/platform.h"

namespace dorvy {

std::vector<RecordingBridge::Call> RecordingBridge::callsNamed(const std::string& name) const {
  std::vector<Call> out;
  for (const Call& c : calls_) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

bool RecordingBridge::getLocaleInfo() {
  if (!record("getLocaleInfo", {})) return false;
  if (onLocaleInfo) {
    onLocaleInfo();
  } else {
    hostcalls::fnCurrentCountry(engine::locale().language, engine::locale().country);
  }
  return true;
}

bool RecordingBridge::record(const char* name, std::vector<std::string> args) {
  if (refused.count(name)) return false;
  calls_.push_back({name, std::move(args)});
  // The sink gets a reference into calls_, which a later record() may move, so it must copy what
  // it keeps.
  if (sink_) sink_(calls_.back());
  return true;
}

}  // namespace dorvy

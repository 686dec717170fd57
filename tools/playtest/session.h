// One playtest run: the device it pretends to be, the save folder, and the game running in it. Every step of game
// time goes through step(), which also moves the injected clock, so the same script, seed and clock give the
// same run.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/clock.h"
#include "engine/platform.h"
#include "engine/render/texture.h"
#include "engine/settings.h"
#include "engine/types.h"

namespace engine {
class GlContext;
class Renderer;
}  // namespace engine

namespace playtest {

// A command that cannot do what it was asked; the runner reports it with the line and the seed.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// 2027-03-01T10:00:00 (UTC), the default device time.
inline constexpr std::int64_t kDefaultClock = 1803895200;

struct Device {
  engine::Size size{720, 1280};  // screen pixels
  std::uint32_t seed = 1;
  std::int64_t clock = kDefaultClock;  // seconds since 1970, UTC
  int utcOffset = 0;                   // seconds
  std::string zone;                    // a time zone name ("Europe/Berlin"); empty for the fixed offset
  engine::Locale locale;
};

// The device's clock: it moves only with the game's steps, in a fixed offset from UTC or in a time zone whose
// offset follows its own rules (daylight saving included).
class DeviceClock : public engine::ManualClock {
 public:
  using engine::ManualClock::ManualClock;
  int utcOffset(std::int64_t when) const override;
  void setZoned(bool on) { zoned_ = on; }

 private:
  bool zoned_ = false;
};

// "2027-03-01T10:00:00", optionally with "Z" or "+02:00", to seconds since 1970 and the offset.
bool parseClock(std::string_view text, std::int64_t& utc, int& offset);

class Session {
 public:
  explicit Session(std::filesystem::path package);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Device device;

  // ---- Storage --------------------------------------------------------------------------------------------------
  void setSaveDir(std::filesystem::path dir);
  const std::filesystem::path& saveDir() const { return saveDir_; }
  void setOverlay(std::filesystem::path dir);
  // Stored state: before launch it goes into the store the game will open; afterwards into the running store.
  void store(const std::function<void(engine::Settings&)>& change);

  // The device clock; a running game sees the new time at once.
  void setClock(std::int64_t utc, int offset);
  // The device's time zone by name; the game sees its offsets from then on.
  void setZone(const std::string& name);
  // A wall time of the device's zone ("2027-03-28T01:59:50" read as that zone's local time) in seconds since 1970.
  std::int64_t zoneToUtc(std::int64_t wallAsUtc) const;
  // The device time now (seconds since 1970, UTC), as the running game sees it.
  std::int64_t now() const { return clock_ ? clock_->now() : device.clock; }

  // ---- Life cycle -----------------------------------------------------------------------------------------------
  bool launched() const { return app_ != nullptr; }
  void launch();
  void relaunch();
  void away(double seconds);
  void wait(double seconds);
  // One fixed step of game time.
  void step();
  // Runs until `done` holds; fails as stuck after `maxSeconds` of game time.
  void runUntil(const std::function<bool()>& done, double maxSeconds, std::string_view what);
  void requireLaunched() const;

  // ---- Input and output -----------------------------------------------------------------------------------------
  void tap(engine::Vec2 design);
  void back();
  void shot(const std::filesystem::path& file);
  // The screen as a shot draws it.
  engine::Image capture();
  // Called after every step of game time (one observer; empty clears it).
  void onStep(std::function<void()> observer) { stepObserver_ = std::move(observer); }

  // The step now running, and since when (milliseconds of a steady clock; 0 between steps), for the watchdog.
  std::uint64_t stepCount() const { return steps_; }
  std::int64_t stepStartedMs() const { return stepStartedMs_.load(); }

 private:
  void applySearchPaths();
  void shutDownGame();

  std::filesystem::path package_;
  std::filesystem::path overlay_;
  std::filesystem::path saveDir_;
  bool ownSaveDir_ = false;
  std::unique_ptr<dorvy::AppDelegate> app_;
  DeviceClock* clock_ = nullptr;  // installed at the first launch; owned by engine::Clock
  std::unique_ptr<engine::GlContext> gl_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::uint64_t steps_ = 0;
  std::atomic<std::int64_t> stepStartedMs_{0};
  std::function<void()> stepObserver_;
};

}  // namespace playtest

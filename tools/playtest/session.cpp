/*
 * Runs the game inside this process and plays the device around it: save folder, clock, input and
 * an offscreen screen. The constructor installs the recording bridge and audio, launch builds the
 * app from the device settings, and shutDownGame takes it down again. Waiting, tapping and the
 * back key all let time pass through step, while away also moves the clock in one jump. Much of
 * the state sits in engine singletons shared by the whole process, so the order of setup and
 * teardown matters. The clock, once installed, is kept through a relaunch.
 */
#include "playtest/session.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/bridge/recording_bridge.h"
#include "app/player_state.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input_dispatcher.h"
#include "engine/random.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "playtest/recording_host.h"

namespace playtest {
namespace fs = std::filesystem;

namespace {

// Real time, not game time: it runs on while a step hangs and the device clock stands still.
std::int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool parseClock(std::string_view text, std::int64_t& utc, int& offset) {
  std::string s(text);
  std::tm tm{};
  int used = 0;
  // %n stores how many characters were read and is not counted among the 6 fields; what follows
  // them is the zone part.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                  &tm.tm_sec, &used) != 6) {
    return false;
  }
  std::string rest = s.substr(static_cast<std::size_t>(used));
  offset = 0;
  if (!rest.empty() && rest != "Z") {
    int h = 0, m = 0;
    char sign = 0;
    if (std::sscanf(rest.c_str(), "%c%2d:%2d", &sign, &h, &m) != 3 || (sign != '+' && sign != '-')) return false;
    // The sign covers the minutes too: "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
    offset = (sign == '-' ? -1 : 1) * (h * 3600 + m * 60);
  }
  // std::tm counts years from 1900 and months from 0, so 2027-03 becomes 127 and 2.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // timegm reads the fields as UTC, so the offset has to come off: 12:00:00+02:00 is 10:00:00 UTC.
  utc = static_cast<std::int64_t>(timegm(&tm)) - offset;
  return true;
}

Session::Session(fs::path package) : package_(std::move(package)) {
  std::string pattern = (fs::temp_directory_path() / "playtest-save-XXXXXX").string();
  // mkdtemp writes the final name over the X characters in place. If it fails, saveDir_ stays
  // empty and is not marked as owned, so nothing is deleted later.
  if (mkdtemp(pattern.data())) {
    saveDir_ = pattern;
    ownSaveDir_ = true;
  }
  // The host records what the game asks of it; scripts deliver its answers with `host`.
  dorvy::HostBridge::install(std::make_unique<dorvy::RecordingBridge>(
      [](const dorvy::RecordingBridge::Call& c) { recordCall(c.name, c.args); }));
  auto audio = std::make_unique<engine::RecordingAudio>();
  // The host gets only a raw pointer, taken before ownership moves to engine::Audio. The
  // destructor therefore clears it before it uninstalls the audio.
  RecordingHost::get().setAudio(audio.get());
  engine::Audio::install(std::move(audio));
}

Session::~Session() {
  shutDownGame();
  engine::TextureCache::get().clear();  // while their GL context still exists
  // The renderer was made with this context current, so it goes first.
  renderer_.reset();
  gl_.reset();
  RecordingHost::get().setAudio(nullptr);
  dorvy::HostBridge::install(nullptr);
  engine::Audio::install(nullptr);
  if (ownSaveDir_) {
    // With an error code remove_all reports a failure without throwing a filesystem error, which
    // would end the process if it left a destructor.
    std::error_code ec;
    fs::remove_all(saveDir_, ec);
  }
}

void Session::setSaveDir(fs::path dir) {
  if (launched()) throw CommandError("the save folder must be chosen before launch");
  // Only the temporary folder made by the constructor is deleted; a folder chosen by the caller is
  // left in place.
  if (ownSaveDir_) {
    std::error_code ec;
    fs::remove_all(saveDir_, ec);
    ownSaveDir_ = false;
  }
  saveDir_ = std::move(dir);
}

void Session::setOverlay(fs::path dir) {
  if (!fs::is_directory(dir)) throw CommandError("no such folder: " + dir.string());
  overlay_ = std::move(dir);
  applySearchPaths();
}

void Session::applySearchPaths() {
  std::vector<fs::path> paths;
  if (!overlay_.empty()) paths.push_back(overlay_);
  if (!package_.empty()) paths.push_back(package_);
  engine::Files::get().setSearchPaths(std::move(paths));
}

void Session::store(const std::function<void(engine::Settings&)>& change) {
  if (launched()) {
    change(engine::Settings::get());
    engine::Settings::get().flushNow();
    return;
  }
  // Before launch a short-lived store on the same folder takes the change. It is flushed to disk
  // so that launch finds it when it opens that folder.
  engine::Settings settings;
  if (!settings.open(saveDir_)) throw CommandError("cannot use the save folder " + saveDir_.string());
  change(settings);
  settings.flushNow();
}

int DeviceClock::utcOffset(std::int64_t when) const {
  // The real zone or the fixed offset, past this clock's own choice.
  return zoned_ ? engine::Clock::utcOffset(when)  // NOLINT(bugprone-parent-virtual-call)
                : engine::ManualClock::utcOffset(when);
}

void Session::setZone(const std::string& name) {
  device.zone = name;
  ::setenv("TZ", name.c_str(), 1);
  ::tzset();
  // Before the first launch there is no clock yet; launch then takes the choice from device.zone.
  if (clock_) clock_->setZoned(!name.empty());
}

std::int64_t Session::zoneToUtc(std::int64_t wallAsUtc) const {
  DeviceClock zone(0);
  zone.setZoned(true);
  // The offset at the guess; twice, so that a time just across a change finds the offset of its own side.
  std::int64_t utc = wallAsUtc - zone.utcOffset(wallAsUtc);
  // In Berlin on 2027-03-28 the clocks change at 01:00 UTC. For the wall time 01:59:50 the first
  // guess falls after the change and takes 7200, giving 23:59:50 UTC; the offset there is 3600, so
  // the second pass gives the right 00:59:50.
  utc = wallAsUtc - zone.utcOffset(utc);
  return utc;
}

void Session::setClock(std::int64_t utc, int offset) {
  // The device fields serve a first launch still to come; a clock already installed does not read
  // them again and is set directly.
  device.clock = utc;
  device.utcOffset = offset;
  if (clock_) {
    clock_->set(utc);
    clock_->setOffset(offset);
  }
}

void Session::launch() {
  if (launched()) throw CommandError("the game is running already (relaunch restarts it)");
  engine::Director::reset();
  engine::Director::get().setFrameSize(device.size);
  engine::Random::seedAll(device.seed);
  // The clock is made at the first launch only, so a relaunch goes on from the time reached
  // instead of falling back to device.clock.
  if (!clock_) {
    auto clock = std::make_unique<DeviceClock>(device.clock, device.utcOffset);
    clock->setZoned(!device.zone.empty());
    clock_ = clock.get();
    engine::Clock::install(std::move(clock));
  }
  engine::setLocale(device.locale);
  applySearchPaths();
  engine::Files::get().setWritableDir(saveDir_);
  engine::Settings::get().open(saveDir_);
  // A launch is a new process on a device: what the game keeps for the whole run is read again from the store.
  dorvy::player::resetForTests();
  app_ = std::make_unique<dorvy::AppDelegate>();
  if (!app_->launch()) {
    // Clears app_, so that launched() is false again and another launch can be tried.
    shutDownGame();
    throw CommandError("the game did not start");
  }
  step();
}

void Session::shutDownGame() {
  // Makes the call harmless when no game runs, which the destructor relies on.
  if (!app_) return;
  engine::Settings::get().close();
  engine::Director::reset();
  app_.reset();
}

void Session::relaunch() {
  requireLaunched();
  shutDownGame();
  launch();
}

void Session::away(double seconds) {
  requireLaunched();
  app_->enterBackground();
  // The time away passes in one jump without steps, so the game can notice it only from the clock
  // on its return.
  clock_->advance(seconds);
  app_->enterForeground();
  step();
}

void Session::wait(double seconds) {
  requireLaunched();
  // Rounded to the nearest whole step; less than half a step waits not at all.
  const long n = std::lround(seconds / engine::kStep);
  for (long i = 0; i < n; ++i) step();
}

void Session::step() {
  // Nonzero only around the engine's step and the clock's advance. It is back to 0 before the
  // observer runs, so the observer's own time is not counted as a hanging step.
  stepStartedMs_ = steadyMs();
  engine::Director::get().step();
  clock_->advance(engine::kStep);
  ++steps_;
  stepStartedMs_ = 0;
  if (stepObserver_) stepObserver_();
}

void Session::runUntil(const std::function<bool()>& done, double maxSeconds, std::string_view what) {
  requireLaunched();
  const long limit = std::lround(maxSeconds / engine::kStep);
  for (long i = 0; i < limit; ++i) {
    // Tested before stepping, so a condition that already holds costs no game time. The test after
    // the loop covers the last step.
    if (done()) return;
    step();
  }
  if (done()) return;
  throw CommandError("stuck: " + std::string(what) + " not reached in " + std::to_string(maxSeconds) +
                     " s of game time");
}

void Session::requireLaunched() const {
  if (!launched()) throw CommandError("the game is not running (launch first)");
}

void Session::tap(engine::Vec2 p) {
  requireLaunched();
  engine::InputDispatcher& input = engine::Director::get().input();
  input.touchBegan(0, p);
  // The step between press and release lets the game run with the finger down; a tap thus costs
  // two steps, as does back().
  step();
  input.touchEnded(0, p);
  step();
}

void Session::back() {
  requireLaunched();
  engine::Director::get().input().keyPressed(engine::Key::Back);
  step();
  engine::Director::get().input().keyReleased(engine::Key::Back);
  step();
}

// The first shot makes an offscreen GL context of the device's size; a headless run never needs one otherwise.
void Session::shot(const fs::path& file) {
  if (!capture().writePng(file)) throw CommandError("cannot write " + file.string());
}

engine::Image Session::capture() {
  requireLaunched();
  const int w = static_cast<int>(device.size.width);
  const int h = static_cast<int>(device.size.height);
  // The context is kept between shots and rebuilt only when the device's size has changed since.
  if (gl_ && (gl_->width() != w || gl_->height() != h)) {
    renderer_.reset();
    gl_.reset();
  }
  if (!gl_) {
    std::string error;
    gl_ = engine::GlContext::create(w, h, &error);
    if (!gl_) throw CommandError("no offscreen OpenGL ES 2 context for the shot: " + error);
    renderer_ = std::make_unique<engine::Renderer>();
  }
  gl_->makeCurrent();
  engine::Director& director = engine::Director::get();
  director.setFrameSize(device.size);
  director.setRenderer(renderer_.get());
  // Drawing does not go through step(), so a shot leaves the device clock and the step count as
  // they were.
  director.drawFrame();
  return renderer_->readPixels();
}

}  // namespace playtest

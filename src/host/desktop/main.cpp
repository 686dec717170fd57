// The game on the desktop: options, services, window, renderer and the frame loop.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "app/app_delegate.h"
#include "app/bridge/host_bridge.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/settings.h"
#include "host/desktop/desktop_bridge.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/game_window.h"
#include "host/desktop/package_dir.h"

namespace {

namespace fs = std::filesystem;
using dorvy::desktop::GameWindow;

constexpr engine::Size kDesignSize{720, 1280};
// The window's icon, also installed for the desktop entry.
constexpr const char* kIconPicture = "desktop/dorvy_icon.png";
// The log file in the state folder, and the size at which it becomes its one older copy ("dorvy.log.1").
constexpr const char* kLogFile = "dorvy.log";
constexpr std::uintmax_t kLogFileBytes = 1 << 20;

// A reason not to run, on standard error and in the log file.
int fail(const std::string& what) {
  engine::error("{}", what);
  return 1;
}

struct Options {
  std::string saveDir;
  std::string size;
  std::string lang;
  bool verbose = false;
};

// "450x800" to a size; zero when empty.
bool parseSize(const std::string& text, engine::Size& out) {
  if (text.empty()) return true;
  std::smatch m;
  if (!std::regex_match(text, m, std::regex(R"((\d{2,5})[xX](\d{2,5}))"))) return false;
  out = {std::stof(m[1]), std::stof(m[2])};
  return true;
}

// The language the system gives the game: LC_ALL overrides LANG, as for every program.
std::string systemLanguage() {
  for (const char* name : {"LC_ALL", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return "";
}

void startAudio() {
  auto device = engine::createDeviceAudio();
  if (device->init()) {
    engine::Audio::install(std::move(device));
  } else {
    engine::Audio::install(std::make_unique<engine::SilentAudio>());
  }
}

// The game's log goes to its file; standard error gets warnings and errors, or every line with --verbose. Without a
// file every line stays on standard error.
void startLog(bool verbose) {
  const fs::path file = dorvy::desktop::defaultStateDir() / kLogFile;
  if (!engine::openLogFile(file, kLogFileBytes, verbose)) {
    engine::warn("cannot write the log file {}; the log stays on standard error", file.string());
  }
}

int runGame(const Options& options) {
  startLog(options.verbose);
  engine::Size windowSize;
  if (!parseSize(options.size, windowSize)) return fail("--size takes WIDTHxHEIGHT, e.g. 450x800");

  std::string refused;
  fs::path package = dorvy::desktop::findPackage(dorvy::desktop::executableDir(), &refused);
  if (package.empty()) return fail(refused);
  engine::Files::get().setSearchPaths({package});

  engine::setLocale(engine::parseLocale(!options.lang.empty() ? options.lang : systemLanguage()));

  fs::path saveDir = options.saveDir.empty() ? dorvy::desktop::defaultSaveDir() : fs::path(options.saveDir);
  engine::Files::get().setWritableDir(saveDir);
  if (!engine::Settings::get().open(saveDir)) engine::warn("the game will not remember this session");

  std::string error;
  auto window = GameWindow::create("Dorvy", windowSize, kDesignSize, &error);
  if (!window) return fail(error);
  if (auto icon = engine::Files::get().readBytes(kIconPicture)) window->setIcon(*icon);
  startAudio();

  int status = 0;
  {
    engine::Renderer renderer;
    engine::Director::get().setRenderer(&renderer);
    engine::Director::get().setFrameSize(window->drawableSize());
    dorvy::HostBridge::install(std::make_unique<dorvy::desktop::DesktopBridge>());
    dorvy::AppDelegate app;
    if (app.launch()) {
      dorvy::desktop::DesktopBridge::answerLaunch();
      dorvy::desktop::DesktopHost(*window, app).run();
    } else {
      status = fail("the game could not start");
    }
    engine::Settings::get().close();
    engine::Director::reset();  // frees the scene and its textures while the GL context still exists
    engine::TextureCache::get().clear();
  }
  dorvy::HostBridge::install(nullptr);
  engine::Audio::install(std::make_unique<engine::SilentAudio>());
  window.reset();
  SDL_Quit();
  engine::closeLogFile();
  return status;
}

}  // namespace

// An exception that escapes ends the program with its message, which is what a tool run wants.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  CLI::App cli{"Dorvy, a match-3 puzzle game."};
  Options options;
  cli.add_option("--save-dir", options.saveDir, "Folder of the saved game (default: the XDG data folder)");
  cli.add_option("--size", options.size, "Window size in points, WIDTHxHEIGHT (default: fits the desktop)");
  cli.add_option("--lang", options.lang, "Language and region, e.g. de or de_DE (default: $LC_ALL or $LANG)");
  cli.add_flag("--verbose", options.verbose, "Copy every line of the log to standard error, not only warnings");
  cli.set_version_flag("--version", std::string("dorvy ") + DORVY_VERSION);
  CLI11_PARSE(cli, argc, argv);
  return runGame(options);
}

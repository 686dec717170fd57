// Fuzz target: the settings store on disk, and texts set from outside. The input, split at the first 0x01, is a
// store file and a text. Whatever the file holds, the store opens; the text is set under a key and under itself as a
// key, the flush goes through, and the store reopens from the written file with every value as it was set.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/settings.h"
#include "fuzz_check.h"

namespace {

// A folder of the run's own, removed at exit; in memory where the system has such a folder, as every write syncs.
struct Folder {
  std::filesystem::path path;
  Folder() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "settings-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& folder() {
  static const Folder dir;
  return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dorvy::fuzz::require;
  engine::setLogSink([](std::string_view) {});
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = in.find('\x01');
  const std::string_view file = in.substr(0, cut);
  const std::string_view text = cut == std::string_view::npos ? std::string_view() : in.substr(cut + 1);

  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) std::filesystem::remove(entry, ec);
  std::ofstream(folder() / "settings.json", std::ios::binary)
      .write(file.data(), static_cast<std::streamsize>(file.size()));

  std::map<std::string, engine::Settings::Value, std::less<>> before;
  {
    engine::Settings store;
    require(store.open(folder()), "the store opens whatever its file holds");
    store.setText("text", text);
    store.setText(text, text);
    store.setInt("count", static_cast<int>(size));
    store.flushNow();
    before = store.all();
  }
  engine::Settings again;
  require(again.open(folder()), "the written store opens");
  require(again.all() == before, "the written store reads back as it was set");
  return 0;
}

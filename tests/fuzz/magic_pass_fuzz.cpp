// Fuzz target: the stored season pass progress, as a damaged or edited save could hold it. Loading it over the
// shipped step table keeps every step, and what is saved after a load loads back to the same steps, except that a
// load may open one more locked step after a done one (each load opens at most one).
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/save_keys.h"
#include "engine/files.h"
#include "engine/settings.h"
#include "fuzz_check.h"

namespace {

struct StepState {
  int order, progress, state;
  bool freeTaken, goldTaken;
  bool operator==(const StepState&) const = default;
};

std::vector<StepState> steps(dorvy::GameData& data) {
  std::vector<StepState> out;
  for (int i = 1; i <= data.fnGetMagicPassInfoCount(); ++i) {
    if (const dorvy::tagMAGIC_PASS_REWARD* s = data.fnGetMagicPassInfo(i))
      out.push_back({s->order, s->progress, s->state, s->freeTaken, s->goldTaken});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dorvy::fuzz::require;
  static const bool ready = [] {
    engine::Files::get().setSearchPaths({DORVY_CONTENT_DIR});
    return true;
  }();
  (void)ready;
  engine::Settings& store = engine::Settings::get();
  store.setText(dorvy::SaveKeys::kMagicPassInfo, std::string(reinterpret_cast<const char*>(data), size));
  dorvy::GameData::resetForTests();
  dorvy::GameData& game = *dorvy::GameData::getShareGameData();
  game.fnMagicPassLoad();
  const int count = game.fnGetMagicPassInfoCount();
  require(count > 0, "the shipped step table is read");
  const std::vector<StepState> loaded = steps(game);
  require(static_cast<int>(loaded.size()) == count, "every step is still there");
  game.fnCurrentMagicPassInfo();
  game.fnLastRewardMagicPassInfo();

  game.fnMagicPassSave();
  dorvy::GameData::resetForTests();
  dorvy::GameData& again = *dorvy::GameData::getShareGameData();
  again.fnMagicPassLoad();
  const std::vector<StepState> reloaded = steps(again);
  require(reloaded.size() == loaded.size(), "saved progress loads back every step");
  int opened = 0;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    StepState a = loaded[i], b = reloaded[i];
    if (a.state != b.state) {
      require(a.state == dorvy::kMagicPassLocked && b.state == dorvy::kMagicPassCurrent, "a reload only opens steps");
      ++opened;
      a.state = b.state;
    }
    require(a == b, "saved progress loads back the same");
  }
  require(opened <= 1, "a reload opens at most one step");
  return 0;
}

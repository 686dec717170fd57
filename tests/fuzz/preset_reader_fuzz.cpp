// Fuzz target: the preset drop reader. Each column queue holds at most eleven drops, none of them 0.
#include <algorithm>
#include <cstdint>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dorvy;
  PresetQueues queues;
  for (auto& q : queues) q.assign(20, 9);  // the previous stage's leftovers must not survive
  readPresetText(std::string_view(reinterpret_cast<const char*>(data), size), queues);
  for (const auto& q : queues) {
    fuzz::require(q.size() <= kMapHeight, "at most one drop per row");
    fuzz::require(std::find(q.begin(), q.end(), 0) == q.end(), "no empty drops");
  }
  return 0;
}

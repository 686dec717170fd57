// Fuzz target: the tutorial reader's rules (every fall direction stored, no recount) over the three texts.
#include <cstdint>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dorvy;
  const fuzz::ThreeTexts texts = fuzz::splitThree(std::string_view(reinterpret_cast<const char*>(data), size));
  LevelSet set;
  set.mission.emplace();
  LevelReadRules rules;
  rules.filterGravity = false;
  readMidText(texts.part[0], set);
  readTopText(texts.part[1], set, rules);
  readBotText(texts.part[2], set, rules);
  fuzz::checkSet(set);
  return 0;
}

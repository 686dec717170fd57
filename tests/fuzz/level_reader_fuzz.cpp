// Fuzz target: the stage reader's three files (split at 0x01 bytes), the target recount, the size checks, and the
// writers on whatever was read. Also takes the input as an encrypted file image.
#include <cstdint>
#include <string>

#include "core/level_cipher.h"
#include "fuzz_check.h"
#include "level/level_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dorvy;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const fuzz::ThreeTexts texts = fuzz::splitThree(in);

  LevelSet set;
  set.mission.emplace();
  int problems = 0;
  LevelReadRules rules;
  rules.sizeProblem = [&problems](std::string_view) { ++problems; };
  readMidText(texts.part[0], set);
  readTopText(texts.part[1], set, rules);
  readBotText(texts.part[2], set, rules);
  recountTargets(set);
  fuzz::checkSet(set);

  // Whatever was read can be written, and the written text reads back within the same bounds.
  LevelSet again;
  again.mission.emplace();
  readMidText(writeMidText(set), again);
  readTopText(writeTopText(set), again);
  readBotText(writeBotText(set), again);
  fuzz::checkSet(again);

  LevelSet decoded;
  decoded.mission.emplace();
  const std::string plain =
      QZWXMLEncryptHelper::_instance.decodeText(data ? std::span(data, size) : std::span<const std::uint8_t>());
  readMidText(plain, decoded);
  readTopText(plain, decoded);
  fuzz::checkSet(decoded);
  return 0;
}

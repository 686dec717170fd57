// Fuzz target: the remote-config gift text, which arrives from outside. Whatever it holds, the parse either gives
// seven fields or none, and a gift written back in the canonical form reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/remote_gift.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dorvy::fuzz::require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto gift = dorvy::parseRemoteGift(text);
  if (!gift) return 0;
  const std::string again = std::to_string(gift->version) + "_" + std::to_string(gift->kind1) + "_" +
                            std::to_string(gift->count1) + "_" + std::to_string(gift->kind2) + "_" +
                            std::to_string(gift->count2) + "_" + std::to_string(gift->titleText) + "_" +
                            std::to_string(gift->bodyText);
  const auto reread = dorvy::parseRemoteGift(again);
  require(reread.has_value(), "a parsed gift written back still parses");
  require(*reread == *gift, "a parsed gift written back reads the same");
  return 0;
}

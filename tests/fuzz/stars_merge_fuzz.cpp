// Fuzz target: merging a saved game's stars string into the local one. The input is the server text; its first
// byte picks how many stages the local player has cleared, so both sides vary.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/user_save_data.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dorvy::fuzz::require;
  constexpr std::size_t kStages = dorvy::UserSaveData::kStageCount;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::size_t cleared = in.empty() ? 0 : (std::size_t{static_cast<unsigned char>(in[0])} * 13) % (kStages + 1);
  const std::string_view server = in.empty() ? in : in.substr(1);

  // A consistent local string: a run of cleared stages with 1..3 stars, then '0'.
  std::string local(dorvy::UserSaveData::kPaddedLength, '0');
  for (std::size_t i = 0; i < cleared; ++i) local[i] = static_cast<char>('1' + (i * 7 + size) % 3);
  const std::string before = local;

  dorvy::mergeServerStars(local, server);

  require(local.size() == before.size(), "length kept");
  bool gap = false;
  for (std::size_t i = 0; i < local.size(); ++i) {
    const char c = local[i];
    require(c >= '0' && c <= '3', "every position a digit 0..3");
    require(c >= before[i], "local stars never lowered");
    if (i >= server.size() || i >= kStages) require(c == before[i], "positions beyond the payload kept");
    if (i < kStages) {
      if (gap) require(c == '0', "nothing cleared after an uncleared stage");
      if (c == '0') gap = true;
    }
    if (i < server.size() && i < kStages && c > before[i]) {
      require(c == server[i] || (c == '3' && server[i] > '3' && server[i] <= '9'), "raised only to the server's digit");
    }
  }

  // A second merge of the same payload changes nothing.
  const std::string once = local;
  dorvy::mergeServerStars(local, server);
  require(local == once, "merge is idempotent");
  return 0;
}

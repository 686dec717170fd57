// The remote-config gift text: decimal integers separated by "_" (a run of separators counts as one): version, two
// item kinds with their counts, and the title and body text indexes of the gift popup.
#pragma once

#include <optional>
#include <string_view>

namespace dorvy {

struct RemoteGift {
  int version = 0;
  int kind1 = 0, count1 = 0;
  int kind2 = 0, count2 = 0;
  int titleText = 0, bodyText = 0;
  bool operator==(const RemoteGift&) const = default;
};

// The gift, or nothing when fewer than seven fields are present or one of the seven is beyond the int range. Each
// field reads its leading digits (else 0); fields after the seventh are ignored.
std::optional<RemoteGift> parseRemoteGift(std::string_view text);

}  // namespace dorvy

/*
 * Splits the remote gift text at its underscores, reads up to seven integers and hands them over
 * in field order, or refuses the whole gift.
 */
#include "app/remote_gift.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/log.h"

namespace dorvy {

std::optional<RemoteGift> parseRemoteGift(std::string_view text) {
  std::vector<int> fields;
  std::size_t i = 0;
  // Stopping at seven means an eighth field is never read, so it cannot cause a range refusal.
  while (i < text.size() && fields.size() < 7) {
    if (text[i] == '_') {
      ++i;
      continue;
    }
    const std::size_t end = text.find('_', i);
    const std::string field(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // field.
    errno = 0;
    const long long n = std::strtoll(field.c_str(), nullptr, 10);
    if (errno == ERANGE || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      // Narrowed, a huge version would become an unrelated one, stored and blocking the gifts after it.
      engine::log("remote gift: field {} ({}) is beyond the int range; the gift is refused", fields.size() + 1, field);
      return std::nullopt;
    }
    fields.push_back(static_cast<int>(n));
    // The index stays on the separator, which the next pass skips.
    i = end == std::string_view::npos ? text.size() : end;
  }
  if (fields.size() < 7) return std::nullopt;
  return RemoteGift{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

}  // namespace dorvy

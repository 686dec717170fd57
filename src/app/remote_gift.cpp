#include "app/remote_gift.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace dorvy {

std::optional<RemoteGift> parseRemoteGift(std::string_view text) {
  std::vector<int> fields;
  std::size_t i = 0;
  while (i < text.size() && fields.size() < 7) {
    if (text[i] == '_') {
      ++i;
      continue;
    }
    const std::size_t end = text.find('_', i);
    const std::string field(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    fields.push_back(static_cast<int>(std::strtol(field.c_str(), nullptr, 10)));
    i = end == std::string_view::npos ? text.size() : end;
  }
  if (fields.size() < 7) return std::nullopt;
  return RemoteGift{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

}  // namespace dorvy

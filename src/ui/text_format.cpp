#include "ui/text_format.h"

#include <cctype>

namespace dorvy {

std::string fillIntegers(std::string_view format, std::initializer_list<long long> values) {
  std::string out;
  out.reserve(format.size() + 8);
  auto next = values.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // %d, %0Nd or %Nd with a width of at most two digits.
    std::size_t j = i + 1;
    const bool zero = j < format.size() && format[j] == '0';
    if (zero) ++j;
    int width = 0;
    std::size_t digits = 0;
    while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && digits < 2) {
      width = width * 10 + (format[j] - '0');
      ++j;
      ++digits;
    }
    if (j >= format.size() || format[j] != 'd' || next == values.end()) {
      out += c;
      continue;
    }
    std::string number = std::to_string(*next++);
    const bool negative = !number.empty() && number[0] == '-';
    std::string body = negative ? number.substr(1) : number;
    const int pad = width - static_cast<int>(number.size());
    if (pad > 0) {
      if (zero) {
        body.insert(0, static_cast<std::size_t>(pad), '0');
      } else {
        out.append(static_cast<std::size_t>(pad), ' ');
      }
    }
    out += negative ? "-" + body : body;
    i = j;
  }
  return out;
}

}  // namespace dorvy

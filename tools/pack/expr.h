// Arithmetic for the parameters of a numbered frame series: numbers, named variables, + - * / ^, parentheses,
// and sin, cos (degrees), abs, min, max, mix(a, b, t), clamp(x, lo, hi), floor, round.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pack {

using Variables = std::map<std::string, double, std::less<>>;

class ExprError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

double evaluate(std::string_view expression, const Variables& variables);
// Shortest decimal text for SVG attributes: "12", "0.25", "-3.1416".
std::string formatNumber(double value);

}  // namespace pack

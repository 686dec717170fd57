/*
 * Computes the value of an arithmetic expression in one pass over its text, without building a
 * tree. Each precedence level is a method that calls the next tighter one and combines the results
 * as they return; parentheses and function arguments start again at the loosest level. The methods
 * share one read position, which only moves forward.
 */
#include "expr.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pack {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Recursive descent over: sum := product (('+'|'-') product)*; product := power (('*'|'/') power)*;
// power := unary ('^' power)?; unary := '-' unary | atom; atom := number | name | name '(' args ')' | '(' sum ')'.
class Parser {
 public:
  Parser(std::string_view text, const Variables& vars) : text_(text), vars_(vars) {}

  double parse() {
    double value = sum();
    skipSpace();
    // Text left after a complete sum is an error: "2 3" stops at the 3.
    if (pos_ != text_.size()) fail("unexpected '" + std::string(1, text_[pos_]) + "'");
    return value;
  }

 private:
  [[noreturn]] void fail(const std::string& message) { throw ExprError(message + " in '" + std::string(text_) + "'"); }
  void skipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool eat(char c) {
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // The loop groups from the left: 10 - 4 - 3 is 3.
  double sum() {
    double value = product();
    for (;;) {
      if (eat('+'))
        value += product();
      else if (eat('-'))
        value -= product();
      else
        return value;
    }
  }
  double product() {
    double value = power();
    for (;;) {
      if (eat('*'))
        value *= power();
      else if (eat('/'))
        value /= power();
      else
        return value;
    }
  }
  // Recursing on the right side groups from the right: 2^3^2 is 2^9 = 512. The base is a unary, so
  // a minus binds tighter than the power: -2^2 is 4.
  double power() {
    double base = unary();
    return eat('^') ? std::pow(base, power()) : base;
  }
  double unary() { return eat('-') ? -unary() : atom(); }
  double atom() {
    skipSpace();
    if (eat('(')) {
      double value = sum();
      if (!eat(')')) fail("missing ')'");
      return value;
    }
    if (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) {
      std::size_t start = pos_;
      while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
        ++pos_;
      return std::stod(std::string(text_.substr(start, pos_ - start)));
    }
    std::size_t start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
    if (start == pos_) fail(pos_ < text_.size() ? "unexpected '" + std::string(1, text_[pos_]) + "'" : "missing value");
    std::string name(text_.substr(start, pos_ - start));
    // A name before a parenthesis is a function, even if a variable shares it.
    if (eat('(')) return call(name);
    auto it = vars_.find(name);
    if (it == vars_.end()) fail("unknown name '" + name + "'");
    return it->second;
  }
  double call(const std::string& name) {
    std::vector<double> args;
    if (!eat(')')) {
      do args.push_back(sum());
      while (eat(','));
      if (!eat(')')) fail("missing ')'");
    }
    // Runs before the comma operator reaches args[...], so a wrong count throws before an element
    // is read.
    auto need = [&](std::size_t n) {
      if (args.size() != n) fail(name + " takes " + std::to_string(n) + " values");
    };
    if (name == "sin") return need(1), std::sin(args[0] * kDegree);
    if (name == "cos") return need(1), std::cos(args[0] * kDegree);
    if (name == "abs") return need(1), std::fabs(args[0]);
    if (name == "floor") return need(1), std::floor(args[0]);
    if (name == "round") return need(1), std::round(args[0]);
    if (name == "min") return need(2), std::fmin(args[0], args[1]);
    if (name == "max") return need(2), std::fmax(args[0], args[1]);
    // t is not limited to 0..1: mix(10, 20, 1.5) is 25.
    if (name == "mix") return need(3), args[0] + (args[1] - args[0]) * args[2];
    // The upper bound is applied last and wins if the bounds cross.
    if (name == "clamp") return need(3), std::fmin(std::fmax(args[0], args[1]), args[2]);
    fail("unknown function '" + name + "'");
  }

  // The text and variables are borrowed and must outlive the parser.
  std::string_view text_;
  const Variables& vars_;
  std::size_t pos_ = 0;
};

}  // namespace

double evaluate(std::string_view expression, const Variables& variables) {
  return Parser(expression, variables).parse();
}

std::string formatNumber(double value) {
  // Without this, a tiny negative such as -0.00003 would come out as "-0".
  if (std::fabs(value) < 5e-5) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  // The decimal point stops the trimming, so 100.0000 becomes "100." and then "100", keeping its
  // own zeros.
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace pack

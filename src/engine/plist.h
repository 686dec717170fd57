// Property lists: the XML key-value files that describe sprite sheets and particle systems. A parsed file is a
// ValueMap; particle systems can be built from one that was parsed once and cached.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct Value;
using ValueMap = std::map<std::string, Value, std::less<>>;
using ValueVector = std::vector<Value>;

struct Value {
  std::variant<std::monostate, bool, int, double, std::string, ValueVector, ValueMap> v;

  Value() = default;
  template <class T>
  Value(T x) : v(std::move(x)) {}  // NOLINT(google-explicit-constructor)

  bool isNull() const { return v.index() == 0; }
  // Lenient readers: numbers convert, text parses, anything else gives the fallback.
  bool asBool(bool fallback = false) const;
  int asInt(int fallback = 0) const;
  double asDouble(double fallback = 0) const;
  float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
  std::string asString() const;
  const ValueMap* asMap() const { return std::get_if<ValueMap>(&v); }
  const ValueVector* asVector() const { return std::get_if<ValueVector>(&v); }
};

// Looks up a key; a missing key gives a null value.
const Value& valueAt(const ValueMap& map, std::string_view key);

// Parses plist XML text. Null (and a log line naming `origin` and the line) on malformed input.
std::optional<ValueMap> parsePlist(std::string_view xml, std::string_view origin = "plist");
// Reads a package file through Files.
std::optional<ValueMap> readPlist(std::string_view file);
std::string writePlist(const ValueMap& map);

}  // namespace engine

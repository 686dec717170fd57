/*
 * Turns property-list XML into a tree of Value objects and back into text. Reading goes from file
 * to text to a pugixml document, which parseDict and parseNode then walk, calling each other for
 * nested containers; writing mirrors this with writeMap and writeValue. Conversion between types
 * waits until a caller asks a Value for one. A file that can't be read or parsed gives nullopt,
 * while an unknown element inside a well-formed file just becomes a null Value.
 */
#include "engine/plist.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/types.h"

namespace engine {
namespace {

// Static, so that valueAt can hand out a reference that outlives its call.
const Value& nullValue() {
  static const Value v;
  return v;
}

// The result points into the caller's text and must not outlive it. The casts matter: isspace is
// undefined for a negative char, which UTF-8 bytes can be.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

Value parseNode(const pugi::xml_node& node);

// Pairs each key with the next element that isn't a key. Of two keys in a row the second wins, and
// a value with no key before it is dropped: key a, key b, integer 1 gives only b = 1.
ValueMap parseDict(const pugi::xml_node& dict) {
  ValueMap map;
  std::string key;
  bool haveKey = false;
  for (const pugi::xml_node& child : dict.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) == "key") {
      key = child.text().get();
      haveKey = true;
    } else if (haveKey) {
      // Assigning through the index lets a later duplicate key replace the earlier value.
      map[key] = parseNode(child);
      haveKey = false;
    }
  }
  return map;
}

// An unknown element gives a null Value that still fills its key or array slot, so later array
// items keep their index.
Value parseNode(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  if (name == "dict") return parseDict(node);
  if (name == "array") {
    ValueVector items;
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() == pugi::node_element) items.push_back(parseNode(child));
    }
    return items;
  }
  // Dates and data stay as their raw text, so the base64 of a data element is not decoded here.
  if (name == "string" || name == "date" || name == "data") return std::string(node.text().get());
  if (name == "integer") {
    // Beyond the int range, the nearest end of it.
    const long long n = std::strtoll(node.text().get(), nullptr, 10);
    // strtoll stops at the ends of long long, so even a longer run of digits keeps its sign and
    // clamps to the right end. Text without digits gives 0.
    return Value(static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)));
  }
  if (name == "real") return Value(std::strtod(node.text().get(), nullptr));
  if (name == "true") return Value(true);
  if (name == "false") return Value(false);
  return {};
}

void writeValue(std::ostringstream& out, const Value& value, int depth);

void indent(std::ostringstream& out, int depth) {
  for (int i = 0; i < depth; ++i) out << "  ";
}

// A single pass over the input, so the ampersands it adds are not escaped again. Quotes can stay,
// because the result only goes between tags and never into an attribute.
std::string escaped(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      default:
        r += c;
    }
  }
  return r;
}

// ValueMap is ordered, so keys come out sorted and equal maps give equal text, whatever the order
// in the source file.
void writeMap(std::ostringstream& out, const ValueMap& map, int depth) {
  indent(out, depth);
  out << "<dict>\n";
  for (const auto& [key, value] : map) {
    indent(out, depth + 1);
    out << "<key>" << escaped(key) << "</key>\n";
    writeValue(out, value, depth + 1);
  }
  indent(out, depth);
  out << "</dict>\n";
}

// Maps return before the indent because writeMap does its own. A null Value falls through to the
// last branch and is written as an empty string, so it reads back as text and not as null.
void writeValue(std::ostringstream& out, const Value& value, int depth) {
  if (const ValueMap* m = value.asMap()) {
    writeMap(out, *m, depth);
    return;
  }
  indent(out, depth);
  if (const ValueVector* items = value.asVector()) {
    out << "<array>\n";
    for (const Value& item : *items) writeValue(out, item, depth + 1);
    indent(out, depth);
    out << "</array>\n";
  } else if (const bool* b = std::get_if<bool>(&value.v)) {
    out << (*b ? "<true/>" : "<false/>") << "\n";
  } else if (const int* i = std::get_if<int>(&value.v)) {
    out << "<integer>" << *i << "</integer>\n";
  } else if (const double* d = std::get_if<double>(&value.v)) {
    // fmt writes the shortest digits that read back as the same double, so 0.1 stays 0.1.
    out << "<real>" << fmt::format("{}", *d) << "</real>\n";
  } else {
    out << "<string>" << escaped(value.asString()) << "</string>\n";
  }
}

}  // namespace

// The words are matched in lower case only. Other text counts by its leading number, so "0.5" is
// true and "0.0" false; text with neither, such as "True", gives the fallback. Empty text is
// false, not the fallback.
bool Value::asBool(bool fallback) const {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  if (const int* i = std::get_if<int>(&v)) return *i != 0;
  if (const double* d = std::get_if<double>(&v)) return *d != 0;
  if (const std::string* s = std::get_if<std::string>(&v)) {
    const std::string_view t = trim(*s);
    if (t == "true" || t == "yes" || t == "1") return true;
    if (t == "false" || t == "no" || t.empty()) return false;
    // strtod needs a terminated string, which a trimmed view is not.
    const std::string copy(t);
    char* stop = nullptr;
    const double d = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str()) return d != 0;
  }
  return fallback;
}

// Text needs only to begin with a number: "12px" gives 12 and "3.7" gives 3.
int Value::asInt(int fallback) const {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const double* d = std::get_if<double>(&v)) return saturatingInt(*d, fallback);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const std::string* s = std::get_if<std::string>(&v)) {
    const std::string_view t = trim(*s);
    int r = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), r);
    // What from_chars refuses goes on to strtod: a leading plus sign, ".5", or a whole number
    // beyond int.
    if (ec == std::errc() && end != t.data()) return r;
    char* stop = nullptr;
    const std::string copy(t);
    const double d = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str()) return saturatingInt(d, fallback);
  }
  return fallback;
}

// As in asInt, a leading number is enough. Empty text gives the fallback here, unlike in asBool.
double Value::asDouble(double fallback) const {
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const std::string* s = std::get_if<std::string>(&v)) {
    const std::string copy(trim(*s));
    char* stop = nullptr;
    const double d = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str()) return d;
  }
  return fallback;
}

// Null, arrays and maps give an empty string, so a caller can't tell them from empty text.
std::string Value::asString() const {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&v)) return fmt::format("{}", *d);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  return {};
}

// The reference points into the map and lasts only as long as that entry. Since a missing key
// gives a null Value, a reader can be chained directly: asInt(5) on it gives 5.
const Value& valueAt(const ValueMap& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullValue() : it->second;
}

std::optional<ValueMap> parsePlist(std::string_view xml, std::string_view origin) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    // Keeps the iterator below within the text, whatever offset the parser reports.
    const std::size_t offset = std::min(static_cast<std::size_t>(result.offset), xml.size());
    const auto line = 1 + std::count(xml.begin(), xml.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    log("{}:{}: malformed property list: {}", origin, line, result.description());
    return std::nullopt;
  }
  pugi::xml_node root = doc.child("plist");
  // A bare dict without the plist wrapper is accepted too. With the wrapper, only a dict directly
  // inside it counts.
  pugi::xml_node dict = root ? root.child("dict") : doc.child("dict");
  if (!dict) {
    log("{}: a property list needs a <dict> at its top", origin);
    return std::nullopt;
  }
  return parseDict(dict);
}

// A file that can't be found and one that is found but can't be read are reported separately. The
// file name is passed on as the origin, so parse errors name it.
std::optional<ValueMap> readPlist(std::string_view file) {
  const std::string path = Files::get().fullPath(file);
  if (path.empty()) {
    reportMissing("file", file);
    return std::nullopt;
  }
  const std::optional<std::string> text = readWholeFile(path);
  if (!text) {
    log("cannot read '{}'", file);
    return std::nullopt;
  }
  return parsePlist(*text, file);
}

// Reading the result back keeps integers, reals and booleans apart, but what was a date or data
// element returns as a string.
std::string writePlist(const ValueMap& map) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<plist version=\"1.0\">\n";
  writeMap(out, map, 0);
  out << "</plist>\n";
  return out.str();
}

}  // namespace engine

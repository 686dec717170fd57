/*
 * Checks reading and writing of plist text and the conversions of the Values it yields. One sample
 * is parsed, written and parsed again; tables of Values then show what each reader returns for odd
 * input; malformed text must give no map and log where it went wrong.
 */
#include "engine/plist.h"

#include <climits>
#include <limits>
#include <utility>

#include "render_fixture.h"

namespace engine::test {
namespace {

// The ampersand has to be unescaped on reading and escaped again on writing, and {1,2} has to stay
// a plain string.
constexpr const char* kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>name</key><string>reef &amp; sand</string>
  <key>count</key><integer>42</integer>
  <key>speed</key><real>1.5</real>
  <key>loop</key><true/>
  <key>list</key><array><integer>1</integer><string>two</string><false/></array>
  <key>nested</key><dict><key>x</key><string>{1,2}</string></dict>
</dict>
</plist>)";

TEST(Plist, ParsesEveryKindAndWritesItBack) {
  const std::optional<ValueMap> map = parsePlist(kSample);
  ASSERT_TRUE(map);
  EXPECT_EQ(valueAt(*map, "name").asString(), "reef & sand");
  EXPECT_EQ(valueAt(*map, "count").asInt(), 42);
  EXPECT_DOUBLE_EQ(valueAt(*map, "speed").asDouble(), 1.5);
  EXPECT_TRUE(valueAt(*map, "loop").asBool());
  ASSERT_TRUE(valueAt(*map, "list").asVector());
  EXPECT_EQ(valueAt(*map, "list").asVector()->size(), 3u);
  EXPECT_EQ(valueAt(*valueAt(*map, "nested").asMap(), "x").asString(), "{1,2}");
  EXPECT_TRUE(valueAt(*map, "absent").isNull());

  const std::optional<ValueMap> again = parsePlist(writePlist(*map));
  ASSERT_TRUE(again);
  // Compares the written texts, so a value lost or altered on the second trip shows.
  EXPECT_EQ(writePlist(*again), writePlist(*map));
  EXPECT_EQ(valueAt(*again, "name").asString(), "reef & sand");
  EXPECT_EQ(valueAt(*again, "speed").asFloat(), 1.5f);
}

TEST(Plist, ValueReadersAreLenient) {
  // Expected results when the fallbacks are false for asBool and 7 for the numbers. No input holds
  // a 7, so a 7 can only be the fallback. Spaces are skipped for numbers but kept in the string,
  // and 3.9 is cut to 3, not rounded.
  struct Case {
    Value value;
    bool b;
    int i;
    double d;
    std::string s;
  };
  const Case cases[] = {
      {Value(std::string(" 12 ")), true, 12, 12.0, " 12 "},
      {Value(std::string("2.75")), true, 2, 2.75, "2.75"},
      {Value(std::string("true")), true, 7, 7.0, "true"},  // no number: the fallbacks
      {Value(3.9), true, 3, 3.9, "3.9"},
      {Value(0), false, 0, 0.0, "0"},
      {Value(true), true, 1, 1.0, "true"},
      {Value(), false, 7, 7.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(c.value.asBool(false), c.b);
    EXPECT_EQ(c.value.asInt(7), c.i);
    EXPECT_DOUBLE_EQ(c.value.asDouble(7), c.d);
    EXPECT_EQ(c.value.asString(), c.s);
  }
}

// Numbers beyond the int range read as its nearest end, and what is not a number as the fallback.
TEST(Plist, IntReadersSaturate) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Converting an out-of-range double to int is undefined in C++, so the limits must be applied
  // before the cast. 2147483646.9 is still in range and just loses its fraction.
  const std::pair<Value, int> cases[] = {
      {Value(1e300), INT_MAX},
      {Value(-kInf), INT_MIN},
      {Value(std::numeric_limits<double>::quiet_NaN()), 7},
      {Value(std::string("99999999999")), INT_MAX},
      {Value(std::string("-inf")), INT_MIN},
      {Value(std::string("nan")), 7},
      {Value(-2147483648.5), INT_MIN},
      {Value(2147483646.9), 2147483646},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value.asString());
    EXPECT_EQ(value.asInt(7), expected);
  }
  const auto map = parsePlist(
      "<plist><dict><key>big</key><integer>99999999999</integer><key>low</key><integer>-99999999999</integer>"
      "</dict></plist>");
  ASSERT_TRUE(map);
  EXPECT_EQ(valueAt(*map, "big").asInt(), INT_MAX);
  EXPECT_EQ(valueAt(*map, "low").asInt(), INT_MIN);
}

TEST(Plist, MalformedTextGivesNullAndNamesTheLine) {
  std::vector<std::string> lines;
  setLogSink([&](std::string_view l) { lines.emplace_back(l); });
  // The string is closed by the wrong tag on the fourth line, hence the :4 below. The next text is
  // well formed, but its top value is an array, not a dictionary.
  EXPECT_FALSE(parsePlist("<plist>\n<dict>\n<key>a</key>\n<string>x</dict>", "sheets/bad.plist"));
  EXPECT_FALSE(parsePlist("<plist><array/></plist>", "sheets/flat.plist"));
  // The sink refers to the local lines, so it is removed before ASSERT_EQ, which may leave the
  // test early.
  setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("sheets/bad.plist:4"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("sheets/flat.plist"), std::string::npos);
}

}  // namespace
}  // namespace engine::test

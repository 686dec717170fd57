/*
 * Checks how a particle description becomes a ParticleConfig, both from plist text and from a
 * ValueMap built in code. Text goes through parsePlist first, and fromValueMap then does the same
 * work for both sources. A map it cannot use gives an empty result and a log line, which the
 * second test catches with a log sink.
 */
#include "engine/particles/particle_config.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace engine {
namespace {

// The text leaves out emissionRate and the red, green and blue of the finish colour, so it also
// covers derived and default values. The XML declaration follows the opening parenthesis directly
// because nothing may stand before it.
constexpr const char* kBubbles = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>angle</key><real>90</real><key>angleVariance</key><real>12</real>
  <key>speed</key><real>60</real><key>speedVariance</key><real>20</real>
  <key>gravityx</key><real>3</real><key>gravityy</key><real>25</real>
  <key>particleLifespan</key><real>4</real><key>particleLifespanVariance</key><real>1</real>
  <key>startParticleSize</key><real>18</real><key>finishParticleSize</key><real>-1</real>
  <key>startColorRed</key><real>0.8</real><key>startColorGreen</key><real>0.9</real>
  <key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>0.7</real>
  <key>startColorVarianceAlpha</key><real>0.2</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>sourcePositionVariancex</key><real>200</real><key>sourcePositionVariancey</key><real>5</real>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>
  <key>textureFileName</key><string>fx_bubble.png</string>
</dict></plist>)";

TEST(ParticleConfig, ReadsParticleDesignerKeys) {
  const auto map = parsePlist(kBubbles, "bubbles");
  ASSERT_TRUE(map);
  const auto c = ParticleConfig::fromValueMap(*map);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->maxParticles, 40);
  // The -1 in the text is a marker, not a length of time. The same holds for the finish size
  // below, which then follows the start size.
  EXPECT_EQ(c->duration, kDurationInfinity);
  EXPECT_EQ(c->mode, EmitterMode::Gravity);
  EXPECT_FLOAT_EQ(c->angleVariance, 12);
  EXPECT_EQ(c->gravity, (Vec2{3, 25}));
  EXPECT_EQ(c->positionVariance, (Vec2{200, 5}));
  EXPECT_EQ(c->endSize, kStartSizeEqualToEndSize);
  EXPECT_FLOAT_EQ(c->startColor.a, 0.7f);
  EXPECT_FLOAT_EQ(c->startColorVariance.a, 0.2f);
  EXPECT_FLOAT_EQ(c->endColor.r, 1);  // absent keys read as white
  EXPECT_FLOAT_EQ(c->endColor.a, 0);
  EXPECT_EQ(c->blend, blend::kStraightAlpha);
  EXPECT_EQ(c->texture, "fx_bubble.png");
  // The text gives no rate, so it comes from the count and the life; the life's variance of 1
  // plays no part.
  EXPECT_FLOAT_EQ(c->effectiveEmissionRate(), 10);  // 40 particles over a 4 s life
}

TEST(ParticleConfig, BuildsFromAMapMadeInCodeAndRejectsWhatIsNoParticleFile) {
  ValueMap radial{{"maxParticles", 12},      {"emitterType", 1},     {"maxRadius", 80.0}, {"minRadius", 10.0},
                  {"rotatePerSecond", 45.0}, {"emissionRate", 30.0}, {"positionType", 2}};
  const auto c = ParticleConfig::fromValueMap(radial);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mode, EmitterMode::Radial);
  EXPECT_EQ(c->positionType, PositionType::Grouped);
  // A radial emitter starts at maxRadius and ends at minRadius.
  EXPECT_FLOAT_EQ(c->startRadius, 80);
  EXPECT_FLOAT_EQ(c->endRadius, 10);
  // A rate given in the map wins over the one derived from count and life.
  EXPECT_FLOAT_EQ(c->effectiveEmissionRate(), 30);

  std::vector<std::string> lines;
  setLogSink([&](std::string_view l) { lines.emplace_back(l); });
  const ValueMap broken[] = {
      {},                                                  // a sprite sheet or anything else
      {{"maxParticles", 0}},                               // nothing to emit
      {{"maxParticles", 10}, {"emitterType", 7}},          // no such emitter
      {{"frames", ValueMap{}}, {"metadata", ValueMap{}}},  // a sprite sheet
  };
  for (const ValueMap& m : broken) EXPECT_FALSE(ParticleConfig::fromValueMap(m, "broken.plist"));
  // The sink refers to the local vector and must be gone before the test returns.
  setLogSink(nullptr);
  // One line for each refused map, neither silence nor several messages for one fault.
  EXPECT_EQ(lines.size(), std::size(broken));
  // The name passed along with the map appears in the message, so the log tells which file was
  // refused.
  EXPECT_NE(lines.front().find("broken.plist"), std::string::npos);
}

}  // namespace
}  // namespace engine

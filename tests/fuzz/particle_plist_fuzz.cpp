// Fuzz target: property lists and the particle description read from one. Whatever the text holds, the parse gives
// a map or nothing; every value reads through every lenient reader; a map written back parses again; and a
// particle description that is accepted runs an emitter for a second within its capacity cap.
#include <cstdint>
#include <string_view>

#include "engine/log.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_emitter.h"
#include "engine/plist.h"
#include "engine/random.h"
#include "fuzz_check.h"

namespace {

void readAll(const engine::Value& v) {
  volatile int i = v.asInt(3);
  volatile bool b = v.asBool();
  volatile float f = v.asFloat();
  (void)i, (void)b, (void)f;
  (void)v.asString();
  if (const auto* map = v.asMap()) {
    for (const auto& entry : *map) readAll(entry.second);
  }
  if (const auto* items = v.asVector()) {
    for (const auto& item : *items) readAll(item);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dorvy::fuzz::require;
  engine::setLogSink([](std::string_view) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto map = engine::parsePlist(text, "fuzz.plist");
  if (!map) return 0;
  readAll(engine::Value(*map));
  require(engine::parsePlist(engine::writePlist(*map), "again.plist").has_value(), "a written map parses again");

  const auto config = engine::ParticleConfig::fromValueMap(*map, "fuzz.plist");
  if (!config) return 0;
  engine::Random random;
  random.seed(1);
  engine::ParticleEmitter emitter(*config, random);
  for (int step = 0; step < 60; ++step) {
    emitter.update(engine::kStep, {});
    require(emitter.particleCount() <= engine::ParticleEmitter::kMaxParticles, "particles within the cap");
  }
  return 0;
}

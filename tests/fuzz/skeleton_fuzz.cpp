// Fuzz target: skeleton files. Whatever the JSON holds, the parse gives a skeleton or nothing; a skeleton queues each
// of its animations, some looped, mixed one into the next, and is posed at every step.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dorvy::fuzz::require;
  engine::setLogSink([](std::string_view) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::SkeletonDataPtr skeleton = engine::SkeletonData::parse(text, 0.5f, "fuzz.json");
  if (!skeleton) return 0;
  require(skeleton->findBone("\x01 no such bone") == -1, "an unknown bone is not found");
  engine::AnimationState state(skeleton);
  state.setDefaultMix(0.2f);
  engine::SkeletonPose pose(skeleton);
  for (const engine::Animation& animation : skeleton->animations()) {
    state.addAnimation(0, animation.name, animation.name.size() % 2 == 0, 0.1f);
  }
  for (int step = 0; step < 120; ++step) {
    state.update(engine::kStep);
    state.apply(pose);
    pose.updateWorldTransforms();
  }
  require(pose.bones().size() == skeleton->bones().size(), "a pose has every bone");
  require(pose.slots().size() == skeleton->slots().size(), "a pose has every slot");
  return 0;
}

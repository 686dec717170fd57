#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {
namespace {

// A root with an arm; "swing" turns the arm 0 -> 90 -> 0 over 1 s, "lift" moves the root up 100 in 2 s, "wave"
// turns the arm 0 -> 10 with the curve under test.
constexpr const char* kSkeleton = R"({
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 10, "y": 0, "length": 30 }
  ],
  "slots": [
    { "name": "arm", "bone": "arm", "attachment": "arm.png", "color": "ffffff80" }
  ],
  "animations": {
    "swing": { "bones": { "arm": { "rotate": [
      { "time": 0, "value": 0 }, { "time": 0.5, "value": 90 }, { "time": 1, "value": 0 } ] } } },
    "lift": { "bones": { "root": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 2, "x": 0, "y": 100 } ] } },
              "slots": { "arm": { "attachment": [ { "time": 1, "name": null } ],
                                  "color": [ { "time": 0, "color": "ffffffff" }, { "time": 2, "color": "00000000" } ] } } },
    "still": { "duration": 3 }
  }
})";

std::shared_ptr<const SkeletonData> fixture() {
  auto data = SkeletonData::parse(kSkeleton, 1, "fixture");
  EXPECT_TRUE(data);
  return data;
}

float armRotation(AnimationState& state, SkeletonPose& pose) {
  state.apply(pose);
  return pose.bones()[1].rotation;
}

TEST(SkeletonData, ReadsBonesSlotsAnimationsAndDurations) {
  auto data = fixture();
  ASSERT_TRUE(data);
  ASSERT_EQ(data->bones().size(), 2u);
  EXPECT_EQ(data->bones()[1].parent, 0);
  EXPECT_FLOAT_EQ(data->bones()[1].length, 30);
  EXPECT_NEAR(data->slots()[0].color.a, 128 / 255.0f, 1e-4f);
  EXPECT_FLOAT_EQ(data->animationDuration("swing"), 1);  // the last key
  EXPECT_FLOAT_EQ(data->animationDuration("still"), 3);  // given
  EXPECT_FLOAT_EQ(data->animationDuration("none"), 0);
  EXPECT_EQ(data->findAnimation("none"), nullptr);

  auto scaled = SkeletonData::parse(kSkeleton, 0.5f);
  EXPECT_FLOAT_EQ(scaled->bones()[1].x, 5);
  EXPECT_FLOAT_EQ(scaled->bones()[1].length, 15);
}

TEST(SkeletonData, BrokenFilesGiveNull) {
  const char* broken[] = {
      "",
      "{ \"bones\": [ { \"name\": \"root\" } ",                                       // cut short
      "[]",                                                                           // not an object
      "{ \"bones\": [] }",                                                            // no bones
      R"({ "bones": [ { "name": "arm", "parent": "root" }, { "name": "root" } ] })",  // child first
      R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "leg" } ] })",
      R"({ "bones": [ { "name": "root", "x": "far" } ] })",
      R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "color": "red" } ] })",
      R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "bones": { "tail": {} } } } })",
      R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "bones": { "root": { "rotate": [
           { "time": 0, "value": 1, "curve": "wobbly" } ] } } } } })",
      R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "bones": { "root": { "rotate": [
           { "time": 0, "value": 1, "curve": [0.1, 0.2] } ] } } } } })",
  };
  for (const char* text : broken) EXPECT_EQ(SkeletonData::parse(text), nullptr) << text;
}

TEST(SkeletonPose, KeysInterpolateWithTheirCurves) {
  struct Case {
    std::string curve;  // JSON
    float at;           // seconds into the 1 s way from 0 to 10
    float expected;
  };
  const Case cases[] = {
      {"\"linear\"", 0.5f, 5},        {"\"stepped\"", 0.99f, 0},
      {"\"quadIn\"", 0.5f, 2.5f},     {"\"sineInOut\"", 0.5f, 5},
      {"\"sineOut\"", 0.5f, 7.0711f}, {"[0.25, 0, 0.75, 1]", 0.5f, 5},  // symmetric S curve
      {"[0, 1, 0, 1]", 0.2f, 9.284f},  // x = s^3, y = 1 - (1 - s)^3: rises fast at once
      {"\"linear\"", 1.5f, 10},        // past the last key: the last value
  };
  for (const Case& c : cases) {
    const std::string json = R"({ "bones": [ { "name": "root", "rotation": 5 } ], "animations": { "a": { "bones": {
        "root": { "rotate": [ { "time": 0, "value": 0, "curve": )" +
                             c.curve + R"( }, { "time": 1, "value": 10 } ] } } } } })";
    auto data = SkeletonData::parse(json);
    ASSERT_TRUE(data) << c.curve;
    SkeletonPose pose(data);
    pose.apply(*data->findAnimation("a"), c.at);
    EXPECT_NEAR(pose.bones()[0].rotation, 5 + c.expected, 0.02f) << c.curve << " at " << c.at;  // adds to setup
  }
}

TEST(SkeletonPose, ChildrenFollowTheirParentsAndSlotsTakeKeyedPicturesAndColours) {
  auto data = fixture();
  SkeletonPose pose(data);
  pose.apply(*data->findAnimation("swing"), 0.5f);  // arm turned 90 degrees clockwise
  pose.updateWorldTransforms();
  const Affine& arm = pose.boneWorld(1);
  EXPECT_NEAR(arm.tx, 10, 1e-4f);
  const Vec2 tip = arm.apply({30, 0});  // along the bone: straight down after a clockwise quarter turn
  EXPECT_NEAR(tip.x, 10, 1e-4f);
  EXPECT_NEAR(tip.y, -30, 1e-4f);

  pose.setToSetupPose();
  pose.apply(*data->findAnimation("lift"), 0.5f);
  pose.updateWorldTransforms();
  EXPECT_NEAR(pose.boneWorld(1).ty, 25, 1e-3f);  // the arm rides on the root
  ASSERT_NE(pose.slots()[0].attachment, nullptr);
  EXPECT_EQ(*pose.slots()[0].attachment, "arm.png");
  EXPECT_NEAR(pose.slots()[0].color.a, 0.75f, 1e-3f);
  pose.apply(*data->findAnimation("lift"), 1.5f);
  EXPECT_EQ(pose.slots()[0].attachment, nullptr);  // hidden from 1 s on
}

TEST(AnimationState, LoopsRepeatAndTheRestHoldTheirLastPose) {
  auto data = fixture();
  SkeletonPose pose(data);
  AnimationState state(data);
  int completes = 0;
  state.onComplete = [&](TrackEntry&) { ++completes; };

  state.setAnimation(0, "swing", true);
  for (int i = 0; i < 75; ++i) state.update(kStep);  // 1.25 s: a quarter into the second loop
  EXPECT_NEAR(armRotation(state, pose), 45, 0.5f);
  EXPECT_EQ(completes, 1);

  state.setAnimation(0, "swing", false);
  for (int i = 0; i < 45; ++i) state.update(kStep);  // 0.75 s
  EXPECT_NEAR(armRotation(state, pose), 45, 0.5f);
  for (int i = 0; i < 120; ++i) state.update(kStep);
  EXPECT_NEAR(armRotation(state, pose), 0, 1e-3f);  // the last key's pose, held
  EXPECT_TRUE(state.current()->isComplete());
  EXPECT_EQ(state.current()->name(), "swing");
  EXPECT_EQ(completes, 2);  // once for the end, not every step after

  EXPECT_EQ(state.setAnimation(0, "missing", true), nullptr);
  EXPECT_EQ(state.setAnimation(1, "swing", true), nullptr);
  EXPECT_EQ(state.current()->name(), "swing");
}

TEST(AnimationState, QueuedAnimationsStartAfterTheCurrentOrAfterTheirDelay) {
  auto data = fixture();
  AnimationState state(data);
  std::vector<std::string> ended;
  state.onEnd = [&](TrackEntry& e) { ended.push_back(e.name()); };

  state.setAnimation(0, "swing", false);
  state.addAnimation(0, "lift", true);  // at swing's end (1 s)
  for (int i = 0; i < 59; ++i) state.update(kStep);
  EXPECT_EQ(state.current()->name(), "swing");
  state.update(2 * kStep);
  EXPECT_EQ(state.current()->name(), "lift");
  EXPECT_NEAR(state.current()->trackTime(), kStep, 1e-3f);  // the overshoot carries over
  EXPECT_EQ(ended, std::vector<std::string>{"swing"});

  state.setAnimation(0, "lift", true);  // looping: a queued one waits only for its delay
  state.addAnimation(0, "swing", false, 0.5f);
  for (int i = 0; i < 31; ++i) state.update(kStep);
  EXPECT_EQ(state.current()->name(), "swing");

  state.setAnimation(0, "swing", true);  // queued behind a loop under way: at the end of that loop
  for (int i = 0; i < 90; ++i) state.update(kStep);
  state.addAnimation(0, "still", false);
  for (int i = 0; i < 29; ++i) state.update(kStep);
  EXPECT_EQ(state.current()->name(), "swing");
  state.update(2 * kStep);
  EXPECT_EQ(state.current()->name(), "still");

  state.setAnimation(0, "swing", false);  // setting drops the queue
  state.addAnimation(0, "lift", true);
  state.setAnimation(0, "still", false);
  for (int i = 0; i < 120; ++i) state.update(kStep);
  EXPECT_EQ(state.current()->name(), "still");
}

TEST(AnimationState, MixesCrossFadeBetweenPairs) {
  auto data = fixture();
  SkeletonPose pose(data);
  AnimationState state(data);
  state.setMix("swing", "still", 0.5f);

  state.setAnimation(0, "swing", true);
  for (int i = 0; i < 30; ++i) state.update(kStep);  // arm at 90
  state.setAnimation(0, "still", true);              // the setup pose, arm at 0
  EXPECT_TRUE(state.isMixing());
  EXPECT_NEAR(armRotation(state, pose), 90, 0.5f);
  for (int i = 0; i < 15; ++i) state.update(kStep);  // half the mix; swing has gone on to 45
  EXPECT_NEAR(armRotation(state, pose), 22.5f, 0.5f);
  for (int i = 0; i < 16; ++i) state.update(kStep);
  EXPECT_FALSE(state.isMixing());
  EXPECT_NEAR(armRotation(state, pose), 0, 1e-3f);

  state.setAnimation(0, "swing", true);  // no mix for this pair: at once
  EXPECT_FALSE(state.isMixing());
  state.setDefaultMix(0.2f);
  state.setAnimation(0, "lift", true);
  EXPECT_TRUE(state.isMixing());
  EXPECT_FLOAT_EQ(state.current()->mixDuration, 0.2f);
}

TEST(AnimationState, TimeScalesMultiply) {
  auto data = fixture();
  SkeletonPose pose(data);
  AnimationState state(data);
  state.timeScale = 2;
  TrackEntryPtr entry = state.setAnimation(0, "swing", false);
  entry->timeScale = 0.5f;
  for (int i = 0; i < 15; ++i) state.update(kStep);  // 0.25 s at 2 x 0.5
  EXPECT_NEAR(entry->trackTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(armRotation(state, pose), 45, 0.5f);
  entry->timeScale = 1;
  for (int i = 0; i < 15; ++i) state.update(kStep);  // 0.5 s more
  EXPECT_NEAR(armRotation(state, pose), 45, 0.5f);   // on the way back down
  EXPECT_NEAR(entry->trackTime(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace engine

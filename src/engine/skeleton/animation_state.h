// What a skeleton is playing: one track with a current animation, the animations queued after it, and the one it
// is mixing away from. A looping animation repeats; one that does not loop holds its last pose when it ends, until
// something else is set or a queued one starts. Switching animations cross-fades over the mix time of the pair
// (setMix), else the default mix; 0 switches at once.
//
// Time scales multiply: the state's, then each entry's.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeleton/skeleton_pose.h"
#include "engine/types.h"

namespace engine {

// Cross-fade times between pairs of animations, shareable by every node of one skeleton.
struct MixTable {
  float defaultMix = 0;
  std::map<std::string, float, std::less<>> mixes;  // by key(from, to)

  void set(std::string_view from, std::string_view to, float seconds) { mixes[key(from, to)] = seconds; }
  float get(std::string_view from, std::string_view to) const;
  static std::string key(std::string_view from, std::string_view to);
};

class TrackEntry {
 public:
  const Animation& animation() const { return *animation_; }
  const std::string& name() const { return animation_->name; }
  bool loop() const { return loop_; }
  // Seconds since the entry started, in its own (scaled) time.
  float trackTime() const { return time_; }
  // Where in the animation it stands: looped, or held at the end.
  float animationTime() const;
  float duration() const { return animation_->duration; }
  // A non-looping entry that has reached its end (and holds its last pose).
  bool isComplete() const { return !loop_ && time_ >= animation_->duration; }
  bool hasStarted() const { return started_; }

  float timeScale = 1;
  float mixDuration = 0;  // seconds of cross-fade into this entry, set when it starts; may be changed then
  // Called at the end of each loop, or once when a non-looping entry reaches its end.
  std::function<void(TrackEntry&)> onComplete;
  // Called once when the entry is replaced, interrupted or cleared.
  std::function<void(TrackEntry&)> onEnd;

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  bool loop_ = false;
  bool started_ = false;
  bool ended_ = false;
  bool completed_ = false;  // a non-looping entry has reported its end
  float delay_ = 0;         // for a queued entry: seconds of the previous entry's time after which it starts
  float time_ = 0;
  float mixTime_ = 0;  // seconds of cross-fade done
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
 public:
  explicit AnimationState(const SkeletonDataPtr& data, std::shared_ptr<MixTable> mixes = nullptr);

  // Plays an animation on track 0 at once, dropping whatever was queued. Null (and a log line) for an unknown
  // name or another track.
  TrackEntryPtr setAnimation(int track, std::string_view name, bool loop);
  // Queues an animation after the last one on track 0; it starts `delay` seconds after that one started, or, for a
  // delay of 0 or less, at that one's end plus the delay (for a looping current one, the end of the loop under
  // way). With nothing playing it starts after the delay.
  TrackEntryPtr addAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void clearTrack();

  void update(Seconds dt);
  // The pose of this moment: the setup, the current animation, blended from the previous one while mixing.
  void apply(SkeletonPose& pose);

  TrackEntry* current() const { return current_.get(); }
  bool isMixing() const { return previous_ != nullptr; }
  void setMix(std::string_view from, std::string_view to, float seconds) { mixes_->set(from, to, seconds); }
  void setDefaultMix(float seconds) { mixes_->defaultMix = seconds; }
  const std::shared_ptr<MixTable>& mixTable() const { return mixes_; }
  void setMixTable(std::shared_ptr<MixTable> mixes);

  float timeScale = 1;
  // Called for every entry, after the entry's own listener.
  std::function<void(TrackEntry&)> onComplete;
  std::function<void(TrackEntry&)> onEnd;

 private:
  TrackEntryPtr makeEntry(int track, std::string_view name, bool loop);
  void start(TrackEntryPtr entry, float time);
  void advance(TrackEntry& entry, float dt);
  void end(TrackEntryPtr& entry);
  void flushEvents();

  struct Event {
    TrackEntryPtr entry;
    bool complete = false;  // else ended
  };

  SkeletonDataPtr data_;
  std::shared_ptr<MixTable> mixes_;
  TrackEntryPtr current_, previous_;
  std::deque<TrackEntryPtr> queue_;
  float idle_ = 0;  // seconds with nothing playing and something queued
  std::vector<Event> pending_;
  SkeletonPose from_;  // scratch pose of the animation being mixed away from
};

}  // namespace engine

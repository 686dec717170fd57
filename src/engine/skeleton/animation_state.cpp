/*
 * Steps one track through time and turns it into a pose. update() ages the current entry, ends
 * finished fades and starts queued entries that are due; apply() leaves the timing alone and mixes
 * at most two animations. Completions and ends met on the way collect in pending_, and
 * flushEvents() reports them once the entries and the queue are settled.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {

float MixTable::get(std::string_view from, std::string_view to) const {
  const auto it = mixes.find(key(from, to));
  return it == mixes.end() ? defaultMix : it->second;
}

std::string MixTable::key(std::string_view from, std::string_view to) {
  std::string k(from);
  k += '\n';  // never part of an animation name
  k += to;
  return k;
}

float TrackEntry::animationTime() const {
  const float d = animation_->duration;
  if (d <= 0) return 0;
  if (!loop_) return std::min(time_, d);
  return std::fmod(time_, d);
}

AnimationState::AnimationState(const SkeletonDataPtr& data, std::shared_ptr<MixTable> mixes)
    : data_(data), mixes_(mixes ? std::move(mixes) : std::make_shared<MixTable>()), from_(data) {}

void AnimationState::setMixTable(std::shared_ptr<MixTable> mixes) {
  mixes_ = mixes ? std::move(mixes) : std::make_shared<MixTable>();
}

// The entry keeps a bare pointer into data_, so it must not be used once the skeleton data is
// gone.
TrackEntryPtr AnimationState::makeEntry(int track, std::string_view name, bool loop) {
  if (track != 0) {
    log("skeleton: only track 0 plays; \"{}\" asked for track {}", name, track);
    return nullptr;
  }
  const Animation* animation = data_->findAnimation(name);
  if (!animation) {
    reportMissing("animation", fmt::format("{} of {}", name, data_->atlas()));
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->animation_ = animation;
  entry->loop_ = loop;
  return entry;
}

TrackEntryPtr AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  TrackEntryPtr entry = makeEntry(track, name, loop);
  if (!entry) return nullptr;
  // Reached only with a valid entry, so a wrong name or track leaves the playing animation and the
  // queue as they were.
  queue_.clear();
  start(entry, 0);
  flushEvents();
  return entry;
}

TrackEntryPtr AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
  TrackEntryPtr entry = makeEntry(track, name, loop);
  if (!entry) return nullptr;
  const TrackEntry* before = !queue_.empty() ? queue_.back().get() : current_.get();
  if (!before && delay <= 0) {
    start(entry, 0);
    flushEvents();
    return entry;
  }
  if (delay > 0 || !before) {
    entry->delay_ = delay;
  } else {
    // The end of the one before: for a looping current one, the end of the loop under way.
    const float d = before->duration();
    float end = d;
    // With a loop of 2 s now at 5 s, the loop under way ends at (floor(2.5) + 1) * 2 = 6; a delay
    // of -0.5 then starts the new entry at 5.5.
    if (before == current_.get() && before->loop_ && d > 0) end = (std::floor(before->time_ / d) + 1) * d;
    entry->delay_ = std::max(0.0f, end + delay);
  }
  if (!before) idle_ = 0;
  queue_.push_back(entry);
  return entry;
}

void AnimationState::clearTrack() {
  queue_.clear();
  if (previous_) end(previous_);
  if (current_) end(current_);
  flushEvents();
}

void AnimationState::start(TrackEntryPtr entry, float time) {
  // A third animation during a mix: the oldest goes.
  if (previous_) end(previous_);
  if (current_) {
    // The mix time is copied into the entry here, so later changes to the table do not touch a
    // fade in progress.
    entry->mixDuration = mixes_->get(current_->name(), entry->name());
    if (entry->mixDuration > 0) {
      previous_ = std::move(current_);
    } else {
      end(current_);
    }
  }
  current_ = std::move(entry);
  current_->started_ = true;
  current_->time_ = time;
  current_->mixTime_ = 0;
}

void AnimationState::end(TrackEntryPtr& entry) {
  if (!entry->ended_) {
    entry->ended_ = true;
    // The event holds its own reference, which keeps the entry alive for its listener after the
    // reset below.
    pending_.push_back({entry, false});
  }
  entry.reset();
}

void AnimationState::advance(TrackEntry& e, float dt) {
  const float before = e.time_;
  e.time_ += dt;
  const float d = e.duration();
  if (e.loop_) {
    // The quotient's whole part rises when a loop boundary is passed: for 2 s, going from 1.9 to
    // 2.1 takes it from 0 to 1.
    if (d > 0 && std::floor(e.time_ / d) > std::floor(before / d)) pending_.push_back({current_, true});
  } else if (!e.completed_ && e.time_ >= d) {
    // time_ stays past the end from now on, as queued delays are measured against it; the flag
    // stops a second report.
    e.completed_ = true;
    pending_.push_back({current_, true});
  }
}

void AnimationState::update(Seconds dt) {
  dt = std::max(0.0f, dt * timeScale);
  if (!current_) {
    if (queue_.empty()) return;
    idle_ += dt;
    if (idle_ < queue_.front()->delay_) return;
    TrackEntryPtr next = queue_.front();
    queue_.pop_front();
    // The overshoot is passed on so no time is lost: a delay of 1 s noticed at 1.25 starts the
    // entry at 0.25.
    start(next, idle_ - next->delay_);
    flushEvents();
    return;
  }
  if (previous_) {
    // The outgoing animation keeps moving during the fade but bypasses advance(), so it reports no
    // more completions.
    previous_->time_ += dt * previous_->timeScale;
    current_->mixTime_ += dt;
    if (current_->mixTime_ >= current_->mixDuration) end(previous_);
  }
  advance(*current_, dt * current_->timeScale);
  while (!queue_.empty() && current_->time_ >= queue_.front()->delay_) {
    TrackEntryPtr next = queue_.front();
    queue_.pop_front();
    start(next, current_->time_ - next->delay_);
  }
  flushEvents();
}

void AnimationState::flushEvents() {
  // Listeners run after the state is consistent, so that they may set or queue animations themselves.
  std::vector<Event> events;
  // Swapping first lets a listener call setAnimation() or clearTrack(): the nested flush sees only
  // the new events, and this loop's list does not change under it.
  events.swap(pending_);
  for (Event& ev : events) {
    if (!ev.entry) continue;
    TrackEntry& e = *ev.entry;
    if (ev.complete) {
      if (e.onComplete) e.onComplete(e);
      if (onComplete) onComplete(e);
    } else {
      if (e.onEnd) e.onEnd(e);
      if (onEnd) onEnd(e);
    }
  }
}

void AnimationState::apply(SkeletonPose& pose) {
  pose.setToSetupPose();
  if (current_) {
    pose.apply(current_->animation(), current_->animationTime());
    if (previous_ && current_->mixDuration > 0) {
      from_.setToSetupPose();
      from_.apply(previous_->animation(), previous_->animationTime());
      // The weight runs from 0 (all old) to 1 (all new): 0.05 s into a 0.2 s fade gives 0.25.
      from_.blendTowards(pose, std::clamp(current_->mixTime_ / current_->mixDuration, 0.0f, 1.0f));
      pose = from_;
    }
  }
  pose.updateWorldTransforms();
}

}  // namespace engine

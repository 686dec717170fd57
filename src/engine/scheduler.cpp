// The per-step tick loop. Like actions, ticks are kept in the order they were scheduled and compacted only after
// the loop, so a tick may unschedule itself or anything else.
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/action_support.h"
#include "engine/node.h"

namespace engine {

void Scheduler::add(std::unique_ptr<Tick> tick) {
  ++tick->node->tickCount_;
  ticks_.push_back(std::move(tick));
}

void Scheduler::scheduleUpdate(Node& node, std::uint64_t step) {
  if (node.updateScheduled_) return;
  node.updateScheduled_ = true;
  auto t = std::make_unique<Tick>();
  t->node = &node;
  t->addedStep = step;
  add(std::move(t));
}

void Scheduler::unscheduleUpdate(Node& node) {
  if (!node.updateScheduled_) return;
  node.updateScheduled_ = false;
  for (auto& t : ticks_)
    if (t->node == &node && !t->dead && !t->fn) kill(*t);
}

void Scheduler::schedule(Node& node, std::function<void(Seconds)> fn, std::string key, Seconds interval, int repeat,
                         Seconds delay, std::uint64_t step) {
  if (!fn) return;
  unschedule(node, key);
  auto t = std::make_unique<Tick>();
  t->node = &node;
  t->fn = std::move(fn);
  t->key = std::move(key);
  t->interval = std::max(0.0f, interval);
  t->delay = std::max(0.0f, delay);
  t->repeat = repeat;
  t->addedStep = step;
  add(std::move(t));
}

void Scheduler::unschedule(Node& node, const std::string& key) {
  if (node.tickCount_ == 0) return;
  for (auto& t : ticks_)
    if (t->node == &node && !t->dead && t->fn && t->key == key) kill(*t);
}

bool Scheduler::isScheduled(const Node& node, const std::string& key) const {
  if (node.tickCount_ == 0) return false;
  return std::any_of(ticks_.begin(), ticks_.end(),
                     [&](const auto& t) { return t->node == &node && !t->dead && t->fn && t->key == key; });
}

void Scheduler::unscheduleAll(Node& node) {
  node.updateScheduled_ = false;
  if (node.tickCount_ == 0) return;
  for (auto& t : ticks_)
    if (t->node == &node && !t->dead) kill(*t);
}

void Scheduler::kill(Tick& t) {
  if (t.dead) return;
  t.dead = true;
  dirty_ = true;
  --t.node->tickCount_;
}

void Scheduler::update(std::uint64_t step) {
  updating_ = true;
  const std::size_t n = ticks_.size();  // ticks added during the loop start next step
  for (std::size_t i = 0; i < n; ++i) {
    Tick& t = *ticks_[i];
    if (t.dead || t.addedStep >= step || !t.node->running_) continue;
    runTick(t);
  }
  updating_ = false;
  compact();
}

// A timed tick counts time from its first step (time 0) and fires at delay, delay + interval, ... with at most one
// call per step. dt is the time since the previous call (kStep for ticks that fire every step).
void Scheduler::runTick(Tick& t) {
  if (!t.fn) {
    t.node->update(kStep);
    return;
  }
  Seconds now = 0;
  if (t.started) {
    now = static_cast<Seconds>(++t.ticks) * kStep;
  } else {
    t.started = true;
  }
  const Seconds due = t.delay + t.interval * static_cast<Seconds>(t.fired);
  if (now < due - detail::kTimeEpsilon) return;
  const Seconds dt = t.fired == 0 ? std::max(kStep, now) : std::max(kStep, now - t.lastFire);
  t.lastFire = now;
  ++t.fired;
  if (t.repeat >= 0 && t.fired > t.repeat) kill(t);
  t.fn(dt);
}

void Scheduler::compact() {
  if (!dirty_ || updating_) return;
  std::erase_if(ticks_, [](const auto& t) { return t->dead; });
  dirty_ = false;
}

}  // namespace engine

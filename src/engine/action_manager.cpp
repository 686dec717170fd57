// The per-step action loop. Entries stay in run() order and are only compacted after the loop, so any callback may
// run, stop or cancel actions (its own included) while the loop holds references into the list.
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action_support.h"
#include "engine/node.h"

namespace engine {
namespace {
// The entry being advanced, for compositions that must notice a stop from inside one of their parts.
bool* gCurrentHalted = nullptr;
}  // namespace

bool ActionManager::currentHalted() { return gCurrentHalted && *gCurrentHalted; }

void ActionManager::add(Node& target, const Action& action, int tag, std::uint64_t step) {
  if (!action.valid()) return;
  auto e = std::make_unique<Entry>();
  e->target = &target;
  e->spec = action.spec();
  e->duration = action.duration();
  e->addedStep = step;
  e->tag = tag;
  entries_.push_back(std::move(e));
  ++target.actionCount_;
}

void ActionManager::update(std::uint64_t step) {
  updating_ = true;
  const std::size_t n = entries_.size();  // actions run during this loop wait for the next step
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.addedStep >= step || !e.target->running_) continue;
    Seconds t = 0;
    if (!e.started) {
      e.started = true;
      e.state = e.spec->start(*e.target);
    } else {
      t = static_cast<Seconds>(++e.ticks) * kStep;
      if (t >= e.duration - detail::kTimeEpsilon) t = e.duration;
    }
    gCurrentHalted = &e.halted;
    const bool done = e.state->advance(*e.target, t);
    gCurrentHalted = nullptr;
    if (e.halted) {
      e.state->stop(*e.target);
    } else if (done && !e.dead) {
      kill(e, false);
    }
  }
  updating_ = false;
  compact();
}

void ActionManager::kill(Entry& e, bool halt) {
  if (e.dead) return;
  e.dead = true;
  dirty_ = true;
  --e.target->actionCount_;
  if (!halt) return;
  e.halted = true;
  // The action being advanced gets its stop() once it has returned.
  if (e.started && gCurrentHalted != &e.halted) e.state->stop(*e.target);
}

void ActionManager::stopAll(Node& target) {
  if (target.actionCount_ == 0) return;
  for (auto& e : entries_)
    if (e->target == &target && !e->dead) kill(*e, true);
}

void ActionManager::stopByTag(Node& target, int tag, bool all) {
  if (target.actionCount_ == 0) return;
  for (auto& e : entries_) {
    if (e->target != &target || e->dead || e->tag != tag) continue;
    kill(*e, true);
    if (!all) return;
  }
}

bool ActionManager::has(const Node& target, int tag) const {
  if (target.actionCount_ == 0) return false;
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->target == &target && !e->dead && e->tag == tag; });
}

void ActionManager::cancelAll(Node& target) {
  if (target.actionCount_ == 0) return;
  for (auto& e : entries_)
    if (e->target == &target && !e->dead) kill(*e, false);
  target.actionCount_ = 0;
}

void ActionManager::compact() {
  if (!dirty_ || updating_) return;
  std::erase_if(entries_, [](const auto& e) { return e->dead; });
  dirty_ = false;
}

}  // namespace engine

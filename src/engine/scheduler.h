// Ticks: per-node calls made every step after the step's actions, in the order they were scheduled. A tick first
// runs in the step after it was scheduled, and only while its node is in the running scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {

class Node;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Node::update(kStep) every step.
  void scheduleUpdate(Node& node, std::uint64_t step);
  void unscheduleUpdate(Node& node);
  // fn every interval (0 = every step), `repeat` extra times after the first (-1 = for ever), after `delay`.
  // A key already in use on that node is replaced.
  void schedule(Node& node, std::function<void(Seconds)> fn, std::string key, Seconds interval, int repeat,
                Seconds delay, std::uint64_t step);
  void unschedule(Node& node, const std::string& key);
  bool isScheduled(const Node& node, const std::string& key) const;
  void unscheduleAll(Node& node);

  void update(std::uint64_t step);
  std::size_t size() const { return ticks_.size(); }

 private:
  struct Tick {
    Node* node = nullptr;
    std::function<void(Seconds)> fn;  // empty for Node::update
    std::string key;
    Seconds interval = 0;
    Seconds delay = 0;
    int repeat = -1;
    int fired = 0;
    std::uint64_t addedStep = 0;
    std::uint32_t ticks = 0;  // steps since the first
    Seconds lastFire = 0;
    bool started = false;
    bool dead = false;
  };

  void add(std::unique_ptr<Tick> tick);
  void kill(Tick& t);
  void runTick(Tick& t);
  void compact();

  std::vector<std::unique_ptr<Tick>> ticks_;
  bool updating_ = false;
  bool dirty_ = false;
};

}  // namespace engine

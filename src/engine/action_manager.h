// Runs every node's actions, one fixed step at a time. Actions are kept in the order they were run, so that those
// due in the same step run oldest first, whichever node they belong to. An action waits for its first step until
// the step after run() and until its node is in the running scene; a node that leaves the scene pauses its actions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/types.h"

namespace engine {

class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void add(Node& target, const Action& action, int tag, std::uint64_t step);
  // Advances every due action by one step. `step` is the number of the step being run (the first is 1).
  void update(std::uint64_t step);

  // A stopped action halts at once: the rest of its sequence does not run.
  void stopAll(Node& target);
  void stopByTag(Node& target, int tag, bool all);
  bool has(const Node& target, int tag) const;
  // The node was removed or destroyed: its actions are dropped. The current one still finishes what is due now.
  void cancelAll(Node& target);

  std::size_t size() const { return entries_.size(); }
  // True while the action being advanced has been stopped; compositions check it between their parts.
  static bool currentHalted();

 private:
  struct Entry {
    Node* target = nullptr;
    std::shared_ptr<const detail::ActionSpec> spec;
    std::unique_ptr<detail::ActionState> state;
    Seconds duration = 0;
    std::uint64_t addedStep = 0;
    std::uint32_t ticks = 0;  // steps since the first
    int tag = -1;
    bool started = false;
    bool dead = false;
    bool halted = false;
  };

  void kill(Entry& e, bool halt);
  void compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  bool updating_ = false;
  bool dirty_ = false;  // dead entries wait for compaction
};

}  // namespace engine

// Compositions: sequence, spawn, repeat, speed and reversal. Compositions are driven by time like any action, so an
// ease around one moves its parts by eased time. The parts of a sequence begin when their time comes (a "to" part
// reads its start then); instants due together all run in the same step, even after one of them removed the node.
// A part that stops its own action (stopAllActions in a call) ends the composition at once.
#include <cmath>
#include <limits>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/action_support.h"
#include "engine/log.h"

namespace engine {
namespace {

using detail::ActionSpec;
using detail::ActionState;
using detail::kTimeEpsilon;
using SpecPtr = std::shared_ptr<const ActionSpec>;

// Combines several actions, or one action and a modifier, into a single action driven by one
// clock. Each kind pairs a spec, fixed once built, that shares the specs of its parts and works
// out the total duration, with a state, made by start(), that turns the time it gets into local
// times for those parts. Progress lives only in the state, so one composition can run on several
// nodes at once. Invalid actions are dropped here, so a sequence or spawn left with no parts is
// still valid, lasts zero seconds and finishes on its first advance.
std::vector<SpecPtr> specsOf(const std::vector<Action>& actions) {
  std::vector<SpecPtr> out;
  out.reserve(actions.size());
  for (const Action& a : actions)
    if (a.valid()) out.push_back(a.spec());
  return out;
}

// ---- Sequence ---------------------------------------------------------------------------------------------------

class SequenceSpec : public ActionSpec {
 public:
  // Times are on the sequence's own clock: parts of 0.2 s, 0.3 s and an instant give 0 to 0.2, 0.2
  // to 0.5 and 0.5 to 0.5. The duration is kept as well because end minus begin may round to a
  // slightly different value.
  struct Part {
    SpecPtr spec;
    Seconds begin, end, duration;
  };
  explicit SequenceSpec(const std::vector<SpecPtr>& specs) {
    Seconds t = 0;
    for (const SpecPtr& s : specs) {
      const Seconds d = s->duration();
      parts_.push_back({s, t, t + d, d});
      t += d;
    }
    duration_ = t;
  }
  Seconds duration() const override { return duration_; }
  std::unique_ptr<ActionState> start(Node& target) const override;
  // Reverses each part and their order. One part without a reverse, such as a "to" action, leaves
  // the whole sequence without one.
  SpecPtr reversed() const override {
    std::vector<SpecPtr> r;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
      SpecPtr s = it->spec->reversed();
      if (!s) return nullptr;
      r.push_back(std::move(s));
    }
    return std::make_shared<SequenceSpec>(r);
  }
  const std::vector<Part>& parts() const { return parts_; }

 private:
  std::vector<Part> parts_;
  Seconds duration_ = 0;
};

class SequenceState : public ActionState {
 public:
  explicit SequenceState(const SequenceSpec& spec) : spec_(spec) {}
  // Works through as many parts as the time covers, so a long step or a row of instants is handled
  // in one call. With parts of 0.2 s and 0.3 s, a first call at 0.21 finishes the first and starts
  // the second at local time 0.01. The index only moves forward: if an ease turns time back, the
  // current part gets an earlier, even negative, local time and finished parts stay finished.
  bool advance(Node& n, Seconds t) override {
    const auto& parts = spec_.parts();
    while (index_ < parts.size()) {
      const SequenceSpec::Part& part = parts[index_];
      const bool last = index_ + 1 == parts.size();
      // Starting a part only now lets it read the node as the previous part left it.
      if (!state_) {
        if (index_ > 0 && t < part.begin - kTimeEpsilon) return false;
        state_ = part.spec->start(n);
      }
      // The tolerance accepts a time that rounding left just short of the end.
      const bool reached = t >= part.end - kTimeEpsilon;
      Seconds local = t - part.begin;
      // A finished part gets its exact duration, so it lands on its end value. Only the last part
      // also receives the excess: ending at 0.5 with duration 0.3, it gets 0.4 when t is 0.6.
      if (reached) local = part.duration + (last ? std::max(0.0f, t - part.end) : 0.0f);
      const bool done = state_->advance(n, local);
      // Checked before the next part can start, so nothing after a part that halted the action
      // still runs.
      if (ActionManager::currentHalted()) return true;
      // The last part keeps its state so that an overshooting ease can still drive it back.
      if (last) return done && reached;
      if (!reached) return false;
      state_.reset();
      ++index_;
    }
    return true;
  }
  // At most one part has a state at a time; finished and unstarted parts need no stopping.
  void stop(Node& n) override {
    if (state_) state_->stop(n);
  }

 private:
  // A plain reference, so the spec must outlive this state.
  const SequenceSpec& spec_;
  std::size_t index_ = 0;
  std::unique_ptr<ActionState> state_;
};

std::unique_ptr<ActionState> SequenceSpec::start(Node&) const { return std::make_unique<SequenceState>(*this); }

// ---- Spawn ------------------------------------------------------------------------------------------------------

class SpawnSpec : public ActionSpec {
 public:
  explicit SpawnSpec(std::vector<SpecPtr> specs) : parts_(std::move(specs)) {
    // The longest part sets the length; with no parts it stays 0.
    for (const SpecPtr& s : parts_) duration_ = std::max(duration_, s->duration());
  }
  Seconds duration() const override { return duration_; }
  std::unique_ptr<ActionState> start(Node& target) const override;
  SpecPtr reversed() const override {
    std::vector<SpecPtr> r;
    for (const SpecPtr& p : parts_) {
      SpecPtr s = p->reversed();
      if (!s) return nullptr;
      r.push_back(std::move(s));
    }
    return std::make_shared<SpawnSpec>(std::move(r));
  }
  const std::vector<SpecPtr>& parts() const { return parts_; }

 private:
  std::vector<SpecPtr> parts_;
  Seconds duration_ = 0;
};

class SpawnState : public ActionState {
 public:
  SpawnState(const SpawnSpec& spec, Node& n) : spec_(spec) {
    // Every part starts before any is advanced, so all of them read the node as it was before the
    // spawn changed it.
    for (const SpecPtr& p : spec.parts()) states_.push_back({p->start(n), p->duration(), false});
  }
  bool advance(Node& n, Seconds t) override {
    const Seconds total = spec_.duration();
    for (Part& p : states_) {
      if (p.finished) continue;
      // The longest parts take overshoot; shorter ones stop at their end.
      const bool longest = p.duration >= total;
      // With parts of 0.2 s and 0.5 s and t at 0.55, the first gets 0.2 and the second 0.55.
      const Seconds local = longest ? t : std::min(t, p.duration);
      const bool done = p.state->advance(n, local);
      if (ActionManager::currentHalted()) return true;
      // Skipping a finished short part keeps an instant beside a longer part from firing again on
      // each step. The longest parts stay active so that an overshooting ease can bring them back.
      if (done && !longest) p.finished = true;
    }
    return t >= total;
  }
  void stop(Node& n) override {
    for (Part& p : states_)
      if (!p.finished) p.state->stop(n);
  }

 private:
  struct Part {
    std::unique_ptr<ActionState> state;
    Seconds duration;
    bool finished;
  };
  const SpawnSpec& spec_;
  std::vector<Part> states_;
};

std::unique_ptr<ActionState> SpawnSpec::start(Node& n) const { return std::make_unique<SpawnState>(*this, n); }

// ---- Repeat -----------------------------------------------------------------------------------------------------

class RepeatSpec : public ActionSpec {
 public:
  RepeatSpec(SpecPtr inner, int times) : inner_(std::move(inner)), times_(times) {}  // times < 0: for ever
  Seconds duration() const override {
    // An infinite end is never reached, so parts placed after an endless repeat in a sequence do
    // not begin.
    if (times_ < 0) return std::numeric_limits<Seconds>::infinity();
    return inner_->duration() * static_cast<Seconds>(times_);
  }
  std::unique_ptr<ActionState> start(Node& target) const override;
  SpecPtr reversed() const override {
    SpecPtr r = inner_->reversed();
    return r ? std::make_shared<RepeatSpec>(std::move(r), times_) : nullptr;
  }
  const SpecPtr& inner() const { return inner_; }
  int times() const { return times_; }

 private:
  SpecPtr inner_;
  int times_;
};

class RepeatState : public ActionState {
 public:
  // The first iteration starts here, together with the repeat; later ones start in advance().
  RepeatState(const RepeatSpec& spec, Node& n) : spec_(spec), state_(spec.inner()->start(n)) {}
  // Catches up on all iterations that have ended by t. With d at 0.5, three times and t at 1.2,
  // the first call completes two iterations and advances the third to 0.2.
  bool advance(Node& n, Seconds t) override {
    const Seconds d = spec_.inner()->duration();
    const int times = spec_.times();
    const bool forever = times < 0;
    if (times == 0) return t >= 0;
    // A zero-length inner action would keep the loop below from ever passing t, so instants are
    // counted separately.
    if (d <= 0) return advanceInstants(n, t, times, forever);
    while (true) {
      const bool last = !forever && iteration_ + 1 >= times;
      // Multiplying the count, in double, avoids the rounding error that adding d for each
      // iteration would build up.
      const double begin = static_cast<double>(iteration_) * d;
      const Seconds local = static_cast<Seconds>(t - begin);
      if (!last && local >= d - kTimeEpsilon) {
        // Completes the iteration at its exact end before the next one starts from there, so
        // repeated "by" moves add up without a gap.
        state_->advance(n, d);
        if (ActionManager::currentHalted()) return true;
        ++iteration_;
        state_ = spec_.inner()->start(n);
        continue;
      }
      // On the last iteration the end of the whole repeat is the end of this one (no rounding left over).
      const bool atEnd = last && t >= spec_.duration() - kTimeEpsilon;
      const bool done = state_->advance(n, atEnd ? std::max(local, d) : local);
      return last && done;
    }
  }
  void stop(Node& n) override { state_->stop(n); }

 private:
  // An instant repeated: all repetitions at once, or once per step for ever.
  bool advanceInstants(Node& n, Seconds t, int times, bool forever) {
    if (t < 0) return false;
    while (forever || iteration_ < times) {
      // The constructor already made the state for the first repetition.
      if (iteration_ > 0) state_ = spec_.inner()->start(n);
      state_->advance(n, 0);
      ++iteration_;
      // Returning after one repetition gives control back to the step; looping on would never end.
      if (forever) return false;
      if (ActionManager::currentHalted()) return true;
    }
    return true;
  }

  const RepeatSpec& spec_;
  std::unique_ptr<ActionState> state_;
  long long iteration_ = 0;
};

std::unique_ptr<ActionState> RepeatSpec::start(Node& n) const { return std::make_unique<RepeatState>(*this, n); }

// ---- Speed ------------------------------------------------------------------------------------------------------

class SpeedSpec : public ActionSpec {
 public:
  SpeedSpec(SpecPtr inner, float factor) : inner_(std::move(inner)), factor_(factor) {}
  // The factor is above zero because speed() turns other values away. A 2 s action at factor 4
  // lasts 0.5 s, and t at 0.25 becomes local time 1.
  Seconds duration() const override { return inner_->duration() / factor_; }
  std::unique_ptr<ActionState> start(Node& n) const override;
  SpecPtr reversed() const override {
    SpecPtr r = inner_->reversed();
    return r ? std::make_shared<SpeedSpec>(std::move(r), factor_) : nullptr;
  }
  const SpecPtr& inner() const { return inner_; }
  float factor() const { return factor_; }

 private:
  SpecPtr inner_;
  float factor_;
};

class SpeedState : public ActionState {
 public:
  SpeedState(const SpeedSpec& spec, Node& n) : spec_(spec), state_(spec.inner()->start(n)) {}
  bool advance(Node& n, Seconds t) override {
    const Seconds d = spec_.inner()->duration();
    Seconds local = t * spec_.factor();
    // Scaling can land a hair short of the inner end, which would leave the inner action
    // unfinished; times clearly past the end still go through as overshoot.
    if (std::abs(local - d) < kTimeEpsilon) local = d;
    return state_->advance(n, local);
  }
  void stop(Node& n) override { state_->stop(n); }

 private:
  const SpeedSpec& spec_;
  std::unique_ptr<ActionState> state_;
};

std::unique_ptr<ActionState> SpeedSpec::start(Node& n) const { return std::make_unique<SpeedState>(*this, n); }

}  // namespace

// By value: the variadic forms hand their braced lists over as temporaries.
// NOLINTBEGIN(performance-unnecessary-value-param)
Action sequence(std::vector<Action> actions) { return Action(std::make_shared<SequenceSpec>(specsOf(actions))); }

Action spawn(std::vector<Action> actions) { return Action(std::make_shared<SpawnSpec>(specsOf(actions))); }
// NOLINTEND(performance-unnecessary-value-param)

Action repeat(Action a, int times) {
  if (!a.valid()) return a;
  // A negative count means endless inside RepeatSpec, so it is raised to 0 here and the action
  // does nothing.
  return Action(std::make_shared<RepeatSpec>(a.spec(), std::max(0, times)));
}

Action repeatForever(Action a) {
  if (!a.valid()) return a;
  return Action(std::make_shared<RepeatSpec>(a.spec(), -1));
}

Action speed(Action a, float factor) {
  // A zero or negative factor leaves the action at its normal speed.
  if (!a.valid() || factor <= 0) return a;
  return Action(std::make_shared<SpeedSpec>(a.spec(), factor));
}

// An invalid action comes back as it is, without a log line. Callers can tell a missing reverse by
// valid() being false on the result.
Action reverseOf(const Action& a) {
  if (!a.valid()) return a;
  SpecPtr r = a.spec()->reversed();
  if (!r) {
    log("action: no reverse for this action; running it will do nothing");
    return Action();
  }
  return Action(std::move(r));
}

}  // namespace engine

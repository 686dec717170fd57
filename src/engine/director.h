// The director runs the one scene: fixed steps of 1/60 s (actions oldest first, then ticks, then freeing what was
// removed), input dispatch, the design resolution and its fit policy, and drawing through the renderer when there
// is one. It runs with no window, GL or audio device; then nothing is drawn, but sizes are all known.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/types.h"

namespace engine {

class Renderer;
class InputDispatcher;
class ActionManager;
class Scheduler;

enum class FitPolicy {
  ShowAll,   // the whole design fits; bars where the aspect differs
  NoBorder,  // the screen is filled; part of the design is cut off
  ExactFit,  // stretched
};

class Director {
 public:
  // The process-wide director. reset() makes a fresh one (tests, relaunches).
  static Director& get();
  static void reset();
  Director();
  ~Director();

  // ---- Screen ---------------------------------------------------------------------------------------------------
  // The drawable size of the window that the game lays itself out for: the visible rectangle follows from it.
  void setFrameSize(Size pixels);
  // The window took another size after the game laid itself out: the screen that was laid out keeps its visible
  // rectangle and is drawn whole at the largest scale that fits, centred, with bars where the shapes differ.
  void refitFrame(Size pixels);
  Size frameSize() const { return frame_; }
  // The part of the frame, in pixels from the top left, that shows the laid-out screen; the rest is bars.
  Rect shownRect() const;
  void setDesignResolution(Size design, FitPolicy policy);
  Size designSize() const { return design_; }
  FitPolicy fitPolicy() const { return policy_; }
  // "Window size" is the design size; the visible rectangle is the part of it on screen.
  Size windowSize() const { return design_; }
  Size visibleSize() const;
  Vec2 visibleOrigin() const;
  Rect visibleRect() const { return {visibleOrigin(), visibleSize()}; }
  float contentScale() const { return 1.0f; }
  // Frame pixels (y down, origin top left) to design units (y up).
  Vec2 frameToDesign(Vec2 pixel) const;
  // The viewport in frame pixels where the design is drawn.
  Rect viewport() const;
  void setAnimationInterval(Seconds s) { interval_ = s; }
  Seconds animationInterval() const { return interval_; }
  void setDisplayStats(bool) {}

  // ---- Scene and time -------------------------------------------------------------------------------------------
  // Starts a scene; a scene already running is removed (handles null, actions cancelled, freed after the step).
  void runWithScene(std::unique_ptr<Scene> scene);
  Scene* scene() const { return scene_.get(); }
  // One fixed step of kStep: actions, then ticks, then the end-of-step hooks (the settings flush among them), then
  // the nodes removed during the step are freed.
  void step();
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  std::uint64_t stepCount() const { return stepCount_; }
  Seconds time() const { return static_cast<Seconds>(stepCount_) * kStep; }
  // The frame loop stops in the background: step() does nothing while paused.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // The game asks to end; the host closes its window after the current frame.
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }
  // Runs at the end of every step (after ticks, before frees). Used by services that batch work per step.
  void addEndOfStepHook(std::function<void()> fn);

  // ---- Drawing --------------------------------------------------------------------------------------------------
  void setRenderer(Renderer* r) { renderer_ = r; }
  Renderer* renderer() const { return renderer_; }
  void drawFrame();

  // ---- Parts ----------------------------------------------------------------------------------------------------
  ActionManager& actions() { return *actions_; }
  Scheduler& scheduler() { return *scheduler_; }
  InputDispatcher& input() { return *input_; }

  // Nodes removed during the step; freed at its end.
  void retire(std::unique_ptr<Node> node);
  // Nodes constructed and not yet destroyed, in the whole process.
  std::size_t liveNodeCount() const;

  // Raised by Renderer when the GL context was lost and restored, and by anyone else who needs one.
  void dispatchCustomEvent(const std::string& name);

 private:
  friend class Node;
  void freeRetired();
  void teardown();  // frees the scene while the parts still exist

  // What the screen was laid out for, and what is drawn into now (they differ after a refit).
  Size layoutFrame_{720, 1280};
  Size frame_{720, 1280};
  Size design_{720, 1280};
  FitPolicy policy_ = FitPolicy::ShowAll;
  Seconds interval_ = kStep;
  std::unique_ptr<Scene> scene_;
  std::uint64_t stepCount_ = 0;
  bool paused_ = false;
  bool ended_ = false;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<InputDispatcher> input_;
  std::vector<std::unique_ptr<Node>> retired_;
  std::vector<std::function<void()>> endOfStep_;
  bool stepping_ = false;
};

}  // namespace engine

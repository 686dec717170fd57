// The director: the process-wide owner of the running scene and of the per-step loop, and the design resolution
// with its fit policy.
#include "engine/director.h"

#include <algorithm>

#include "engine/action_manager.h"
#include "engine/input_dispatcher.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scheduler.h"

namespace engine {
namespace {
std::unique_ptr<Director>& instance() {
  static std::unique_ptr<Director> d;
  return d;
}
}  // namespace

Director& Director::get() {
  auto& d = instance();
  if (!d) d = std::make_unique<Director>();
  return *d;
}

void Director::reset() {
  auto& d = instance();
  if (d) d->teardown();  // nodes unregister from the old parts while it is still the current director
  d = std::make_unique<Director>();
}

Director::Director()
    : actions_(std::make_unique<ActionManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      input_(std::make_unique<InputDispatcher>()) {}

Director::~Director() { teardown(); }

void Director::teardown() {
  std::unique_ptr<Scene> scene = std::move(scene_);
  if (scene && scene->isRunning()) scene->exitTree();
  scene.reset();
  freeRetired();
}

// ---- Screen -----------------------------------------------------------------------------------------------------

void Director::setFrameSize(Size pixels) { layoutFrame_ = frame_ = pixels; }

void Director::refitFrame(Size pixels) {
  // A minimised window may report no pixels at all; the last real size stays until it comes back.
  if (pixels.width <= 0 || pixels.height <= 0) return;
  frame_ = pixels;
}

void Director::setDesignResolution(Size design, FitPolicy policy) {
  design_ = design;
  policy_ = policy;
  if (scene_) scene_->setContentSize(design);
}

namespace {
struct Fit {
  float sx, sy;
};

Fit fitScale(Size frame, Size design, FitPolicy policy) {
  if (design.width <= 0 || design.height <= 0) return {1, 1};
  const float sx = frame.width / design.width, sy = frame.height / design.height;
  switch (policy) {
    case FitPolicy::ShowAll:
      return {std::min(sx, sy), std::min(sx, sy)};
    case FitPolicy::NoBorder:
      return {std::max(sx, sy), std::max(sx, sy)};
    case FitPolicy::ExactFit:
      return {sx, sy};
  }
  return {sx, sy};
}

// The screen as it was laid out, in design units, centred on the design: the visible rectangle when the screen is
// filled, the design and its bars when it is shown whole.
Size laidOutScreen(Size layoutFrame, Size design, FitPolicy policy) {
  const Fit f = fitScale(layoutFrame, design, policy);
  if (f.sx <= 0 || f.sy <= 0) return design;
  return {layoutFrame.width / f.sx, layoutFrame.height / f.sy};
}

// Design units to pixels now: the layout's own fit, or after a refit the largest that shows the laid-out screen whole.
Fit drawScale(Size frame, Size layoutFrame, Size design, FitPolicy policy) {
  if (frame == layoutFrame || policy == FitPolicy::ExactFit) return fitScale(frame, design, policy);
  const Size screen = laidOutScreen(layoutFrame, design, policy);
  if (screen.width <= 0 || screen.height <= 0) return {1, 1};
  const float s = std::min(frame.width / screen.width, frame.height / screen.height);
  return {s, s};
}
}  // namespace

Size Director::visibleSize() const {
  if (policy_ != FitPolicy::NoBorder) return design_;
  const Fit f = fitScale(layoutFrame_, design_, policy_);
  return {layoutFrame_.width / f.sx, layoutFrame_.height / f.sy};
}

Vec2 Director::visibleOrigin() const {
  if (policy_ != FitPolicy::NoBorder) return {};
  const Size v = visibleSize();
  return {(design_.width - v.width) / 2, (design_.height - v.height) / 2};
}

Rect Director::viewport() const {
  const Fit f = drawScale(frame_, layoutFrame_, design_, policy_);
  const float w = design_.width * f.sx, h = design_.height * f.sy;
  return {(frame_.width - w) / 2, (frame_.height - h) / 2, w, h};
}

Rect Director::shownRect() const {
  if (frame_ == layoutFrame_ || policy_ == FitPolicy::ExactFit) return {0, 0, frame_.width, frame_.height};
  const Fit f = drawScale(frame_, layoutFrame_, design_, policy_);
  const Size screen = laidOutScreen(layoutFrame_, design_, policy_);
  const float w = screen.width * f.sx, h = screen.height * f.sy;
  return {(frame_.width - w) / 2, (frame_.height - h) / 2, w, h};
}

Vec2 Director::frameToDesign(Vec2 pixel) const {
  const Fit f = drawScale(frame_, layoutFrame_, design_, policy_);
  const Rect vp = viewport();
  return {(pixel.x - vp.origin.x) / f.sx, design_.height - (pixel.y - vp.origin.y) / f.sy};
}

// ---- Scene and time ---------------------------------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (scene_) {
    // The old scene goes as a removed node would: at once for the game, its memory at the end of the step.
    std::unique_ptr<Scene> old = std::move(scene_);
    if (old->isRunning()) old->exitTree();
    old->release();
    retired_.push_back(std::move(old));
  }
  scene_ = std::move(scene);
  if (scene_) scene_->enterTree();
}

void Director::step() {
  if (paused_ || stepping_) return;
  stepping_ = true;
  ++stepCount_;
  actions_->update(stepCount_);
  scheduler_->update(stepCount_);
  for (std::size_t i = 0; i < endOfStep_.size(); ++i) endOfStep_[i]();
  freeRetired();
  stepping_ = false;
}

void Director::addEndOfStepHook(std::function<void()> fn) {
  if (fn) endOfStep_.push_back(std::move(fn));
}

void Director::retire(std::unique_ptr<Node> node) {
  if (node) retired_.push_back(std::move(node));
}

void Director::freeRetired() {
  // Destructors may retire more nodes; keep going until none is left.
  while (!retired_.empty()) {
    std::vector<std::unique_ptr<Node>> batch;
    batch.swap(retired_);
    batch.clear();
  }
}

void Director::dispatchCustomEvent(const std::string& name) { input_->customEvent(name); }

// ---- Drawing ----------------------------------------------------------------------------------------------------

void Director::drawFrame() {
  if (renderer_ && scene_) renderer_->drawScene(*scene_);
}

}  // namespace engine

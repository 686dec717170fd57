/*
 * Builds the shared widgets of the windows and moves their panels. Text, fonts, sound, ads and
 * analytics are reached through game(), and a missing manager gives empty text, no sound or a
 * false result instead of a crash. Factories return unique_ptr, so the caller owns the node until
 * it is added to a parent; the gauge helpers add theirs themselves and give back plain pointers
 * that the holder owns. The four panel motions stop the panel's running actions first, and with a
 * null panel they return without calling `done`.
 */
#include "ui/windows/window_kit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "app/factories/game_label_mgr.h"
#include "app/game_ads.h"
#include "app/game_analytics.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "effects/spine_manager.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_cache.h"
#include "engine/sprite.h"
#include "engine/text/label.h"

namespace dorvy::kit {
namespace {
// Shared by popIn and shrinkOut, so a panel leaves at the same size it comes in with.
constexpr float kSmall = 0.2f;
// Translucent black over the button's face: a darker shade of whatever hue the button has.
constexpr engine::Color4B kCaptionRim{0, 0, 0, 100};
constexpr int kCaptionRimWidth = 4;
}  // namespace

std::string text(int index) {
  GameCalls* manager = game();
  return manager ? manager->texts().getText_at_Index(index) : std::string();
}

// The label manager makes the label, and this adds only the font name. Without a manager that name
// is empty.
std::unique_ptr<engine::Label> label(const std::string& s, float size, engine::Size box) {
  GameCalls* manager = game();
  return GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate(
      s, manager ? manager->texts().getBold_Font() : std::string(), size, box);
}

std::unique_ptr<engine::Sprite> frame(const std::string& name) { return engine::Sprite::createWithFrame(name); }

std::unique_ptr<engine::ui::Button> button(const std::string& frameName,
                                           std::function<void(engine::ui::Widget*)> onRelease) {
  auto b = engine::ui::Button::create(frameName, frameName, frameName, engine::ui::TextureSource::Frame);
  b->setPressedActionEnabled(false);
  // The listener owns the handler, so it lives as long as the button keeps the listener. Began,
  // moved and cancelled touches are dropped here, and an empty handler is allowed: the button then
  // does nothing on release.
  b->addTouchEventListener([fn = std::move(onRelease)](engine::ui::Widget* w, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended && fn) fn(w);
  });
  return b;
}

// Without a manager the button is still built, with an empty caption and the engine's own title
// font.
std::unique_ptr<engine::ui::Button> captionButton(const std::string& frameName, int textIndex, float size,
                                                  std::function<void(engine::ui::Widget*)> onRelease) {
  auto b = button(frameName, std::move(onRelease));
  GameCalls* manager = game();
  if (manager) b->setTitleFontName(manager->texts().getBold_Font());
  b->setTitleFontSize(size);
  b->setTitleText(text(textIndex));
  rimCaption(b->titleRenderer());
  return b;
}

void rimCaption(engine::Label* caption) {
  if (caption) caption->enableOutline(kCaptionRim, kCaptionRimWidth);
}

// The gaps are cut to whole units before the test, so a gap of 50.9 does not pass a limit of 50.
// The two branches exclude each other, and equal gaps leave the scale at 1. Example: a 720x1280
// window with 600x1280 visible has gaps 120 and 0, so the result is 600 / 720 = 0.83.
float fitScale(float widthGap, float heightGap) {
  const engine::Director& d = engine::Director::get();
  const engine::Size w = d.windowSize();
  const engine::Size v = d.visibleSize();
  const int gw = static_cast<int>(w.width - v.width);
  const int gh = static_cast<int>(w.height - v.height);
  float scale = 1;
  if (gw > widthGap && gh < gw) scale = v.width / w.width;
  if (gw < gh && gh > heightGap) scale = std::min(scale, v.height / w.height);
  return scale;
}

// The growth and a delay of the same length run side by side, and `done` follows the delay.
// Stopping the old actions first also drops a callback still waiting from an earlier motion, so a
// panel reopened while it shrinks does not run its closing step.
void popIn(engine::Node* panel, float rest, engine::Seconds seconds, std::function<void()> done) {
  if (!panel) return;
  panel->stopAllActions();
  panel->setScale(kSmall);
  panel->run(engine::spawn(engine::easeBackOut(engine::scaleTo(seconds, rest)),
                           engine::sequence(engine::delay(seconds), engine::call(std::move(done)))));
}

// It starts from the panel's present scale, so a panel caught halfway through popIn shrinks from
// there without a jump.
void shrinkOut(engine::Node* panel, engine::Seconds seconds, std::function<void()> done) {
  if (!panel) return;
  panel->stopAllActions();
  panel->run(engine::sequence(engine::easeBackIn(engine::scaleTo(seconds, kSmall)), engine::call(std::move(done))));
}

// The parent owns the particles, and the auto-remove flag takes them off when they finish, so
// callers keep no pointer. A file that gives no particle system is skipped silently.
void burst(engine::Node* parent, const std::string& file, engine::Vec2 at, int z) {
  if (!parent) return;
  auto p = engine::ParticleSystem::create(file);
  if (!p) return;
  p->setAutoRemoveOnFinish(true);
  p->setPosition(at);
  parent->addChild(std::move(p), z);
}

std::string coins(int value) {
  const bool negative = value < 0;
  // Widened before the sign is turned, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(negative ? -static_cast<long long>(value) : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three, except at the front. For
    // 1234567 that is at i = 1 (six left) and i = 4 (three left), giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

// One pass over the format: plain characters are copied, and a conversion is skipped up to its
// letter and replaced by the next value. The letter itself is not checked against the value, so %s
// prints an integer too.
std::string fill(const std::string& format, std::initializer_list<long long> values) {
  std::vector<long long> args(values);
  std::size_t next = 0;
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // Skip flags, width, precision and length up to the conversion letter.
    std::size_t j = i + 1;
    while (j < format.size() && !std::isalpha(static_cast<unsigned char>(format[j]))) ++j;
    while (j < format.size() && std::string_view("hlLqjzt").find(format[j]) != std::string_view::npos) ++j;
    // No conversion letter follows, so the rest is kept as written: "50%" stays "50%".
    if (j >= format.size()) {
      out += format.substr(i);
      break;
    }
    if (next < args.size()) {
      // A zero-padded width ("%02d") is kept; other flags are not.
      std::string number = std::to_string(args[next++]);
      if (format[i + 1] == '0') {
        const std::size_t width = static_cast<std::size_t>(std::atoi(format.c_str() + i + 2));
        const bool negative = !number.empty() && number[0] == '-';
        const std::size_t digits = number.size() - (negative ? 1 : 0);
        // Zeros go in after the sign, and the width counts digits only: 5 under %02d gives 05, and
        // -5 under %03d gives -005. Widths of 20 and more are ignored, which bounds the padding a
        // table text can ask for.
        if (width > digits && width < 20) number.insert(negative ? 1 : 0, width - digits, '0');
      }
      out += number;
    }
    // j stands on the conversion letter, and the loop's own ++i then steps past it.
    i = j;
  }
  return out;
}

// The start is half a visible width left of the edge: with origin 0 and width 720 the panel goes
// from x = -360 to 360. The height is read once, when the slide starts, and kept as the target.
void slideInFromLeft(engine::Node* panel, engine::Seconds seconds, std::function<void()> done) {
  if (!panel) return;
  const engine::Director& d = engine::Director::get();
  const float left = d.visibleOrigin().x - d.visibleSize().width / 2;
  const float middle = d.visibleOrigin().x + d.visibleSize().width / 2;
  panel->stopAllActions();
  panel->setPositionX(left);
  panel->run(engine::sequence(engine::easeBackOut(engine::moveTo(seconds, {middle, panel->positionY()})),
                              engine::call(std::move(done))));
}

void slideOutToLeft(engine::Node* panel, float seconds, std::function<void()> done) {
  if (!panel) return;
  const engine::Director& d = engine::Director::get();
  const float left = d.visibleOrigin().x - d.visibleSize().width / 2;
  panel->stopAllActions();
  panel->run(engine::sequence(engine::easeBackIn(engine::moveTo(seconds, {left, panel->positionY()})),
                              engine::call(std::move(done))));
}

// The frame is tinted black and only its opacity varies. The caller has to add the sprite to a
// parent, below the window's own content.
std::unique_ptr<engine::Sprite> dim(std::uint8_t opacity, float scale) {
  auto s = frame("back_white.png");
  if (!s) return nullptr;
  const engine::Director& d = engine::Director::get();
  s->setPosition(d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2});
  s->setScale(scale);
  s->setColor({0, 0, 0});
  s->setOpacity(opacity);
  return s;
}

// The angles are absolute, so the badge is upright again before each pause; one round takes 4 x
// 0.3 + 1 = 2.2 s.
engine::Action wiggle() {
  return engine::repeatForever(engine::sequence(engine::rotateTo(0.3f, 5), engine::rotateTo(0.3f, -5),
                                                engine::rotateTo(0.3f, 5), engine::rotateTo(0.3f, 0),
                                                engine::delay(1)));
}

// The reward type is set before the video is requested, so it is in place by the time the ad runs.
// True means only that the request was made, not that a video was watched.
bool orderVideo(int rewardType, const std::string& where) {
  GameCalls* manager = game();
  if (!manager) return false;
  manager->ads().setRewardAD_Type(rewardType);
  manager->analytics().FirebaseAnalytics_SendLog("Watch_video1", "where", where, "Empty", "Empty", "Empty", "Empty");
  manager->ads().ShowAd_RewardVideo();
  return true;
}

void tapSound() {
  if (GameCalls* manager = game()) manager->sounds().PlaySound_Effect_Sound("sound/Bubble Tap");
}

std::unique_ptr<engine::SkeletonAnimation> otterFace(const std::string& face) {
  engine::SkeletonDataPtr data =
      engine::SkeletonCache::get().load(SpineManager::skeletonPath("spine/character/", "character"));
  auto otter = data ? engine::SkeletonAnimation::create(data) : nullptr;
  if (otter) otter->setAnimation(0, face, true);
  return otter;
}

// The midpoint at the left and a change rate along x alone make the bar grow sideways at full
// height. `picture` is consumed even when null is returned.
engine::ProgressTimer* fillBar(engine::Node* holder, std::unique_ptr<engine::Sprite> picture, engine::Vec2 at,
                               float percent, int z) {
  auto bar = engine::ProgressTimer::create(std::move(picture));
  if (!holder || !bar) return nullptr;
  bar->setType(engine::ProgressType::Bar);
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(percent);
  bar->setPosition(at);
  return holder->addChild(std::move(bar), z);
}

// The bar and the count are independent: a null picture still leaves the count in place. With the
// default look the count (z 3) is drawn over the bar (z 1).
ProgressBar progressBar(engine::Node* frame, std::unique_ptr<engine::Sprite> picture,
                        std::unique_ptr<engine::Label> count, const GaugeLook& look) {
  ProgressBar made;
  if (!frame) return made;
  const engine::Vec2 centre{frame->contentSize().width / 2, frame->contentSize().height / 2};
  made.bar = fillBar(frame, std::move(picture), centre + look.barOffset, look.percent, look.barZ);
  if (count) {
    count->setPosition(centre);
    made.count = frame->addChild(std::move(count), look.countZ);
  }
  return made;
}

}  // namespace dorvy::kit

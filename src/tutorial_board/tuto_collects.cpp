// The demonstration board's bookkeeping: the per-colour and box counters and the collect flights, which pop up on
// the board, swing along an arc and end where they began (nothing of them reaches the HUD).
#include <algorithm>

#include "board/board_families.h"
#include "board/rules/missions.h"
#include "engine/action.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/tuto_collects.h"

namespace dorvy {

namespace {

using namespace engine;

// An arc that leaves toward the side the flight came from and comes back to its start.
BezierConfig homeArc(Vec2 start, float worldX, Random& random) {
  // With a = 100, b = 80, c = 150 and a start of (300,400), a worldX of 500 gives the points
  // (400,400), (480,550) and back to (300,400). A worldX equal to start.x swings left.
  const auto a = static_cast<float>(random.uniform(60, 200));
  const auto b = static_cast<float>(random.uniform(50, 150));
  const auto c = static_cast<float>(random.uniform(100, 250));
  const float side = worldX > start.x ? 1.0f : -1.0f;
  return {start + Vec2{side * a, 0}, start + Vec2{side * (a + b), c}, start};
}

}  // namespace

namespace tuto {

TutoCollects::TutoCollects(PuzzlePlaytuto& board) : board_(board) {}

// A colour's count in the board's records: BreakColorCount rises, ColorLeft falls while above 0. The removal
// counts every plain block it takes this way; the main board's mission tests read the board state's own count,
// which the removal's mission flight raises.
void TutoCollects::upCountBreakBlock(int colour) {
  // Any other number is dropped before the counters or the HUD hear of it.
  if (colour < 1 || colour > 7) return;
  board_.countColourBreak(colour);
  // Told after the count has changed, so a listener that reads the counters sees the new value.
  board_.host().hud.updateMissionCount(0);
}

void TutoCollects::UpCount_BreakBoxKey() {
  ++board_.counters_.BreakBoxObject_1;
  // The number left stops at 0 while the broken count goes on rising: with 1 left, two more boxes
  // give 0 and 0 here but add 2 above.
  board_.records_.BoxKeyLeft = std::max(0, board_.records_.BoxKeyLeft - 1);
  board_.host().hud.updateMissionCount(MISSION_MISSION_B);
}

void TutoCollects::missionFlight(int missionCode, Vec2 world, std::function<void()> arrived) {
  static constexpr const char* kStatueIcons[3] = {"hidden_object_1x2.png", "hidden_object_2x2.png",
                                                  "hidden_object_2x3.png"};
  static constexpr const char* kDropIcons[3] = {"icon_object_mission_a.png", "icon_object_mission_a02.png",
                                                "icon_object_mission_a03.png"};
  // Each branch that shows a picture sets how many seconds the arrival waits.
  Seconds shown = 0;
  if (missionCode >= CODE_TOP_STATUE_1X2 && missionCode < CODE_TOP_STATUE_1X2 + 3) {
    // The code's distance from the first statue code picks the icon, so the order of kStatueIcons
    // must follow the codes: one past the first gives hidden_object_2x2.png.
    shown = Make_GetStatue_Action(kStatueIcons[missionCode - CODE_TOP_STATUE_1X2], world, 0, 1, 0);
  } else if (missionCode == MISSION_BUTTERFLY) {
    // The butterfly flight places its node at the point it is given, so the conversion to board
    // space is done here; the other flights convert for themselves.
    shown = Make_GetButterfly_Action(board_.convertToNodeSpace(world), 0, 0);
  } else if (missionCode == MISSION_MISSION_B) {
    // The target 10000 keeps the icon where it appears instead of sending it along an arc.
    shown = Make_GetAction("icon_object_mission_b.png", world, 10000, 1);
  } else if (missionCode >= MISSION_DROP_1 && missionCode <= MISSION_DROP_3) {
    // The treasure is seen to go: a pop in place that shrinks back onto the exit would look as if it stayed.
    shown = leaveFlight(kDropIcons[missionCode - MISSION_DROP_1], world);
  } else {
    // A code without a picture arrives at once, so whoever waits for the callback is not left
    // hanging.
    if (arrived) arrived();
    return;
  }
  // The wait runs on the board, not on the icon, because the icon removes itself when its own show
  // ends.
  if (arrived) board_.run(sequence(engine::delay(shown), call(std::move(arrived))));
}

// Returns the seconds of the longest-lived icon, as they all start together; a count of 0 gives 0.
float TutoCollects::Make_GetAction(const char* frame, Vec2 world, int target, int count) {
  const std::string name = frame ? frame : "goods_01.png";
  const float scale = name == "goods_01.png" ? 0.4f : 0.5f;
  Seconds longest = 0;
  for (int i = 0; i < count; ++i) {
    auto icon = Sprite::createWithFrameOrBlank(name);
    icon->setScale(scale);
    icon->setGlobalZOrder(1001);
    // A world point of exactly (0,0) stands for no given place and starts the icon at the centre
    // of the visible screen.
    const Vec2 start =
        world == Vec2{0, 0} ? board_.parts_.context->display.visibleCentre() : board_.convertToNodeSpace(world);
    icon->setPosition(start);
    // A draw of 0.5 gives d = 1.65 and t = 0.825: one half to grow, one half to fly and shrink.
    const Seconds d = 1.5f + 0.3f * board_.random_.unit();
    const Seconds t = d / 2;
    longest = std::max(longest, d);
    BezierConfig arc = homeArc(start, world.x, board_.random_);
    // The arc is drawn first and then replaced, so the board's random stream advances by the same
    // number of draws for every target.
    if (target == 10000) arc = {start, start, start};
    Node* placed = board_.addChild(std::move(icon));
    // The glitter is a child of the icon, so it moves and goes away with it; when the effect
    // cannot be loaded the icon flies without it.
    if (auto glitter = ParticleSystem::create("Particles/gem_ticle.plist")) {
      glitter->setGlobalZOrder(1002);
      glitter->setPosition({placed->contentSize().width / 2, placed->contentSize().height / 2});
      placed->addChild(std::move(glitter), 1);
    }
    placed->run(sequence(
        spawn(sequence(scaleTo(t, 2.0f), scaleTo(t, 0.8f)), sequence(engine::delay(t), easeSineOut(bezierTo(t, arc)))),
        callOn([](Node& n) { Effect_ActionImage(&n); })));
  }
  return longest;
}

// The middle of the field's top edge in board space. Left and right are taken over all rows, so a
// narrow top row does not shift the middle, and the two cells measured need not be in use
// themselves.
Vec2 TutoCollects::fieldTop() const {
  int top = -1, left = kBoardWidth, right = -1;
  forEachCell([&](Cell c) {
    if (!board_.state_.cellMask[c]) return;
    top = std::max(top, c.y);
    left = std::min(left, c.x);
    right = std::max(right, c.x);
  });
  // With no cell in use there is no edge, and the zero point is returned.
  if (top < 0) return {};
  const Vec2 a = board_.geometry_.centre({left, top}), b = board_.geometry_.centre({right, top});
  // Cell centres lie half a row below the edge, hence the added half row spacing.
  const Vec2 edge{(a.x + b.x) / 2, a.y + board_.geometry_.rowSpacing / 2};
  const Node* layer = board_.blockLayer();
  return layer ? board_.convertToNodeSpace(layer->convertToWorldSpace(edge)) : edge;
}

float TutoCollects::leaveFlight(const char* frame, Vec2 world) {
  // kFade must not exceed kRise, since the fade waits for the difference, 0.35 seconds, and then
  // ends together with the rise.
  constexpr Seconds kPop = 0.4f, kRise = 0.6f, kFade = 0.25f;
  constexpr float kPast = 40;  // how far past the field's edge the icon is when it has faded
  auto icon = Sprite::createWithFrameOrBlank(frame);
  icon->setScale(0.5f);
  icon->setGlobalZOrder(1001);
  const Vec2 start = board_.convertToNodeSpace(world);
  icon->setPosition(start);
  // Up over the field to just past its top edge, swinging out to one side on the way.
  const Vec2 end{start.x, std::max(fieldTop().y, start.y) + kPast};
  // The swing is looks only: it draws from the particles' stream, not from the board's.
  Random& looks = Random::particles();
  const float side = looks.unit() < 0.5f ? -1.0f : 1.0f;
  const float swing = static_cast<float>(looks.uniform(40, 90));
  // At least kPast, even for an exit above the field's top. From y = 100 with the top at 700, the
  // end is 740 and the rise 640.
  const float rise = end.y - start.y;
  const BezierConfig path{start + Vec2{side * swing, rise / 3}, end + Vec2{side * swing / 2, -rise / 3}, end};
  Node* placed = board_.addChild(std::move(icon));
  if (auto glitter = ParticleSystem::create("Particles/gem_ticle.plist")) {
    glitter->setGlobalZOrder(1002);
    glitter->setPosition({placed->contentSize().width / 2, placed->contentSize().height / 2});
    placed->addChild(std::move(glitter), 1);
  }
  // Lets the icon's fade carry over to its children.
  placed->setCascadeOpacityEnabled(true);
  placed->run(sequence(easeBackOut(scaleTo(kPop, 1.2f)),
                       spawn(easeSineIn(bezierTo(kRise, path)), scaleTo(kRise, 0.6f),
                             sequence(engine::delay(kRise - kFade), fadeOut(kFade))),
                       removeSelf()));
  // The pop and the rise follow one another and the fade lies inside the rise, so the whole flight
  // takes 1.0 second.
  return kPop + kRise;
}

// This form ignores the colour and the target and returns no duration, so a caller cannot time
// anything by it. Its parameter delay hides the action of the same name, which is why that one is
// written engine::delay.
void TutoCollects::Make_GetAction(const char* frame, Color3B, Vec2 world, int, int count, float delay) {
  for (int i = 0; i < count; ++i) {
    auto icon = Sprite::createWithFrameOrBlank(frame ? frame : "goods_01.png");
    icon->setScale(0.5f);
    icon->setGlobalZOrder(1001);
    icon->setVisible(false);
    const Vec2 start = board_.convertToNodeSpace(world);
    icon->setPosition(start);
    // A draw of 0.5 gives t = 0.575; the way back takes 0.2 longer, so the icon is seen for 1.35
    // seconds.
    const Seconds t = (1.0f + 0.3f * board_.random_.unit()) / 2;
    const BezierConfig arc = homeArc(start, world.x, board_.random_);
    board_.addChild(std::move(icon))
        ->run(sequence(engine::delay(delay), show(),
                       spawn(sequence(scaleTo(t, 1.5f), scaleTo(t + 0.2f, 0.8f)),
                             sequence(engine::delay(t), easeSineOut(bezierTo(t + 0.2f, arc)))),
                       callOn([](Node& n) { Effect_ActionImage(&n); })));
  }
}

float TutoCollects::Make_GetStatue_Action(const char* frame, Vec2 world, int, int count, float delay) {
  if (count < 1) return 0;
  const std::string name = frame ? frame : "goods_01.png";
  // The scale at which the statue settles after its bounce, by shape; the bounce steps below are
  // offsets from it.
  const float h = name == "hidden_object_2x3.png"                                      ? 1.3f
                  : name == "hidden_object_1x2.png" || name == "hidden_object_2x2.png" ? 1.4f
                                                                                       : 1.0f;
  float total = 0;
  for (int i = 0; i < count; ++i) {
    // The statue's skeleton from the shared cache; its picture when the host has none.
    const std::string shape = name.substr(0, name.size() - 4);
    Node* placed = nullptr;
    // The skeleton's name is the picture's name without its last four characters, so
    // hidden_object_2x2.png asks for hidden_object_2x2.
    if (SkeletonAnimation* skeleton = board_.host().flow.addSkeleton("spine/object/", shape, &board_, 0)) {
      skeleton->setAnimation(0, "normal", false);
      placed = skeleton;
    } else {
      placed = board_.addChild(Sprite::createWithFrameOrBlank(name));
    }
    const Vec2 start = board_.convertToNodeSpace(world);
    placed->setPosition(start);
    // Starts almost flat, so the first scale step looks like the statue springing up.
    placed->setScale(1.3f, 0.1f);
    placed->setGlobalZOrder(1001);
    placed->setVisible(false);
    const Seconds T = 1.5f + 0.6f * board_.random_.unit();
    const BezierConfig arc = homeArc(start, world.x, board_.random_);
    // A statue left of x = 360 shifts right and any other shifts left. The arc still ends at
    // start, as its points were set without the shift.
    const float nudge = world.x < 360 ? 50.0f : -50.0f;
    // The glow is optional decoration: without its frame the statue plays alone. Its last shrink
    // ends at 1.5 seconds, together with its turn.
    if (auto glow = Sprite::createWithFrame("eff_hidden_explo_0001.png")) {
      glow->setScale(0);
      glow->setPosition({placed->contentSize().width / 2, placed->contentSize().height / 2});
      placed->addChild(std::move(glow))
          ->run(sequence(engine::delay(delay), spawn(scaleTo(0.4f, 1.1f), rotateBy(1.5f, 150),
                                                     sequence(engine::delay(1.3f), scaleTo(0.2f, 0)))));
    }
    // Both branches scale the same node, so they must not overlap: the bounce ends after 0.9
    // seconds, and the shrink begins at T / 2 + 0.3, which is 1.05 for the shortest T of 1.5. The
    // 0.85 delay only holds the first branch open.
    placed->run(sequence(
        engine::delay(delay), show(),
        spawn(sequence(spawn(scaleTo(0.3f, h - 0.2f, h + 0.2f), easeSineOut(moveBy(0.3f, {nudge, 0}))),
                       scaleTo(0.2f, h - 0.1f, h + 0.4f), scaleTo(0.2f, h + 0.2f, h - 0.2f),
                       scaleTo(0.1f, h - 0.1f, h + 0.1f), scaleTo(0.1f, h, h), engine::delay(0.85f)),
              sequence(engine::delay(T / 2), spawn(sequence(engine::delay(0.3f), scaleTo(T / 3, 0.4f)),
                                                   sequence(engine::delay(0.3f), easeSineOut(bezierTo(T / 3, arc)))))),
        callOn([](Node& n) { Effect_ActionImage(&n); })));
    board_.run(sequence(engine::delay(delay), call([this] { board_.host().hud.playSound("sound/Boing"); })));
    struct Sparkle {
      Vec2 at;
      Seconds wait;
      float s1, s2;
      Seconds fade;
    };
    // Half the statue's size at its flat starting scale, 1.3 by 0.1: a 200 by 100 picture gives
    // 130 and 5, and the first sparkle sits at start plus (110, -5).
    const Size half{placed->contentSize().width * 1.3f / 2, placed->contentSize().height * 0.1f / 2};
    const Sparkle sparkles[4] = {{start + Vec2{half.width - 20, half.height - 10}, 0.1f, 1.5f, 1.3f, 0.6f},
                                 {start + Vec2{-half.width + 10, -half.height + 40}, 0.2f, 1.7f, 1.5f, 0.4f},
                                 {start + Vec2{half.width - 10, -half.height + 20}, 0.3f, 1.5f, 1.3f, 0.5f},
                                 {start + Vec2{0, -30}, 0.4f, 1.8f, 1.5f, 0.3f}};
    for (const Sparkle& s : sparkles) {
      auto spark = Sprite::createWithFrame("eff_hidden_explo_0003.png");
      if (!spark) continue;
      // Sparkles are placed on the board rather than on the statue, so its stretching does not
      // distort them.
      spark->setPosition(s.at);
      spark->setScale(0);
      spark->setGlobalZOrder(1002);
      board_.addChild(std::move(spark), 10)
          ->run(sequence(engine::delay(s.wait), scaleTo(0.2f, s.s1), scaleTo(0.1f, s.s2), engine::delay(0.2f),
                         scaleTo(s.fade, 0), callOn([](Node& n) { Delete_ActionImage(&n); })));
    }
    // Adds the flying branch of each icon: T = 1.8 without a delay gives 0.9 + 0.3 + 0.6 = 1.8
    // seconds. Several icons add up, although they start together.
    total += delay + T / 2 + 0.3f + T / 3;
  }
  return total;
}

// Despite its name, world is taken in the board's own space: it is used unconverted as the start
// and as the point of return.
float TutoCollects::Make_GetButterfly_Action(Vec2 world, int, float delay) {
  // The fish a broken shell-stone lets out, from the shared skeletons; the stone's piece when the host has none.
  Node* placed = nullptr;
  if (SkeletonAnimation* fish = board_.host().flow.addSkeleton("spine/object/", "object_special", &board_, 3000)) {
    fish->setAnimation(0, "normal", false);
    placed = fish;
  } else {
    placed = board_.addChild(Sprite::createWithFrameOrBlank("tile_special_03.png"), 3000);
  }
  placed->setPosition(world);
  placed->setScale(0.3f);
  placed->setGlobalZOrder(1001);
  // Hidden until the delay has passed, when show() in the sequence brings it out.
  placed->setVisible(false);
  const Vec2 near{static_cast<float>(board_.random_.uniform(-80, 80)),
                  static_cast<float>(board_.random_.uniform(-80, 80))};
  if (auto dust = ParticleSystem::create("Particles/Butterfly.plist")) {
    dust->setAutoRemoveOnFinish(true);
    dust->setPosition({placed->contentSize().width / 2, placed->contentSize().height / 2});
    placed->addChild(std::move(dust), 10000);
  }
  placed->run(sequence(engine::delay(delay), show(),
                       spawn(easeIn(engine::moveTo(0.8f, near), 0.5f), scaleTo(0.5f, 1.0f)),
                       spawn(easeOut(engine::moveTo(0.8f, world), 0.5f), scaleTo(0.8f, 0.3f)),
                       callOn([](Node& n) { Effect_ActionImage(&n); })));
  board_.run(sequence(engine::delay(delay), call([this] { board_.host().hud.playSound("sound/Boing"); })));
  // Two moves of 0.8 seconds each. The delay is not counted in, so a caller that passes one has to
  // add it to its wait.
  return 1.6f;
}

// The last step of the icon flights: removal is left to an action run on the node, unlike
// Delete_ActionImage, which detaches it directly.
void TutoCollects::Effect_ActionImage(Node* node) {
  if (!node) return;
  node->setScale(1.4f);
  node->run(removeSelf());
}

void TutoCollects::Delete_ActionImage(Node* node) {
  if (node) node->removeFromParent();
}

}  // namespace tuto
}  // namespace dorvy

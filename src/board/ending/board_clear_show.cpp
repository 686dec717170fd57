/*
 * Stages the clear of a board by building sprites, particles and a skeleton, placing them in board
 * space and giving each its own timed sequence of actions. After the start nothing here steers
 * them: the actions carry the timing, and one-shot nodes end by removing themselves. The board,
 * logo pieces and otter are held through handles that are tested before use. The logo pieces and
 * otter are created on first need, so each new run must first reset the position and opacity or
 * visibility the last one left. Global z orders layer the closing scene: veil 1000, banner 1001,
 * otter 1002, wave 1006.
 */
#include "board/ending/board_clear_show.h"

#include <fmt/format.h>

#include "board/board_host.h"
#include "engine/action.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

using namespace engine;

// Letter targets of the logo in board space: five letters over seven.
constexpr std::array<Vec2, 12> kLetters{{{-120, 100},
                                         {-55, 100},
                                         {5, 100},
                                         {65, 100},
                                         {130, 100},
                                         {-210, -20},
                                         {-140, -20},
                                         {-80, -20},
                                         {-20, -20},
                                         {50, -20},
                                         {130, -20},
                                         {210, -20}}};
// Each letter starts this many seconds after the one before; the twelfth, index 11, waits 0.33.
constexpr float kLetterStagger = 0.03f;
constexpr float kLetterRise = 200;  // the letters come from and leave this far below and above their place

}  // namespace

Vec2 BoardClearShow::screenCentre() const {
  const Vec2 world = ctx_.display.visibleCentre();
  // Without a board the world position is returned unconverted.
  return board_ ? board_->convertToNodeSpace(world) : world;
}

void BoardClearShow::hop(Node* node, int row, Vec2 home) {
  Random& r = ctx_.random;
  const float dx = static_cast<float>(r.uniform(-12, 12));
  const float dy = static_cast<float>(r.uniform(20, 30));
  // The random values go into locals because C++ leaves the order in which function arguments are
  // evaluated open.
  const float u1 = r.unit();
  const float u2 = r.unit();
  // Row 3 waits 3 * 0.08 = 0.24 seconds. The hop out is relative, but the way back is an absolute
  // move, so the node lands on `home` wherever it started.
  node->run(sequence(delay(static_cast<float>(row) * kRowHopDelay), easeSineOut(moveBy(0.3f + 0.1f * u1, {dx, dy})),
                     easeBackOut(easeSineIn(moveTo(0.6f + 0.2f * u2, home)))));
}

void BoardClearShow::Action_AquaSplash() {
  BoardState& s = ctx_.state;
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x) {
      const Cell c{x, y};
      Node* sprite = s.cells[c].sprite.get();
      if (!sprite) continue;
      // Home is the cell's centre, not the sprite's present position, so a displaced block ends up
      // in its place.
      hop(sprite, y, ctx_.geometry.centre(c));
      // A magic hat has companion nodes in the parent layer, found by a name made of row then
      // column: x 2, y 5 gives "Name_MagicHat_Dummy_52". They hop with the hat's row and return to
      // their own positions.
      if (s.cells[c].kind == BLOCK_MAGIC_HAT && ctx_.parent) {
        const std::string name = fmt::format("Name_MagicHat_Dummy_{}{}", y, x);
        for (Node* child : ctx_.parent->children())
          if (child->name() == name) hop(child, y, child->position());
      }
    }
  flyLogo();
  ctx_.hud.playSound("sound/Growing Bubbles");
}

void BoardClearShow::flyLogo() {
  if (!board_) return;
  Random& r = ctx_.random;
  // The logo is centred on the screen whatever the board's own position.
  const BoardDisplay& d = ctx_.display;
  // How far the board's origin lies to the right of the screen's centre. With the origin at 340
  // and the centre at 320, b is 20, and a letter meant for x 130 is placed at 110.
  const float b = board_->convertToWorldSpace({0, 0}).x - (d.visibleOrigin().x + d.visibleSize().width / 2);
  // One extra rise for each letter, shared by its two layers so that they leave together.
  std::array<float, 12> v{};
  for (float& value : v) value = static_cast<float>(r.uniform(0, 100));
  // Pieces 2k and 2k + 1 are the layers of letter k: piece 7 uses eff_logo_08.png, belongs to
  // letter 3 and sits at z 1.
  for (int i = 0; i < kLogoPieces; ++i) {
    Node* piece = logo_[static_cast<std::size_t>(i)].get();
    if (!piece) {
      auto sprite = Sprite::createWithFrame(fmt::format("eff_logo_{:02d}.png", i + 1));
      // The handle stays empty when the frame is missing, so the next clear tries this piece
      // again.
      if (!sprite) continue;
      sprite->setGlobalZOrder(2000);
      piece = board_->addChild(std::move(sprite), i % 2);
      logo_[static_cast<std::size_t>(i)] = piece->handle();
      // The endless pulse of the lower layer starts only on creation; starting it for a reused
      // piece would stack a second one on top.
      if (i % 2 == 0) {
        piece->run(repeatForever(sequence(easeSineOut(scaleTo(0.4f + 0.2f * r.unit(), 0.9f, 1.1f)),
                                          easeSineOut(scaleTo(0.4f + 0.2f * r.unit(), 1.0f, 0.9f)))));
      }
    }
    const int letter = i / 2;
    const Vec2 target = kLetters[static_cast<std::size_t>(letter)] - Vec2{b, 0};
    // A reused piece was left faded out above its place, so it goes back below its target before
    // flying again.
    piece->setOpacity(0);
    piece->setPosition(target + Vec2{-20, -kLetterRise});
    // After its stagger a letter rises for 0.5 seconds, holds for 1.1 and leaves in 0.5. The
    // closing delay of 0.4 plus the fade of 0.1 match that last move. Letter 11 is gone after 0.33
    // + 2.1 = 2.43 seconds.
    piece->run(
        sequence(delay(static_cast<float>(letter) * kLetterStagger),
                 spawn(easeSineOut(moveTo(0.5f, target)), fadeIn(0.2f)), delay(1.1f),
                 spawn(easeSineIn(moveTo(0.5f, target + Vec2{0, kLetterRise + v[static_cast<std::size_t>(letter)]})),
                       sequence(delay(0.4f), fadeOut(0.1f)))));
  }
}

SkeletonAnimation* BoardClearShow::otter() const { return otter_.get(); }

SkeletonAnimation* BoardClearShow::makeOtter() {
  if (otter_) return otter_.get();
  if (!board_) return nullptr;
  SkeletonAnimation* node = ctx_.flow.addSkeleton("spine/character/", "result2", board_.get(), 10000);
  if (!node) return nullptr;
  node->setPosition({0, -100});
  node->setGlobalZOrder(1002);
  // Starts hidden; the productions that use the otter place it first and then show it.
  node->setVisible(false);
  otter_ = node;
  return node;
}

void BoardClearShow::Action_AquaSplash2() {
  Node* board = board_.get();
  if (!board) return;
  const Size visible = ctx_.display.visibleSize();
  const Vec2 centre = screenCentre();
  const float boardScale = board->scale();

  if (auto veil = Sprite::createWithFrame("back_white.png")) {
    veil->setOpacity(0);
    veil->setScale(16);
    veil->setGlobalZOrder(1000);
    veil->setColor({0, 0, 0});
    veil->setPosition(centre);
    // The veil lasts 0.2 + 2.3 + 0.2 = 2.7 seconds and reaches opacity 180 of 255, so the board
    // stays visible through it.
    board->addChild(std::move(veil))->run(sequence(fadeTo(0.2f, 180), delay(2.3f), fadeTo(0.2f, 0), removeSelf()));
  }
  if (auto banner = Sprite::createWithFrame("result_complete.png")) {
    banner->setGlobalZOrder(1001);
    banner->setPosition({centre.x, 470 - centringOffset()});
    banner->setOpacity(0);
    // The inverse scale cancels the board's own at the start: on a board scaled to 0.8 the banner
    // starts at 1.25 and eases to 1. A scale of zero or less falls back to 1 instead of dividing.
    banner->setScale(boardScale > 0 ? 1.0f / boardScale : 1.0f);
    board->addChild(std::move(banner), 1)
        ->run(sequence(delay(0.6f), spawn(fadeIn(0.2f), easeSineOut(scaleTo(0.2f, 1))), delay(1.4f), fadeOut(0.2f),
                       removeSelf()));
  }
  if (auto wave = Sprite::createWithFrame("eff_wave.png")) {
    wave->setGlobalZOrder(1006);
    // Read before the sprite is moved into addChild, after which `wave` is empty.
    const float h = wave->contentSize().height;
    const Vec2 start{centre.x, centre.y - visible.height / 2 - h / 2};
    wave->setPosition(start);
    // Rises are measured from the start, not from the last stop, so h, 0.8h, 0.95h and 0.8h make
    // the water bob near its top before it sinks back.
    auto to = [&](float rise) { return moveTo(0.5f, start + Vec2{0, rise}); };
    board->addChild(std::move(wave), 1)
        ->run(sequence(to(h), to(0.8f * h), to(0.95f * h), to(0.8f * h), moveTo(0.2f, start), fadeOut(0.2f),
                       removeSelf()));
  }
  // The bursts come at 0.6, 1.0 and 1.4 seconds, while the veil is up.
  board->run(sequence(delay(0.6f), call([this] { Action_ResultBoom_1(); }), delay(0.4f),
                      call([this] { Action_ResultBoom_2(); }), delay(0.4f), call([this] { Action_ResultBoom_3(); })));
  if (SkeletonAnimation* otter = makeOtter()) {
    // Ends a crossing that may still be running, which would otherwise move the reused otter at
    // the same time.
    otter->stopAllActions();
    otter->setScale(-1, 1);
    otter->setPosition({centre.x - visible.width / 2 - 100, centre.y - visible.height / 2});
    otter->setAnimation(0, otter->findAnimation("normal") ? "normal" : "swim", false);
    // Crosses from 100 units beyond the left edge to 100 beyond the right in 1.1 + 0.4 + 0.7 = 2.2
    // seconds, then hides rather than being removed, so makeOtter can return it again.
    otter->run(sequence(show(), easeSineOut(moveTo(1.1f, {centre.x, -400})), delay(0.4f),
                        easeSineIn(moveTo(0.7f, {centre.x + visible.width / 2 + 100, centre.y - visible.height / 2})),
                        hide()));
  }
  ctx_.hud.playSound("sound/Growing Bubbles");
  ctx_.hud.playSound("sound/Win Bubbles");
}

void BoardClearShow::completeParticles(const char* file, float dx, float y) {
  if (!board_) return;
  if (auto p = ParticleSystem::create(file)) {
    p->setAutoRemoveOnFinish(true);
    p->setGlobalZOrder(1001);
    // Only x is taken relative to the screen's centre; y is used as given in board space.
    p->setPosition({screenCentre().x + dx, y});
    board_->addChild(std::move(p), 10);
  }
}

void BoardClearShow::Play_CompleteAnimation() {
  completeParticles("Particles/clear_Expro.plist", 200, -500);
  ctx_.hud.playSound("sound/EFF_mission_clear");
}

void BoardClearShow::Play_BackLight1_CompleteAnimation() {
  completeParticles("Particles/star_clear_particle_001_texture.plist", -200, 300);
}

void BoardClearShow::Play_BackLight2_CompleteAnimation() {
  completeParticles("Particles/star_clear_particle_001_texture.plist", 200, 400);
}

void BoardClearShow::Play_BackLight3_CompleteAnimation() {
  completeParticles("Particles/star_clear_particle_001_texture.plist", 50, 500);
}

void BoardClearShow::Play_Charicter_CompleteAnimation() {
  if (SkeletonAnimation* otter = makeOtter()) {
    otter->setPosition({screenCentre().x, -500});
    otter->setVisible(true);
    otter->setAnimation(0, "char_result", false);
  }
  // The music stops even when no otter could be made.
  ctx_.flow.stopMusic();
}

void BoardClearShow::burst(float x, float dy) {
  if (!board_) return;
  // With a visible height of 960 and an offset of 100, h is 480 - 100 = 380, so a dy of -100 puts
  // the burst at y 280.
  const float h = ctx_.display.visibleSize().height / 2 - centringOffset();
  if (auto boom = ParticleSystem::create("Particles/result_boom.plist")) {
    boom->setAutoRemoveOnFinish(true);
    boom->setGlobalZOrder(1000);
    boom->setPosition({x, h + dy});
    board_->addChild(std::move(boom), 10);
  }
  ctx_.hud.playSound("sound/EFF_spec_bl_bomb");
}

}  // namespace dorvy

/*
 * Gives the productions shared helpers for placing, sounding and moving their nodes. The burst and
 * label helpers return null when a part can't be made, so callers check the pointer before using
 * it. Both burst forms finish in place, which sets the clean-up before the node joins its parent.
 */
#include "effects/productions/production_kit.h"

#include "app/factories/game_image_mgr.h"
#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "core/game_math.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/text/label.h"

namespace dorvy::production {

engine::Vec2 design(engine::Vec2 p) {
  const engine::Size v = engine::Director::get().visibleSize();
  if (GameMath* math = GameMath::getShareGameMath()) return math->fnDisPlaySizeToPos(v, p, {720, 1280});
  // Without GameMath each axis is scaled on its own: on a 1080 x 1920 visible area (360, 640)
  // becomes (540, 960), plus the visible origin.
  return engine::Director::get().visibleOrigin() + engine::Vec2{v.width * p.x / 720, v.height * p.y / 1280};
}

engine::Vec2 design(float x, float y) { return design(engine::Vec2{x, y}); }

void sound(const std::string& name) {
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound(name);
}

std::unique_ptr<engine::Sprite> sprite(const std::string& frame) { return engine::Sprite::createWithFrame(frame); }

namespace {
engine::Node* place(engine::Node* parent, std::unique_ptr<engine::ParticleSystem> p, engine::Vec2 at, int z) {
  if (!parent || !p) return nullptr;
  p->setAutoRemoveOnFinish(true);
  p->setPosition(at);
  return parent->addChild(std::move(p), z);
}
}  // namespace

engine::Node* burst(engine::Node* parent, const std::string& file, engine::Vec2 at, int z) {
  // Checked ahead of create, so no particle file is loaded for a burst that has nowhere to go.
  if (!parent) return nullptr;
  return place(parent, engine::ParticleSystem::create(file), at, z);
}

engine::Node* burst(engine::Node* parent, const engine::ValueMap* description, engine::Vec2 at, int z) {
  if (!parent || !description) return nullptr;
  return place(parent, engine::ParticleSystem::create(*description, "Particles"), at, z);
}

std::shared_ptr<engine::ValueMap> readDescription(const std::string& file) {
  auto map = engine::readPlist(file);
  if (!map) return nullptr;
  return std::make_shared<engine::ValueMap>(std::move(*map));
}

engine::Vec2 worldOf(const engine::Node* node) {
  if (!node) return {};
  const engine::Node* parent = node->parent();
  // A node's position is in its parent's space, so the parent converts it; without a parent it is
  // taken as a world position already.
  return parent ? parent->convertToWorldSpace(node->position()) : node->position();
}

engine::Action tokenFlight(engine::Vec2 from, engine::Vec2 to) {
  const engine::Vec2 d = to - from;
  // From (0, 0) to (100, 200) the control points are (70, 60) and (100, 180): the token leaves
  // mostly sideways and arrives rising. from only shapes the curve, so the node must already stand
  // there.
  return engine::bezierTo(0.6f, {from + engine::Vec2{0.7f * d.x, 0.3f * d.y}, {to.x, from.y + 0.9f * d.y}, to});
}

engine::Action tokenPop(float s) {
  // For s = 0.5 the token swells to 0.85 and settles at 0.65, so it rests at 1.3 s, not at s.
  return engine::sequence(engine::scaleTo(0.18f, s * 1.7f), engine::scaleTo(0.05f, s * 1.3f));
}

std::unique_ptr<engine::Node> plusLabel(int n, float size, engine::Vec2 shadowOffset) {
  GameLabelMgr* labels = GameLabelMgr::getShareGameLabelMgr();
  GameCalls* gm = game();
  auto label = labels->fnLabelCreate("+" + std::to_string(n), gm ? gm->texts().getBold_Font() : std::string(), size, {},
                                     engine::TextHAlign::Center, engine::TextVAlign::Bottom);
  if (!label) return nullptr;
  labels->fnCreateShadow(label.get(), {51, 51, 51, 255}, {shadowOffset.x, shadowOffset.y});
  return label;
}

}  // namespace dorvy::production

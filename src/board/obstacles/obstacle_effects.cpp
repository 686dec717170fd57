/*
 * Builds short-lived sprites, hands each to the caller's layer and runs an action that ends in the
 * sprite's own removal, so no pointer is kept here. A chip list, such as the one cornerChips
 * fills, feeds throwDebris. A missing layer or picture is skipped silently.
 */
#include "board/obstacles/obstacle_effects.h"

#include "engine/sprite.h"

namespace dorvy::obstacles {

void lightCircle(engine::Node* parent, engine::Vec2 position) {
  if (!parent) return;
  auto ring = engine::Sprite::createWithFrame("eff_light_circle0001.png");
  if (!ring) return;
  ring->setBlendFunc(engine::BlendFunc{engine::blend::kSrcColor, engine::blend::kOne});
  ring->setPosition(position);
  // Built once and reused: twelve frames of 0.05 s show for 0.6 s before the ring goes.
  static const std::vector<std::string> kFrames = engine::frameNames("eff_light_circle00%02d.png", 1, 12);
  parent->addChild(std::move(ring), 2000)
      ->run(engine::sequence(engine::playFrames(kFrames, kFrameTime), engine::removeSelf()));
}

std::vector<Chip> cornerChips(const std::vector<std::string>& frames, int heightLo, int heightHi) {
  std::vector<Chip> out;
  // Also keeps the modulo below from dividing by zero; two frames give 0, 1, 0, 1.
  if (frames.empty()) return out;
  for (std::size_t i = 0; i < 4; ++i)
    out.push_back(
        {frames[i % frames.size()], kChipOffsets[i], kChipDrifts[i].lo, kChipDrifts[i].hi, heightLo, heightHi});
  return out;
}

void throwDebris(engine::Node* layer, engine::Vec2 position, const std::vector<Chip>& chips, const DebrisMotion& motion,
                 engine::Random& random) {
  if (!layer) return;
  using namespace engine;
  for (const Chip& chip : chips) {
    auto piece = Sprite::createWithFrame(chip.frame);
    if (!piece) continue;
    piece->setPosition(position + chip.offset);
    const float h = static_cast<float>(random.uniform(chip.heightLo, chip.heightHi));
    const float drift = static_cast<float>(random.uniform(chip.driftLo, chip.driftHi));
    const float spin = static_cast<float>(random.uniform(motion.spinLo, motion.spinHi));
    // With h = 150 a rising chip climbs 150, then drops 750, ending 600 below its start.
    Action fall = motion.rises
                      ? sequence(easeIn(moveBy(0.2f, {0, h}), 0.5f), easeOut(moveBy(1.0f, {0, -(900 - h)}), 0.4f))
                      : easeOut(moveBy(1.0f, {0, -(900 - h)}), 0.4f);
    // The parts run together, but removal follows the fall, after 1.2 s with a jump or 1.0 s
    // without, cutting the 1.8 s drift and spin short.
    Action flight = spawn(sequence(std::move(fall), removeSelf()), easeIn(moveBy(1.8f, {drift, 0}), 0.9f),
                          sequence(delay(motion.fadeAfter), fadeOut(0.3f)), rotateBy(1.8f, spin));
    Node* placed = layer->addChild(std::move(piece), motion.z);
    if (motion.hiddenFor > 0) {
      placed->setVisible(false);
      placed->run(sequence(delay(motion.hiddenFor), show(), std::move(flight)));
    } else {
      placed->run(flight);
    }
  }
}

}  // namespace dorvy::obstacles

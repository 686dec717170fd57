// The demonstration board's special-block effects: its own line stripe with the flashing bar, colour-bomb marker
// and line-bomb glow, the darkening while an item is chosen, and the board's names for the shared explosion, web and
// piece debris.
#include <algorithm>
#include <cstdint>

#include "board/obstacles/board_covers.h"
#include "board/specials/board_specials.h"
#include "engine/action.h"
#include "engine/sprite.h"
#include "tutorial_board/board_skeletons.h"
#include "tutorial_board/colour_beam.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy {

void PuzzlePlaytuto::Create_Eff_Stripe(int x, int y, int direction, float delay) {
  tutoSpecials_->Create_Eff_Stripe({x, y}, direction, delay);
}

void PuzzlePlaytuto::Create_Eff_Stripe2(int x, int y, int, float) {
  constexpr engine::Seconds kGlowTime = 2.7f;
  engine::Node* layer = blockLayer();
  if (!layer || !Cell{x, y}.onBoard()) return;
  // The field's bounds: the half cell beyond its outer cells included.
  engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  forEachCell([&](Cell c) {
    if (!state_.cellMask[c]) return;
    const engine::Vec2 at = geometry_.centre(c);
    low = {std::min(low.x, at.x), std::min(low.y, at.y)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y)};
  });
  const engine::Vec2 half{geometry_.columnSpacing / 2, geometry_.rowSpacing / 2};
  const engine::Rect field = high.x < low.x
                                 ? engine::Rect{geometry_.centre({x, y}) - half, {2 * half.x, 2 * half.y}}
                                 : engine::Rect{low - half, {high.x - low.x + 2 * half.x, high.y - low.y + 2 * half.y}};
  tuto::playBoardSkeletonIn(*layer, field, tuto::kLineBombSkeleton, "vector", geometry_.centre({x, y}), 1000,
                            kGlowTime);
  host().hud.playSound("sound/Bubble_Sum2");
}

void PuzzlePlaytuto::CreateEffect_Equal_NormalSprite(int x, int y) {
  if (engine::Node* layer = blockLayer(); layer && Cell{x, y}.onBoard())
    tuto::colourBombMarker(*layer, geometry_.centre({x, y}));
}

// The board's darkening while an item is chosen: one black sprite under the block layer, made on first use and kept.
void PuzzlePlaytuto::setting_Dark_BackGround(bool show, float duration, float delay) {
  constexpr std::uint8_t kDark = 180;
  engine::Node* back = childByName("tag_back");
  if (!back) {
    auto made = engine::Sprite::createWithFrameOrBlank("back_white.png");
    made->setName("tag_back");
    back = addChild(std::move(made), 0);
  }
  if (!show && !back->isVisible()) return;
  back->stopAllActions();
  back->setScale(16);
  back->setColor({0, 0, 0});
  using namespace engine;
  if (show) {
    back->setOpacity(0);
    back->setVisible(false);
    back->run(sequence(engine::delay(delay), engine::show(), fadeTo(duration, kDark)));
  } else {
    back->setOpacity(kDark);
    back->setVisible(true);
    back->run(sequence(engine::delay(delay), fadeTo(duration, 0), hide()));
  }
}

}  // namespace dorvy

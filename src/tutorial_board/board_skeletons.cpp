/*
 * Plays looping skeleton effects that remove themselves after a given life. One function puts the
 * node straight on a parent; the other makes a clipping node and plays the same effect inside it.
 */
#include "tutorial_board/board_skeletons.h"

#include <utility>

#include "engine/action.h"
#include "engine/clipping_node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_cache.h"

namespace dorvy::tuto {

engine::Node* playBoardSkeleton(engine::Node& parent, std::string_view skeleton, std::string_view animation,
                                engine::Vec2 at, int z, engine::Seconds life) {
  engine::SkeletonCache& cache = engine::SkeletonCache::get();
  const engine::SkeletonDataPtr data = cache.load(skeleton);
  if (!data) return nullptr;
  std::unique_ptr<engine::SkeletonAnimation> made = engine::SkeletonAnimation::create(data, cache.mixes(skeleton));
  if (!made) return nullptr;
  made->setPosition(at);
  made->setAnchorPoint({0.5f, 0.5f});
  made->setAnimation(0, animation, true);
  engine::Node* n = parent.addChild(std::move(made), z);
  // The loop has no end of its own, so this timed removal ends the effect. The parent owns the
  // node, and the returned pointer is good only until then.
  n->run(engine::sequence(engine::delay(life), engine::removeSelf()));
  return n;
}

engine::Node* playBoardSkeletonIn(engine::Node& parent, engine::Rect field, std::string_view skeleton,
                                  std::string_view animation, engine::Vec2 at, int z, engine::Seconds life) {
  auto window = engine::LayerColor::create({255, 255, 255, 255}, field.size);
  // Only the stencil is moved to the field; the clip stays at the parent's origin, so `at` still
  // counts in the parent's space.
  window->setPosition(field.origin);
  auto clip = engine::ClippingNode::create(std::move(window));
  engine::Node* c = parent.addChild(std::move(clip), z);
  engine::Node* shown = playBoardSkeleton(*c, skeleton, animation, at, 0, life);
  // The clip has its own removal, so it also goes when the skeleton was missing and `shown` is
  // null.
  c->run(engine::sequence(engine::delay(life), engine::removeSelf()));
  return shown;
}

}  // namespace dorvy::tuto

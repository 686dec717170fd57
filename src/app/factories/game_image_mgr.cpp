/*
 * Builds sprites, nine-slice sprites and particle systems through the engine's factories and hands
 * them to the caller as unique_ptr, so whatever the caller does not attach to a node dies with
 * that pointer. The manager has no fields of its own; what calls share is the engine's
 * SpriteFrameCache. Sheets enter that cache through fnImageFileReadPlist, which has to run before
 * a sprite is asked for by frame name. The remaining methods work on nodes the caller already has
 * in a tree.
 */
#include "app/factories/game_image_mgr.h"

#include "engine/draw_node.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/sprite_frame.h"

namespace dorvy {

GameImageMgr* GameImageMgr::getShareGameImageMgr() {
  static GameImageMgr mgr;
  return &mgr;
}

// The path lookup comes before creation so that a missing file returns null quietly, while a file
// that is found but yields no sprite is logged. The unnamed bool parameters have no effect.
std::unique_ptr<engine::Sprite> GameImageMgr::fnCreateImg(const std::string& file, bool colorAdditive, bool,
                                                          bool alphaAdditive, bool) const {
  if (file.empty() || engine::Files::get().findPath(file).empty()) return nullptr;
  auto sprite = engine::Sprite::create(file);
  if (!sprite) {
    engine::log("### fnCreateImg nullptr file name = {} ###", file);
    return nullptr;
  }
  // With neither flag set the sprite keeps the blend it was created with.
  if (colorAdditive) {
    sprite->setBlendFunc(engine::blend::kColorAdditive);
  } else if (alphaAdditive) {
    sprite->setBlendFunc(engine::blend::kAdditive);
  }
  return sprite;
}

std::unique_ptr<engine::Sprite> GameImageMgr::fnCreateImgAtCash(const std::string& frame, bool colorAdditive) const {
  if (frame.empty()) return nullptr;
  // Looking the frame up first separates a sheet that is not loaded, which is a quiet null, from a
  // failed creation, which is logged.
  engine::SpriteFramePtr cached = engine::SpriteFrameCache::get().find(frame);
  if (!cached) return nullptr;
  auto sprite = engine::Sprite::createWithFrame(cached);
  if (!sprite) {
    engine::log("### fnCreateImgAtCash nullptr file name = {} ###", frame);
    return nullptr;
  }
  if (colorAdditive) sprite->setBlendFunc(engine::blend::kColorAdditive);
  return sprite;
}

// There is no path lookup here, unlike fnCreateImg, so a missing file is left to
// Scale9Sprite::create and a null from it is logged. The first rectangle is ignored; only
// capInsets shapes the slices.
std::unique_ptr<engine::Scale9Sprite> GameImageMgr::fnScale9SpriteCreateImg(const std::string& file, engine::Rect,
                                                                            engine::Rect capInsets,
                                                                            bool colorAdditive) const {
  if (file.empty()) return nullptr;
  auto sprite = engine::Scale9Sprite::create(file, capInsets);
  if (!sprite) {
    engine::log("### fnScale9SpriteCreateImg nullptr file name = {} ###", file);
    return nullptr;
  }
  if (colorAdditive) sprite->setBlendFunc(engine::blend::kColorAdditive);
  return sprite;
}

std::unique_ptr<engine::Scale9Sprite> GameImageMgr::fnScale9SpriteCreateImgAtCash(const std::string& frame,
                                                                                  engine::Rect capInsets,
                                                                                  bool colorAdditive) const {
  if (frame.empty()) return nullptr;
  auto sprite = engine::Scale9Sprite::createWithFrame(frame, capInsets);
  if (!sprite) {
    engine::log("### fnScale9SpriteCreateImg nullptr file name = {} ###", frame);
    return nullptr;
  }
  if (colorAdditive) sprite->setBlendFunc(engine::blend::kColorAdditive);
  return sprite;
}

// A null from the engine goes straight back to the caller without a log line here, so callers must
// check the result.
std::unique_ptr<engine::ParticleSystem> GameImageMgr::fnParticleCreateImg(const std::string& file,
                                                                          engine::PositionType type) const {
  auto particles = engine::ParticleSystem::create(file);
  if (particles) particles->setPositionType(type);
  return particles;
}

std::unique_ptr<engine::ParticleSystem> GameImageMgr::fnParticleCreateImgAtValueMap(const engine::ValueMap& description,
                                                                                    engine::PositionType type) const {
  auto particles = engine::ParticleSystem::create(description);
  if (particles) particles->setPositionType(type);
  return particles;
}

void GameImageMgr::fnImageFileReadPlist(const std::string& plist, const std::string&) const {
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::get();
  // A sheet is known by its plist name, and a repeated request only logs. Loads are not counted,
  // so a single fnImageFileDestroyPlist undoes however many requests came before it.
  if (cache.hasSheet(plist)) {
    engine::log("### fnImageFileReadPlist load {} ###", plist);
    return;
  }
  cache.addSheet(plist);
}

void GameImageMgr::fnImageFileDestroyPlist(const std::string& plist) const {
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::get();
  if (cache.hasSheet(plist)) cache.removeSheet(plist);
}

void GameImageMgr::fnGlobalZOrder(engine::Node* node, int z) const {
  if (!node) return;
  node->setGlobalZOrder(static_cast<float>(z));
  for (engine::Node* child : node->children()) {
    // The recursion is only for children that have children themselves; leaves get their z from
    // the next line. Nodes added to the tree later are not covered until this runs again.
    if (child->childCount() > 0) fnGlobalZOrder(child, z);
    child->setGlobalZOrder(static_cast<float>(z));
  }
}

std::unique_ptr<engine::Sprite> GameImageMgr::fnCreateImgRect(const std::string& file, engine::Rect rect, bool) const {
  if (file.empty() || engine::Files::get().findPath(file).empty()) return nullptr;
  engine::log("### img rect x = {:f}, y = {:f}, w = {:f}, h = {:f} ###", rect.origin.x, rect.origin.y, rect.size.width,
              rect.size.height);
  auto whole = engine::Sprite::create(file);
  if (!whole) {
    engine::log("### fnCreateImg nullptr file name = {} ###", file);
    return nullptr;
  }
  // The full sprite was made only to reach its texture. It stays alive until this call has built
  // the cut-out sprite, and is destroyed on return.
  return engine::Sprite::createWithTexture(whole->spriteFrame()->texture(), rect);
}

void GameImageMgr::fnCreateBatchNode(const std::string& file, engine::Node* parent) const {
  // Sprites of one texture are drawn together by the renderer; a plain node groups them.
  if (!parent || file.empty()) return;
  parent->addChild(engine::Node::create());
}

void GameImageMgr::fnSetDrawLineInfo(engine::Node* parent, engine::Vec2 start, engine::Vec2 end, float r, float g,
                                     float b, float a) const {
  auto line = engine::DrawNode::create();
  line->setLineWidth(3);
  line->drawLine(start, end, engine::Color4F{r, g, b, a});
  // The parent takes the line over; without a parent the line is destroyed when this method
  // returns.
  if (parent) parent->addChild(std::move(line), 100000);
}

void GameImageMgr::fnDestroyNode(engine::Node* node) const {
  // A node without a parent is left alone. Parents own their children, so do not use the pointer
  // after this call.
  if (node && node->parent()) node->removeFromParent();
}

}  // namespace dorvy

// GameImageMgr: makes sprites from picture files or sheet frames, nine-slice sprites and particle systems, loads and
// unloads sheets, and sets one global z on a whole tree. A failed creation yields null and a log line.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_system.h"
#include "engine/plist.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"

namespace dorvy {

class GameImageMgr {
 public:
  static GameImageMgr* getShareGameImageMgr();

  // The picture name for the current theme (there is one theme).
  std::string fnTransformToFitTheTheme(const std::string& name) const { return name; }
  // A sprite of a picture file. Null for an empty name or a missing file (quietly) and when creation fails
  // (logged). The colour-additive blend wins over the alpha-additive one. The polygon flag trims nothing: sprites
  // are quads.
  std::unique_ptr<engine::Sprite> fnCreateImg(const std::string& file, bool colorAdditive = false, bool polygon = false,
                                              bool alphaAdditive = false, bool unused = false) const;
  // A sprite of a cached frame; null for an empty or uncached name (quietly) and when creation fails (logged).
  std::unique_ptr<engine::Sprite> fnCreateImgAtCash(const std::string& frame, bool colorAdditive = false) const;
  std::unique_ptr<engine::Scale9Sprite> fnScale9SpriteCreateImg(const std::string& file, engine::Rect rect,
                                                                engine::Rect capInsets,
                                                                bool colorAdditive = false) const;
  std::unique_ptr<engine::Scale9Sprite> fnScale9SpriteCreateImgAtCash(const std::string& frame, engine::Rect capInsets,
                                                                      bool colorAdditive = false) const;
  std::unique_ptr<engine::ParticleSystem> fnParticleCreateImg(const std::string& file, engine::PositionType type) const;
  std::unique_ptr<engine::ParticleSystem> fnParticleCreateImgAtValueMap(const engine::ValueMap& description,
                                                                        engine::PositionType type) const;
  // Adds a sheet's frames to the frame cache unless the sheet is loaded already.
  void fnImageFileReadPlist(const std::string& plist, const std::string& texture) const;
  void fnImageFileDestroyPlist(const std::string& plist) const;
  // The node and every node below it get global z order z.
  void fnGlobalZOrder(engine::Node* node, int z) const;
  std::unique_ptr<engine::Sprite> fnCreateImgRect(const std::string& file, engine::Rect rect,
                                                  bool polygon = false) const;
  // A node for drawing many copies of one picture, added to the parent.
  void fnCreateBatchNode(const std::string& file, engine::Node* parent) const;
  // A debug line from start to end in the colour (0..1), added to the parent at z 100000.
  void fnSetDrawLineInfo(engine::Node* parent, engine::Vec2 start, engine::Vec2 end, float r, float g, float b,
                         float a) const;
  void fnDestroyNode(engine::Node* node) const;
  // Builds the butler's basket for a level (0 to 3) inside the container: the basket "basket" with its items
  // ("Missile", "Boom", "59"), its cover "Cuver" and, on levels 2 and 3, a front.
  void fnButlerBasketSetting(engine::Node* container, int level) const;
};

}  // namespace dorvy

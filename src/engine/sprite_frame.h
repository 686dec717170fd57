// Sprite frames: named rectangles of a texture, usually one picture of a packed sheet.
//
// A sheet is a property list beside its texture:
//   frames    dict: name -> { frame "{{x,y},{w,h}}"   the rectangle in the texture, pixels from the top left; w and h
//                                                    are the picture's own (unrotated) size
//                             rotated <true/>         stored turned 90 degrees clockwise (it takes h x w pixels)
//                             offset "{x,y}"          centre of the trimmed picture minus centre of the original, y up
//                             sourceSize "{w,h}"      the picture's size before transparent edges were trimmed }
//             (textureRect, textureRotated, spriteOffset and spriteSourceSize are read as the same four)
//   metadata  dict: textureFileName (or realTextureFileName), relative to the sheet's folder
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/plist.h"
#include "engine/render/texture.h"
#include "engine/types.h"

namespace engine {

class SpriteFrame {
 public:
  // A frame over a whole texture.
  static std::shared_ptr<SpriteFrame> create(TexturePtr texture);
  // `rect` in texture pixels from the top left, unrotated size; see the file comment for the rest.
  static std::shared_ptr<SpriteFrame> create(TexturePtr texture, Rect rect, bool rotated = false, Vec2 offset = {},
                                             Size originalSize = {});

  const TexturePtr& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  Vec2 offset() const { return offset_; }
  Size originalSize() const { return originalSize_; }
  // Where the trimmed picture lies within the original size, in points from the lower left (y up).
  Rect trimmedRect() const;
  // Texture coordinates (0..1, v down) of a point of the trimmed picture given as fractions fx, fy of its width
  // and height, measured from its top left. Takes care of rotation.
  Vec2 texCoord(float fx, float fy) const;
  // texCoord of the picture's top left, top right, bottom left and bottom right.
  void cornerTexCoords(std::array<Vec2, 4>& out) const;
  // The alpha (0..255) of the original picture at a point in points from its lower left; 0 outside the trimmed
  // part or when the texture dropped its pixels.
  std::uint8_t alphaAt(Vec2 point) const;

 private:
  TexturePtr texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

// All frames by name. Loaded sheets stay until removeSheet() or clear(); removeUnusedFrames() only drops loose
// frames that nothing holds, never a frame of a loaded sheet. A frame name missing from every sheet gives null and
// is reported once through reportMissing("frame", name).
class SpriteFrameCache {
 public:
  static SpriteFrameCache& get();

  // Loads a sheet by its property-list file (and the texture it names). False, logged, when either is missing or
  // broken; a sheet loaded before is not loaded again.
  bool addSheet(std::string_view plistFile);
  // The same with a texture at hand (or from a parsed map): `sheetName` identifies the sheet for removeSheet().
  bool addSheet(std::string_view sheetName, const ValueMap& plist, const TexturePtr& texture);
  bool hasSheet(std::string_view sheetName) const;
  void removeSheet(std::string_view sheetName);
  const std::vector<std::string>* sheetFrames(std::string_view sheetName) const;

  // A frame by name, null (reported once) if no sheet has it.
  SpriteFramePtr frame(std::string_view name) const;
  // The same without a report, for optional frames.
  SpriteFramePtr find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // A frame outside any sheet (render targets, generated pictures).
  void addFrame(std::string name, SpriteFramePtr frame);
  void removeUnusedFrames();
  void clear();
  std::size_t size() const { return frames_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Entry {
    SpriteFramePtr frame;
    std::string sheet;  // empty for loose frames
  };
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> frames_;
  std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> sheets_;
};

// "{x,y}" and "{{x,y},{w,h}}" as sheets write them; missing numbers read as 0.
Vec2 vecFromString(std::string_view s);
Rect rectFromString(std::string_view s);

}  // namespace engine

/*
 * Cuts named pictures out of textures and works out where each one lies in its texture and within
 * its untrimmed size. Reading a sheet turns each dictionary in its property list into a frame, all
 * sharing one texture, and files them by name together with the sheet that brought them. Two maps
 * work as a pair here: frames by name, and the list of names per sheet that removal walks through.
 * Frames are handed out as shared pointers, so one dropped from the cache lives on for whoever
 * still holds it.
 */
#include "engine/sprite_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/log.h"

namespace engine {
namespace {

// Up to `n` numbers in order, whatever braces and commas surround them.
std::vector<float> numbersIn(std::string_view s, std::size_t n) {
  std::vector<float> out;
  // strtof needs a terminated string, which a string_view does not promise, hence the copy.
  const std::string text(s);
  const char* p = text.c_str();
  while (*p && out.size() < n) {
    if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      const float v = std::strtof(p, &end);
      // A lone sign or point is not a number and leaves end at p; without this step the loop would
      // never move on.
      if (end == p) {
        ++p;
        continue;
      }
      out.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  // Pads with zeros, so callers may index all n entries: "{5}" read for two numbers gives 5 and 0.
  out.resize(n, 0.0f);
  return out;
}

// The second key counts only when the first one reads as null; any other value under the first key
// wins.
const Value& firstOf(const ValueMap& map, std::string_view a, std::string_view b) {
  const Value& v = valueAt(map, a);
  return v.isNull() ? valueAt(map, b) : v;
}

// Keeps the trailing slash, so a file name can be appended directly: "ui/icons.plist" gives "ui/"
// and "icons.plist" gives an empty string.
std::string folderOf(std::string_view file) {
  const auto slash = file.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(file.substr(0, slash + 1));
}

}  // namespace

Vec2 vecFromString(std::string_view s) {
  const auto n = numbersIn(s, 2);
  return {n[0], n[1]};
}

Rect rectFromString(std::string_view s) {
  const auto n = numbersIn(s, 4);
  return {n[0], n[1], n[2], n[3]};
}

// ---- SpriteFrame --------------------------------------------------------------------------------------------------

SpriteFramePtr SpriteFrame::create(TexturePtr texture) {
  if (!texture) return nullptr;
  // Read before the call below, because the pointer is moved from there and argument order is not
  // fixed.
  const Size size = texture->pixelSize();
  return create(std::move(texture), Rect({}, size));
}

SpriteFramePtr SpriteFrame::create(TexturePtr texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
  if (!texture) return nullptr;
  auto f = std::make_shared<SpriteFrame>();
  f->texture_ = std::move(texture);
  f->rect_ = rect;
  f->rotated_ = rotated;
  f->offset_ = offset;
  // Unless both sides are positive, the picture counts as untrimmed. A sheet entry without a
  // source size reads as 0 by 0 and ends up here.
  f->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
  return f;
}

// The offset runs between centres, so half the trimmed-away space is added to get a corner. A 60
// by 40 picture from a 100 by 80 original with offset (5,-3) starts at (20+5, 20-3) = (25,17).
Rect SpriteFrame::trimmedRect() const {
  const float x = (originalSize_.width - rect_.size.width) / 2 + offset_.x;
  const float y = (originalSize_.height - rect_.size.height) / 2 + offset_.y;
  return {x, y, rect_.size.width, rect_.size.height};
}

// Width and height swap roles for a rotated frame. With the rectangle at (100,50) and a 30 by 20
// picture, the stored area is 20 wide and 30 high, so the top left (0,0) maps to pixel (120,50)
// and the top right (1,0) to (120,80). A texture side of 0 is divided as 1.
Vec2 SpriteFrame::texCoord(float fx, float fy) const {
  const float tw = texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1;
  const float th = texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1;
  const Vec2 o = rect_.origin;
  if (!rotated_) return {(o.x + fx * rect_.size.width) / tw, (o.y + fy * rect_.size.height) / th};
  // Turned clockwise: the picture's top edge is the stored right edge, read downwards; its left edge the top.
  return {(o.x + (1 - fy) * rect_.size.height) / tw, (o.y + fx * rect_.size.width) / th};
}

// Must agree with texCoord at (0,0), (1,0), (0,1) and (1,1); a change to the rotation in one needs
// the same change in the other.
void SpriteFrame::cornerTexCoords(std::array<Vec2, 4>& out) const {
  const float tw = texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1;
  const float th = texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1;
  const float l = rect_.origin.x / tw, t = rect_.origin.y / th;
  if (!rotated_) {
    const float r = (rect_.origin.x + rect_.size.width) / tw, b = (rect_.origin.y + rect_.size.height) / th;
    out = {Vec2{l, t}, Vec2{r, t}, Vec2{l, b}, Vec2{r, b}};
  } else {
    // Turned clockwise: the picture's top left is stored at the top right.
    const float r = (rect_.origin.x + rect_.size.height) / tw, b = (rect_.origin.y + rect_.size.width) / th;
    out = {Vec2{r, t}, Vec2{r, b}, Vec2{l, t}, Vec2{l, b}};
  }
}

std::uint8_t SpriteFrame::alphaAt(Vec2 point) const {
  const Image* img = texture_->image();
  if (!img) return 0;
  const Rect trimmed = trimmedRect();
  if (!trimmed.contains(point) || trimmed.size.width <= 0 || trimmed.size.height <= 0) return 0;
  const float fx = (point.x - trimmed.minX()) / trimmed.size.width;
  // The point counts upwards and texCoord counts down from the top, so the fraction is flipped: 10
  // points up a picture 40 high gives 0.75.
  const float fy = 1 - (point.y - trimmed.minY()) / trimmed.size.height;
  const Vec2 uv = texCoord(fx, fy);
  // A frame's rectangle may lie anywhere, so the pixel is worked out in floats and brought into the image.
  const int x = std::clamp(saturatingInt(uv.x * static_cast<float>(img->width)), 0, img->width - 1);
  // A fraction of 1 on a frame that reaches the texture's bottom gives row `height`, one past the
  // last, which the clamp pulls back.
  const int y = std::clamp(saturatingInt(uv.y * static_cast<float>(img->height)), 0, img->height - 1);
  return img->alphaAt(x, y);
}

// ---- SpriteFrameCache ---------------------------------------------------------------------------------------------

SpriteFrameCache& SpriteFrameCache::get() {
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::addSheet(std::string_view plistFile) {
  // Sheets are told apart by the exact name passed in, so two spellings of one path load as two
  // sheets.
  if (hasSheet(plistFile)) return true;
  const std::optional<ValueMap> plist = readPlist(plistFile);
  if (!plist) {
    log("sprite sheet '{}' cannot be loaded", plistFile);
    return false;
  }
  if (!valueAt(*plist, "frames").asMap()) {
    log("sprite sheet '{}' has no frames", plistFile);
    return false;
  }
  const ValueMap* meta = valueAt(*plist, "metadata").asMap();
  std::string textureFile = meta ? firstOf(*meta, "realTextureFileName", "textureFileName").asString() : "";
  if (textureFile.empty()) {
    // Without metadata the texture is the sheet's name with .png.
    textureFile = std::string(plistFile.substr(0, plistFile.rfind('.'))) + ".png";
  } else {
    // Only a name from the metadata needs the folder added; the fallback name above already
    // carries it.
    textureFile = folderOf(plistFile) + textureFile;
  }
  TexturePtr texture = TextureCache::get().load(textureFile);
  if (!texture) {
    log("sprite sheet '{}' has no texture '{}'", plistFile, textureFile);
    return false;
  }
  return addSheet(plistFile, *plist, texture);
}

bool SpriteFrameCache::addSheet(std::string_view sheetName, const ValueMap& plist, const TexturePtr& texture) {
  const ValueMap* frames = valueAt(plist, "frames").asMap();
  if (!frames || !texture) {
    log("sprite sheet '{}' has no frames", sheetName);
    return false;
  }
  // Runs after the checks, so a failed call leaves the earlier sheet in place. Removing it first
  // means names absent from the new list do not linger.
  removeSheet(sheetName);
  std::vector<std::string> names;
  names.reserve(frames->size());
  for (const auto& [name, value] : *frames) {
    const ValueMap* f = value.asMap();
    if (!f) continue;
    const Rect rect = rectFromString(firstOf(*f, "frame", "textureRect").asString());
    const bool rotated = firstOf(*f, "rotated", "textureRotated").asBool();
    const Vec2 offset = vecFromString(firstOf(*f, "offset", "spriteOffset").asString());
    const Vec2 source = vecFromString(firstOf(*f, "sourceSize", "spriteSourceSize").asString());
    // A name already present is replaced and now belongs to this sheet, though the earlier sheet's
    // list still holds it. Removing this sheet later does not bring the earlier frame back.
    frames_[name] = {SpriteFrame::create(texture, rect, rotated, offset, {source.x, source.y}), std::string(sheetName)};
    names.push_back(name);
  }
  sheets_[std::string(sheetName)] = std::move(names);
  return true;
}

bool SpriteFrameCache::hasSheet(std::string_view sheetName) const { return sheets_.find(sheetName) != sheets_.end(); }

// The pointer stays valid until that sheet is removed, added again from a map, or the cache is
// cleared.
const std::vector<std::string>* SpriteFrameCache::sheetFrames(std::string_view sheetName) const {
  auto it = sheets_.find(sheetName);
  return it == sheets_.end() ? nullptr : &it->second;
}

void SpriteFrameCache::removeSheet(std::string_view sheetName) {
  auto it = sheets_.find(sheetName);
  if (it == sheets_.end()) return;
  for (const std::string& name : it->second) {
    auto f = frames_.find(name);
    // A later sheet may have taken the name over.
    if (f != frames_.end() && f->second.sheet == sheetName) frames_.erase(f);
  }
  sheets_.erase(it);
}

SpriteFramePtr SpriteFrameCache::frame(std::string_view name) const {
  SpriteFramePtr f = find(name);
  if (!f) reportMissing("frame", name);
  return f;
}

SpriteFramePtr SpriteFrameCache::find(std::string_view name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.frame;
}

// An empty sheet name marks the frame as loose. Taking over a sheet's name this way also keeps the
// frame when that sheet is removed.
void SpriteFrameCache::addFrame(std::string name, SpriteFramePtr frame) {
  if (!frame) return;
  frames_[std::move(name)] = {std::move(frame), {}};
}

void SpriteFrameCache::removeUnusedFrames() {
  // A count of 1 means the cache's own pointer is the last one.
  std::erase_if(frames_, [](const auto& kv) { return kv.second.sheet.empty() && kv.second.frame.use_count() == 1; });
}

void SpriteFrameCache::clear() {
  frames_.clear();
  sheets_.clear();
}

}  // namespace engine

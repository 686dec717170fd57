// Images in memory and on the GPU. A texture keeps its pixels (premultiplied RGBA) until the GL upload, so sizes are
// known in a headless run. The cache loads each file once; a file that cannot be read gives null and a log line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace engine {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // premultiplied, rows top to bottom
  static std::optional<Image> decode(const std::uint8_t* data, std::size_t size);  // PNG, JPEG
  std::uint8_t alphaAt(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

class Texture {
 public:
  explicit Texture(Image image, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  Size pixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  const Image* image() const { return image_.get(); }  // null after the upload when pixels were dropped
  // The GL name, uploading on first use. 0 without a GL context.
  unsigned glName();
  void setLinear(bool on) { linear_ = on; }
  // Replaces the pixels (glyph atlases grow and change).
  void update(Image image);
  void invalidateGl() { gl_ = 0; }  // the context was lost
  bool keepPixels = true;           // hit tests by alpha need them

 private:
  std::unique_ptr<Image> image_;
  int width_ = 0, height_ = 0;
  std::string name_;
  unsigned gl_ = 0;
  bool dirty_ = true;
  bool linear_ = true;
};

using TexturePtr = std::shared_ptr<Texture>;

class TextureCache {
 public:
  static TextureCache& get();
  // Null (and a report) when the file is missing or cannot be decoded.
  TexturePtr load(std::string_view file);
  TexturePtr find(std::string_view file) const;
  void add(std::string key, TexturePtr t);
  void remove(std::string_view file);
  void removeUnused();  // textures that nothing else holds
  void invalidateGl();  // after a lost context
  std::size_t size() const { return textures_.size(); }

 private:
  std::map<std::string, TexturePtr, std::less<>> textures_;
};

}  // namespace engine

// An RGBA picture in memory (cairo's premultiplied ARGB32), with PNG in and out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;  // NOLINT(bugprone-reserved-identifier): cairo's own name

namespace pack {

class Image {
 public:
  Image() = default;
  Image(int width, int height);                             // transparent
  static Image loadPng(const std::filesystem::path& file);  // empty image if unreadable

  bool empty() const { return !surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  cairo_surface_t* surface() const { return surface_.get(); }

  // Copies `source` with its top left at (x, y), replacing what is there.
  void blit(const Image& source, int x, int y);
  // Straight (not premultiplied) colour of one pixel, as 0xRRGGBBAA.
  std::uint32_t pixel(int x, int y) const;
  // Sets one pixel from straight RGBA in 0..1.
  void setPixel(int x, int y, float r, float g, float b, float a);
  void savePng(const std::filesystem::path& file) const;

 private:
  std::shared_ptr<cairo_surface_t> surface_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace pack

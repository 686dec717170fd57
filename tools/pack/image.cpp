#include "image.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "stage.h"

namespace pack {
namespace {

std::shared_ptr<cairo_surface_t> own(cairo_surface_t* surface) {
  return std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy);
}

// Writes 8-bit RGBA rows to `f`; false when libpng gives up.
bool writeRgbaPng(std::FILE* f, int width, int height, const std::uint8_t* rgba) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png)) != 0) {  // NOLINT(cert-err52-cpp): libpng reports its errors this way
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Rows go unfiltered: the game decodes these pictures while the player waits, and undoing the predictive
  // filters takes it two to four times as long as the inflating alone, for files of about the same size (the art
  // is flat colour and empty space, which compresses well without them).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rgba + static_cast<std::size_t>(y) * width * 4);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Image::Image(int width, int height)
    : surface_(own(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))), width_(width), height_(height) {}

Image Image::loadPng(const std::filesystem::path& file) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  Image image;
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return image;
  }
  image.surface_ = own(surface);
  image.width_ = cairo_image_surface_get_width(surface);
  image.height_ = cairo_image_surface_get_height(surface);
  return image;
}

void Image::blit(const Image& source, int x, int y) {
  cairo_t* cr = cairo_create(surface_.get());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, source.surface(), x, y);
  cairo_rectangle(cr, x, y, source.width(), source.height());
  cairo_fill(cr);
  cairo_destroy(cr);
}

std::uint32_t Image::pixel(int x, int y) const {
  cairo_surface_flush(surface_.get());
  const unsigned char* row =
      cairo_image_surface_get_data(surface_.get()) + std::ptrdiff_t{y} * cairo_image_surface_get_stride(surface_.get());
  std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
  std::uint32_t a = argb >> 24;
  auto straight = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
  return straight((argb >> 16) & 255) << 24 | straight((argb >> 8) & 255) << 16 | straight(argb & 255) << 8 | a;
}

void Image::setPixel(int x, int y, float r, float g, float b, float a) {
  unsigned char* row =
      cairo_image_surface_get_data(surface_.get()) + std::ptrdiff_t{y} * cairo_image_surface_get_stride(surface_.get());
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  reinterpret_cast<std::uint32_t*>(row)[x] = byte(a) << 24 | byte(r * a) << 16 | byte(g * a) << 8 | byte(b * a);
  cairo_surface_mark_dirty(surface_.get());
}

void Image::savePng(const std::filesystem::path& file) const {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  cairo_surface_flush(surface_.get());
  // Straight RGBA rows, as PNG keeps them.
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
    std::uint8_t* out = rows.data() + static_cast<std::size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x, out += 4) {
      const std::uint32_t argb = in[x];
      const std::uint32_t a = argb >> 24;
      out[3] = static_cast<std::uint8_t>(a);
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t v = (argb >> (16 - 8 * c)) & 255;
        out[c] = static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
      }
    }
  }
  // A plain FILE for the PNG writer, closed by hand because the close's own failure counts as a failed write.
  // NOLINTBEGIN(cppcoreguidelines-owning-memory)
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) throw BuildError(file.generic_string(), 0, "cannot write the PNG");
  const bool written = writeRgbaPng(f, width_, height_, rows.data());
  if (std::fclose(f) != 0 || !written) throw BuildError(file.generic_string(), 0, "cannot write the PNG");
  // NOLINTEND(cppcoreguidelines-owning-memory)
}

}  // namespace pack

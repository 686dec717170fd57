#include "image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "stage.h"

namespace pack {
namespace {

std::shared_ptr<cairo_surface_t> own(cairo_surface_t* surface) {
  return std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy);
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
  if (cairo_surface_write_to_png(surface_.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw BuildError(file.generic_string(), 0, "cannot write the PNG");
}

}  // namespace pack

#include "playtest/demo_pictures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace playtest {
namespace {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xffffffffu) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
  return crc;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// Appends a chunk: length, type, data and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start) ^ 0xffffffffu);
}

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// The chunks of a PNG file; empty when the bytes are not one.
std::vector<Chunk> chunksOf(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | std::uint32_t{png[at + 3]};
    if (at + 12 + length > png.size()) return {};
    Chunk c;
    c.type.assign(reinterpret_cast<const char*>(png.data() + at + 4), 4);
    c.data.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                  png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    chunks.push_back(std::move(c));
    at += 12 + length;
  }
  return chunks;
}

}  // namespace

engine::Image cropImage(const engine::Image& image, int x, int y, int width, int height) {
  x = std::clamp(x, 0, image.width);
  y = std::clamp(y, 0, image.height);
  width = std::clamp(width, 0, image.width - x);
  height = std::clamp(height, 0, image.height - y);
  engine::Image out = engine::Image::filled(width, height, {0, 0, 0, 0});
  for (int row = 0; row < height; ++row) {
    const std::size_t from = (static_cast<std::size_t>(y + row) * image.width + x) * 4;
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * width * 4, image.rgba.data() + from,
                static_cast<std::size_t>(width) * 4);
  }
  return out;
}

engine::Image contactSheet(const std::vector<engine::Image>& images, int columns, int gap) {
  int cellW = 0, cellH = 0;
  for (const engine::Image& i : images) {
    cellW = std::max(cellW, i.width);
    cellH = std::max(cellH, i.height);
  }
  columns = std::max(1, std::min(columns, static_cast<int>(images.size())));
  const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
  engine::Image sheet =
      engine::Image::filled(gap + columns * (cellW + gap), gap + rows * (cellH + gap), {20, 40, 70, 255});
  for (std::size_t n = 0; n < images.size(); ++n) {
    const engine::Image& i = images[n];
    const int left = gap + static_cast<int>(n % static_cast<std::size_t>(columns)) * (cellW + gap);
    const int top = gap + static_cast<int>(n / static_cast<std::size_t>(columns)) * (cellH + gap);
    for (int row = 0; row < i.height; ++row)
      std::memcpy(sheet.rgba.data() + (static_cast<std::size_t>(top + row) * sheet.width + left) * 4,
                  i.rgba.data() + static_cast<std::size_t>(row) * i.width * 4, static_cast<std::size_t>(i.width) * 4);
  }
  return sheet;
}

std::vector<std::uint8_t> animatedPng(const std::vector<engine::Image>& frames, int delayMs) {
  if (frames.empty()) return {};
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::uint32_t sequence = 0;
  for (std::size_t n = 0; n < frames.size(); ++n) {
    const std::vector<Chunk> chunks = chunksOf(frames[n].encodePng());
    if (chunks.empty() || chunks.front().type != "IHDR") return {};
    if (n == 0) {
      chunk(out, "IHDR", chunks.front().data);
      std::vector<std::uint8_t> actl;
      put32(actl, static_cast<std::uint32_t>(frames.size()));
      put32(actl, 0);  // loops for ever
      chunk(out, "acTL", actl);
    }
    std::vector<std::uint8_t> fctl;
    put32(fctl, sequence++);
    put32(fctl, static_cast<std::uint32_t>(frames.front().width));
    put32(fctl, static_cast<std::uint32_t>(frames.front().height));
    put32(fctl, 0);
    put32(fctl, 0);
    put16(fctl, static_cast<std::uint16_t>(delayMs));
    put16(fctl, 1000);
    fctl.push_back(0);  // the frame stays as it is drawn
    fctl.push_back(0);  // and replaces what was there
    chunk(out, "fcTL", fctl);
    for (const Chunk& c : chunks) {
      if (c.type != "IDAT") continue;
      if (n == 0) {
        chunk(out, "IDAT", c.data);
      } else {
        std::vector<std::uint8_t> fdat;
        put32(fdat, sequence++);
        fdat.insert(fdat.end(), c.data.begin(), c.data.end());
        chunk(out, "fdAT", fdat);
      }
    }
  }
  chunk(out, "IEND", {});
  return out;
}

}  // namespace playtest

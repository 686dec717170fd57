/*
 * Builds an animated PNG from equally sized frames, and crops, shrinks and tiles pictures. For the
 * animation, each frame is cut to what changed since the one before, encoded as an ordinary PNG,
 * split into chunks, and its image data is wrapped again under animation headers. The pixel code
 * treats an image as rows of four bytes per pixel without padding, so a pixel starts at (y * width
 * + x) * 4.
 */
#include "playtest/demo_pictures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace playtest {
namespace {

// Table-driven CRC-32 as PNG uses it, lowest bit first. The result is the raw register: the caller
// still has to invert it, as chunk does, and may pass it back in as crc to continue over more
// data.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xffffffffu) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Eight shifts work out the effect of one whole byte, so the loop below needs one lookup per
      // byte.
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
  return crc;
}

// PNG numbers are big-endian: 0x01020304 goes out as 01 02 03 04 whatever the machine's own order.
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
  // Marks the place after the length field, because the CRC leaves the length out.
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
  // The first chunk follows the 8-byte PNG signature.
  std::size_t at = 8;
  // A chunk takes at least 12 bytes: 4 each for length, type and CRC. An IEND chunk, with no data,
  // is exactly that.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | std::uint32_t{png[at + 3]};
    // A length that runs past the end discards the chunks already found too, so a caller never
    // gets part of a file.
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

// A box of a frame, x and y from the top left.
struct FrameBox {
  int x, y, width, height;
};

// Both images must have the same width, since one offset serves for both.
bool samePixel(const engine::Image& a, const engine::Image& b, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
  return std::memcmp(a.rgba.data() + at, b.rgba.data() + at, 4) == 0;
}

// The smallest box that holds every pixel where two frames of one size differ; one pixel when none does.
FrameBox changedBox(const engine::Image& before, const engine::Image& now) {
  // The edges start inside out, so the first differing pixel sets all four. Differences at (3,2)
  // and (5,7) give x 3, y 2, width 3, height 6.
  int left = now.width, right = -1, top = now.height, bottom = -1;
  for (int y = 0; y < now.height; ++y)
    for (int x = 0; x < now.width; ++x) {
      if (samePixel(before, now, x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  // An animation frame may not have zero width or height, so two equal frames still yield a
  // one-pixel box.
  if (right < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

// Clears the pixels of `part` (the box `box` of a frame) that the frame before already shows.
void clearUnchanged(engine::Image& part, const engine::Image& before, const FrameBox& box) {
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * part.width + x) * 4;
      // The same pixel in the whole earlier frame: part has its origin at the box's corner, so the
      // box offset is added here only.
      const std::size_t was = (static_cast<std::size_t>(box.y + y) * before.width + box.x + x) * 4;
      if (std::memcmp(part.rgba.data() + at, before.rgba.data() + was, 4) == 0)
        std::memset(part.rgba.data() + at, 0, 4);
    }
}

}  // namespace

// The box is fitted to the image: 20 wide at x 90 of a 100-wide image gives 10 columns. A negative
// x or y moves to 0 without shortening the box, and a box wholly outside gives an empty image.
engine::Image cropImage(const engine::Image& image, int x, int y, int width, int height) {
  x = std::clamp(x, 0, image.width);
  y = std::clamp(y, 0, image.height);
  // Uses the x already clamped, which keeps the upper limit from going below zero.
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

engine::Image shrinkImage(const engine::Image& image, float factor) {
  // The size is rounded down but kept at 1 or more, so a tiny factor still gives a picture.
  const int width = std::max(1, static_cast<int>(static_cast<float>(image.width) * factor));
  const int height = std::max(1, static_cast<int>(static_cast<float>(image.height) * factor));
  engine::Image out = engine::Image::filled(width, height, {0, 0, 0, 0});
  // Each pixel is the mean of the source pixels under it.
  for (int y = 0; y < height; ++y) {
    // Neighbouring ranges meet without gap or overlap: 5 rows shrunk to 2 use rows 0-1 and 2-4.
    // The max keeps at least one source row when the factor is above 1, which also keeps n below
    // from being zero.
    const int y0 = y * image.height / height, y1 = std::max(y0 + 1, (y + 1) * image.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * image.width / width, x1 = std::max(x0 + 1, (x + 1) * image.width / width);
      std::array<unsigned, 4> sum{};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4 + c];
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      // Adding half of n rounds to the nearest value: a sum of 7 over 4 pixels gives 2, not 1.
      for (int c = 0; c < 4; ++c)
        out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

// Lays the images out row by row in cells as large as the widest and the tallest of them, each at
// its cell's top left, with the gap between cells and around the edge.
engine::Image contactSheet(const std::vector<engine::Image>& images, int columns, int gap) {
  int cellW = 0, cellH = 0;
  for (const engine::Image& i : images) {
    cellW = std::max(cellW, i.width);
    cellH = std::max(cellH, i.height);
  }
  // No more columns than images, and at least one, so the divisions below hold for an empty list
  // as well.
  columns = std::max(1, std::min(columns, static_cast<int>(images.size())));
  // Rounds up: 5 images in 3 columns take 2 rows.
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

// Returns an empty vector when there are no frames, when their sizes differ or when a frame's
// encoding can't be split into chunks. delayMs has to fit in 16 bits.
std::vector<std::uint8_t> animatedPng(const std::vector<engine::Image>& frames, int delayMs) {
  if (frames.empty()) return {};
  const int width = frames.front().width, height = frames.front().height;
  for (const engine::Image& f : frames)
    if (f.width != width || f.height != height) return {};
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // One counter numbers the fcTL and fdAT chunks together, as the format demands. With one IDAT
  // per frame, the first frame uses 0, the second 1 and 2, the third 3 and 4.
  std::uint32_t sequence = 0;
  for (std::size_t n = 0; n < frames.size(); ++n) {
    // After the first frame, each frame is only the box of pixels that changed, the unchanged ones inside it left
    // clear and drawn over the frame before.
    FrameBox box{0, 0, width, height};
    engine::Image picture = frames[n];
    if (n > 0) {
      // Comparing with the previous frame works because that frame is left on the canvas when this
      // one is drawn.
      box = changedBox(frames[n - 1], frames[n]);
      picture = cropImage(frames[n], box.x, box.y, box.width, box.height);
      clearUnchanged(picture, frames[n - 1], box);
    }
    const std::vector<Chunk> chunks = chunksOf(picture.encodePng());
    if (chunks.empty() || chunks.front().type != "IHDR") return {};
    // The file has a single header, taken from the first frame, which is full size and so gives
    // the canvas size. Later frames' headers are dropped, so their pixel format has to match it.
    // The acTL chunk must come before any image data.
    if (n == 0) {
      chunk(out, "IHDR", chunks.front().data);
      std::vector<std::uint8_t> actl;
      put32(actl, static_cast<std::uint32_t>(frames.size()));
      put32(actl, 0);  // loops for ever
      chunk(out, "acTL", actl);
    }
    std::vector<std::uint8_t> fctl;
    put32(fctl, sequence++);
    put32(fctl, static_cast<std::uint32_t>(box.width));
    put32(fctl, static_cast<std::uint32_t>(box.height));
    put32(fctl, static_cast<std::uint32_t>(box.x));
    put32(fctl, static_cast<std::uint32_t>(box.y));
    // The delay is a fraction of a second, numerator then denominator, so over 1000 it counts
    // milliseconds.
    put16(fctl, static_cast<std::uint16_t>(delayMs));
    put16(fctl, 1000);
    fctl.push_back(0);               // the frame stays as it is drawn
    fctl.push_back(n == 0 ? 0 : 1);  // the first replaces the canvas, the others are drawn over it
    chunk(out, "fcTL", fctl);
    for (const Chunk& c : chunks) {
      // An encoder may split the image data over several IDAT chunks; each is passed on in order,
      // and anything else is left out.
      if (c.type != "IDAT") continue;
      // The first frame stays in plain IDAT chunks, so a viewer without animation support shows it
      // as a still picture.
      if (n == 0) {
        chunk(out, "IDAT", c.data);
      } else {
        std::vector<std::uint8_t> fdat;
        // An fdAT chunk is IDAT data with a sequence number in front.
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

// One outline font face (TrueType or OpenType) opened with FreeType, and the glyph images cut from it. A face
// serves every size: metrics and advances are asked at a pixel size, which in the engine is the font size in
// design units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Vertical metrics at one size, in pixels; y up from the baseline (the descender is negative).
struct FontMetrics {
  float ascender = 0;
  float descender = 0;
  float lineHeight = 0;  // baseline to baseline
};

// A rendered glyph: 8-bit coverage, rows top to bottom, placed by its top left relative to the pen on the baseline.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // x right and y up from the pen
  std::vector<std::uint8_t> coverage;
};

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Opens a face of a font file (a collection holds several, chosen by index). Null, with a log line, when the
  // file cannot be read or is not a font.
  static std::shared_ptr<FontFace> open(const std::string& path, int index = 0);
  // The same from bytes in memory (files of the package); the face keeps the bytes.
  static std::shared_ptr<FontFace> open(std::vector<std::uint8_t> bytes, std::string name);

  const std::string& name() const { return name_; }
  std::string familyName() const;
  // The glyph index of a character, 0 when the face does not have it.
  unsigned glyphIndex(char32_t c) const;
  bool hasGlyph(char32_t c) const { return glyphIndex(c) != 0; }
  bool hasKerning() const;

  FontMetrics metrics(int pixelSize);
  float advance(unsigned glyph, int pixelSize);
  float kerning(unsigned left, unsigned right, int pixelSize);
  // The glyph's coverage; with an outline, the stroked shape (fill and a border `outline` pixels wide).
  GlyphBitmap render(unsigned glyph, int pixelSize, int outline);

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl, std::string name);
  bool setSize(int pixelSize);

  std::unique_ptr<Impl> impl_;
  std::string name_;
  int size_ = 0;
  std::unordered_map<std::uint64_t, float> advances_;  // (size, glyph) -> pixels
};

using FontFacePtr = std::shared_ptr<FontFace>;

}  // namespace engine

/*
 * Reads the text of a bitmap font into glyph, kerning and page tables, then answers layout and
 * drawing questions from them. The parser splits each line into a tag and fields and keeps numbers
 * in the font's own pixels; scaling happens only when a source reports a result. Layout calls
 * measure first, and the measure it gets back is what kerning and fill take, carrying the glyph's
 * key in the table. Page textures are wrapped as glyph sheets that the font owns, so a sheet
 * pointer is good only as long as its font.
 */
#include "engine/text/bitmap_font.h"

#include <algorithm>
#include <charconv>

#include "engine/log.h"

namespace engine {
namespace {

// Page ids from 0 to 255: a font of more pages than that is broken, and its page count is not an allocation to make.
constexpr int kMaxPages = 256;

// One line of the format: a tag, then key=value pairs; values may be quoted and then hold spaces.
struct FntLine {
  // The tag and all fields are views into the text being parsed, so a line must not outlive it.
  std::string_view tag;
  std::vector<std::pair<std::string_view, std::string_view>> fields;

  std::string_view text(std::string_view key) const {
    // With a repeated key the first value wins.
    for (const auto& [k, v] : fields) {
      if (k == key) return v;
    }
    return {};
  }
  // The fallback stands in for a missing key and also for a value that does not start with a
  // number or does not fit an int, since from_chars then leaves out untouched. Trailing characters
  // are ignored: "12px" reads as 12.
  int number(std::string_view key, int fallback = 0) const {
    const std::string_view v = text(key);
    int out = fallback;
    if (!v.empty()) std::from_chars(v.data(), v.data() + v.size(), out);
    return out;
  }
};

// The line info face="Open Sans" size=32 gives the tag info, face as Open Sans and size as 32. A
// key without an equals sign is kept with an empty value, which reads the same as a missing one.
FntLine splitLine(std::string_view line) {
  FntLine out;
  std::size_t i = 0;
  // Treating the carriage return as a space keeps Windows line ends from turning into a field of
  // their own.
  auto skipSpaces = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpaces();
  const std::size_t tagStart = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  out.tag = line.substr(tagStart, i - tagStart);
  while (true) {
    skipSpaces();
    if (i >= line.size()) break;
    const std::size_t keyStart = i;
    while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
    const std::string_view key = line.substr(keyStart, i - keyStart);
    std::string_view value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        const std::size_t end = line.find('"', i + 1);
        // A quote that is never closed takes the rest of the line as its value.
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        value = line.substr(i + 1, stop - i - 1);
        i = stop == line.size() ? stop : stop + 1;
      } else {
        const std::size_t valueStart = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        value = line.substr(valueStart, i - valueStart);
      }
    }
    out.fields.emplace_back(key, value);
  }
  return out;
}

}  // namespace

std::optional<BitmapFontData> BitmapFontData::parse(std::string_view text, std::string_view name) {
  BitmapFontData font;
  bool haveCommon = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const FntLine line = splitLine(text.substr(pos, end - pos));
    // Moved on before the tag is looked at, because the continue statements below skip the rest of
    // the body.
    pos = end + 1;
    if (line.tag == "info") {
      font.face = std::string(line.text("face"));
      // Some fonts state a negative size; only its magnitude is kept, so -32 becomes 32.
      font.size = std::abs(line.number("size"));
    } else if (line.tag == "common") {
      haveCommon = true;
      font.lineHeight = line.number("lineHeight");
      font.base = line.number("base");
      const int pages = line.number("pages");
      if (pages > kMaxPages) log("text: {} says it has {} pages; only the first {} are read", name, pages, kMaxPages);
      font.pageFiles.resize(static_cast<std::size_t>(std::clamp(pages, 0, kMaxPages)));
    } else if (line.tag == "page") {
      const int id = line.number("id", -1);
      // The id sets the length of the vector below, so it is bounded before use.
      if (id < 0 || id >= kMaxPages) continue;
      // Ids may exceed the announced count: with one page announced, id 2 grows the list to three
      // and leaves slot 1 with an empty name.
      if (static_cast<std::size_t>(id) >= font.pageFiles.size())
        font.pageFiles.resize(static_cast<std::size_t>(id) + 1);
      font.pageFiles[static_cast<std::size_t>(id)] = std::string(line.text("file"));
    } else if (line.tag == "char") {
      // The default of -1 makes a line without an id drop out instead of landing on character 0.
      const int id = line.number("id", -1);
      if (id < 0) continue;
      font.glyphs[static_cast<char32_t>(id)] =
          BitmapGlyph{line.number("x"),       line.number("y"),       line.number("width"),    line.number("height"),
                      line.number("xoffset"), line.number("yoffset"), line.number("xadvance"), line.number("page")};
    } else if (line.tag == "kerning") {
      const int first = line.number("first", -1), second = line.number("second", -1);
      if (first >= 0 && second >= 0) {
        font.kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = line.number("amount");
      }
    }
  }
  if (!haveCommon || font.glyphs.empty()) {
    log("text: {} is not a bitmap font (no common line or no glyphs)", name);
    return std::nullopt;
  }
  // Waits until all lines are read, since the info and common lines may come in either order.
  if (font.size == 0) font.size = font.lineHeight;
  return font;
}

class BitmapFont::Page : public GlyphSheet {
 public:
  explicit Page(TexturePtr texture) : texture_(std::move(texture)) {}
  Texture* texture() override { return texture_.get(); }
  // Without a texture the size is 1 by 1, so dividing pixel positions by it stays defined.
  Size pixelSize() const override { return texture_ ? texture_->pixelSize() : Size{1, 1}; }

 private:
  TexturePtr texture_;
};

BitmapFont::BitmapFont(BitmapFontData data, std::vector<TexturePtr> pages) : data_(std::move(data)) {
  // Every page the font names gets an entry, with a null texture where none was passed. The count
  // comes from data_, as the parameter has been moved from.
  pages.resize(std::max(pages.size(), data_.pageFiles.size()));
  for (auto& t : pages) pages_.push_back(std::make_unique<Page>(std::move(t)));
}

// Defined here because destroying the page pointers needs the complete Page type, which the header
// only declares.
BitmapFont::~BitmapFont() = default;

GlyphSheet* BitmapFont::page(int id) const {
  // Glyphs carry page numbers straight from the font file, so an id out of range is answered with
  // null.
  if (id < 0 || static_cast<std::size_t>(id) >= pages_.size()) return nullptr;
  return pages_[static_cast<std::size_t>(id)].get();
}

FontMetrics BitmapSource::metrics() {
  const BitmapFontData& d = font_->data();
  // Above the baseline is positive and below it negative: base 26 and line height 32 at scale 0.5
  // give 13, -3 and 16.
  return {d.base * scale_, -(d.lineHeight - d.base) * scale_, d.lineHeight * scale_};
}

GlyphMeasure BitmapSource::measure(char32_t c) {
  GlyphMeasure m;
  m.c = c;
  const auto& glyphs = font_->data().glyphs;
  auto it = glyphs.find(c);
  if (it == glyphs.end() && c == 0xA0) it = glyphs.find(' ');  // the no-break space looks like a space
  // Returned before face and glyph are set; kerning and fill test found() before they use a
  // measure.
  if (it == glyphs.end()) return m;
  m.face = 0;
  m.glyph = static_cast<unsigned>(it->first);  // the glyph drawn, which for a no-break space is the space's
  m.advance = it->second.xAdvance * scale_;
  return m;
}

float BitmapSource::kerning(const GlyphMeasure& left, const GlyphMeasure& right) {
  if (!left.found() || !right.found()) return 0;
  const auto& pairs = font_->data().kerning;
  // Looked up by glyph and not by character, so a no-break space drawn as a space also kerns like
  // one.
  auto it = pairs.find({static_cast<char32_t>(left.glyph), static_cast<char32_t>(right.glyph)});
  return it == pairs.end() ? 0.0f : it->second * scale_;
}

GlyphBox BitmapSource::fill(const GlyphMeasure& m) {
  GlyphBox box;
  if (!m.found()) return box;
  const BitmapFontData& d = font_->data();
  // at() throws for an unknown key, so the measure must come from a source over the same font.
  const BitmapGlyph& g = d.glyphs.at(static_cast<char32_t>(m.glyph));
  box.sheet = font_->page(g.page);
  // The cut-out stays in unscaled page pixels, while the box fields below are scaled.
  box.pixels =
      Rect(static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.width), static_cast<float>(g.height));
  box.left = g.xOffset * scale_;
  // Turns an offset down from the line's top into a height above the baseline: base 26, offset 6
  // and scale 0.5 give 10.
  box.top = (d.base - g.yOffset) * scale_;
  box.width = g.width * scale_;
  box.height = g.height * scale_;
  return box;
}

}  // namespace engine

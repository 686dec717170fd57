// Images in memory and on the GPU. A texture read from a file knows its size from the file's header and decodes its
// pixels (premultiplied RGBA) only when they are first needed: by the GL upload or an alpha hit test. So a headless run
// never decodes a picture, and a sheet that nobody draws costs no memory. Once uploaded, a file texture lets its pixels
// go and decodes them again if they are asked for; a texture made from pixels keeps them. The cache loads each file
// once; a file that cannot be read gives null and a log line.
//
// The PNG decoder and encoder are compiled once, in the engine (render/image_codec.cpp); code that links the engine
// must not compile their implementations again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/pixel_bytes.h"
#include "engine/types.h"

namespace engine {

class AlphaMask;

struct Image {
  int width = 0, height = 0;
  PixelBytes rgba;  // premultiplied, rows top to bottom
  // PNG bytes; the alpha is premultiplied on the way in. Empty (no log) when the bytes do not decode, are of another
  // format, or give a picture over 8192 pixels on a side or over kMostPictureBytes; the size is read from the
  // header, before anything is decoded.
  static std::optional<Image> decode(const std::uint8_t* data, std::size_t size);
  // A w x h image of one (premultiplied) colour.
  static Image filled(int w, int h, Color4B premultiplied);
  std::uint8_t alphaAt(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
  // x, y from the top left; premultiplied.
  Color4B pixelAt(int x, int y) const;
  void setPixel(int x, int y, Color4B premultiplied);
  // PNG bytes with straight alpha (the premultiplication is undone). Empty on failure.
  std::vector<std::uint8_t> encodePng() const;
  bool writePng(const std::filesystem::path& path) const;
};

// The most bytes a decoded picture may take: 4096 x 4096 pixels of four bytes (64 MiB), the largest texture the
// renderer takes. The package's largest sheet is 4096 x 2092. A few compressed bytes can claim far more: a 1-bit
// picture grows 32-fold into pixels.
inline constexpr std::size_t kMostPictureBytes = std::size_t{4096} * 4096 * 4;

// True when the bytes are a PNG whose chunks all lie within them, from the header chunk to the end chunk, whose
// pixels fit in kMostPictureBytes, and whose compressed data could give the rows its header asks for. Read before the
// decoder, which would otherwise reserve what a chunk's length claims before reading it.
bool pngChunksFit(const std::uint8_t* data, std::size_t size);
// The largest single allocation the picture decoder asked for since the last reset, in bytes.
std::size_t largestDecoderRequest();
void resetDecoderRequests();

// The filter of the bound GL texture, and clamped edges (all the engine's textures are clamped).
void setBoundTextureSampling(bool linear);

// The image at half its size each way, each pixel the mean of the four it replaces. Odd last rows and columns are
// dropped.
Image halfSize(const Image& image);

// An image that can be drawn. Everything but glName() works without GL.
class Texture {
 public:
  explicit Texture(Image image, std::string name = {});
  // A texture whose pixels are decoded from the image file at `path` on first need; `width` x `height` are the
  // file's. A file that then fails to decode is logged, reported through reportMissing("image", name), and draws as
  // transparent.
  Texture(std::string name, std::filesystem::path path, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  Size pixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // The pixels, decoded from the file first when they are not in memory; null when they cannot be had.
  const Image* image() const;
  // Whether the pixels are in memory now (a file texture drops them after its upload).
  bool holdsPixels() const { return image_ != nullptr; }
  // The GL name, uploading on first use (and after update()). 0 while no GL context is available.
  unsigned glName();
  // Linear (default) or nearest filtering when scaled.
  void setLinear(bool on);
  bool linear() const { return linear_; }
  // Replaces the pixels (glyph atlases grow and change); the next glName() uploads them.
  void update(Image image);
  void invalidateGl() {
    gl_ = 0;
    halfGl_ = 0;
    dirty_ = true;
  }  // the context was lost: the old name means nothing now
  // A copy at half the size each way, each texel the mean of four, for draws that show the picture at half its
  // size or less: they read fewer texels, closer together, for the same colours. Only a file texture of even width
  // and height has one. 0 until it is ready: the first call starts making it from the file on a worker thread, and
  // the draws take the whole picture meanwhile.
  unsigned halfSizeGlName();

  // Whether a GL context is current for the engine's GL objects. The renderer and the offscreen context set it.
  static void setGlAvailable(bool on);
  static bool glAvailable();
  // Starts decoding the file on a worker thread, when a GL context is there to upload it and the pixels are not in
  // memory, so that the frame that first draws the picture need not wait for all of it: a sprite calls this as it
  // takes a frame of the texture, while the rest of its screen is still being built.
  void prefetch();
  // Decodes, side by side on worker threads, the files of those textures that will need their pixels for their
  // next upload, so that a frame showing several new sheets waits for the slowest one rather than for all in turn.
  static void decodeForUpload(std::span<Texture* const> textures);
  // Where the picture shows at all, for drawing it with tighter geometry (region_mesh.h). Null while it is being
  // worked out, and always without GL: a headless run decodes no picture for it. Asked before the first upload, it
  // comes from the pixels of that upload; asked later, from the file decoded again on a worker thread.
  std::shared_ptr<const AlphaMask> alphaMask();
  // Forgets the GL names of every live texture (after a lost context); they upload again on next use.
  static void invalidateAllGl();
  // Counts the lost contexts: GL objects made under another generation are gone.
  static std::uint64_t glGeneration();

 private:
  void upload();
  bool needsDecodeForUpload() const { return dirty_ && !image_ && !path_.empty() && !decodeFailed_; }
  // Decodes the file into image_; false (reported once) when it cannot.
  bool decodeFile() const;
  // Takes what the worker decoded into image_; false when it gave nothing usable (decodeFile then reports why).
  bool takeDecoded() const;

  mutable std::unique_ptr<Image> image_;
  int width_ = 0, height_ = 0;
  std::string name_;
  std::filesystem::path path_;  // empty for textures made from pixels
  mutable bool decodeFailed_ = false;
  mutable std::future<std::optional<Image>> decoding_;  // the file's pixels, on their way from a worker
  std::shared_ptr<const AlphaMask> alphaMask_;
  std::future<std::shared_ptr<const AlphaMask>> maskDecoding_;
  bool maskWanted_ = false;  // the next upload keeps the mask of its pixels
  unsigned gl_ = 0;
  std::future<std::optional<Image>> halfMaking_;
  unsigned halfGl_ = 0;
  std::uint64_t halfGeneration_ = 0;
  bool halfFailed_ = false;
  bool dirty_ = true;
  bool paramsDirty_ = true;
  bool linear_ = true;
};

using TexturePtr = std::shared_ptr<Texture>;

// Textures by package file name. A missing file is reported through reportMissing("file", ...), one that does not
// decode through reportMissing("image", ...); both give null and are not retried until clear().
class TextureCache {
 public:
  static TextureCache& get();
  // Null (and a report) when the file is missing or cannot be decoded.
  TexturePtr load(std::string_view file);
  TexturePtr find(std::string_view file) const;
  void add(std::string key, TexturePtr t);
  void remove(std::string_view file);
  void removeUnused();  // textures that nothing else holds (a loaded sheet's frames hold theirs)
  void invalidateGl();  // after a lost context; file textures decode again on their next upload
  void clear();
  std::size_t size() const { return textures_.size(); }

 private:
  std::map<std::string, TexturePtr, std::less<>> textures_;
};

}  // namespace engine
